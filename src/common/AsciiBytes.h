#pragma once

// Most statements are plain ASCII; telling so a word at a time lets their reading skip the
// work that only bytes above 127 need.

#include <QByteArrayView>

namespace ledrook {

/// No byte is above 127.
bool IsAsciiBytes(QByteArrayView bytes);

} // namespace ledrook
