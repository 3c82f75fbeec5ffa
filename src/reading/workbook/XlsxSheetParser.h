#pragma once

// The cells of one worksheet part (<sheetData><row><c>).

#include "reading/workbook/CellFormats.h"
#include "reading/workbook/SheetCells.h"

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>
#include <vector>

namespace ledrook {

/// Reads "B3" into a 0-based column and row; false for anything else or a place outside the
/// largest sheet.
bool ParseCellReference(QStringView reference, std::uint32_t& row, std::uint32_t& column);

class XlsxSheetParser {
public:
    XlsxSheetParser(const std::vector<QString>& sharedStrings, CellFormats& formats, SheetCells& cells);
    /// Adds the shown text of each cell; cells and rows without an "r" follow the one before.
    Status Parse(const QByteArray& xml);

private:
    Status ReadRow(QXmlStreamReader& reader);
    Status ReadCell(QXmlStreamReader& reader);
    QString ShownText(QStringView type, const QString& value, int style);

    const std::vector<QString>& m_sharedStrings;
    CellFormats& m_formats;
    SheetCells& m_cells;
    std::int64_t m_row = -1;
    std::uint32_t m_nextColumn = 0;
};

} // namespace ledrook
