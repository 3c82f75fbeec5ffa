#pragma once

// Seeded generator of realistic statements whose transactions are known: the same seed gives
// the same statement. Each statement varies the language of its headers (or has none), its
// date and amount styles, how money out and in are told apart, extra columns, separator,
// encoding, preamble, footer and row order, or is a typed XLSX workbook.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace ledrook::test {

struct GeneratedTransaction {
    QDate date;
    /// Money in is positive.
    qint64 cents = 0;
    QString payee;
    QString memo;
};

enum class MoneyLayout {
    Signed, // one signed amount column
    DebitCredit, // money out, then money in, both unsigned
    CreditDebit,
    AmountAndCode, // an unsigned amount and a column of short debit/credit codes
    AmountAndCodeWord, // an unsigned amount and a column of debit/credit words
    SignedWithType, // a signed amount beside a column of transaction types
};

enum class TextEncoding { Utf8, Utf8Bom, Utf16, CodePage };
enum class Preamble { None, AccountLines, TitleAndBlank, BlankLines };
enum class Footer { None, Total, ClosingBalance };

/// The choices one statement was written with.
struct StatementShape {
    int language = 0; // index into StatementLanguages()
    int dateStyle = 0;
    int amountStyle = 0;
    MoneyLayout layout = MoneyLayout::Signed;
    bool header = true;
    QChar separator = u',';
    TextEncoding encoding = TextEncoding::Utf8;
    Preamble preamble = Preamble::None;
    Footer footer = Footer::None;
    bool workbook = false; // an XLSX workbook with typed cells
    /// In a workbook: the number format of the date cells, or -1 for dates written as text.
    int workbookDateFormat = -1;
    /// In a workbook: the number format of the money cells, or -1 for amounts written as text.
    int workbookAmountFormat = -1;
    bool newestFirst = false;
    bool quoteAll = false;
    bool crlf = true;
    /// The unused one of debit and credit holds a zero rather than nothing.
    bool zeroInOtherColumn = false;
    bool valueDate = false;
    bool balance = false;
    bool reference = false;
    bool iban = false;
    bool bic = false;
    bool category = false;
    bool currency = false;
    bool shuffled = false; // the columns in no usual order
};

struct GeneratedStatement {
    StatementShape shape;
    /// ".csv", ".txt" or ".xlsx".
    QString suffix;
    QByteArray bytes;
    /// The regional settings of the bank's country.
    QString homeLocale;
    /// In the order of the file.
    std::vector<GeneratedTransaction> transactions;
};

GeneratedStatement GenerateStatement(std::uint32_t seed);

/// The shape as "name=value" features: "lang=de", "date=dd.MM.yy", "amount=1.234,56-",
/// "layout=debit,credit", "header=none", "separator=tab", "encoding=utf-16", "extra=balance"...
QStringList ShapeFeatures(const StatementShape& shape);

} // namespace ledrook::test
