/*
 * Turns boolean and error cell values into the text a sheet shows, looking error codes up in a
 * fixed table.
 */
#include "reading/workbook/CellValues.h"

#include <array>

namespace ledrook {

namespace {

struct ErrorCode {
    std::uint8_t code;
    const char* text;
};

// The error codes a cell can store and the text each one shows.
constexpr std::array kErrorCodes {
    ErrorCode { 0x00, "#NULL!" },
    ErrorCode { 0x07, "#DIV/0!" },
    ErrorCode { 0x0F, "#VALUE!" },
    ErrorCode { 0x17, "#REF!" },
    ErrorCode { 0x1D, "#NAME?" },
    ErrorCode { 0x24, "#NUM!" },
    ErrorCode { 0x2A, "#N/A" },
    ErrorCode { 0x2B, "#GETTING_DATA" },
};

} // namespace

QString BooleanText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString ErrorText(std::uint8_t code)
{
    for (const ErrorCode& error : kErrorCodes) {
        if (error.code == code)
            return QString::fromLatin1(error.text);
    }
    // A code outside the table, such as 0x01, shows as #N/A.
    return QStringLiteral("#N/A");
}

} // namespace ledrook
