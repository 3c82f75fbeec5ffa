/*
 * Picks the day/month order for table rows whose dates read both ways by reading every dated row's
 * raw text in both default orders. A per-order span keeps the earliest and latest date and notes
 * any text that fails to read. The chooser then tries, in turn, dotted dates, a proven decimal
 * comma and a clearly shorter span. Otherwise it keeps the order the rows were already read in.
 */
#include "reading/AmbiguousDateOrder.h"

#include "model/ParsedTransaction.h"
#include "reading/DateHelper.h"

#include <algorithm>
#include <limits>

namespace ledrook {

namespace {

/// Earliest and latest date of the texts read in one order; empty when a text does not read.
struct DateSpan {
    // These start at the extremes so the first date added sets both ends. Days is only read once a
    // row was added to both spans, since a choice needs a row that reads both ways.
    TDate earliest = std::numeric_limits<TDate>::max();
    TDate latest = std::numeric_limits<TDate>::lowest();
    bool readsAll = true;

    void Add(const QString& raw, const QString& order)
    {
        TDate date = kNoDate;
        // A conversion that succeeds but yields kNoDate also counts as unreadable in this order.
        if (!TDateHelper::ConvertDateInOrder(raw, date, order) || date == kNoDate) {
            readsAll = false;
            return;
        }
        earliest = std::min(earliest, date);
        latest = std::max(latest, date);
    }
    TDate Days() const { return latest - earliest; }
};

/// "03.04.2025": one or two digits, then a dot.
bool WrittenWithDots(const QString& raw)
{
    const QString text = raw.trimmed();
    const qsizetype dot = text.indexOf(u'.');
    // The first dot must sit at index 1 or 2, with only digits before it and a second dot after
    // it: "3.4.2025" qualifies, "2025.04.03" does not.
    return dot >= 1 && dot <= 2 && text.indexOf(u'.', dot + 1) > dot
        && std::all_of(text.begin(), text.begin() + dot, [](QChar c) { return c.isDigit(); });
}

} // namespace

DateOrderChoice ChooseAmbiguousDateOrder(
    const QList<TParsedTransaction*>& items, qsizetype first, bool decimalCommaProven, const QString& current)
{
    const QStringList& orders = TDateHelper::GetDefaultDateFormats();
    const QString& monthFirst = orders[0];
    const QString& dayFirst = orders[1];
    DateSpan monthFirstSpan;
    DateSpan dayFirstSpan;
    bool swaps = false;
    bool dotted = false;
    for (qsizetype i = first; i < items.size(); ++i) {
        const QString raw = items[i]->RawDate();
        if (raw.isEmpty() || items[i]->Date() == kNoDate)
            continue;
        monthFirstSpan.Add(raw, monthFirst);
        dayFirstSpan.Add(raw, dayFirst);
        dotted = dotted || WrittenWithDots(raw);
        TDate m = kNoDate;
        TDate d = kNoDate;
        // A row swaps when both readings succeed and differ: "03/04/2025" does, while "05/05/2025"
        // gives the same date either way.
        swaps = swaps
            || (TDateHelper::ConvertDateInOrder(raw, m, monthFirst) && TDateHelper::ConvertDateInOrder(raw, d, dayFirst)
                && m != d);
    }
    if (!swaps || !monthFirstSpan.readsAll || !dayFirstSpan.readsAll)
        return { current, DateOrderEvidence::NotNeeded };
    if (dotted)
        return { dayFirst, DateOrderEvidence::DottedDates };
    if (decimalCommaProven)
        return { dayFirst, DateOrderEvidence::DecimalComma };
    // Clearly shorter: at most half the other span, and at least a month apart.
    constexpr TDate kClearMargin = 31;
    const TDate monthFirstDays = monthFirstSpan.Days();
    const TDate dayFirstDays = dayFirstSpan.Days();
    // Example: a month-first span of 10 against a day-first span of 60 gives 20 <= 60 and 50 >=
    // 31, so month first wins. With 40 against 60 neither test holds and the current order stays.
    if (monthFirstDays * 2 <= dayFirstDays && dayFirstDays - monthFirstDays >= kClearMargin)
        return { monthFirst, DateOrderEvidence::ShorterSpan };
    if (dayFirstDays * 2 <= monthFirstDays && monthFirstDays - dayFirstDays >= kClearMargin)
        return { dayFirst, DateOrderEvidence::ShorterSpan };
    return { current, DateOrderEvidence::RegionalOrder };
}

} // namespace ledrook
