#include "reading/CSVSplitter.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "reading/AmountHelper.h"
#include "reading/DateHelper.h"

#include <cmath>

namespace ledrook {

namespace {

constexpr QChar kQuote = u'"';
constexpr int kSeparatorSampleLines = 20;

QChar AsPlainSpace(QChar c)
{
    // A no-break space, and the same in a UTF-8 reading gone wrong, count as a space.
    return (c.unicode() == 0x00A0 || c.unicode() == 0xC2A0) ? QChar(u' ') : c;
}

QStringView WholeLineUnwrapped(QStringView s, QChar separator)
{
    if (s.size() < 2 || s.front() != kQuote || s.back() != kQuote)
        return s;
    const QStringView inner = s.mid(1, s.size() - 2);
    if (inner.contains(separator) && !inner.contains(kQuote))
        return inner;
    return s;
}

void StoreField(QStringList& fields, const QString& accumulator)
{
    QString field = Trim(accumulator);
    while (field.size() > 2 && field.front() == kQuote && field.back() == kQuote)
        field = field.mid(1, field.size() - 2);
    // A date with "/" or "-" proves that "." separates no dates in this file. The cheap
    // tests come first; they change no answer.
    if (TDateHelper::IsDotConsideredAsSeparator() && (field.contains(u'/') || field.contains(u'-'))
        && TDateHelper::IsDate(field))
        TDateHelper::ConsiderDotAsSeparator(false);
    fields.append(field);
}

QList<QChar>& SeparatorCandidates()
{
    static QList<QChar> candidates { u',', u'\t', u';', u'|' };
    return candidates;
}

qsizetype CountQuotes(QStringView s)
{
    return s.count(kQuote);
}

/// A line exported as one quoted value, its own quotes doubled: "a,""b"",c""" -> a,"b",c"
bool UnwrapQuotedLine(QString& line)
{
    if (line.size() < 4 || line.front() != kQuote || !line.endsWith(QStringLiteral("\"\"\"")))
        return false;
    const QStringView inner = QStringView(line).mid(1, line.size() - 2);
    QString unwrapped;
    unwrapped.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        unwrapped.append(inner[i]);
        if (inner[i] == kQuote && i + 1 < inner.size() && inner[i + 1] == kQuote)
            ++i;
    }
    line = unwrapped;
    return true;
}

} // namespace

void SplitCSVLine(const QString& line, QStringList& fields, QChar separator)
{
    fields.clear();
    const qsizetype n = line.size();
    if (n == 0)
        return;
    const QString trimmed = Trim(line);
    const QStringView s = WholeLineUnwrapped(trimmed, separator);
    QString accumulator;
    accumulator.reserve(s.size());
    bool inQuotes = false;
    for (qsizetype i = 0; i < n; ++i) {
        const bool beyondEnd = i >= s.size();
        const QChar c = beyondEnd ? QChar() : AsPlainSpace(s[i]);
        const bool isSeparator = !beyondEnd && c == separator;
        bool fieldEnded = false;
        if (beyondEnd) {
            // Positions past the trimmed text add nothing.
        } else if (c == kQuote) {
            if (inQuotes && i + 1 < n && i + 1 < s.size() && s[i + 1] == kQuote) {
                accumulator.append(kQuote);
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (isSeparator) {
            if (inQuotes)
                accumulator.append(c);
            else
                fieldEnded = true;
        } else {
            accumulator.append(c);
        }
        const bool atEnd = i == n - 1;
        if (fieldEnded || atEnd) {
            StoreField(fields, accumulator);
            accumulator.clear();
        }
        if (isSeparator && atEnd)
            fields.append(QString());
    }
}

QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator)
{
    if (lines.isEmpty())
        return defaultSeparator;
    QList<QChar>& candidates = SeparatorCandidates();
    candidates.removeOne(defaultSeparator);
    candidates.prepend(defaultSeparator);

    const qsizetype sampleCount = std::min<qsizetype>(lines.size(), kSeparatorSampleLines);
    QStringList samples;
    samples.reserve(sampleCount);
    for (qsizetype i = 0; i < sampleCount; ++i)
        samples.append(ReplaceAll(lines[i], u"; ; ; ; ,", u""));

    QChar best = defaultSeparator;
    qsizetype bestTotal = -1;
    QStringList fields;
    for (const QChar candidate : candidates) {
        qsizetype total = 0;
        for (const QString& sample : samples) {
            SplitCSVLine(sample, fields, candidate);
            total += fields.size();
        }
        if (total > bestTotal) {
            bestTotal = total;
            best = candidate;
        }
    }
    return best;
}

void JoinQuotedLines(QStringList& lines)
{
    // Built as a new list in one pass: joining in place would move the tail of the list for
    // every joined line.
    QStringList joined;
    joined.reserve(lines.size());
    qsizetype next = 0;
    while (next < lines.size()) {
        QString line = lines[next++];
        UnwrapQuotedLine(line);
        qsizetype quotes = CountQuotes(line);
        while (quotes % 2 == 1 && next < lines.size()) {
            const QString& following = lines[next++];
            line += u' ';
            line += following;
            if (UnwrapQuotedLine(line))
                quotes = CountQuotes(line);
            else
                quotes += CountQuotes(following);
        }
        joined.append(line);
    }
    lines.swap(joined);
}

void TrimLeadingBlankLines(QStringList& lines)
{
    qsizetype blank = 0;
    while (blank < lines.size() && Trim(lines[blank]).isEmpty())
        ++blank;
    lines.remove(0, blank);
}

QString RowSignature(const QStringList& fields, const QString& emptyCode)
{
    const QString dateFormat = TDateHelper::GetCurrentDateFormat();
    const QChar decimalSeparator = Regional().decimalSeparator;
    QString signature;
    for (const QString& raw : fields) {
        const QString field = Trim(raw);
        TDate date = kNoDate;
        double value = 0;
        if (field.isEmpty()) {
            signature += emptyCode;
        } else if (TDateHelper::ConvertDate(field, date, dateFormat, 0)) {
            signature += u'D';
        } else if (ParseAmount(field, value, true)) {
            const bool fractional = value != std::trunc(value) || field.contains(u'.')
                || (decimalSeparator != u'.' && field.contains(decimalSeparator));
            signature += fractional ? u'F' : u'N';
        } else {
            signature += u'S';
        }
    }
    return signature;
}

} // namespace ledrook
