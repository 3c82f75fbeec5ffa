#include "reading/DecimalStyle.h"

#include "common/DelphiString.h"
#include "reading/CSVSplitter.h"
#include "reading/RowColumns.h"

#include <array>

namespace ledrook {

QChar ProvenDecimalSeparator(QStringView cell)
{
    qsizetype last = -1;
    bool both = false;
    for (qsizetype i = cell.size() - 1; i > 0; --i) {
        const QChar c = cell[i];
        if ((c != u'.' && c != u',') || !IsAsciiDigit(cell[i - 1]))
            continue;
        if (last < 0)
            last = i;
        else if (c != cell[last])
            both = true;
    }
    if (last < 0)
        return QChar();
    if (both)
        return cell[last];
    qsizetype digits = 0;
    while (last + 1 + digits < cell.size() && IsAsciiDigit(cell[last + 1 + digits]))
        ++digits;
    return digits == 1 || digits == 2 ? cell[last] : QChar();
}

QChar WrittenDecimalSeparator(
    const QStringList& lines, qsizetype first, const QStringList& names, const TCSVConfig& conf, QChar regional)
{
    constexpr qsizetype kSampledLines = 1000;
    const TColumnIndex index(names);
    std::array<int, 3> columns {};
    qsizetype count = 0;
    for (const QString* field : { &conf.AmountField, &conf.AmountInField, &conf.AmountOutField }) {
        const int column = field->isEmpty() ? -1 : index.IndexOf(*field);
        if (column >= 0)
            columns[static_cast<size_t>(count++)] = column;
    }
    bool comma = false;
    bool fullStop = false;
    QStringList row;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < lines.size() && i < first + kSampledLines; ++i) {
        if (!lines[i].contains(conf.CFieldSeparator))
            continue;
        SplitCSVLine(lines[i], row, conf.CFieldSeparator);
        for (qsizetype k = 0; k < count; ++k) {
            const QChar proven = ProvenDecimalSeparator(row.value(columns[static_cast<size_t>(k)]));
            comma = comma || proven == u',';
            fullStop = fullStop || proven == u'.';
        }
        if (comma && fullStop)
            return regional;
    }
    if (comma != fullStop)
        return comma ? QChar(u',') : QChar(u'.');
    return regional;
}

} // namespace ledrook
