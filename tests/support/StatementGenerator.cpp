/*
 * Builds one synthetic bank statement from a seed and reports the choices behind it.
 * GenerateStatement draws, in a fixed order from one TextGenerator, the statement's shape, its
 * column roles and its transactions. It then computes running balances and totals, and lays the
 * rows out as a Table of Cells through CellWriter, with an optional preamble and footer. The
 * finished table is written either as delimited text in the chosen encoding or as a workbook with
 * typed cells. Every helper that takes the generator consumes draws, so adding, removing or
 * reordering any call changes every statement produced for a given seed. ShapeFeatures turns a
 * shape into "name=value" strings.
 */
#include "support/StatementGenerator.h"

#include "common/AnsiCodePage.h"
#include "support/StatementStyles.h"
#include "support/StatementVocabulary.h"
#include "support/StatementWorkbook.h"
#include "support/TextGenerator.h"

#include <QLocale>
#include <QStringEncoder>

#include <algorithm>
#include <cstdlib>

namespace ledrook::test {

namespace {

// What a column holds. ChooseColumns orders these roles, and HeaderName and RowCell switch on them
// to produce the header word and the row cell for each column.
enum class Role {
    Date,
    ValueDate,
    Payee,
    Memo,
    Amount,
    Debit,
    Credit,
    Indicator,
    Type,
    Reference,
    Iban,
    Bic,
    Category,
    Balance,
    Currency
};

/// One cell as a table of text writes it, and as a workbook types it.
struct Cell {
    Cell() = default;
    // Not explicit, so a braced QString such as { t.payee } becomes a text cell whose kind stays
    // Text.
    Cell(QString written)
        : text(std::move(written))
    {
    }

    QString text;
    // Only DateCell and MoneyCell change kind, number and date, and only for a workbook whose
    // matching format index is 0 or more. Every other cell reaches the workbook as text.
    WorkbookCell::Kind kind = WorkbookCell::Kind::Text;
    double number = 0;
    QDate date;
};

// The vocabulary entry is a UTF-16 list separated by '|', and one alternative is taken with a
// single draw. For "A|B|C" that is Below(3). An entry without '|' always yields itself.
QString PickWord(TextGenerator& random, Words words)
{
    const QStringList alternatives = QString::fromUtf16(words).split(u'|');
    return alternatives.at(random.Below(static_cast<int>(alternatives.size())));
}

// One draw in 0..99, so 85 is true for 85 of the 100 values, 0 is never true and 100 is always
// true.
bool Chance(TextGenerator& random, int percent)
{
    return random.Below(100) < percent;
}

// Walks the cumulative weights. With the money layouts (35, 20, 10, 15, 10, 10, total 100), a draw
// of 40 passes Signed (40 ≥ 35, leaving 5) and stops at DebitCredit (5 < 20). The last return is
// reached only if the loop runs through without picking.
template <typename T> T PickWeighted(TextGenerator& random, std::initializer_list<std::pair<T, int>> choices)
{
    int total = 0;
    for (const auto& choice : choices)
        total += choice.second;
    int at = random.Below(total);
    for (const auto& choice : choices) {
        if (at < choice.second)
            return choice.first;
        at -= choice.second;
    }
    return choices.begin()->first;
}

// In a workbook, separator, encoding, quoteAll and crlf are not drawn and keep their struct
// defaults, and no draws are spent on them. A workbook format of -1 means those cells stay text.
StatementShape ChooseShape(TextGenerator& random)
{
    StatementShape shape;
    shape.language = random.Below(static_cast<int>(StatementLanguages().size()));
    shape.dateStyle = random.Below(static_cast<int>(DateStyles().size()));
    shape.amountStyle = random.Below(static_cast<int>(AmountStyles().size()));
    shape.layout = PickWeighted<MoneyLayout>(random,
        { { MoneyLayout::Signed, 35 }, { MoneyLayout::DebitCredit, 20 }, { MoneyLayout::CreditDebit, 10 },
            { MoneyLayout::AmountAndCode, 15 }, { MoneyLayout::AmountAndCodeWord, 10 },
            { MoneyLayout::SignedWithType, 10 } });
    shape.header = Chance(random, 85);
    shape.workbook = Chance(random, 15);
    if (shape.workbook) {
        shape.workbookDateFormat
            = Chance(random, 70) ? random.Below(static_cast<int>(WorkbookDateFormats().size())) : -1;
        shape.workbookAmountFormat
            = Chance(random, 80) ? random.Below(static_cast<int>(WorkbookAmountFormats().size())) : -1;
    } else {
        shape.separator = PickWeighted<QChar>(random, { { u',', 30 }, { u';', 35 }, { u'\t', 25 }, { u'|', 10 } });
        shape.encoding = PickWeighted<TextEncoding>(random,
            { { TextEncoding::Utf8, 40 }, { TextEncoding::Utf8Bom, 20 }, { TextEncoding::Utf16, 15 },
                { TextEncoding::CodePage, 25 } });
        shape.quoteAll = Chance(random, 25);
        shape.crlf = Chance(random, 60);
    }
    shape.preamble = PickWeighted<Preamble>(random,
        { { Preamble::None, 50 }, { Preamble::AccountLines, 25 }, { Preamble::TitleAndBlank, 15 },
            { Preamble::BlankLines, 10 } });
    shape.footer = PickWeighted<Footer>(random, { { Footer::None, 70 }, { Footer::Total, 15 }, { Footer::ClosingBalance, 15 } });
    shape.newestFirst = Chance(random, 30);
    shape.zeroInOtherColumn = Chance(random, 30);
    shape.valueDate = Chance(random, 30);
    shape.balance = Chance(random, 35);
    shape.reference = Chance(random, 25);
    shape.iban = Chance(random, 20);
    shape.bic = Chance(random, 10);
    shape.category = Chance(random, 15);
    shape.currency = Chance(random, 25);
    shape.shuffled = Chance(random, 15);
    return shape;
}

// For both code layouts, the indicator column follows the amount 70% of the time and precedes it
// otherwise. That costs one extra draw, which the other layouts do not spend.
std::vector<Role> MoneyRoles(MoneyLayout layout, TextGenerator& random)
{
    switch (layout) {
    case MoneyLayout::Signed:
        return { Role::Amount };
    case MoneyLayout::DebitCredit:
        return { Role::Debit, Role::Credit };
    case MoneyLayout::CreditDebit:
        return { Role::Credit, Role::Debit };
    case MoneyLayout::AmountAndCode:
    case MoneyLayout::AmountAndCodeWord:
        return Chance(random, 70) ? std::vector { Role::Amount, Role::Indicator }
                                  : std::vector { Role::Indicator, Role::Amount };
    case MoneyLayout::SignedWithType:
        return { Role::Type, Role::Amount };
    }
    return {};
}

// The date column or columns come first, then Payee, an optional Memo, the money roles, then
// Currency and Balance. Each extra column is inserted at 1 + Below(size), so it never lands before
// index 1 but may land at the very end. For {Date, Payee, Amount}, a draw of 2 inserts at index 3,
// which appends. When shuffled, a Fisher–Yates pass over at least two roles may put any column
// first.
std::vector<Role> ChooseColumns(const StatementShape& shape, TextGenerator& random)
{
    std::vector<Role> roles;
    if (shape.valueDate && Chance(random, 30))
        roles = { Role::ValueDate, Role::Date };
    else if (shape.valueDate)
        roles = { Role::Date, Role::ValueDate };
    else
        roles = { Role::Date };
    roles.push_back(Role::Payee);
    if (Chance(random, 60))
        roles.push_back(Role::Memo);
    for (const Role role : MoneyRoles(shape.layout, random))
        roles.push_back(role);
    if (shape.currency)
        roles.push_back(Role::Currency);
    if (shape.balance)
        roles.push_back(Role::Balance);
    const std::pair<bool, Role> extras[] = { { shape.reference, Role::Reference }, { shape.iban, Role::Iban },
        { shape.bic, Role::Bic }, { shape.category, Role::Category } };
    for (const auto& [wanted, role] : extras) {
        if (wanted)
            roles.insert(roles.begin() + 1 + random.Below(static_cast<int>(roles.size())), role);
    }
    if (shape.shuffled) {
        for (std::size_t i = roles.size() - 1; i > 0; --i)
            std::swap(roles[i], roles[random.Below(static_cast<int>(i + 1))]);
    }
    return roles;
}

// Each call draws a fresh synonym from the language's list, so the header words vary between seeds
// even for the same language.
QString HeaderName(Role role, const StatementLanguage& language, TextGenerator& random)
{
    switch (role) {
    case Role::Date:
        return PickWord(random, language.date);
    case Role::ValueDate:
        return PickWord(random, language.valueDate);
    case Role::Payee:
        return PickWord(random, language.payee);
    case Role::Memo:
        return PickWord(random, language.memo);
    case Role::Amount:
        return PickWord(random, language.amount);
    case Role::Debit:
        return PickWord(random, language.debit);
    case Role::Credit:
        return PickWord(random, language.credit);
    case Role::Indicator:
        return PickWord(random, language.indicator);
    case Role::Type:
        return PickWord(random, language.type);
    case Role::Reference:
        return PickWord(random, language.reference);
    case Role::Iban:
        return PickWord(random, language.iban);
    case Role::Bic:
        return PickWord(random, language.bic);
    case Role::Category:
        return PickWord(random, language.category);
    case Role::Balance:
        return PickWord(random, language.balance);
    case Role::Currency:
        return PickWord(random, language.currency);
    }
    return {};
}

/// Amounts as banks see them: mostly small card payments, some bills, now and then a salary.
qint64 ChooseCents(TextGenerator& random)
{
    // About 22% of amounts are money in. The switch below sends 20% of draws to the larger bill
    // range, 10% to the salary range and 70% to small payments. The ranges are magnitudes, and the
    // sign is applied only at the end.
    const bool moneyIn = Chance(random, 22);
    qint64 cents = 0;
    switch (random.Below(10)) {
    case 0:
    case 1:
        cents = 100 + random.Below(99900) + static_cast<qint64>(random.Below(10)) * 100000; // 1.00 - 10,999.99
        break;
    case 2:
        cents = 1000000 + static_cast<qint64>(random.Below(9000000)); // 10,000.00 - 99,999.99
        break;
    default:
        cents = 1 + random.Below(49999); // up to 499.99
        break;
    }
    return moneyIn ? cents : -cents;
}

// Between 3 and 22 transactions, starting 0 to 899 days after 2023-01-01. Each date, the first
// included, advances by 0 to 3 days, so dates never decrease and several can fall on the same day.
std::vector<GeneratedTransaction> ChooseTransactions(const StatementLanguage& language, TextGenerator& random)
{
    std::vector<GeneratedTransaction> transactions(static_cast<std::size_t>(3 + random.Below(20)));
    QDate date = QDate(2023, 1, 1).addDays(random.Below(900));
    for (GeneratedTransaction& t : transactions) {
        date = date.addDays(random.Below(4));
        t.date = date;
        t.cents = ChooseCents(random);
        t.payee = PickWord(random, language.payees);
        t.memo = PickWord(random, language.memos);
    }
    return transactions;
}

// The country part, then Number(99, 2), then 18 random digits. RowCell passes the last two
// characters of the home locale name as the country.
QString Iban(const QString& country, TextGenerator& random)
{
    QString iban = country + random.Number(99, 2);
    for (int i = 0; i < 18; ++i)
        iban += QChar(u'0' + random.Below(10));
    return iban;
}

// Formats row cells for one shape and language. It keeps references to both, and to entries of the
// static style tables, so it must not outlive the shape and language it was built with.
// GenerateStatement keeps both alive for the whole run.
class CellWriter {
public:
    CellWriter(const StatementShape& shape, const StatementLanguage& language)
        : m_shape(shape)
        , m_language(language)
        , m_amounts(AmountStyles()[shape.amountStyle])
        , m_dates(DateStyles()[shape.dateStyle])
        , m_locale(QString::fromLatin1(language.homeLocale))
    {
    }

    // The text is always formatted, so CSV and text-typed workbook cells match. Only a workbook
    // with a date format of 0 or more gets a typed date.
    Cell DateCell(const QDate& date, int minuteOfDay) const
    {
        Cell cell { FormatDate(m_dates, date, m_locale, minuteOfDay) };
        if (m_shape.workbook && m_shape.workbookDateFormat >= 0) {
            cell.kind = WorkbookCell::Kind::Date;
            cell.date = date;
        }
        return cell;
    }
    // The typed number follows the text's sign treatment. For -1234 cents it is -12.34 with a sign
    // and 12.34 without.
    Cell MoneyCell(qint64 cents, bool withSign) const
    {
        Cell cell { FormatAmount(m_amounts, cents, withSign) };
        if (m_shape.workbook && m_shape.workbookAmountFormat >= 0) {
            cell.kind = WorkbookCell::Kind::Number;
            cell.number = static_cast<double>(withSign ? cents : std::llabs(cents)) / 100.0;
        }
        return cell;
    }
    /// The debit or the credit column of a row: its magnitude where it belongs, else nothing
    /// or a zero.
    Cell SideCell(qint64 cents, bool belongs) const
    {
        // The side the money does not belong to holds either an empty cell or a zero, depending on
        // zeroInOtherColumn. An empty text cell becomes an empty field in text and an Empty cell
        // in a workbook.
        if (belongs)
            return MoneyCell(cents, false);
        return m_shape.zeroInOtherColumn ? MoneyCell(0, false) : Cell {};
    }

    // The Date and ValueDate columns share minuteOfDay, so both show the same time of day. Only
    // ValueDate, Type, Reference, Iban and Bic consume draws here, which makes the column order
    // part of the random sequence.
    Cell RowCell(Role role, const GeneratedTransaction& t, qint64 balance, int minuteOfDay, TextGenerator& random) const
    {
        const bool out = t.cents < 0;
        switch (role) {
        case Role::Date:
            return DateCell(t.date, minuteOfDay);
        case Role::ValueDate:
            return DateCell(t.date.addDays(random.Below(3)), minuteOfDay);
        case Role::Payee:
            return { t.payee };
        case Role::Memo:
            return { t.memo };
        case Role::Amount: {
            const bool signedLayout
                = m_shape.layout == MoneyLayout::Signed || m_shape.layout == MoneyLayout::SignedWithType;
            return MoneyCell(t.cents, signedLayout);
        }
        case Role::Debit:
            return SideCell(t.cents, out);
        case Role::Credit:
            return SideCell(t.cents, !out);
        case Role::Indicator: {
            // The code lists are indexed with entry 0 for money out and entry 1 for money in.
            const auto& codes = m_shape.layout == MoneyLayout::AmountAndCode ? m_language.codes : m_language.codeWords;
            return { QString::fromUtf16(codes[out ? 0 : 1]) };
        }
        case Role::Type:
            return { PickWord(random, out ? m_language.typesOut : m_language.typesIn) };
        case Role::Reference:
            return { Chance(random, 50) ? QStringLiteral("NR") + random.Number(99999999, 8)
                                        : random.Number(999999, 6) + random.Number(999999, 6) };
        case Role::Iban:
            return { Iban(m_locale.right(2), random) };
        case Role::Bic:
            // "XXXXX".left(2 + Below(4)) keeps 2 to 5 letters, so the code is 8 to 11 characters
            // long: 4 + 2 + 2 up to 4 + 2 + 5.
            return { QStringLiteral("BANK") + m_locale.right(2) + QStringLiteral("XXXXX").left(2 + random.Below(4)) };
        case Role::Category:
            return { PickWord(random, m_language.categories) };
        case Role::Balance:
            // The balance is always signed, whatever the money layout.
            return MoneyCell(balance, true);
        case Role::Currency:
            return { QLocale(m_locale).currencySymbol(QLocale::CurrencyIsoCode) };
        }
        return {};
    }

private:
    // These are references to the caller's objects, not copies. Encoded may later change
    // shape.encoding, which none of the cell formatting reads.
    const StatementShape& m_shape;
    const StatementLanguage& m_language;
    const AmountStyle& m_amounts;
    const DateStyle& m_dates;
    QString m_locale;
};

using Table = std::vector<std::vector<Cell>>;

// This runs after any reversal, so front and back may be newest and oldest. Taking min and max
// keeps the period in order either way. ChooseTransactions always yields at least three
// transactions, so front and back are valid. The period dates use minute 0, so styles with a time
// show 00:00.
void AddPreamble(Table& lines, const StatementShape& shape, const StatementLanguage& language,
    const CellWriter& cells, const std::vector<GeneratedTransaction>& transactions, TextGenerator& random)
{
    switch (shape.preamble) {
    case Preamble::None:
        return;
    case Preamble::AccountLines: {
        const QDate first = std::min(transactions.front().date, transactions.back().date);
        const QDate last = std::max(transactions.front().date, transactions.back().date);
        lines.push_back({ { PickWord(random, language.accountLabel) }, { QStringLiteral("Current Account") } });
        lines.push_back({ { PickWord(random, language.periodLabel) },
            { cells.DateCell(first, 0).text + QStringLiteral(" - ") + cells.DateCell(last, 0).text } });
        lines.push_back({});
        return;
    }
    case Preamble::TitleAndBlank:
        lines.push_back({ { PickWord(random, language.title) } });
        lines.push_back({});
        return;
    case Preamble::BlankLines:
        lines.push_back({});
        lines.push_back({});
        return;
    }
}

// The caller passes totalOut already negated, so totalIn + totalOut in a signed Amount column is
// the net change. The Debit and Credit columns show magnitudes. The label written to the first
// cell is overwritten when the first column is a money column, so a separate label cell is then
// inserted in front. That makes the footer one cell longer than the rows. A closing-balance footer
// is always just two cells.
void AddFooter(Table& lines, const StatementShape& shape, const StatementLanguage& language, const CellWriter& cells,
    const std::vector<Role>& roles, qint64 totalIn, qint64 totalOut, qint64 closing, TextGenerator& random)
{
    if (shape.footer == Footer::ClosingBalance) {
        lines.push_back({ { PickWord(random, language.closingBalance) }, cells.MoneyCell(closing, true) });
        return;
    }
    if (shape.footer != Footer::Total)
        return;
    std::vector<Cell> line(roles.size());
    line.front().text = PickWord(random, language.total);
    for (std::size_t c = 0; c < roles.size(); ++c) {
        if (roles[c] == Role::Amount)
            line[c] = cells.MoneyCell(totalIn + totalOut, true);
        else if (roles[c] == Role::Debit)
            line[c] = cells.MoneyCell(totalOut, false);
        else if (roles[c] == Role::Credit)
            line[c] = cells.MoneyCell(totalIn, false);
    }
    if (roles.front() == Role::Amount || roles.front() == Role::Debit || roles.front() == Role::Credit)
        line.insert(line.begin(), Cell { PickWord(random, language.total) });
    lines.push_back(line);
}

QString Field(const QString& text, const StatementShape& shape)
{
    // Quoting doubles embedded quotes: a"b becomes "a""b".
    const bool quote = shape.quoteAll || text.contains(shape.separator) || text.contains(u'"');
    if (!quote)
        return text;
    QString quoted = text;
    return u'"' + quoted.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// With quoteAll, empty cells come out as "". Otherwise they are empty fields, and an empty row
// becomes an empty line. Every line, the last included, ends with the chosen line end.
QString TableText(const Table& lines, const StatementShape& shape)
{
    QString text;
    const QString lineEnd = shape.crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (const auto& line : lines) {
        QStringList fields;
        for (const Cell& cell : line)
            fields.append(cell.text.isEmpty() && !shape.quoteAll ? QString() : Field(cell.text, shape));
        text += fields.join(shape.separator) + lineEnd;
    }
    return text;
}

/// The text in the chosen encoding; a code page that cannot hold it gives way to UTF-8.
QByteArray Encoded(const QString& text, StatementShape& shape, const StatementLanguage& language)
{
    // Code-page bytes are used only if the text encodes and then decodes back to the same string.
    // Otherwise the shape itself is switched to UTF-8, which is why it is taken by non-const
    // reference. The returned statement and ShapeFeatures then report the encoding the bytes
    // really use.
    if (shape.encoding == TextEncoding::CodePage) {
        const QString codePage = QString::fromLatin1(language.codePage);
        QByteArray bytes;
        QString back;
        if (EncodeWithCodePage(codePage, text, bytes) && DecodeWithCodePage(codePage, bytes, back) && back == text)
            return bytes;
        shape.encoding = TextEncoding::Utf8;
    }
    switch (shape.encoding) {
    case TextEncoding::Utf8Bom:
        // The three bytes are the UTF-8 byte order mark.
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16: {
        // Little-endian UTF-16 with a byte order mark written before the text.
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return encoder.encode(text);
    }
    default:
        return text.toUtf8();
    }
}

// Empty text cells become Empty cells. A format of -1 is clamped to 0 for MakeWorkbook, but in
// that case no cell was typed as a date or number, so the index is not applied to any cell.
QByteArray WorkbookBytes(const Table& lines, const StatementShape& shape)
{
    std::vector<WorkbookRow> rows;
    for (const auto& line : lines) {
        WorkbookRow row;
        for (const Cell& cell : line) {
            const bool empty = cell.kind == WorkbookCell::Kind::Text && cell.text.isEmpty();
            row.push_back({ empty ? WorkbookCell::Kind::Empty : cell.kind, cell.text, cell.number, cell.date });
        }
        rows.push_back(row);
    }
    return MakeWorkbook(rows, std::max(0, shape.workbookDateFormat), std::max(0, shape.workbookAmountFormat));
}

} // namespace

// Draw order: shape, columns, transactions, the opening balance, preamble, header words, each
// row's time and cells, footer, and finally the .txt draw. shape refers to statement.shape, so the
// encoding fallback in Encoded is visible to the caller.
GeneratedStatement GenerateStatement(std::uint32_t seed)
{
    TextGenerator random(seed);
    GeneratedStatement statement;
    statement.shape = ChooseShape(random);
    StatementShape& shape = statement.shape;
    const StatementLanguage& language = StatementLanguages()[shape.language];
    statement.homeLocale = QString::fromLatin1(language.homeLocale);
    const std::vector<Role> roles = ChooseColumns(shape, random);
    const CellWriter cells(shape, language);

    std::vector<GeneratedTransaction> transactions = ChooseTransactions(language, random);
    // The balance after each transaction, in the order they happened.
    std::vector<qint64> balances;
    // The opening balance is 500.00 to 20,499.99: 50000 plus 0 to 1,999,999 cents.
    qint64 balance = 50000 + static_cast<qint64>(random.Below(2000000));
    qint64 totalIn = 0;
    qint64 totalOut = 0;
    for (const GeneratedTransaction& t : transactions) {
        balance += t.cents;
        balances.push_back(balance);
        (t.cents < 0 ? totalOut : totalIn) += std::llabs(t.cents);
    }
    // Captured before any reversal, this is the balance after the chronologically last
    // transaction.
    const qint64 closing = balance;
    if (shape.newestFirst) {
        std::reverse(transactions.begin(), transactions.end());
        // Both vectors are reversed together so that balances[i] stays the balance after
        // transactions[i].
        std::reverse(balances.begin(), balances.end());
    }

    Table lines;
    AddPreamble(lines, shape, language, cells, transactions, random);
    if (shape.header) {
        std::vector<Cell> header;
        for (const Role role : roles)
            header.push_back({ HeaderName(role, language, random) });
        lines.push_back(header);
    }
    for (std::size_t i = 0; i < transactions.size(); ++i) {
        std::vector<Cell> line;
        // Each row's time falls between 08:00 and 19:59, that is 480 to 1199 minutes after
        // midnight.
        const int minuteOfDay = 8 * 60 + random.Below(12 * 60);
        for (const Role role : roles)
            line.push_back(cells.RowCell(role, transactions[i], balances[i], minuteOfDay, random));
        lines.push_back(line);
    }
    AddFooter(lines, shape, language, cells, roles, totalIn, -totalOut, closing, random);

    // Moved only after the rows are built, and left in file order, reversed when newestFirst.
    statement.transactions = std::move(transactions);
    if (shape.workbook) {
        statement.suffix = QStringLiteral(".xlsx");
        statement.bytes = WorkbookBytes(lines, shape);
    } else {
        // The .txt draw happens only for a tab separator, because && skips Chance otherwise.
        statement.suffix = shape.separator == u'\t' && Chance(random, 50) ? QStringLiteral(".txt") : QStringLiteral(".csv");
        statement.bytes = Encoded(TableText(lines, shape), shape, language);
    }
    return statement;
}

// The name arrays are indexed by enum value, so they must follow the enum order in the header.
// Separator and encoding are reported only for text files. The zero-in-other-column extra is
// reported only for the two debit/credit layouts, since only their columns call SideCell.
QStringList ShapeFeatures(const StatementShape& shape)
{
    static constexpr const char* kLayouts[] = { "signed", "debit,credit", "credit,debit", "amount+code",
        "amount+word", "signed+type" };
    static constexpr const char* kEncodings[] = { "utf-8", "utf-8 bom", "utf-16", "code page" };
    static constexpr const char* kPreambles[] = { "none", "account lines", "title", "blank lines" };
    static constexpr const char* kFooters[] = { "none", "total", "closing balance" };
    const auto feature = [](const char* name, const QString& value) {
        return QString::fromLatin1(name) + u'=' + value;
    };
    QStringList features {
        feature("lang", QString::fromLatin1(StatementLanguages()[shape.language].code)),
        feature("date", QString::fromLatin1(DateStyles()[shape.dateStyle].name)),
        feature("amount", QString::fromUtf8(AmountStyles()[shape.amountStyle].name)),
        feature("layout", QString::fromLatin1(kLayouts[static_cast<int>(shape.layout)])),
        feature("header", shape.header ? QStringLiteral("yes") : QStringLiteral("none")),
        feature("preamble", QString::fromLatin1(kPreambles[static_cast<int>(shape.preamble)])),
        feature("footer", QString::fromLatin1(kFooters[static_cast<int>(shape.footer)])),
        feature("order", shape.newestFirst ? QStringLiteral("newest first") : QStringLiteral("oldest first")),
    };
    if (shape.workbook) {
        features.append(feature("book-date",
            shape.workbookDateFormat < 0 ? QStringLiteral("text")
                                         : QString::fromLatin1(WorkbookDateFormats()[shape.workbookDateFormat])));
        features.append(feature("book-amount",
            shape.workbookAmountFormat < 0
                ? QStringLiteral("text")
                : QString::fromUtf8(WorkbookAmountFormats()[shape.workbookAmountFormat])));
    } else {
        features.append(feature("separator", shape.separator == u'\t' ? QStringLiteral("tab") : QString(shape.separator)));
        features.append(feature("encoding", QString::fromLatin1(kEncodings[static_cast<int>(shape.encoding)])));
    }
    const std::pair<bool, const char*> extras[] = { { shape.valueDate, "value date" }, { shape.balance, "balance" },
        { shape.reference, "reference" }, { shape.iban, "iban" }, { shape.bic, "bic" },
        { shape.category, "category" }, { shape.currency, "currency" }, { shape.shuffled, "shuffled" },
        { shape.zeroInOtherColumn && (shape.layout == MoneyLayout::DebitCredit || shape.layout == MoneyLayout::CreditDebit),
            "zero in other column" } };
    for (const auto& [present, name] : extras) {
        if (present)
            features.append(feature("extra", QString::fromLatin1(name)));
    }
    return features;
}

} // namespace ledrook::test
