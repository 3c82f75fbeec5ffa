#include "common/DateUtils.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(DateUtilsTest, DayNumbersCountFromDecember30th1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2018, 1, 15), 43115.0);
    EXPECT_EQ(EncodeDate(2019, 2, 29), kNoDate);
    int y = 0, m = 0, d = 0;
    DecodeDate(43115.5417, y, m, d); // the time of day does not move the day
    EXPECT_EQ(y, 2018);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(DayOfWeek(EncodeDate(2018, 1, 14)), 1); // a Sunday
    EXPECT_EQ(ToQDate(FromQDate(QDate(2020, 2, 29))), QDate(2020, 2, 29));
    EXPECT_FALSE(IsValidDate(10000, 1, 1));
}

} // namespace
} // namespace ledrook
