#pragma once

// Lines of an IIF file: a header block naming the columns of each record kind, then per
// transaction one TRNS line, its SPL lines and an ENDTRNS line, fields separated by Tabs.
// The writer only appends lines; the caller stores them (ANSI code page, CR LF).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

namespace ledrook {

class TParsedTransaction;

/// File types, by their index in `GetIIFFileTypes`. Any other index writes no header and
/// only the ENDTRNS line of each transaction.
inline constexpr int kIIFTransactionsFileType = 0; // general-ledger entries
inline constexpr int kIIFDonationsFileType = 1; // cash sales
inline constexpr int kIIFBillsFileType = 2;

/// Account of the TRNS line when the transaction's account has no name.
inline constexpr QStringView IIFBankAccount = u"Bank";

/// What the writer takes from the session's options.
struct TIIFWriterSettings {
    /// Account of an SPL line without mapped category whose amount is zero or negative.
    QString expensesAccount = QStringLiteral("Expenses");
    /// Account of an SPL line without mapped category whose amount is positive.
    QString incomeAccount = QStringLiteral("Income");
    /// Date pattern of every date column, literals quoted.
    QString dateFormat = QStringLiteral("MM\"/\"DD\"/\"YYYY");
};

/// The file type names "Transactions", "Donations", "Bills" in index order; appends them
/// to `list` when one is given.
const QStringList& GetIIFFileTypes(QStringList* list = nullptr);

/// Receives each finished line; the text is valid during the call only. A file writer takes
/// the lines as they are made, so the IIF text of a large statement is never held whole.
using IIFLineSink = std::function<void(QStringView)>;
/// A sink that appends the lines to `lines`.
IIFLineSink AppendingTo(QStringList& lines);

/// Gives the three header lines of the file type.
void WriteIIFHeader(const IIFLineSink& lines, int fileType);
void WriteIIFHeader(QStringList& lines, int fileType);
/// Gives the lines of one transaction; a split part writes nothing.
void WriteIIFTransaction(const IIFLineSink& lines, const TParsedTransaction& t, int fileType,
    const TIIFWriterSettings& settings = {});
void WriteIIFTransaction(
    QStringList& lines, const TParsedTransaction& t, int fileType, const TIIFWriterSettings& settings = {});

/// Gives the lines of one transaction after another with one file type and settings, as
/// `WriteIIFTransaction` does. While it lives the regional settings must stay as they are: the
/// date text of a day serves every transaction of that day that follows.
class IIFTransactionWriter {
public:
    IIFTransactionWriter(int fileType, const TIIFWriterSettings& settings);
    ~IIFTransactionWriter();
    IIFTransactionWriter(const IIFTransactionWriter&) = delete;
    IIFTransactionWriter& operator=(const IIFTransactionWriter&) = delete;

    void Write(const IIFLineSink& lines, const TParsedTransaction& t);

private:
    class Lines;
    int m_fileType;
    const TIIFWriterSettings& m_settings;
    std::unique_ptr<Lines> m_line;
};

/// Gives the fields joined by Tabs. A Tab inside a field is removed and a line break
/// (CR LF, CR or LF) becomes one space, so a value can never split or add a record.
void AddIIFLine(const QStringList& fields, const IIFLineSink& lines);
void AddIIFLine(const QStringList& fields, QStringList& lines);
/// The value in double quotes; nothing inside is escaped.
QString QuoteIIFValue(const QString& value);
/// The value with every "[" and "]" replaced by "-".
QString ReplaceSquareBrackets(const QString& value);

} // namespace ledrook
