#pragma once

// Seeded generator of test texts built from token tables, for the differential tests and
// others that feed many generated inputs.

#include <QString>

#include <array>
#include <cstdint>
#include <random>

namespace ledrook::test {

class TextGenerator {
public:
    explicit TextGenerator(std::uint32_t seed)
        : m_random(seed)
    {
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    template <std::size_t N> QString Pick(const std::array<const char16_t*, N>& tokens)
    {
        return QString::fromUtf16(tokens[Below(static_cast<int>(N))]);
    }

    template <std::size_t N> QString Join(const std::array<const char16_t*, N>& tokens, int maxTokens)
    {
        QString text;
        const int count = Below(maxTokens + 1);
        for (int i = 0; i < count; ++i)
            text += Pick(tokens);
        return text;
    }

    QString Number(int maxValue, int width)
    {
        return QStringLiteral("%1").arg(Below(maxValue + 1), width, 10, QChar(u'0'));
    }

private:
    std::mt19937 m_random;
};

} // namespace ledrook::test
