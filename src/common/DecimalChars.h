#pragma once

// Reading a number written in plain decimal characters ("-2685.64") without the general
// parser: statements hold a million of them.

namespace ledrook {

/// Reads the characters [first, last) as `std::from_chars` reads a double; true when it reads
/// every one of them, and then the same double.
bool ReadDecimalChars(const char* first, const char* last, double& value);

} // namespace ledrook
