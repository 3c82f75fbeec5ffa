/*
 * Checks that LooksLikeIdentifier accepts account numbers, bank codes, masked card numbers and
 * reference codes, with or without inner spaces. It must refuse merchant names, amounts, short
 * numbers and empty cells.
 */
#include "reading/IdentifierCells.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(IdentifierCellsTest, CodesAndNumbersAreIdentifiersNamesAndAmountsAreNot)
{
    struct Case {
        const char* cell;
        bool expected;
    };
    // Capital letters alone, however many, do not make an identifier, and neither do a few digits
    // beside words.
    const std::array cases {
        Case { "DE12 3456 7890 1234 5678 90", true },
        Case { "DE12345678901234567890", true },
        Case { "TUBDDEDDXXX", true },
        Case { "BYLADEM1001", true },
        Case { " ****1234 ", true },
        Case { "1234-5678-9012", true },
        Case { "TX20240301000042", true },
        Case { "MUSTERSTROM", false }, // eleven capitals, like a BIC without its digits
        Case { "AMAZONDE", false },
        Case { "7-ELEVEN", false },
        Case { "-85,00", false },
        Case { "12.50", false },
        Case { "12345", false },
        Case { "SHELL OIL 5521", false },
        Case { "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(LooksLikeIdentifier(QString::fromLatin1(c.cell)), c.expected);
    }
}

} // namespace
} // namespace ledrook
