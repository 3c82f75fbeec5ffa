#include "reading/DateCellCache.h"

#include "reading/DateHelper.h"
#include "reading/ReadingContext.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

struct Outcome {
    bool read = false;
    TDate date = kNoDate;
    bool operator==(const Outcome&) const = default;
};

/// The reading state a run of cells leaves: the confirmed order and the counts.
struct Confirmations {
    QString confirmed;
    std::array<int, 3> counts {};
    bool operator==(const Confirmations&) const = default;
};

Confirmations ConfirmationsOf(const TReadingContext& context)
{
    return { context.dates.confirmed, context.dates.confirmations };
}

// Repeated cells that confirm one order, then the other, dates that read in no order, a 29
// February of a year without one, a text that is no date: each read through the cache must
// give what reading it afresh gives, and confirm the same orders as often.
TEST(DateCellCacheTest, ReadsAndConfirmsAsReadingEveryCellAfresh)
{
    const ScopedRegionalSettings regional(test::UsRegional());
    constexpr std::array cells { u"01/02/2020", u"13/02/2020", u"01/02/2020", u"02/13/2020", u"13/02/2020",
        u"29/02/2019", u"31/31/2020", u"PAYROLL", u"", u"2020-02-13", u"13/02/2020", u"02/13/2020",
        u"29/02/2019", u"01/02/2020", u"15 Jan 2020", u"15 Jan 2020" };
    for (const QString& format : { QString(), QStringLiteral("d/m/y") }) {
        SCOPED_TRACE(format.toStdString());
        TReadingContext afresh;
        TReadingContext cached = afresh;
        TDateCellCache cache;
        for (const char16_t* cell : cells) {
            const QString text = QString::fromUtf16(cell);
            SCOPED_TRACE(text.toStdString());
            Outcome expected;
            {
                const TReadingContext::Use reading(afresh);
                expected.read = TDateHelper::ConvertDate(text, expected.date, format, 0);
            }
            Outcome got;
            QString shared;
            {
                const TReadingContext::Use reading(cached);
                got.read = cache.Convert(text, format, got.date, shared);
            }
            EXPECT_EQ(got, expected);
            EXPECT_EQ(shared, text);
            EXPECT_EQ(ConfirmationsOf(cached), ConfirmationsOf(afresh));
        }
    }
}

TEST(DateCellCacheTest, ReadsAgainWhenTheReadingStateChanges)
{
    const ScopedRegionalSettings regional(test::UsRegional());
    TReadingContext context;
    const TReadingContext::Use reading(context);
    TDateCellCache cache;
    TDate date = kNoDate;
    QString shared;
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    ASSERT_TRUE(cache.Convert(QStringLiteral("01/02/2020"), QString(), date, shared));
    EXPECT_EQ(date, EncodeDate(2020, 1, 2) + 13.0 / 24.0);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("d/m/y"));
    ASSERT_TRUE(cache.Convert(QStringLiteral("01/02/2020"), QString(), date, shared));
    EXPECT_EQ(date, EncodeDate(2020, 2, 1) + 13.0 / 24.0);
    context.dates.defaultYear = 2016;
    ASSERT_TRUE(cache.Convert(QStringLiteral("29/02"), QString(), date, shared));
    EXPECT_EQ(date, EncodeDate(2016, 2, 29) + 13.0 / 24.0);
    context.dates.defaultYear = 2017;
    EXPECT_TRUE(cache.Convert(QStringLiteral("29/02"), QString(), date, shared));
    EXPECT_EQ(date, kNoDate);
}

} // namespace
} // namespace ledrook
