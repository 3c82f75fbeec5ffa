/*
 * Writes one field of a delimited line, quoting it only when it holds the delimiter, a double
 * quote, CR or LF; each inner quote is doubled, so a"b becomes "a""b".
 */
#include "reading/workbook/CsvLineWriter.h"

namespace ledrook {

bool NeedsCsvQuotes(QStringView field, QChar delimiter)
{
    for (const QChar c : field) {
        if (c == delimiter || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

void AppendCsvField(QString& line, QStringView field, QChar delimiter)
{
    if (!NeedsCsvQuotes(field, delimiter)) {
        line.append(field);
        return;
    }
    line.append(u'"');
    for (const QChar c : field) {
        if (c == u'"')
            line.append(u'"');
        line.append(c);
    }
    line.append(u'"');
}

} // namespace ledrook
