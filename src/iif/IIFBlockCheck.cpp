/*
 * Checks IIF transaction blocks line by line as they are written. Take sorts each line by its
 * first field. A header line records which columns hold DATE, ACCNT and AMOUNT, TRNS opens a block
 * and resets the running sum, SPL adds to it, and ENDTRNS reports a block whose cents do not add
 * up to zero. CheckLine reads only as far as the last checked column. Note keeps just the first
 * fault, tagged with the row that StartRow set.
 */
#include "iif/IIFBlockCheck.h"

#include "common/DateText.h"
#include "common/DelphiString.h"
#include "common/TextEdits.h"

#include <algorithm>

namespace ledrook {

namespace {

/// The Tab-separated fields of `line`, into `fields`, whose storage is reused.
void SplitFields(QStringView line, std::vector<QStringView>& fields)
{
    fields.clear();
    qsizetype start = 0;
    // Each Tab ends a field, and the text after the last Tab is always a final field, even when it
    // is empty, so a line without Tabs gives one field.
    for (qsizetype tab = line.indexOf(u'\t'); tab >= 0; tab = line.indexOf(u'\t', start)) {
        fields.push_back(line.mid(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.mid(start));
}

QStringView Unquoted(QStringView field)
{
    if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"')
        return field.mid(1, field.size() - 2);
    return field;
}

/// An amount as the writer formats it ("-1234.50", or with a decimal comma) in cents.
bool ReadCents(QStringView text, qint64& cents)
{
    bool negative = false;
    qint64 value = 0;
    int digits = 0;
    // -1 means no separator has been seen yet; after one, it counts the digits that follow it.
    int decimals = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 0 && c == u'-') {
            negative = true;
        } else if (IsAsciiDigit(c)) {
            if (++digits > 17)
                return false;
            value = value * 10 + (c.unicode() - u'0');
            if (decimals >= 0)
                ++decimals;
        } else if ((c == u'.' || c == u',') && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // This rejects a bare sign or separator, and also more than two decimals, so "1.005" fails
    // instead of being rounded.
    if (digits == 0 || decimals > 2)
        return false;
    // For "-1234.5" the digits give 12345 with one decimal, this loop multiplies once to 123450,
    // and the sign gives -123450 cents; "12" becomes 1200.
    for (int d = std::max(decimals, 0); d < 2; ++d)
        value *= 10;
    cents = negative ? -value : value;
    return true;
}

} // namespace

IIFBlockCheck::IIFBlockCheck(QString datePattern)
    : m_datePattern(std::move(datePattern))
{
}

void IIFBlockCheck::Note(IIFBlockFault::Kind kind, qint64 offCents)
{
    // A fault is recorded only while none is held, so later faults never replace the first one.
    if (m_fault.kind == IIFBlockFault::Kind::None)
        m_fault = { kind, m_row, offCents };
}

void IIFBlockCheck::Take(QStringView line)
{
    const qsizetype kindEnd = line.indexOf(u'\t');
    const QStringView kind = kindEnd < 0 ? line : line.first(kindEnd);
    if (kind == u"!TRNS" || kind == u"!SPL") {
        // A header line sets only the columns it names, and field 0 is the kind itself, so the
        // search starts at index 1.
        Columns& columns = kind == u"!TRNS" ? m_trns : m_spl;
        SplitFields(line, m_fields);
        for (qsizetype i = 1; i < static_cast<qsizetype>(m_fields.size()); ++i) {
            const QStringView name = m_fields[static_cast<size_t>(i)];
            if (name == u"DATE")
                columns.date = i;
            else if (name == u"ACCNT")
                columns.account = i;
            else if (name == u"AMOUNT")
                columns.amount = i;
        }
    } else if (kind == u"TRNS") {
        // A TRNS starts a new sum even when the block before it had no ENDTRNS.
        m_inBlock = true;
        m_sum = 0;
        CheckLine(line, m_trns);
    } else if (kind == u"SPL") {
        CheckLine(line, m_spl);
    } else if (kind == u"ENDTRNS") {
        // An ENDTRNS with no open block is ignored. An unbalanced block reports its sum, for
        // example 1050 cents for lines of 100.00 and -89.50.
        if (m_inBlock && m_sum != 0)
            Note(IIFBlockFault::Kind::Unbalanced, m_sum);
        m_inBlock = false;
    }
}

bool IIFBlockCheck::IsCalendarDay(QStringView text)
{
    // The lines of a block, and the blocks of one day, repeat the date text, so the last answer is
    // reused when the text matches.
    if (m_lastDateRead && text == m_lastDate)
        return m_lastDateIsDay;
    TDate date = kNoDate;
    // A date that parses still fails when its day value is below 1.
    m_lastDateIsDay = TryStrToDate(text, m_datePattern, date) && date >= 1;
    m_lastDate = text.toString();
    m_lastDateRead = true;
    return m_lastDateIsDay;
}

void IIFBlockCheck::CheckLine(QStringView line, const Columns& columns)
{
    // One pass picks the checked fields; the fields after them, the memo among them, are not
    // looked at.
    const qsizetype last = std::max({ columns.date, columns.account, columns.amount });
    QStringView date;
    QStringView account;
    QStringView amount;
    const char16_t* c = line.utf16();
    qsizetype column = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; column <= last; ++i) {
        // Any character other than a Tab extends the current field; a Tab or the end of the line
        // closes it.
        if (i < line.size() && c[i] != u'\t')
            continue;
        const QStringView field = Unquoted(line.mid(start, i - start));
        if (column == columns.date)
            date = field;
        if (column == columns.account)
            account = field;
        if (column == columns.amount)
            amount = field;
        // At the end of the line the scan stops even if it has not reached column last, so any
        // field not reached stays an empty view.
        if (i == line.size())
            break;
        ++column;
        start = i + 1;
    }
    if (columns.date >= 0 && !IsCalendarDay(date))
        Note(IIFBlockFault::Kind::InvalidDate);
    if (columns.account >= 0 && TrimmedView(account).isEmpty())
        Note(IIFBlockFault::Kind::EmptyAccount);
    if (columns.amount >= 0) {
        qint64 cents = 0;
        // An amount that cannot be read counts as unbalanced with offCents 0 and adds nothing to
        // the sum.
        if (ReadCents(amount, cents))
            m_sum += cents;
        else
            Note(IIFBlockFault::Kind::Unbalanced);
    }
}

} // namespace ledrook
