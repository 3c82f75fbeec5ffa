#pragma once

// Telling decoded file text from decoded binary data (a workbook renamed .csv, an archive):
// binary bytes decode to control characters, which no statement text holds in number.

#include <QStringList>

namespace ledrook {

/// Control characters other than Tab, form feed and the end-of-file mark make up more than
/// five characters in a hundred of the lines.
bool IsBinaryText(const QStringList& lines);

} // namespace ledrook
