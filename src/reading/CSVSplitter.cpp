#include "reading/CSVSplitter.h"

#include "common/CharCount.h"
#include "common/CharLanes.h"
#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/SharedText.h"
#include "common/TextEdits.h"
#include "reading/AmountHelper.h"
#include "reading/DateHelper.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ledrook {

namespace {

constexpr QChar kQuote = u'"';
constexpr int kSeparatorSampleLines = 20;

// A no-break space, and the same in a UTF-8 reading gone wrong, count as a space.
bool IsNoBreakSpace(QChar c)
{
    return c.unicode() == 0x00A0 || c.unicode() == 0xC2A0;
}

/// The first index from `i` on that holds the separator, a quote or a character beyond ASCII
/// (no-break spaces among them), or `n`. Fields are mostly ASCII without quotes: four of their
/// characters are passed a step.
qsizetype OrdinaryRunEnd(const char16_t* text, qsizetype i, qsizetype n, char16_t separator)
{
    const std::uint64_t separators = lanes::Spread(separator);
    const std::uint64_t quotes = lanes::Spread(kQuote.unicode());
    constexpr std::uint64_t kBeyondAscii = lanes::Spread(0xFF80);
    for (; i + 4 <= n; i += 4) {
        const std::uint64_t word = lanes::Load(text + i);
        if (lanes::HasZeroLane(word ^ separators) || lanes::HasZeroLane(word ^ quotes)
            || (word & kBeyondAscii) != 0)
            break;
    }
    while (i < n && text[i] != separator && text[i] != kQuote.unicode() && text[i] < 0x80)
        ++i;
    return i;
}

QChar AsPlainSpace(QChar c)
{
    return IsNoBreakSpace(c) ? QChar(u' ') : c;
}

/// The line without the blanks around it. A Tab that separates fields stays where it starts
/// the line: it ends an empty first field ("\t01/05/2024\tAMAZON" has no check number).
QStringView TrimmedLine(QStringView line, QChar separator)
{
    const QStringView trimmed = TrimmedView(line);
    if (separator != u'\t' || trimmed.isEmpty() || trimmed.data() == line.data())
        return trimmed;
    qsizetype start = 0;
    while (line[start] != separator && line[start] <= u' ')
        ++start;
    return line.mid(start, trimmed.data() + trimmed.size() - (line.data() + start));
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

/// Trims the collected text, peels quotes that still wrap it, and stores it. When `line` is
/// given, `collected` lies within it and the field shares its storage rather than a copy.
void StoreField(QStringList& fields, QStringView collected, const QString* line)
{
    QStringView field = TrimmedView(collected);
    while (field.size() > 2 && field.front() == kQuote && field.back() == kQuote)
        field = field.mid(1, field.size() - 2);
    fields.append(line ? SharedPart(*line, field) : field.toString());
}

/// A line without quotes: every piece between separators is a field. `scratch` holds a piece
/// whose no-break spaces had to become spaces.
void SplitUnquoted(const QString& line, QStringView s, QStringList& fields, QChar separator, QString& scratch)
{
    qsizetype start = 0;
    while (true) {
        const qsizetype end = s.indexOf(separator, start);
        const QStringView piece = s.mid(start, (end < 0 ? s.size() : end) - start);
        if (std::any_of(piece.begin(), piece.end(), IsNoBreakSpace)) {
            scratch = piece.toString();
            for (QChar& c : scratch)
                c = AsPlainSpace(c);
            StoreField(fields, scratch, nullptr);
        } else {
            StoreField(fields, piece, &line);
        }
        if (end < 0)
            return;
        start = end + 1;
    }
}

/// The full rules: quotes open and close anywhere, two quotes inside quotes stand for one.
/// `s` lies within `line`; `n` is the length of the line before trimming; positions past the
/// end of `s` add nothing.
/// True when the line ends inside a quoted field, which a line break of the file split.
bool SplitQuoted(
    const QString& line, QStringView s, qsizetype n, QStringList& fields, QChar separator, QString& scratch)
{
    scratch.resize(s.size());
    QChar* collected = scratch.data();
    qsizetype length = 0;
    // Where the collected text began in `s`, and whether it is that stretch of `s` unchanged
    // (quotes only around it, "2,685.64" say): such a field shares the line's storage.
    qsizetype collectedFrom = 0;
    bool unchanged = true;
    const auto collect = [&](QChar c, qsizetype at) {
        if (length == 0)
            collectedFrom = at;
        else if (at != collectedFrom + length)
            unchanged = false;
        if (c != s[at])
            unchanged = false;
        collected[length++] = c;
    };
    const auto store = [&] {
        if (unchanged)
            StoreField(fields, s.mid(collectedFrom, length), &line);
        else
            StoreField(fields, QStringView(collected, length), nullptr);
        length = 0;
        unchanged = true;
    };
    bool inQuotes = false;
    // With an odd number of quotes one is stray ("TV 55\" LED", "Firma\";"): quotes then open only
    // at the start of a field and are text elsewhere, so the stray one cannot swallow the line.
    const bool strayQuote = CountChar(s, kQuote) % 2 == 1;
    bool fieldBegun = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = AsPlainSpace(s[i]);
        const bool isSeparator = c == separator;
        bool fieldEnded = false;
        const bool quoting = c == kQuote && (inQuotes || !strayQuote || !fieldBegun);
        if (c != u' ')
            fieldBegun = true;
        if (quoting) {
            if (inQuotes && i + 1 < n && i + 1 < s.size() && s[i + 1] == kQuote) {
                collect(kQuote, i);
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (isSeparator) {
            if (inQuotes)
                collect(c, i);
            else
                fieldEnded = true;
        } else {
            collect(c, i);
        }
        const bool atEnd = i == n - 1;
        if (fieldEnded || atEnd) {
            store();
            fieldBegun = false;
        }
        if (isSeparator && atEnd)
            fields.append(QString());
    }
    // The last position of the line lies past the trimmed text: what was collected ends there.
    if (s.size() < n)
        store();
    return inQuotes;
}

/// The common shape of quoted lines, `x,"2,685.64",y`: every field either free of quotes or
/// wholly quoted without quotes inside, right up to its separators. Each field is then the
/// text between its separators or its quotes, as the full rules read it, sharing the line's
/// storage. False, with `fields` in any state, for any other line.
bool SplitSimplyQuoted(const QString& line, QStringView s, QStringList& fields, QChar separator)
{
    thread_local std::vector<QStringView> views;
    if (!SplitPlainLineViews(line, separator, views))
        return false;
    // A separator at the end adds an empty field; the full rules make it a null text when the
    // line ends there and an empty one when blanks were trimmed after it.
    const bool nullLast = s.endsWith(separator) && s.size() == line.size();
    for (size_t k = 0; k < views.size(); ++k) {
        if (nullLast && k + 1 == views.size())
            fields.append(QString());
        else
            StoreField(fields, views[k], &line);
    }
    return true;
}

QList<QChar> SeparatorCandidates(QChar defaultSeparator)
{
    QList<QChar> candidates { defaultSeparator };
    for (const QChar candidate : { u',', u'\t', u';', u'|' }) {
        if (candidate != defaultSeparator)
            candidates.append(candidate);
    }
    return candidates;
}

qsizetype CountQuotes(QStringView s)
{
    return CountChar(s, kQuote);
}

/// True when `s` splits cleanly into more than one field, each either free of quotes or wholly
/// quoted with its inner quotes doubled: a record as written, not a line wrapped in quotes.
bool IsQuotedRecord(QStringView s, QChar separator)
{
    int fields = 1;
    qsizetype i = 0;
    while (i < s.size()) {
        while (separator != u' ' && i < s.size() && s[i] == u' ')
            ++i;
        if (i == s.size())
            break;
        if (s[i] == kQuote) {
            ++i;
            while (i < s.size() && !(s[i] == kQuote && (i + 1 == s.size() || s[i + 1] != kQuote)))
                i += s[i] == kQuote ? 2 : 1;
            if (i == s.size())
                return false;
            ++i;
            while (i < s.size() && s[i] == u' ')
                ++i;
            if (i < s.size() && s[i] != separator)
                return false;
        } else if (s[i] != separator) {
            const qsizetype end = s.indexOf(separator, i);
            const QStringView piece = s.mid(i, (end < 0 ? s.size() : end) - i);
            if (piece.contains(kQuote))
                return false;
            i += piece.size();
            continue;
        }
        if (i < s.size()) {
            ++fields;
            ++i;
        }
    }
    return fields > 1;
}

/// A line exported as one quoted value, its own quotes doubled: "a,""b"",c""" -> a,"b",c"
bool UnwrapQuotedLine(QString& line, QChar separator)
{
    if (line.size() < 4 || line.at(0) != kQuote || !line.endsWith(QStringLiteral("\"\"\""))
        || IsQuotedRecord(line, separator))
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

/// `SplitCSVLine`, telling whether the line ends inside a quoted field.
bool SplitLineEndsQuoted(const QString& line, QStringList& fields, QChar separator)
{
    fields.clear();
    const qsizetype n = line.size();
    if (n == 0)
        return false;
    const QStringView s = WholeLineUnwrapped(TrimmedLine(line, separator), separator);
    // Collected text and no-break-space copies go here; one buffer per thread serves every line.
    thread_local QString scratch;
    // Without quotes the character rules reduce to cutting at separators, unless the separator
    // is a space, which no-break spaces would become.
    const bool spaceSeparator = separator == u' ' || IsNoBreakSpace(separator);
    const qsizetype quotes = spaceSeparator ? -1 : CountChar(s, kQuote);
    if (quotes == 0) {
        SplitUnquoted(line, s, fields, separator, scratch);
        return false;
    }
    if (quotes > 0 && quotes % 2 == 0 && separator != kQuote && SplitSimplyQuoted(line, s, fields, separator))
        return false;
    fields.clear();
    return SplitQuoted(line, s, n, fields, separator, scratch);
}

/// The number of fields `SplitCSVLine` makes of a line; a stray quote counts as text there.
class FieldCounter {
public:
    explicit FieldCounter(QChar separator)
        : m_separator(separator)
    {
    }
    qsizetype Count(const QString& line)
    {
        if (SplitPlainLineViews(line, m_separator, m_views))
            return static_cast<qsizetype>(m_views.size());
        SplitLineEndsQuoted(line, m_fields, m_separator);
        return m_fields.size();
    }
    /// The line ends inside a quoted field: a quote opened at the start of a field and not closed.
    bool EndsQuoted(const QString& line) { return SplitLineEndsQuoted(line, m_fields, m_separator); }

private:
    QChar m_separator;
    std::vector<QStringView> m_views;
    QStringList m_fields;
};

/// The field count that most lines have (the larger one on a tie): a line that has at least as
/// many is a record of its own. The line at `missing`, moved out of the list, is counted as
/// `current`.
qsizetype TableWidth(
    const QStringList& lines, FieldCounter& counter, qsizetype missing = -1, const QString& current = {})
{
    QHash<qsizetype, qsizetype> lineCounts;
    qsizetype width = 0;
    qsizetype widthLines = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype count = counter.Count(i == missing ? current : lines[i]);
        const qsizetype seen = ++lineCounts[count];
        if (seen > widthLines || (seen == widthLines && count > width)) {
            width = count;
            widthLines = seen;
        }
    }
    return width;
}

} // namespace

void SplitCSVLine(const QString& line, QStringList& fields, QChar separator)
{
    SplitLineEndsQuoted(line, fields, separator);
}

bool SplitPlainLineViews(const QString& line, QChar separator, std::vector<QStringView>& fields)
{
    fields.clear();
    if (line.isEmpty())
        return true;
    if (separator == u' ' || separator == kQuote || IsNoBreakSpace(separator))
        return false;
    const QStringView s = WholeLineUnwrapped(TrimmedLine(line, separator), separator);
    // One pass over the characters: the fields are short, and a search call per field costs
    // more than it finds.
    const char16_t* text = s.utf16();
    const qsizetype n = s.size();
    const char16_t sep = separator.unicode();
    constexpr char16_t quote = kQuote.unicode();
    const auto plain = [](char16_t c) { return c != quote && !IsNoBreakSpace(QChar(c)); };
    qsizetype start = 0;
    while (true) {
        qsizetype i = start;
        qsizetype from = start;
        qsizetype to = 0;
        if (i < n && text[i] == quote) {
            from = ++i;
            while (i < n && plain(text[i]))
                ++i;
            if (i == n || text[i] != quote)
                return false;
            to = i++;
            if (i < n && text[i] != sep)
                return false;
        } else {
            while ((i = OrdinaryRunEnd(text, i, n, sep)) < n && text[i] != sep) {
                if (!plain(text[i]))
                    return false;
                ++i;
            }
            to = i;
        }
        fields.push_back(TrimmedView(s.mid(from, to - from)));
        if (i == n)
            return true;
        start = i + 1;
        if (start == n) {
            fields.push_back(s.mid(start, 0));
            return true;
        }
    }
}

QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator)
{
    if (lines.isEmpty())
        return defaultSeparator;
    const qsizetype sampleCount = std::min<qsizetype>(lines.size(), kSeparatorSampleLines);
    QStringList samples;
    samples.reserve(sampleCount);
    for (qsizetype i = 0; i < sampleCount; ++i)
        samples.append(ReplaceAll(lines[i], u"; ; ; ; ,", u""));

    QChar best = defaultSeparator;
    qsizetype bestTotal = -1;
    QStringList fields;
    for (const QChar candidate : SeparatorCandidates(defaultSeparator)) {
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

void JoinQuotedLines(QStringList& lines, QChar separator, QList<qsizetype>* firstLines)
{
    if (firstLines) {
        firstLines->clear();
        firstLines->reserve(lines.size());
    }
    // Only a line with an odd number of quotes asks for the width, and most files have none. It
    // is counted then over the lines as they stand: the ones before have at most been
    // unwrapped, which removes quotes only and so leaves their separators, unless those are
    // quotes.
    FieldCounter counter(separator);
    qsizetype width = separator == kQuote ? TableWidth(lines, counter) : -1;
    // A line that is a record by itself: its quotes pair up and it has the table's fields.
    const auto isRecord = [&](const QString& line) { return CountQuotes(line) % 2 == 0 && counter.Count(line) >= width; };
    // Compacted in place in one pass: a joined line takes the place of the first line it
    // joins, so what is kept never lies behind what is still to be read.
    qsizetype kept = 0;
    qsizetype next = 0;
    while (next < lines.size()) {
        if (firstLines)
            firstLines->append(next);
        QString line = std::move(lines[next++]);
        UnwrapQuotedLine(line, separator);
        qsizetype quotes = CountQuotes(line);
        if (quotes % 2 == 1 && width < 0)
            width = TableWidth(lines, counter, next - 1, line);
        // Only a line that ends inside a quoted field is continued: a stray quote in mid-field is
        // text ("TV 55\" LED"). A record that follows is never swallowed.
        while (quotes % 2 == 1 && next < lines.size() && counter.EndsQuoted(line) && !isRecord(lines[next])) {
            const QString& following = lines[next++];
            line += u' ';
            line += following;
            if (UnwrapQuotedLine(line, separator))
                quotes = CountQuotes(line);
            else
                quotes += CountQuotes(following);
        }
        lines[kept++] = std::move(line);
    }
    lines.resize(kept);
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
    const QChar decimalSeparator = Regional().decimalSeparator;
    QString signature;
    for (const QString& raw : fields) {
        const QString field = Trim(raw);
        double value = 0;
        if (field.isEmpty()) {
            signature += emptyCode;
        } else if (TDateHelper::IsDate(field)) { // a signature confirms no day/month order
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
