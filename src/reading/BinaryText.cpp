#include "reading/BinaryText.h"

namespace ledrook {

namespace {

constexpr qsizetype kControlsPerHundred = 5;

} // namespace

bool IsBinaryText(const QStringList& lines)
{
    qsizetype characters = 0;
    qsizetype controls = 0;
    for (const QString& line : lines) {
        characters += line.size();
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            if ((u < 0x20 && u != u'\t' && u != u'\f' && u != 0x1A) || (u >= 0x7F && u <= 0x9F))
                ++controls;
        }
    }
    return controls * 100 > characters * kControlsPerHundred;
}

} // namespace ledrook
