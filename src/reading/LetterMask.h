#pragma once

// A quick test that lets the recognisers skip searches that cannot succeed.

#include <QStringView>
#include <QtGlobal>

namespace ledrook {

/// One bit per letter A to Z found in `s`, letter case ignored the way a case-insensitive
/// search ignores it (the Kelvin sign counts as K). A search, in either mode, for a text with
/// a letter outside `FoldedLetterMask(s)` finds nothing in `s`.
quint32 FoldedLetterMask(QStringView s);

/// Whether every letter of `needed` is in `available`.
inline bool HasLetters(quint32 available, quint32 needed)
{
    return (needed & ~available) == 0;
}

} // namespace ledrook
