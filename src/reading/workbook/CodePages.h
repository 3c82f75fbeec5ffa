#pragma once

#include <QByteArray>

namespace ledrook {

/// The decoder name of a Windows code page number as stored in workbooks (1252 gives
/// "windows-1252", 936 "GBK"); "windows-1252" for numbers it does not know.
QByteArray CodePageDecoderName(int codePage);

} // namespace ledrook
