/*
 * Tests the two checks that mark rows as pending. IsPendingWord accepts a cell only when its whole
 * trimmed text, in any letter case, is a pending word in one of several languages. IsoDateInText
 * dates a row only when the text holds a single distinct valid ISO date, and it reports both the
 * date and the matched text.
 */
#include "reading/PendingRows.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(PendingRowsTest, OnlyAWholeCellOfAPendingWordSaysPending)
{
    struct Case {
        const char* cell;
        bool pending;
    };
    // A pending word inside a longer phrase or name does not count, so "PENDING CHARGE" and
    // "Offenbach" are refused.
    const std::array cases {
        Case { "Pending", true },
        Case { " offen ", true },
        Case { "VORGEMERKT", true },
        Case { "en attente", true },
        Case { "Pendiente", true },
        Case { "in sospeso", true },
        Case { "Oczekująca", true },
        Case { "в обработке", true },
        Case { "PENDING CHARGE", false },
        Case { "Offenbach", false },
        Case { "--", false },
        Case { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPendingWord(QString::fromUtf8(c.cell)), c.pending) << c.cell;
}

TEST(PendingRowsTest, OnlyOneIsoDateInTheTextDatesTheRow)
{
    struct Case {
        const char* text;
        TDate date;
        const char* found;
    };
    // The same date written twice still dates the row, and a time after the date is not part of
    // the matched text.
    const std::array cases {
        Case { "Buchungstext: Text1 2023-10-06T17:43:43 Ref. X", EncodeDate(2023, 10, 6), "2023-10-06" },
        Case { "CARD 2024-02-29 SHOP", EncodeDate(2024, 2, 29), "2024-02-29" },
        Case { "paid 2024-01-05, ref 2024-01-05T10:00", EncodeDate(2024, 1, 5), "2024-01-05" },
        // Weaker or contradicting texts date nothing.
        Case { "CARD 06.10.2023 SHOP", kNoDate, "" },
        Case { "from 2024-01-05 to 2024-01-09", kNoDate, "" },
        Case { "2023-02-30 is no day", kNoDate, "" },
        Case { "REF 12023-10-061", kNoDate, "" },
        Case { "", kNoDate, "" },
    };
    for (const Case& c : cases) {
        // The output is preset to kNoDate; it is only compared when the call reports a date.
        TDate date = kNoDate;
        QString found;
        const bool read = IsoDateInText(QString::fromUtf8(c.text), date, found);
        EXPECT_EQ(read, c.date != kNoDate) << c.text;
        if (read) {
            EXPECT_EQ(date, c.date) << c.text;
            EXPECT_EQ(found, QString::fromLatin1(c.found)) << c.text;
        }
    }
}

} // namespace
} // namespace ledrook
