#pragma once

// A cell's number format code ("#,##0.00;(#,##0.00)", "dd.mm.yyyy", "General", "@") read
// once and applied to many values. Up to three sections for positive, negative and zero
// numbers and a text section; colours and conditions are ignored. Date and time sections
// show the fixed "YYYY/MM/DD HH:MM:SS" form described in SerialDateTime.h.

#include "reading/workbook/SerialDateTime.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace ledrook {

namespace detail {

enum class FormatTokenKind { Literal, Digit, DecimalPoint, Exponent, General, TextPlaceholder };

struct FormatToken {
    FormatTokenKind kind = FormatTokenKind::Literal;
    QString literal; // the text of a literal
    QChar placeholder; // '0', '#' or '?' of a digit
    bool exponentPlus = false; // "E+" shows the sign of positive exponents too
};

struct FormatSection {
    std::vector<FormatToken> tokens;
    DateTimeParts dateTime;
    int percentCount = 0;
    int thousandsScale = 0; // commas after the last digit: each divides by 1000
    bool grouping = false;
    int integerPlaceholders = 0;
    int fractionPlaceholders = 0;
    bool hasExponent = false;
    bool hasDigits = false;
    bool hasText = false;
    bool fraction = false; // "# ?/?": shown as General
};

} // namespace detail

class NumberFormat {
public:
    /// Reads a format code; anything unreadable is shown as literal text.
    static NumberFormat Parse(QStringView code);

    /// The text a cell with this format shows for a number; a negative number shown without a
    /// minus or bracket (in red, say) gets a minus in front.
    QString FormatNumber(double value, bool date1904) const;
    /// The text a cell with this format shows for a text value.
    QString FormatText(const QString& text) const;

private:
    std::vector<detail::FormatSection> m_numberSections; // 1 to 3
    std::vector<detail::FormatSection> m_textSection; // empty or one
};

} // namespace ledrook
