#include "iif/IIFWriter.h"

#include "common/DelphiString.h"
#include "common/Formatting.h"
#include "common/RegionalSettings.h"
#include "iif/MoneyCents.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <QVarLengthArray>

#include <iterator>
#include <vector>

namespace ledrook {

namespace {

const QString kMoneyPattern = QStringLiteral("0.00;-0.00");

/// Transactions and Bills share their columns; they differ in the default type and in which
/// side of the block carries the transaction's sign.
struct LedgerLayout {
    QStringView defaultType;
    qint64 trnsSign;
    qint64 splSign;
};

constexpr LedgerLayout kTransactionsLayout { u"GENERAL LEDGER", 1, -1 };
constexpr LedgerLayout kBillsLayout { u"BILL", -1, 1 };
constexpr QStringView kCashSale = u"CASH SALE";

bool IsBlank(QStringView text)
{
    for (const QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}

/// C0 and C1 controls and DEL.
bool IsControlCharacter(char16_t c)
{
    return c < 0x20 || IsDeleteOrC1Control(c);
}

/// Whether `value` holds a character that a field cannot hold as it is: a control character
/// or, when `brackets`, a square bracket. One pass without early exit, which the compiler
/// turns into wide compares: most fields hold none.
bool NeedsCleaning(QStringView value, bool brackets)
{
    const char16_t* c = value.utf16();
    const unsigned bracketBit = brackets ? 1 : 0;
    unsigned found = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        found |= unsigned(c[i] < 0x20) | unsigned(IsDeleteOrC1Control(c[i]))
            | (bracketBit & (unsigned(c[i] == u'[') | unsigned(c[i] == u']')));
    }
    return found != 0;
}

/// Builds one line at a time in a reused buffer, and the texts of dates and amounts in
/// reused buffers of their own: a line costs no allocation.
class LineBuilder {
public:
    LineBuilder()
    {
        m_number.reserve(32);
        m_date.reserve(32);
    }

    void Begin(QStringView kind)
    {
        m_text.clear();
        AppendClean(kind, false);
    }
    void Plain(QStringView value)
    {
        m_text.append(u'\t');
        AppendClean(value, false);
    }
    void Quoted(QStringView value, bool replaceBrackets = false)
    {
        m_text.append(u'\t');
        m_text.append(u'"');
        AppendClean(value, replaceBrackets);
        m_text.append(u'"');
    }
    void QuotedBrackets(QStringView value) { Quoted(value, true); }
    /// The memo and the check number of `t`, read without a QString of their own.
    void QuotedMemo(const TParsedTransaction& t) { Quoted(t.MemoView(m_scratch)); }
    void QuotedCheckNum(const TParsedTransaction& t) { Quoted(t.CheckNumView(m_scratch)); }
    void Money(double value)
    {
        m_number.resize(0);
        AppendFormattedFloat(m_number, kMoneyPattern, value);
        Plain(m_number);
    }
    /// `Money(FromCents(cents))` without its detour through decimal digits.
    void MoneyCents(qint64 cents)
    {
        // Beyond 15 digits the decimal form of the double is no longer the cents' own.
        constexpr qint64 kExactCents = 999999999999999;
        if (cents < -kExactCents || cents > kExactCents) {
            Money(FromCents(cents));
            return;
        }
        char16_t text[24];
        qsizetype end = std::size(text);
        quint64 rest = static_cast<quint64>(cents < 0 ? -cents : cents);
        for (int digit = 0; digit < 3 || rest > 0; ++digit) {
            if (digit == 2)
                text[--end] = Regional().decimalSeparator.unicode();
            text[--end] = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        }
        if (cents < 0)
            text[--end] = u'-';
        Plain(QStringView(text + end, std::size(text) - end));
    }
    /// Formats the date of the transaction's lines; the text of the date before is kept while
    /// `KeepDates` allows it, for the rows of one day.
    const QString& Date(const QString& pattern, TDate date)
    {
        if (m_datesKept && m_dateMade && date == m_madeDate && pattern == m_madePattern)
            return m_date;
        m_date.resize(0);
        AppendFormattedDate(m_date, pattern, date);
        m_madeDate = date;
        m_madePattern = pattern;
        m_dateMade = true;
        return m_date;
    }
    /// Whether a date text may serve the next transactions: only while the regional settings
    /// stay as they are.
    void KeepDates(bool keep)
    {
        m_datesKept = keep;
        m_dateMade = false;
    }
    void End(const IIFLineSink& lines) const { lines(QStringView(m_text.constData(), m_text.size())); }

private:
    /// Appends a field text: Tabs removed, each line break (CR LF, CR or LF) and every other
    /// control character one space, and, when asked, square brackets as "-".
    void AppendClean(QStringView value, bool replaceBrackets)
    {
        if (!NeedsCleaning(value, replaceBrackets)) {
            Append(value);
            return;
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i < value.size(); ++i) {
            const char16_t c = value[i].unicode();
            const bool bracket = replaceBrackets && (c == u'[' || c == u']');
            if (!IsControlCharacter(c) && !bracket)
                continue;
            Append(value.mid(start, i - start));
            start = i + 1;
            if (bracket) {
                m_text.append(u'-');
            } else if (c != u'\t') {
                m_text.append(u' ');
                if (c == u'\r') {
                    // Tabs go first, so CR Tab LF is one break as well.
                    qsizetype next = i + 1;
                    while (next < value.size() && value[next] == u'\t')
                        ++next;
                    if (next < value.size() && value[next] == u'\n')
                        start = (i = next) + 1;
                }
            }
        }
        Append(value.mid(start));
    }
    void Append(QStringView value) { m_text.append(value.utf16(), value.size()); }

    /// The line: appending to it is a copy into storage that stays from line to line.
    QVarLengthArray<char16_t, 512> m_text;
    QString m_number;
    QString m_date;
    /// Holds a text widened from Latin-1 while it is appended.
    QString m_scratch;
    bool m_datesKept = false;
    bool m_dateMade = false;
    TDate m_madeDate = kNoDate;
    QString m_madePattern;
};

/// A split line with its amount in whole cents; no part: the line of the uncovered remainder.
struct BalancedSplit {
    const TParsedTransaction* part;
    qint64 cents;
};

QStringView TypeOr(const TParsedTransaction& t, QStringView defaultType)
{
    return t.IIFType().isEmpty() ? defaultType : QStringView(t.IIFType());
}

QStringView SplitTypeOr(const TParsedTransaction& t, QStringView defaultType)
{
    return t.IIFType().isEmpty() ? defaultType : QStringView();
}

QStringView AccountNameOf(const TParsedTransaction& t)
{
    const TParsedAccount* account = t.Account();
    if (!account || account->FinalAccountName().isEmpty())
        return IIFBankAccount;
    return account->FinalAccountName();
}

void AddCategoryAccount(
    LineBuilder& line, const TParsedTransaction& t, double amount, const TIIFWriterSettings& settings)
{
    if (!IsBlank(t.MappedCategory()))
        line.QuotedBrackets(t.MappedCategory());
    else
        line.Quoted(amount > 0 ? settings.incomeAccount : settings.expensesAccount);
}

/// One SPL line of a Transactions or Bills block for `s`, a split part of `t` or `t` itself.
void AddLedgerSplitLine(LineBuilder& line, const IIFLineSink& lines, const TParsedTransaction& t,
    const TParsedTransaction& s, qint64 cents, const QString& date, const LedgerLayout& layout,
    const TIIFWriterSettings& settings)
{
    line.Begin(u"SPL");
    line.Quoted(date);
    line.Quoted(SplitTypeOr(s, layout.defaultType));
    AddCategoryAccount(line, s, FromCents(cents), settings);
    line.QuotedCheckNum(t);
    line.QuotedBrackets(s.ClassTag());
    line.MoneyCents(layout.splSign * cents);
    line.QuotedMemo(s);
    line.End(lines);
}

/// The split lines of `t` with amounts in whole cents that add up to the transaction's
/// amount: a part of the amount that the parts leave uncovered goes on one more line (without
/// part, to the default income or expense account).
std::vector<BalancedSplit> SplitLinesOf(const TParsedTransaction& t)
{
    std::vector<BalancedSplit> splits;
    std::vector<double> amounts;
    double covered = 0;
    for (const TParsedTransaction* part : t.Split()) {
        splits.push_back({ part, 0 });
        amounts.push_back(part->SplitAmount());
        covered += part->SplitAmount();
    }
    const qint64 total = Cents(t.Amount());
    const double uncovered = t.Amount() - covered;
    if (Cents(uncovered) != 0) {
        splits.push_back({ nullptr, 0 });
        amounts.push_back(uncovered);
    }
    const std::vector<qint64> cents = CentsByLargestRemainder(amounts, total);
    for (size_t i = 0; i < splits.size(); ++i)
        splits[i].cents = cents[i];
    return splits;
}

void WriteLedgerLines(LineBuilder& line, const IIFLineSink& lines, const TParsedTransaction& t,
    const LedgerLayout& layout, const TIIFWriterSettings& settings)
{
    const QString& date = line.Date(settings.dateFormat, t.Date());
    const qint64 total = Cents(t.Amount());
    line.Begin(u"TRNS");
    line.Quoted(date);
    line.Quoted(TypeOr(t, layout.defaultType));
    line.Quoted(AccountNameOf(t));
    line.QuotedCheckNum(t);
    line.QuotedBrackets(t.MappedPayee());
    line.MoneyCents(layout.trnsSign * total);
    line.QuotedMemo(t);
    line.End(lines);
    if (!t.SplitParent()) {
        AddLedgerSplitLine(line, lines, t, t, total, date, layout, settings);
        return;
    }
    // The default account line has no part of its own: it takes the texts of the transaction
    // without its category.
    static const TParsedTransaction remainder;
    for (const BalancedSplit& split : SplitLinesOf(t))
        AddLedgerSplitLine(
            line, lines, t, split.part ? *split.part : remainder, split.cents, date, layout, settings);
}

void WriteDonationLines(LineBuilder& line, const IIFLineSink& lines, const TParsedTransaction& t,
    const TIIFWriterSettings& settings)
{
    const QString& date = line.Date(settings.dateFormat, t.Date());
    const QStringView type = TypeOr(t, kCashSale);
    line.Begin(u"TRNS");
    line.Quoted(type);
    line.Quoted(date);
    line.Quoted(AccountNameOf(t));
    line.QuotedBrackets(t.MappedPayee());
    line.Quoted(t.RawClass());
    line.Money(t.Amount());
    line.QuotedCheckNum(t);
    line.QuotedMemo(t);
    line.Plain(u"N"); // CLEAR
    line.Plain(u"N"); // TOPRINT
    for (int i = 0; i < 4; ++i)
        line.Quoted(QStringView()); // ADDR1 to ADDR4
    line.Quoted(date); // DUEDATE
    for (int i = 0; i < 3; ++i)
        line.Quoted(QStringView()); // TERMS, PAID, PAYMETH
    line.Quoted(date); // SHIPDATE
    line.Quoted(QStringView()); // PONUM
    line.Plain(u"N"); // NAMEISTAXABLE
    line.End(lines);

    line.Begin(u"SPL");
    line.Quoted(type);
    line.Plain(date);
    AddCategoryAccount(line, t, t.Amount(), settings);
    line.QuotedBrackets(t.MappedPayee());
    line.Quoted(t.RawClass());
    line.Money(-t.Amount());
    line.QuotedCheckNum(t);
    line.QuotedMemo(t);
    line.Plain(u"N"); // CLEAR
    line.Money(t.Amount()); // PRICE
    line.Quoted(t.InvItem());
    line.Quoted(QStringView()); // PAYMETH
    line.Quoted(u"N"); // TAXABLE
    line.Quoted(QStringView()); // EXTRA
    line.End(lines);
}

void WriteTransactionLines(LineBuilder& line, const IIFLineSink& lines, const TParsedTransaction& t,
    int fileType, const TIIFWriterSettings& settings)
{
    if (t.SplitPart())
        return;
    switch (fileType) {
    case kIIFTransactionsFileType:
        WriteLedgerLines(line, lines, t, kTransactionsLayout, settings);
        break;
    case kIIFBillsFileType:
        WriteLedgerLines(line, lines, t, kBillsLayout, settings);
        break;
    case kIIFDonationsFileType:
        WriteDonationLines(line, lines, t, settings);
        break;
    default:
        break;
    }
    line.Begin(u"ENDTRNS");
    line.End(lines);
}

} // namespace

const QStringList& GetIIFFileTypes(QStringList* list)
{
    static const QStringList fileTypes {
        QStringLiteral("Transactions"),
        QStringLiteral("Donations"),
        QStringLiteral("Bills"),
    };
    if (list)
        list->append(fileTypes);
    return fileTypes;
}

void WriteIIFHeader(const IIFLineSink& lines, int fileType)
{
    switch (fileType) {
    case kIIFTransactionsFileType:
    case kIIFBillsFileType:
        lines(QStringLiteral("!TRNS\tDATE\tTRNSTYPE\tACCNT\tDOCNUM\tNAME\tAMOUNT\tMEMO"));
        lines(QStringLiteral("!SPL\tDATE\tTRNSTYPE\tACCNT\tDOCNUM\tCLASS\tAMOUNT\tMEMO"));
        lines(QStringLiteral("!ENDTRNS"));
        break;
    case kIIFDonationsFileType:
        lines(QStringLiteral("!TRNS\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\t"
                             "TOPRINT\tADDR1\tADDR2\tADDR3\tADDR4\tDUEDATE\tTERMS\tPAID\tPAYMETH\t"
                             "SHIPDATE\tPONUM\tNAMEISTAXABLE"));
        lines(QStringLiteral("!SPL\tTRNSTYPE\tDATE\tACCNT\tNAME\tCLASS\tAMOUNT\tDOCNUM\tMEMO\tCLEAR\t"
                             "PRICE\tINVITEM\tPAYMETH\tTAXABLE\tEXTRA"));
        lines(QStringLiteral("!ENDTRNS"));
        break;
    default:
        break;
    }
}

class IIFTransactionWriter::Lines : public LineBuilder { };

IIFTransactionWriter::IIFTransactionWriter(int fileType, const TIIFWriterSettings& settings)
    : m_fileType(fileType)
    , m_settings(settings)
    , m_line(std::make_unique<Lines>())
{
    m_line->KeepDates(true);
}

IIFTransactionWriter::~IIFTransactionWriter() = default;

void IIFTransactionWriter::Write(const IIFLineSink& lines, const TParsedTransaction& t)
{
    WriteTransactionLines(*m_line, lines, t, m_fileType, m_settings);
}

void WriteIIFTransaction(
    const IIFLineSink& lines, const TParsedTransaction& t, int fileType, const TIIFWriterSettings& settings)
{
    // One buffer per thread serves every transaction of a file.
    thread_local LineBuilder line;
    WriteTransactionLines(line, lines, t, fileType, settings);
}

void AddIIFLine(const QStringList& fields, const IIFLineSink& lines)
{
    LineBuilder line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i == 0)
            line.Begin(fields[0]);
        else
            line.Plain(fields[i]);
    }
    line.End(lines);
}

IIFLineSink AppendingTo(QStringList& lines)
{
    return [&lines](QStringView line) { lines.append(line.toString()); };
}

void WriteIIFHeader(QStringList& lines, int fileType)
{
    WriteIIFHeader(AppendingTo(lines), fileType);
}

void WriteIIFTransaction(
    QStringList& lines, const TParsedTransaction& t, int fileType, const TIIFWriterSettings& settings)
{
    WriteIIFTransaction(AppendingTo(lines), t, fileType, settings);
}

void AddIIFLine(const QStringList& fields, QStringList& lines)
{
    AddIIFLine(fields, AppendingTo(lines));
}

QString QuoteIIFValue(const QString& value)
{
    return u'"' + value + u'"';
}

QString ReplaceSquareBrackets(const QString& value)
{
    if (!value.contains(u'[') && !value.contains(u']'))
        return value;
    QString result = value;
    result.replace(u'[', u'-');
    result.replace(u']', u'-');
    return result;
}

} // namespace ledrook
