/*
 * Works out whether amounts are written with a decimal full stop or a decimal comma.
 * ProvenDecimalSeparator judges one cell, and ReadsEitherWay marks cells such as "1,234" that fit
 * both readings. WrittenDecimalStyle samples the configured amount columns of a CSV table and
 * reports a separator only when every proven cell agrees.
 */
#include "reading/DecimalStyle.h"

#include "common/DelphiString.h"
#include "reading/CSVSplitter.h"
#include "reading/RowColumns.h"

#include <array>

namespace ledrook {

namespace {

/// The full stops and commas of a cell that follow a digit, seen from the end.
struct SeparatorsAfterDigits {
    qsizetype last = -1;
    /// The cell holds both separators.
    bool both = false;
    int count = 0;

    explicit SeparatorsAfterDigits(QStringView cell)
    {
        // Stops at index 1 so `cell[i - 1]` exists; a separator counts only right after a digit,
        // and `last` ends up as the rightmost one.
        for (qsizetype i = cell.size() - 1; i > 0; --i) {
            const QChar c = cell[i];
            if ((c != u'.' && c != u',') || !IsAsciiDigit(cell[i - 1]))
                continue;
            if (last < 0)
                last = i;
            else if (c != cell[last])
                both = true;
            ++count;
        }
    }
};

qsizetype DigitsAfter(QStringView cell, qsizetype at)
{
    qsizetype digits = 0;
    while (at + 1 + digits < cell.size() && IsAsciiDigit(cell[at + 1 + digits]))
        ++digits;
    return digits;
}

qsizetype DigitsBefore(QStringView cell, qsizetype at)
{
    qsizetype digits = 0;
    while (at - 1 - digits >= 0 && IsAsciiDigit(cell[at - 1 - digits]))
        ++digits;
    return digits;
}

} // namespace

QChar ProvenDecimalSeparator(QStringView cell)
{
    const SeparatorsAfterDigits separators(cell);
    if (separators.last < 0)
        return QChar();
    const QChar separator = cell[separators.last];
    // With both kinds present, the rightmost is the decimal one: "1.234,56" gives ",".
    if (separators.both)
        return separator;
    const qsizetype digits = DigitsAfter(cell, separators.last);
    // "12,5" and "3.75" prove their separator; three digits after it, as in "1,234", could be a
    // thousands group.
    if (digits == 1 || digits == 2)
        return separator;
    // No thousands group follows four digits: "1234.500" is 1234.5.
    if (digits > 0 && separators.count == 1 && DigitsBefore(cell, separators.last) >= 4)
        return separator;
    return QChar();
}

bool ReadsEitherWay(QStringView cell)
{
    const SeparatorsAfterDigits separators(cell);
    if (separators.count != 1)
        return false;
    const qsizetype before = DigitsBefore(cell, separators.last);
    // One separator, after one to three digits and before exactly three, as in "1,234" or
    // "12.500".
    return before <= 3 && DigitsAfter(cell, separators.last) == 3;
}

TDecimalStyle WrittenDecimalStyle(
    const QStringList& lines, qsizetype first, const QStringList& names, const TCSVConfig& conf, QChar regional)
{
    constexpr qsizetype kSampledLines = 1000;
    const TColumnIndex index(names);
    std::array<int, 3> columns {};
    qsizetype count = 0;
    // Amount columns named in the configuration but missing from the header are skipped, leaving
    // up to three.
    for (const QString* field : { &conf.AmountField, &conf.AmountInField, &conf.AmountOutField }) {
        const int column = field->isEmpty() ? -1 : index.IndexOf(*field);
        if (column >= 0)
            columns[static_cast<size_t>(count++)] = column;
    }
    bool comma = false;
    bool fullStop = false;
    QStringList row;
    // At most kSampledLines lines from `first`; lines without the field separator are not split.
    for (qsizetype i = std::max<qsizetype>(first, 0); i < lines.size() && i < first + kSampledLines; ++i) {
        if (!lines[i].contains(conf.CFieldSeparator))
            continue;
        SplitCSVLine(lines[i], row, conf.CFieldSeparator);
        for (qsizetype k = 0; k < count; ++k) {
            // A row too short for the column yields an empty cell, which proves nothing.
            const QChar proven = ProvenDecimalSeparator(row.value(columns[static_cast<size_t>(k)]));
            comma = comma || proven == u',';
            fullStop = fullStop || proven == u'.';
        }
        // Cells proving both separators contradict each other, so the regional separator is
        // returned with false.
        if (comma && fullStop)
            return { regional, false };
    }
    // A single separator seen is returned with true; none seen falls back to the regional one with
    // false.
    if (comma != fullStop)
        return { comma ? QChar(u',') : QChar(u'.'), true };
    return { regional, false };
}

} // namespace ledrook
