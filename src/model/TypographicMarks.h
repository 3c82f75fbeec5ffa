#pragma once

// Typographic marks that statements use in place of plain ones (middle dots and bullets as
// dashes, a left quotation mark as an apostrophe), so that payees compare and match alike.

#include <QString>

namespace ledrook {

/// Replaces every middle dot (U+00B7) and bullet (U+2022) by "-" and every left single
/// quotation mark (U+2018) by "'"; nothing else changes (the right single quotation mark
/// stays). Text without those characters is returned as it is, without a copy.
QString ReplaceSpecialChars(const QString& text);
/// `ReplaceSpecialChars` in place: a text of one's own needs no second reference to its
/// storage, which threads sharing that storage would contend for.
void ReplaceSpecialCharsIn(QString& text);

} // namespace ledrook
