#include "reading/LegacyCodePage.h"

#include "common/AsciiBytes.h"

#include <QStringDecoder>

#include <uchardet.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace ledrook {

namespace {

bool HasHighBytes(const QByteArray& bytes)
{
    return !IsAsciiBytes(bytes);
}

bool IsValidUtf8(const QByteArray& bytes)
{
    // Only the verdict is needed: a slice at a time into one small buffer, not a copy of a
    // whole statement. The decoder carries a character cut by a slice's end to the next slice.
    constexpr qsizetype kSlice = 64 * 1024;
    QStringDecoder decoder(QStringConverter::Utf8);
    std::vector<QChar> buffer(static_cast<std::size_t>(decoder.requiredSpace(kSlice)));
    const QByteArrayView all(bytes);
    for (qsizetype from = 0; from < all.size() && !decoder.hasError(); from += kSlice)
        decoder.appendToBuffer(buffer.data(), all.sliced(from, std::min(kSlice, all.size() - from)));
    return !decoder.hasError();
}

/// Western code pages are the caller's own reading; the detector's Mac answers are mistaken
/// Western text far more often than Mac exports.
bool IsWesternOrMac(const QByteArray& name)
{
    static constexpr const char* kKept[] = { "ASCII", "UTF-8", "ISO-8859-1", "ISO-8859-15", "WINDOWS-1252" };
    return name.startsWith("MAC")
        || std::any_of(std::begin(kKept), std::end(kKept), [&name](const char* kept) { return name == kept; });
}

} // namespace

bool IsMultiByteUtf8(const QByteArray& bytes)
{
    return HasHighBytes(bytes) && IsValidUtf8(bytes);
}

QString DetectLegacyCodePage(const QByteArray& bytes)
{
    if (!HasHighBytes(bytes) || IsValidUtf8(bytes))
        return QString();
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
        uchardet_new(), uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), static_cast<size_t>(bytes.size())) != 0)
        return QString();
    uchardet_data_end(detector.get());
    const QByteArray name = QByteArray(uchardet_get_charset(detector.get())).toUpper();
    if (name.isEmpty() || IsWesternOrMac(name) || !QStringDecoder(name.constData()).isValid())
        return QString();
    return QString::fromLatin1(name);
}

} // namespace ledrook
