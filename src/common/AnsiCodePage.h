#pragma once

// The "system ANSI code page" of the files the program writes for the accounting software
// (IIF files, profiles). It is a setting (default windows-1252); characters it cannot
// represent are written as "?".

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringEncoder>

namespace ledrook {

inline constexpr const char* kDefaultAnsiCodePage = "windows-1252";

/// Selects the code page by its name; an unknown name keeps the current one and returns false.
bool SetAnsiCodePage(const QString& name);
QString AnsiCodePage();

/// Appends text encoded in one code page to bytes, "?" for each code point the code page
/// cannot represent. It keeps what it encoded, so one encoder serves a whole file; use one per
/// thread. It cannot be moved: the converter underneath keeps the address of its state.
class CodePageEncoder {
public:
    /// An encoder of the ANSI code page in use.
    CodePageEncoder();
    /// An encoder of the named code page; see `IsValid`.
    explicit CodePageEncoder(const QString& codePage);
    CodePageEncoder(const CodePageEncoder&) = delete;
    CodePageEncoder& operator=(const CodePageEncoder&) = delete;

    /// False when the code page is unknown; then `Append` appends nothing.
    bool IsValid() const { return m_encoder.isValid(); }
    void Append(QStringView text, QByteArray& bytes);
    /// The code points of `text` that `Append` would write as "?".
    qsizetype CountLost(QStringView text);

private:
    /// The bytes of the code point at `i`, "?" when the code page cannot hold it; `width`
    /// receives its number of units.
    const QByteArray& EncodedCodePoint(QStringView text, qsizetype i, qsizetype& width);

    QByteArray m_codePage;
    QStringEncoder m_encoder;
    QHash<char32_t, QByteArray> m_cache;
};

/// Encodes text in the ANSI code page; each character it cannot represent becomes "?".
QByteArray EncodeAnsi(const QString& text);
/// `EncodeAnsi` into `bytes`, whose storage is reused when no other array shares it.
void EncodeAnsi(const QString& text, QByteArray& bytes);
/// Decodes bytes written in the ANSI code page.
QString DecodeAnsi(const QByteArray& bytes);
/// The ANSI code page reads the bytes 0-127 as ASCII, as every usual one does: ASCII bytes
/// then decode to nothing above 127.
bool AnsiReadsAsciiAsAscii();

/// Encodes text in any code page known to the converter, with "?" for what it cannot
/// represent; false when the code page is unknown.
bool EncodeWithCodePage(const QString& codePage, const QString& text, QByteArray& bytes);
/// Decodes bytes in a named code page; false when the code page is unknown.
bool DecodeWithCodePage(const QString& codePage, const QByteArray& bytes, QString& text);

} // namespace ledrook
