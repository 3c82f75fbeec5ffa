#pragma once

// Counting characters of a text many at a time: Qt's count takes one character a step, and a
// test with branches or a wide sum keeps the compiler from taking more.

#include <QStringView>

#include <algorithm>

namespace ledrook {

/// How many of the `n` characters at `text` pass `test`, which must not branch. Summed in
/// 16-bit lanes over chunks that cannot overflow them.
template <typename Test> qsizetype CountWhere(const char16_t* text, qsizetype n, Test test)
{
    constexpr qsizetype kChunk = 0xFFFF;
    qsizetype count = 0;
    for (qsizetype start = 0; start < n; start += kChunk) {
        const qsizetype end = std::min(n, start + kChunk);
        quint16 chunk = 0;
        for (qsizetype i = start; i < end; ++i)
            chunk = static_cast<quint16>(chunk + test(text[i]));
        count += chunk;
    }
    return count;
}

/// How many times `c` stands in `text`.
inline qsizetype CountChar(QStringView text, QChar c)
{
    const char16_t wanted = c.unicode();
    return CountWhere(text.utf16(), text.size(), [wanted](char16_t u) { return u == wanted; });
}

} // namespace ledrook
