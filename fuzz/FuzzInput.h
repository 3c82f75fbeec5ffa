#pragma once

// Shared by the fuzz targets: turning bytes into texts and settings, and reporting a
// difference from the plain transcription of the rules as a crash.

#include "common/RegionalSettings.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ledrook::fuzz {

/// Reads the input as UTF-16 (lone surrogates included) or as UTF-8.
inline QString DecodeText(const std::uint8_t* data, std::size_t size, bool utf16)
{
    if (utf16)
        return QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// United States or German regional settings, read once.
inline void PinRegional(bool german)
{
    static const RegionalSettings us
        = RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    static const RegionalSettings de
        = RegionalSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    SetRegional(german ? de : us);
}

inline void ExpectSame(bool same, const char* what, const QString& input)
{
    if (same)
        return;
    std::fprintf(stderr, "%s differs from the plain transcription for \"%s\"\n", what, qPrintable(input));
    std::abort();
}

} // namespace ledrook::fuzz
