#pragma once

// The code page of a statement whose bytes declare none and are not UTF-8: a Chinese or Russian
// bank's export read as Western text would lose every header word.

#include <QByteArray>
#include <QString>

namespace ledrook {

/// The bytes hold characters beyond ASCII and are valid UTF-8.
bool IsMultiByteUtf8(const QByteArray& bytes);

/// The decoder name of the legacy code page the bytes are written in, when they hold bytes
/// above 127, are not UTF-8, and are plainly not Western text; empty otherwise, so that the
/// caller keeps its own code page. Plain ASCII is never guessed at.
QString DetectLegacyCodePage(const QByteArray& bytes);

} // namespace ledrook
