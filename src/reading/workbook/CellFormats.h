#pragma once

// The number formats of a workbook and its cell styles (XF records, cellXfs), turning cell
// values into the text the sheet shows.

#include "reading/workbook/NumberFormat.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

namespace ledrook {

class CellFormats {
public:
    void SetDate1904(bool date1904) { m_date1904 = date1904; }
    bool Date1904() const { return m_date1904; }
    /// A format code by its id (FORMAT record, numFmt); it replaces a built-in one.
    void AddFormatCode(int formatId, const QString& code);
    /// The next cell style, numbered from 0, and its format id.
    void AddCellStyle(int formatId);

    /// The text of a number in a cell of the style; an unknown style shows General.
    QString FormatNumber(double value, int styleIndex);
    /// The text of a text value in a cell of the style.
    QString FormatText(const QString& text, int styleIndex);

private:
    const NumberFormat& FormatOfStyle(int styleIndex);
    QString CodeOf(int formatId) const;

    std::unordered_map<int, QString> m_codes;
    std::vector<int> m_styleFormatIds;
    std::vector<std::shared_ptr<const NumberFormat>> m_styleFormats; // filled on first use
    std::unordered_map<int, std::shared_ptr<const NumberFormat>> m_formatsById;
    bool m_date1904 = false;
};

/// The code of a built-in format id, "General" for an id without one.
QString BuiltInFormatCode(int formatId);

} // namespace ledrook
