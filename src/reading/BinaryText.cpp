#include "reading/BinaryText.h"

#include "common/DelphiString.h"

#include <algorithm>

namespace ledrook {

namespace {

constexpr qsizetype kControlsPerHundred = 5;
/// Characters counted into one 32-bit sum, which cannot overflow within a chunk.
constexpr qsizetype kChunk = qsizetype(1) << 20;

/// The control characters among `n` at `text`. Counted as a sum of plain comparisons, the
/// exceptions subtracted: the compiler then tests many characters at a time, where a test
/// of ranges and exceptions becomes a branch per character.
qsizetype CountControls(const char16_t* text, qsizetype n)
{
    qsizetype controls = 0;
    for (qsizetype start = 0; start < n; start += kChunk) {
        const qsizetype end = std::min(n, start + kChunk);
        quint32 chunk = 0;
        for (qsizetype i = start; i < end; ++i) {
            const char16_t u = text[i];
            chunk += (u < 0x20) + IsDeleteOrC1Control(u) - (u == u'\t') - (u == u'\f') - (u == 0x1A);
        }
        controls += chunk;
    }
    return controls;
}

} // namespace

bool IsBinaryText(const QStringList& lines)
{
    qsizetype characters = 0;
    qsizetype controls = 0;
    for (const QString& line : lines) {
        characters += line.size();
        controls += CountControls(QStringView(line).utf16(), line.size());
    }
    return controls * 100 > characters * kControlsPerHundred;
}

} // namespace ledrook
