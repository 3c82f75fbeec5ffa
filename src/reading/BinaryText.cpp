#include "reading/BinaryText.h"

#include "common/DelphiString.h"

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
        // Counted without a branch, so that the compiler can take many characters at a time.
        const char16_t* text = QStringView(line).utf16();
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char16_t u = text[i];
            const bool low = u < 0x20 && u != u'\t' && u != u'\f' && u != 0x1A;
            controls += low | IsDeleteOrC1Control(u);
        }
    }
    return controls * 100 > characters * kControlsPerHundred;
}

} // namespace ledrook
