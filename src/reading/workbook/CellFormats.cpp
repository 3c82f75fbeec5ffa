/*
 * Maps cell styles to parsed number formats and formats cell values through them. A format code
 * comes from a FORMAT record when one was added for its id, else from the built-in table. Styles
 * are numbered in the order AddCellStyle is called. Each code is parsed once per format id and
 * shared by every style using it, and each style's pointer is cached on first use. Adding styles
 * after formatting has started rebuilds that per-style cache empty.
 */
#include "reading/workbook/CellFormats.h"

#include <array>

namespace ledrook {

namespace {

struct BuiltInFormat {
    int id;
    const char* code;
};

// The formats every workbook has without storing them. Ids 27-36 and 50-58 are dates and
// times whose codes depend on an East Asian installation; only their kind matters here.
constexpr std::array kBuiltInFormats {
    BuiltInFormat { 1, "0" },
    BuiltInFormat { 2, "0.00" },
    BuiltInFormat { 3, "#,##0" },
    BuiltInFormat { 4, "#,##0.00" },
    BuiltInFormat { 5, "$#,##0_);($#,##0)" },
    BuiltInFormat { 6, "$#,##0_);[Red]($#,##0)" },
    BuiltInFormat { 7, "$#,##0.00_);($#,##0.00)" },
    BuiltInFormat { 8, "$#,##0.00_);[Red]($#,##0.00)" },
    BuiltInFormat { 9, "0%" },
    BuiltInFormat { 10, "0.00%" },
    BuiltInFormat { 11, "0.00E+00" },
    BuiltInFormat { 12, "# ?/?" },
    BuiltInFormat { 13, "# ?\?/??" },
    BuiltInFormat { 14, "m/d/yyyy" },
    BuiltInFormat { 15, "d-mmm-yy" },
    BuiltInFormat { 16, "d-mmm" },
    BuiltInFormat { 17, "mmm-yy" },
    BuiltInFormat { 18, "h:mm AM/PM" },
    BuiltInFormat { 19, "h:mm:ss AM/PM" },
    BuiltInFormat { 20, "h:mm" },
    BuiltInFormat { 21, "h:mm:ss" },
    BuiltInFormat { 22, "m/d/yyyy h:mm" },
    BuiltInFormat { 27, "yyyy/m/d" },
    BuiltInFormat { 28, "m/d" },
    BuiltInFormat { 29, "m/d" },
    BuiltInFormat { 30, "m/d/yy" },
    BuiltInFormat { 31, "yyyy/m/d" },
    BuiltInFormat { 32, "h:mm" },
    BuiltInFormat { 33, "h:mm:ss" },
    BuiltInFormat { 34, "h:mm AM/PM" },
    BuiltInFormat { 35, "h:mm:ss AM/PM" },
    BuiltInFormat { 36, "yyyy/m/d" },
    BuiltInFormat { 37, "#,##0_);(#,##0)" },
    BuiltInFormat { 38, "#,##0_);[Red](#,##0)" },
    BuiltInFormat { 39, "#,##0.00_);(#,##0.00)" },
    BuiltInFormat { 40, "#,##0.00_);[Red](#,##0.00)" },
    BuiltInFormat { 41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)" },
    BuiltInFormat { 42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)" },
    BuiltInFormat { 43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)" },
    BuiltInFormat { 44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)" },
    BuiltInFormat { 45, "mm:ss" },
    BuiltInFormat { 46, "[h]:mm:ss" },
    BuiltInFormat { 47, "mm:ss.0" },
    BuiltInFormat { 48, "##0.0E+0" },
    BuiltInFormat { 49, "@" },
    BuiltInFormat { 50, "yyyy/m/d" },
    BuiltInFormat { 51, "yyyy/m/d" },
    BuiltInFormat { 52, "yyyy/m" },
    BuiltInFormat { 53, "m/d" },
    BuiltInFormat { 54, "m/d" },
    BuiltInFormat { 55, "h:mm AM/PM" },
    BuiltInFormat { 56, "h:mm:ss AM/PM" },
    BuiltInFormat { 57, "yyyy/m" },
    BuiltInFormat { 58, "m/d" },
};

} // namespace

QString BuiltInFormatCode(int formatId)
{
    // This is a linear search. Ids missing from the table, such as 0, 23-26 or anything past 58,
    // fall through to General.
    for (const BuiltInFormat& format : kBuiltInFormats) {
        if (format.id == formatId)
            return QString::fromLatin1(format.code);
    }
    return QStringLiteral("General");
}

void CellFormats::AddFormatCode(int formatId, const QString& code)
{
    // A later code for the same id overwrites an earlier one.
    m_codes[formatId] = code;
}

void CellFormats::AddCellStyle(int formatId)
{
    // The position in this vector is the style index that FormatNumber and FormatText take.
    m_styleFormatIds.push_back(formatId);
}

QString CellFormats::CodeOf(int formatId) const
{
    const auto it = m_codes.find(formatId);
    // A stored code takes precedence over the built-in table.
    return it != m_codes.end() ? it->second : BuiltInFormatCode(formatId);
}

const NumberFormat& CellFormats::FormatOfStyle(int styleIndex)
{
    // When the style list has grown, the cache is rebuilt to match its size with every entry
    // empty. Shared formats stay in m_formatsById, so nothing is parsed twice.
    if (m_styleFormats.size() != m_styleFormatIds.size())
        m_styleFormats.assign(m_styleFormatIds.size(), nullptr);
    const bool known = styleIndex >= 0 && static_cast<std::size_t>(styleIndex) < m_styleFormatIds.size();
    // An index outside the styles, such as -1, uses format id 0. That id has no built-in code, so
    // it shows General unless a FORMAT record defines id 0.
    const int formatId = known ? m_styleFormatIds[static_cast<std::size_t>(styleIndex)] : 0;
    if (known && m_styleFormats[static_cast<std::size_t>(styleIndex)])
        return *m_styleFormats[static_cast<std::size_t>(styleIndex)];
    // Formats are parsed once per id and shared. For example, styles 3 and 7 that both use id 14
    // point at one parsed m/d/yyyy format.
    auto& format = m_formatsById[formatId];
    if (!format)
        format = std::make_shared<const NumberFormat>(NumberFormat::Parse(CodeOf(formatId)));
    // An unknown style index is not cached per style, only through id 0.
    if (known)
        m_styleFormats[static_cast<std::size_t>(styleIndex)] = format;
    return *format;
}

QString CellFormats::FormatNumber(double value, int styleIndex)
{
    // The 1904 date setting from SetDate1904 is passed along with every number.
    return FormatOfStyle(styleIndex).FormatNumber(value, m_date1904);
}

QString CellFormats::FormatText(const QString& text, int styleIndex)
{
    return FormatOfStyle(styleIndex).FormatText(text);
}

} // namespace ledrook
