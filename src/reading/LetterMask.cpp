/*
 * Builds a 26-bit mask of the letters A to Z a text holds after case folding, for HasLetters.
 */
#include "reading/LetterMask.h"

#include <QChar>

namespace ledrook {

quint32 FoldedLetterMask(QStringView s)
{
    quint32 mask = 0;
    for (const QChar c : s) {
        // ASCII skips folding, and the two ranges below catch both of its cases.
        const char32_t folded = c.unicode() < 0x80 ? c.unicode() : QChar::toCaseFolded(char32_t(c.unicode()));
        if (folded >= U'a' && folded <= U'z')
            mask |= quint32(1) << (folded - U'a');
        else if (folded >= U'A' && folded <= U'Z')
            mask |= quint32(1) << (folded - U'A');
    }
    return mask;
}

} // namespace ledrook
