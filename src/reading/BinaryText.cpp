#include "reading/BinaryText.h"

#include "common/CharCount.h"
#include "common/DelphiString.h"

namespace ledrook {

namespace {

constexpr qsizetype kControlsPerHundred = 5;

/// Whether `u` is a control character of binary data: 1 or 0. A sum of plain comparisons,
/// the exceptions subtracted: a test of ranges and exceptions becomes a branch per character.
int IsBinaryControl(char16_t u)
{
    return (u < 0x20) + IsDeleteOrC1Control(u) - (u == u'\t') - (u == u'\f') - (u == 0x1A);
}

} // namespace

bool IsBinaryText(const QStringList& lines)
{
    qsizetype characters = 0;
    qsizetype controls = 0;
    for (const QString& line : lines) {
        characters += line.size();
        controls += CountWhere(QStringView(line).utf16(), line.size(), IsBinaryControl);
    }
    return controls * 100 > characters * kControlsPerHundred;
}

} // namespace ledrook
