#pragma once

// Typed XLSX workbooks for generated statements: one sheet of text, number and date cells.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <span>
#include <vector>

namespace ledrook::test {

struct WorkbookCell {
    enum class Kind { Empty, Text, Number, Date };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    QDate date;
};

using WorkbookRow = std::vector<WorkbookCell>;

/// Number formats of date cells ("dd.mm.yyyy", ...) and of money cells ("#,##0.00", ...).
std::span<const char* const> WorkbookDateFormats();
std::span<const char* const> WorkbookAmountFormats();

/// The bytes of an XLSX workbook whose one sheet holds `rows`; date cells take the date format
/// at `dateFormat` and number cells the amount format at `amountFormat`.
QByteArray MakeWorkbook(const std::vector<WorkbookRow>& rows, int dateFormat, int amountFormat);

} // namespace ledrook::test
