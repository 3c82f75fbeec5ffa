#pragma once

// How cells that hold a boolean or an error value show.

#include <QString>

#include <cstdint>

namespace ledrook {

/// "TRUE" or "FALSE".
QString BooleanText(bool value);
/// The text of an error code of an XLS cell ("#N/A" for 0x2A); "#N/A" for an unknown code.
QString ErrorText(std::uint8_t code);

} // namespace ledrook
