#pragma once

// Month words of the date recogniser: foreign month names turned into English ones, and month
// numbers found from English and regional month names.

#include <QString>

namespace ledrook {

/// Foreign month words replaced by English ones: a fixed list of Afrikaans, Portuguese,
/// Spanish, French, abbreviated and German words, each replaced at its first occurrence
/// ignoring letter case, the English word inserted as written.
QString MonthToEnglish(const QString& s);

/// Month 1 to 12 whose English or regional short or long name begins with the word (after
/// `MonthToEnglish`, upper-cased, trimmed, at least three characters); 0 when none.
int LocateMonth(const QString& s);

/// Whether `MonthToEnglish(x)` is one of JAN to DEC as the keyword matcher compares texts.
bool IsMonthAbbreviation(const QString& x);

} // namespace ledrook
