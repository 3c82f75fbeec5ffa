#include "reading/ColumnRecognition.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/SharedText.h"
#include "common/StringLists.h"
#include "common/TextEdits.h"
#include "reading/AmountHelper.h"
#include "reading/CSVSplitter.h"
#include "reading/ConfigFields.h"
#include "reading/DateHelper.h"
#include "reading/IdentifierCells.h"
#include "reading/KeywordLists.h"
#include "reading/MatchHelper.h"
#include "reading/ReadingContext.h"
#include "reading/RowColumns.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace ledrook {

namespace {

constexpr int kLastHeaderSearchIndex = 1000;

const TKeywordList& OpeningBalanceWords()
{
    static const TKeywordList words(QStringLiteral("\"OPENING BALANCE\""));
    return words;
}

const TKeywordList& TotalWords()
{
    static const TKeywordList words(QStringLiteral("\"TOTAL\""));
    return words;
}

const TKeywordList& HeaderVocabulary()
{
    static const TKeywordList words(keywords::HeaderVocabulary());
    return words;
}

bool IsDateOrAmount(const QString& text)
{
    return (TDateHelper::MayBeDate(text) && TDateHelper::IsDate(text)) || IsPlainAmount(text);
}

bool IsSkippedBeforeHeader(const QString& line)
{
    if (TMatchHelper::Match(line, OpeningBalanceWords(), false, true))
        return true;
    return TMatchHelper::Match(line, TotalWords(), false, true) && line.size() > 5
        && (line[5] == u' ' || line[5] == u':');
}

int HeaderScore(const QStringList& fields)
{
    int score = 0;
    for (const QString& field : fields) {
        if (field.isEmpty())
            continue;
        if (IsDateOrAmount(field))
            return -1000;
        const qsizetype colon = field.indexOf(u':');
        if (colon >= 0 && IsDateOrAmount(Trim(QStringView(field).mid(colon + 1))))
            return -1000;
        if (TMatchHelper::Match(field, HeaderVocabulary(), false, false))
            ++score;
    }
    return score;
}

bool AllEmpty(const QStringList& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); });
}

bool HasAsciiDigit(QStringView s)
{
    return std::any_of(s.begin(), s.end(), IsAsciiDigit);
}

/// Whether `fields` name the columns that `row` fills: a cell over each of them up to the last
/// filled one, two names or more, no label ("Account Name:") and no digits over a date or an
/// amount, which an unread row of the table would show there. Some banks leave a column
/// unnamed, or end their rows before the header ends.
bool NamesColumnsOf(const QStringList& fields, const QStringList& row)
{
    qsizetype filled = row.size();
    while (filled > 0 && row[filled - 1].isEmpty())
        --filled;
    if (fields.size() < filled)
        return false;
    int named = 0;
    for (qsizetype k = 0; k < std::min(fields.size(), row.size()); ++k) {
        const QString name = Trim(fields[k]);
        if (name.isEmpty())
            continue;
        if (name.endsWith(u':') || (!row[k].isEmpty() && IsDateOrAmount(row[k]) && HasAsciiDigit(name)))
            return false;
        ++named;
    }
    return named >= 2;
}

/// Where no line scores as a header: the first row of dates or amounts starts the table, under
/// the line above it when that line names its columns. A title, a blank line or an account
/// label with its value above the rows is no header; a line of the table's width with digits
/// over its dates or amounts is a row the recognisers did not read, so the table starts at
/// the first line and that row is named as unreadable rather than skipped.
int TableStartWithoutHeaderWords(const QStringList& lines, QChar separator)
{
    QStringList row;
    QStringList above;
    const int searched = static_cast<int>(std::min<qsizetype>(lines.size(), kLastHeaderSearchIndex + 1));
    for (int i = 0; i < searched; ++i) {
        SplitCSVLine(lines[i], row, separator);
        if (row.size() < 2 || std::none_of(row.begin(), row.end(), IsDateOrAmount))
            continue;
        if (i == 0)
            return 0;
        SplitCSVLine(lines[i - 1], above, separator);
        if (NamesColumnsOf(above, row))
            return i - 1;
        const bool unreadRow = above.size() == row.size()
            && std::any_of(above.begin(), above.end(), [](const QString& f) { return HasAsciiDigit(f); });
        return unreadRow ? 0 : i;
    }
    return 0;
}

QString FieldName(qsizetype position)
{
    return QStringLiteral("Field") + QString::number(position);
}

QString UniquenessKey(const QString& name)
{
    return Trim(UpperCaseAscii(name));
}

/// A later name equal to an earlier one (trimmed, ASCII upper-cased) gets its 0-based
/// position appended; renamed names take part in the later comparisons as renamed.
void MakeNamesUnique(QStringList& names)
{
    QHash<QString, std::set<qsizetype>> positionsByKey;
    for (qsizetype i = 0; i < names.size(); ++i)
        positionsByKey[UniquenessKey(names[i])].insert(i);
    for (qsizetype i = 0; i < names.size(); ++i) {
        std::set<qsizetype>& same = positionsByKey[UniquenessKey(names[i])];
        const std::vector<qsizetype> later(same.upper_bound(i), same.end());
        same.erase(same.upper_bound(i), same.end());
        // `same` may move once new keys are added below.
        for (const qsizetype c : later) {
            // A name shares its line: grown in place it would copy the line up to itself.
            names[c] = WithoutSpareStorage(names[c]) + QString::number(c);
            positionsByKey[UniquenessKey(names[c])].insert(c);
        }
    }
}

// ---- header matching ----

enum class MatchMode { Exact, StartsWith, Contains };

using KeywordGetter = const QString& (*)();

/// A keyword list parsed once, at the first detection; no getter, no list.
std::optional<TKeywordList> Parsed(KeywordGetter words)
{
    return words ? std::optional<TKeywordList>(std::in_place, words()) : std::nullopt;
}

struct HeaderRole {
    HeaderRole(QString TCSVConfig::*target, KeywordGetter words, KeywordGetter exclusionWords = nullptr,
        bool exclusionWordsStart = false)
        : field(target)
        , keywords(Parsed(words))
        , exclusions(Parsed(exclusionWords))
        , exclusionsStartWith(exclusionWordsStart)
    {
    }

    QString TCSVConfig::*field; // gross and fee are written only as a pair
    std::optional<TKeywordList> keywords; // none: the date words of the pass
    std::optional<TKeywordList> exclusions;
    bool exclusionsStartWith;
};

enum RoleIndex {
    kDate = 0,
    kCredit = 1,
    kDebit = 2,
    kAmount = 3,
    kName = 5,
    kMemo = 6,
    kCategory = 10,
    kGross = 16,
    kFee = 17,
    kIndicator = 18
};

const std::array<HeaderRole, 30>& HeaderRoles()
{
    using namespace keywords;
    static const std::array<HeaderRole, 30> roles { {
        { &TCSVConfig::DateField, nullptr, &DateExclusionWords },
        { &TCSVConfig::AmountInField, &CreditWords },
        { &TCSVConfig::AmountOutField, &DebitWords },
        { &TCSVConfig::AmountField, &AmountWords, &AmountExclusionWords },
        { &TCSVConfig::CheckField, &CheckWords, &CheckExclusionWords },
        { &TCSVConfig::NameField, &PayeeWords },
        { &TCSVConfig::MemoField, &MemoWords },
        { &TCSVConfig::BalanceField, &BalanceWords },
        { &TCSVConfig::CurrencyField, &CurrencyWords },
        { &TCSVConfig::AccountField, &AccountNameWords },
        { &TCSVConfig::CategoryField, &CategoryWords, &CategoryExclusionWords, true },
        { &TCSVConfig::ClassField, &ClassWords },
        { &TCSVConfig::IIFTypeField, &IIFTypeWords },
        { &TCSVConfig::AccountTypeField, &AccountTypeWords },
        { &TCSVConfig::AddressField, &AddressWords },
        { &TCSVConfig::BankIDField, &BankIdWords },
        { nullptr, &GrossWords },
        { nullptr, &FeeWords },
        { &TCSVConfig::ColumnTypeField, &IndicatorWords },
        { &TCSVConfig::ClearedField, &ClearedWords },
        { &TCSVConfig::ReferenceField, &ReferenceWords },
        { &TCSVConfig::ReimbursedField, &ReimbursedWords },
        { &TCSVConfig::InvestmentActionField, &InvestmentActionWords },
        { &TCSVConfig::PriceField, &PriceWords },
        { &TCSVConfig::SecurityNameField, &SecurityNameWords },
        { &TCSVConfig::QuantityField, &QuantityWords },
        { &TCSVConfig::CommissionField, &CommissionWords },
        { &TCSVConfig::AmountTransferredField, &AmountTransferredWords },
        { &TCSVConfig::InvItemFIeld, &InvItemWords },
        { &TCSVConfig::TickerField, &TickerWords },
    } };
    return roles;
}

/// The upper-cased names of the value-date columns.
QStringList ValueDateColumns(const QStringList& names)
{
    static const TKeywordList words(keywords::ValueDateWords());
    QStringList columns;
    for (const QString& name : names) {
        if (TMatchHelper::Match(name, words, false, false))
            columns.append(UpperCaseFull(name));
    }
    return columns;
}

const TKeywordList& DateWordsFor(MatchMode mode)
{
    static const std::array<TKeywordList, 3> words { TKeywordList(keywords::ExactDateWords()),
        TKeywordList(keywords::StartsWithDateWords()), TKeywordList(keywords::ContainsDateWords()) };
    switch (mode) {
    case MatchMode::Exact:
        return words[0];
    case MatchMode::StartsWith:
        return words[1];
    case MatchMode::Contains:
        break;
    }
    return words[2];
}

const TKeywordList& CardWords()
{
    static const TKeywordList words(keywords::CardWords());
    return words;
}

int MatchColumn(const QStringList& names, const TKeywordList& words, MatchMode mode, QStringList& claimed,
    const std::optional<TKeywordList>& exclusions = std::nullopt, bool exclusionsStartWith = false)
{
    return TMatchHelper::MatchList(names, words, mode == MatchMode::Exact, mode == MatchMode::StartsWith,
        QString(), &claimed, exclusions ? &*exclusions : nullptr, exclusionsStartWith, false);
}

const TKeywordList& AmountWordList()
{
    static const TKeywordList words(keywords::AmountWords());
    return words;
}

/// `MatchColumn` for the money roles: past the exact pass, a keyword counts only as a word or
/// the end of one, so that "Zahlung" does not claim "Zahlungsempfänger".
int MatchMoneyColumn(const QStringList& names, const TKeywordList& words, MatchMode mode, QStringList& excluded,
    const std::optional<TKeywordList>& exclusions)
{
    QStringList passedOver = excluded;
    for (;;) {
        const int found = TMatchHelper::MatchList(names, words, mode == MatchMode::Exact,
            mode == MatchMode::StartsWith, QString(), &passedOver, exclusions ? &*exclusions : nullptr, false, true);
        if (found < 0 || mode == MatchMode::Exact
            || TMatchHelper::MatchesAsWord(
                UpperCaseFull(names[found]), words, mode == MatchMode::StartsWith, AmountWordList()))
            return found;
        passedOver.append(UpperCaseFull(names[found]));
    }
}

// ---- content scan ----

/// The cell trimmed and upper-cased in full ("Débit" is "DÉBIT"); copied only when that
/// changes it.
QString ScanValue(const QString& cell)
{
    const QStringView trimmed = TrimmedView(cell);
    if (std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isLower(); }))
        return trimmed.toString().toUpper();
    return trimmed.size() == cell.size() ? cell : trimmed.toString();
}

/// Whether `value` followed by a comma occurs in `list`: whether it ends right before one of
/// the list's commas.
bool OccursFollowedByComma(QStringView value, QStringView list)
{
    for (qsizetype comma = list.indexOf(u','); comma >= 0; comma = list.indexOf(u',', comma + 1)) {
        if (comma >= value.size() && list.mid(comma - value.size(), value.size()) == value)
            return true;
    }
    return false;
}

/// Whether the scan value `value` is a debit or credit code: one the content scan knows, or one
/// that only a column named as the indicator holds ("S"/"H", "+"/"-", "Дт"/"Кт").
bool IsSignCode(const QString& value)
{
    if (OccursFollowedByComma(value, keywords::kIndicatorCodes))
        return true;
    const QString code = u',' + value + u',';
    return QStringView(keywords::kDebitCodes).contains(code) || QStringView(keywords::kCreditCodes).contains(code);
}

/// `OccursFollowedByComma(ScanValue(cell), keywords::kIndicatorCodes)` without making the
/// upper-cased copy: asked of every cell of a long statement's unused columns.
bool ScanValueIsIndicatorCode(QStringView cell)
{
    static const QStringView codes(keywords::kIndicatorCodes);
    static const std::vector<qsizetype> commas = [] {
        std::vector<qsizetype> at;
        for (qsizetype comma = codes.indexOf(u','); comma >= 0; comma = codes.indexOf(u',', comma + 1))
            at.push_back(comma);
        return at;
    }();
    // The characters that end a code: most cells end otherwise and are told at once.
    static const QString codeEnds = [] {
        QString ends;
        for (const qsizetype comma : commas)
            ends += codes[comma - 1];
        return ends;
    }();
    const QStringView value = TrimmedView(cell);
    if (!value.isEmpty() && !codeEnds.contains(value.back().toUpper()))
        return false;
    const auto sameAsUpperCased = [](QChar c, QChar code) { return c.toUpper() == code; };
    // Compared from the end: a cell rarely ends as a code does.
    return std::any_of(commas.begin(), commas.end(), [&](qsizetype comma) {
        return comma >= value.size()
            && std::equal(value.rbegin(), value.rend(), std::make_reverse_iterator(codes.begin() + comma),
                sameAsUpperCased);
    });
}

// Neither an amount nor a huge number can be read without a digit.
/// What the cell tests need to know of a column name, worked out once per scan.
struct ScanColumn {
    explicit ScanColumn(const QString& name)
        : keepsAnyIndicator(UpperCaseAscii(name).contains(u"BAI") || UpperCaseAscii(name).contains(u"CODE"))
        , namedType(name.contains(u"TYPE"))
        , namedNoMemo(name.contains(u"FLAG") || name.contains(u"AMOUNT") || name.contains(u"DATE"))
    {
    }

    bool keepsAnyIndicator;
    bool namedType;
    bool namedNoMemo;
    /// Whether the name is among the used columns, as `IndexOfText` compares.
    bool used = false;
};

struct ContentScan {
    ContentScan(const QStringList& tableLines, const QStringList& columnNames, TCSVConfig& config)
        : lines(tableLines)
        , names(columnNames)
        , conf(config)
    {
        columns.reserve(names.size());
        for (const QString& name : names)
            columns.emplace_back(name);
        CollectMappedColumns(conf, used);
        UsedChanged();
    }

    const QStringList& lines;
    const QStringList& names;
    TCSVConfig& conf;
    const QString dateFormat = TDateHelper::GetCurrentDateFormat();
    const QChar decimalSeparator = Regional().decimalSeparator;
    std::vector<ScanColumn> columns;
    QStringList used;
    QString money1;
    QString money2;
    QString memoCandidate;
    qsizetype memoLength = 0;
    bool indicatorDropped = false;
    /// The indicator column has shown a debit or credit code, and these other values.
    bool indicatorCodeSeen = false;
    QStringList otherIndicatorValues;

    /// A column of codes stays the indicator beside a few other values ("不计收支" among "支出"
    /// and "收入"): their rows keep the sign written in the amount.
    bool KeepsIndicator(const QString& value)
    {
        constexpr qsizetype kFewOtherValues = 2;
        if (IsSignCode(value)) {
            indicatorCodeSeen = true;
            return true;
        }
        if (!otherIndicatorValues.contains(value))
            otherIndicatorValues.append(value);
        return indicatorCodeSeen && otherIndicatorValues.size() <= kFewOtherValues;
    }

    /// The used list changes a few times per scan at most; the cells ask about it per column.
    void UsedChanged()
    {
        for (size_t k = 0; k < columns.size(); ++k)
            columns[k].used = IndexOfText(used, names[static_cast<qsizetype>(k)]) >= 0;
    }

    bool AllColumnsUsed() const { return used.size() >= names.size(); }

    bool AnyMoneyColumn() const
    {
        return !conf.AmountInField.isEmpty() || !conf.AmountOutField.isEmpty() || !conf.AmountField.isEmpty()
            || !money1.isEmpty() || !money2.isEmpty();
    }

    bool LooksLikeMoney(const QString& value, const QString& cleaned, qsizetype column) const
    {
        const qsizetype decimalsAt = cleaned.size() - 2;
        if (Pos(u".", cleaned) == decimalsAt || Pos(u",", cleaned) == decimalsAt)
            return true;
        if (!money1.isEmpty() && column > 0 && names[column - 1] == money1)
            return true;
        return decimalSeparator != u'.'
            && Pos(QStringView(&decimalSeparator, 1), cleaned) == value.size() - 2;
    }

    void Use(QString TCSVConfig::*field, const QString& name)
    {
        conf.*field = name;
        used.append(name);
        UsedChanged();
    }

    /// The date, the money and the memo are settled for the rest of the scan: then only a
    /// cleared mark or an indicator code can still change what the scan finds.
    bool OnlyMarksCanChange() const
    {
        const bool moneySettled = !conf.AmountField.isEmpty() || !conf.AmountInField.isEmpty()
            || !conf.AmountOutField.isEmpty() || (!money1.isEmpty() && !money2.isEmpty());
        return !conf.DateField.isEmpty() && moneySettled && (!conf.MemoField.isEmpty() || !conf.NameField.isEmpty());
    }

    /// Whether cell `k` is to be scanned. A used column is passed over, unless it is the
    /// indicator column, whose values are checked first. Long statements leave a few columns
    /// unused to the end: once only marks can change the outcome, their other cells are not
    /// read as dates and amounts, and of the indicator column only a value that is no code.
    bool Scans(QStringView cell, qsizetype k, bool onlyMarks) const
    {
        const bool typeColumn = names[k] == conf.ColumnTypeField;
        const ScanColumn& facts = columns[static_cast<size_t>(k)];
        if (facts.used && !typeColumn)
            return false;
        if (!onlyMarks)
            return true;
        const bool code = ScanValueIsIndicatorCode(cell);
        if (typeColumn)
            return !facts.used || !((code && indicatorCodeSeen) || facts.keepsAnyIndicator);
        return code || TrimmedView(cell) == u"*";
    }

    /// `fields` holds the cells as texts or as views.
    template <typename Cells> bool ScansAnyCell(const Cells& fields, bool onlyMarks) const
    {
        const qsizetype cells = std::min(static_cast<qsizetype>(fields.size()), names.size());
        for (qsizetype k = 0; k < cells; ++k) {
            if (Scans(fields[static_cast<size_t>(k)], k, onlyMarks))
                return true;
        }
        return false;
    }

    void ScanRow(const QStringList& fields, bool onlyMarks)
    {
        bool rowHasMoney = false;
        const qsizetype cells = std::min(fields.size(), names.size());
        for (qsizetype k = 0; k < cells; ++k) {
            if (!Scans(fields[k], k, onlyMarks))
                continue;
            const QString value = ScanValue(fields[k]);
            if (!value.isEmpty())
                ScanCell(k, value, rowHasMoney);
        }
    }

    void ScanCell(qsizetype column, const QString& value, bool& rowHasMoney)
    {
        const QString& name = names[column];
        const ScanColumn& facts = columns[static_cast<size_t>(column)];
        if (name == conf.ColumnTypeField && !facts.keepsAnyIndicator && !KeepsIndicator(value)) {
            conf.ColumnTypeField.clear();
            const qsizetype at = IndexOfText(used, name);
            if (at >= 0)
                used.removeAt(at);
            UsedChanged();
            indicatorDropped = true;
        }
        if (facts.used)
            return;
        // Once the date column is known, a date-like cell elsewhere confirms no order.
        TDate date = kNoDate;
        if (TDateHelper::MayBeDate(value)
            && (conf.DateField.isEmpty() ? TDateHelper::ConvertDate(value, date, dateFormat, 0)
                                         : TDateHelper::IsDate(value))) {
            if (conf.DateField.isEmpty()) {
                Use(&TCSVConfig::DateField, name);
                DecideDotDateSeparator(lines, names, conf);
            }
            return;
        }
        const bool digits = HasAsciiDigit(value);
        QString cleaned;
        bool isAmount = false;
        if (digits) {
            cleaned = NormalizeAmountText(value);
            double amount = 0;
            isAmount = ParseAmount(cleaned, amount, true);
        }
        if (isAmount && conf.AmountField.isEmpty() && conf.AmountInField.isEmpty()
            && conf.AmountOutField.isEmpty() && (money1.isEmpty() || money2.isEmpty()) && !rowHasMoney) {
            if (LooksLikeMoney(value, cleaned, column)) {
                if (name != money1 && name != money2)
                    (money1.isEmpty() ? money1 : money2) = name;
                rowHasMoney = true;
            }
            return;
        }
        ScanTextCell(column, value, isAmount || (digits && IsHugeScientificNumber(value)));
    }

    /// `readsAsNumber`: the value passed the strict amount test or is a huge number in exponent
    /// form. (It is no date: the cell test asked the recogniser the same question already.)
    void ScanTextCell(qsizetype column, const QString& value, bool readsAsNumber)
    {
        const QString& name = names[column];
        const ScanColumn& facts = columns[static_cast<size_t>(column)];
        if (value == u"*" && conf.ClearedField.isEmpty()) {
            Use(&TCSVConfig::ClearedField, name);
            return;
        }
        if (value.size() == 3 && OccursFollowedByComma(value, u"EUR,USD,CAD,AUD,GBP,")
            && conf.CurrencyField.isEmpty())
            return;
        if (OccursFollowedByComma(value, keywords::kIndicatorCodes) && AnyMoneyColumn()
            && conf.ColumnTypeField.isEmpty() && !indicatorDropped) {
            Use(&TCSVConfig::ColumnTypeField, name);
            indicatorCodeSeen = true;
            return;
        }
        if (readsAsNumber)
            return;
        if (facts.namedType && !indicatorDropped)
            return;
        if (facts.namedNoMemo)
            return;
        if (!conf.MemoField.isEmpty() || !conf.NameField.isEmpty())
            return;
        // An IBAN is long, but describes nothing.
        if (value.size() > memoLength && !LooksLikeIdentifier(value)) {
            memoCandidate = name;
            memoLength = value.size();
        }
    }
};

} // namespace

int FirstDataLine(const TCSVConfig& conf)
{
    return (conf.CHasHeader ? 1 : 0) + (conf.StartLine > 1 ? conf.StartLine - 1 : 0);
}

void SetParseAsIs(bool parseAsIs)
{
    ReadingInForce().parseAsIs = parseAsIs;
}

bool IsParseAsIs()
{
    return ReadingInForce().parseAsIs;
}

void DecideDotDateSeparator(const QStringList& lines, const QStringList& names, const TCSVConfig& conf)
{
    constexpr int kSampledDates = 50;
    const int column = TColumnIndex(names).IndexOf(conf.DateField);
    if (column < 0 || !TDateHelper::IsDotConsideredAsSeparator())
        return;
    QStringList row;
    int sampled = 0;
    for (qsizetype i = IsParseAsIs() ? 0 : FirstDataLine(conf); i < lines.size() && sampled < kSampledDates; ++i) {
        if (!lines[i].contains(conf.CFieldSeparator))
            continue;
        SplitCSVLine(lines[i], row, conf.CFieldSeparator);
        const QString cell = row.value(column);
        if (!TDateHelper::MayBeDate(cell) || !TDateHelper::IsDate(cell))
            continue;
        if (!cell.contains(u'/') && !cell.contains(u'-'))
            return;
        ++sampled;
    }
    if (sampled > 0)
        TDateHelper::ConsiderDotAsSeparator(false);
}

namespace {

constexpr double kHalfCent = 0.005;

// The first rows of the table that have at least `fields` fields, split.
std::vector<QStringList> SampleRows(const QStringList& lines, const TCSVConfig& conf, qsizetype fields)
{
    constexpr qsizetype kSampledRows = 50;
    std::vector<QStringList> rows;
    QStringList row;
    for (qsizetype i = FirstDataLine(conf); i < lines.size() && static_cast<qsizetype>(rows.size()) < kSampledRows; ++i) {
        if (!lines[i].contains(conf.CFieldSeparator))
            continue;
        SplitCSVLine(lines[i], row, conf.CFieldSeparator);
        if (row.size() >= fields)
            rows.push_back(row);
    }
    return rows;
}

// The amounts of column `k` of every row; false when one is no amount.
bool ColumnAmounts(const std::vector<QStringList>& rows, qsizetype k, std::vector<double>& amounts)
{
    amounts.clear();
    for (const QStringList& row : rows) {
        double value = 0;
        if (!ParseAmount(row.value(k), value, true))
            return false;
        amounts.push_back(value);
    }
    return true;
}

// Whether most steps of the running balance are the amounts, the rows oldest first, and
// whether they are, the rows newest first.
struct BalanceFit {
    size_t oldestFirst = 0;
    size_t newestFirst = 0;

    size_t Best() const { return std::max(oldestFirst, newestFirst); }
};

BalanceFit FitBalance(const std::vector<double>& balances, const std::vector<double>& amounts, double sign)
{
    BalanceFit fit;
    for (size_t j = 0; j + 1 < balances.size(); ++j) {
        const double step = balances[j + 1] - balances[j];
        fit.oldestFirst += std::fabs(step - sign * amounts[j + 1]) < kHalfCent;
        fit.newestFirst += std::fabs(-step - sign * amounts[j]) < kHalfCent;
    }
    return fit;
}

bool MostPairs(size_t holds, size_t pairs)
{
    return holds * 5 >= pairs * 4;
}

} // namespace

QString AmountBesideBalance(
    const QStringList& lines, const QStringList& names, const TCSVConfig& conf, const QString& balance)
{
    const qsizetype b = names.indexOf(balance);
    if (b < 0)
        return QString();
    const std::vector<QStringList> rows = SampleRows(lines, conf, b + 1);
    std::vector<double> balances;
    if (rows.size() < 3 || !ColumnAmounts(rows, b, balances))
        return QString();
    QStringList mapped;
    CollectMappedColumns(conf, mapped);
    std::vector<double> amounts;
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (k == b || IndexOfText(mapped, names[k]) >= 0 || !ColumnAmounts(rows, k, amounts))
            continue;
        // Balances after or before each amount, in either order of the rows.
        const BalanceFit plus = FitBalance(balances, amounts, 1);
        const BalanceFit minus = FitBalance(balances, amounts, -1);
        if (MostPairs(std::max(plus.Best(), minus.Best()), rows.size() - 1))
            return names[k];
    }
    return QString();
}

void DetectLayout(const QStringList& lines, const QString& dateFormat, TCSVConfig& conf, QChar knownSeparator)
{
    ResetConfig(conf);
    conf.CDateFormat = dateFormat;
    conf.CFieldSeparator
        = knownSeparator.isNull() ? DetectFieldSeparator(lines, Regional().listSeparator) : knownSeparator;
    conf.StartLine = IsParseAsIs() ? 0 : FindHeaderLine(lines, conf.CFieldSeparator) + 1;
    conf.CHasHeader = conf.StartLine > 0 && LooksLikeHeader(lines, conf.CFieldSeparator, conf.StartLine);
    if (conf.CHasHeader) {
        MatchHeaderColumns(lines, conf);
        QStringList names;
        BuildColumnNames(lines, names, conf);
        DecideDotDateSeparator(lines, names, conf);
        ScanColumnContents(lines, conf);
        conf.ReadyWithoutReview = true;
    } else {
        conf.ReadyWithoutReview = ScanColumnContents(lines, conf);
    }
}

int FindHeaderLine(const QStringList& lines, QChar separator)
{
    if (IsParseAsIs())
        return 0;
    int bestScore = 0;
    int result = 0;
    QString firstRowSignature;
    QStringList fields;
    QStringList previousFields;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (IsSkippedBeforeHeader(line))
            continue;
        SplitCSVLine(line, fields, separator);
        if (i > 0 && firstRowSignature.isEmpty()) {
            // A number or label followed by a date, above a line that starts with a date, is a
            // preamble: the table starts at the second line.
            SplitCSVLine(lines[i - 1], previousFields, separator);
            const QString previous = RowSignature(previousFields, QStringLiteral("E"));
            firstRowSignature = RowSignature(fields, QStringLiteral("E"));
            if ((previous.startsWith(u"ND") || previous.startsWith(u"SD"))
                && firstRowSignature.startsWith(u'D')) {
                result = i;
                continue;
            }
        }
        if (AllEmpty(fields))
            continue;
        const int score = HeaderScore(fields);
        if (score > bestScore && score > 2) {
            bestScore = score;
            result = i;
        }
        if (i > kLastHeaderSearchIndex)
            break;
    }
    return bestScore > 0 || result > 0 ? result : TableStartWithoutHeaderWords(lines, separator);
}

bool LooksLikeHeader(const QStringList& lines, QChar separator, int lineNumber)
{
    if (lineNumber < 1 || lines.size() < lineNumber)
        return false;
    const QString& line = lines[lineNumber - 1];
    if (Trim(QString(line).remove(separator)).isEmpty())
        return false;
    const auto numberEdge
        = [](QChar c, bool last) { return IsAsciiDigit(c) || c == u'(' || IsMinusSign(c) || (last && c == u')'); };
    QStringList fields;
    SplitCSVLine(line, fields, separator);
    for (const QString& field : fields) {
        if (!field.isEmpty() && numberEdge(field.front(), false) && numberEdge(field.back(), true))
            return false;
    }
    // Dates and amounts that start or end otherwise ("May 1, 2023", "£2,763.32") are a row's too.
    return std::none_of(fields.begin(), fields.end(), [](const QString& f) { return !f.isEmpty() && IsDateOrAmount(f); });
}

bool BuildColumnNames(const QStringList& lines, QStringList& names, const TCSVConfig& conf)
{
    names.clear();
    if (conf.StartLine > 0 && lines.size() < conf.StartLine)
        return false;
    if (conf.StartLine > 0) {
        SplitCSVLine(lines[conf.StartLine - 1], names, conf.CFieldSeparator);
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (!conf.CHasHeader || names[k].isEmpty())
                names[k] = FieldName(k + 1);
        }
    }
    if (lines.size() > conf.StartLine) {
        QStringList fields;
        SplitCSVLine(lines[conf.StartLine], fields, conf.CFieldSeparator);
        while (names.size() < fields.size())
            names.append(FieldName(names.size() + 1));
    }
    MakeNamesUnique(names);
    return true;
}

/// What the first data cells of the columns say about them.
struct SampledColumns {
    /// Text but never an amount: a money word in their name ("Zahlung" in "Zahlungszweck",
    /// "Wert" in "Wertstellung") does not make them money columns.
    QStringList withoutAmounts;
    /// Nothing but debit or credit codes ("DEBIT", "CR"): they mark signs and describe nothing,
    /// so a memo word in their name ("Details") does not make them the memo.
    QStringList onlyIndicatorCodes;
    /// Text that is no debit or credit code ("POS", "ACH CREDIT"): a type word in their name
    /// does not make them the indicator, unless the name says they hold codes of any kind.
    QStringList otherThanIndicatorCodes;
    /// Mostly account numbers, IBANs, BICs or references: whatever their name says
    /// ("BIC (SWIFT-Code)", "Auftraggeberkonto"), they are no payee, memo or category.
    QStringList identifiers;
    /// Empty in every sampled row: the rows do not fill them, whatever their name says.
    QStringList unfilled;
};

SampledColumns SampleColumns(const QStringList& lines, const QStringList& names, const TCSVConfig& conf)
{
    constexpr qsizetype kSampledRows = 20;
    std::vector<char> text(static_cast<size_t>(names.size()), 0);
    std::vector<char> amounts(static_cast<size_t>(names.size()), 0);
    std::vector<char> otherThanCodes(static_cast<size_t>(names.size()), 0);
    std::vector<char> otherThanScanCodes(static_cast<size_t>(names.size()), 0);
    std::vector<int> cells(static_cast<size_t>(names.size()), 0);
    std::vector<int> identifiers(static_cast<size_t>(names.size()), 0);
    QStringList fields;
    const qsizetype first = FirstDataLine(conf);
    for (qsizetype i = first; i < lines.size() && i < first + kSampledRows; ++i) {
        SplitCSVLine(lines[i], fields, conf.CFieldSeparator);
        for (qsizetype k = 0; k < std::min(fields.size(), names.size()); ++k) {
            if (fields[k].isEmpty())
                continue;
            const auto at = static_cast<size_t>(k);
            (IsPlainAmount(fields[k]) ? amounts : text)[at] = 1;
            const QString value = Trim(fields[k]).toUpper();
            if (!IsSignCode(value))
                otherThanCodes[at] = 1;
            // The codes only a column named as the indicator holds ("A", "S", "+") are letters
            // and signs a describing column may hold as well.
            if (!OccursFollowedByComma(value, keywords::kIndicatorCodes))
                otherThanScanCodes[at] = 1;
            ++cells[at];
            identifiers[at] += LooksLikeIdentifier(fields[k]) ? 1 : 0;
        }
    }
    SampledColumns sampled;
    for (qsizetype k = 0; k < names.size(); ++k) {
        const auto at = static_cast<size_t>(k);
        if (text[at] && !amounts[at])
            sampled.withoutAmounts.append(names[k]);
        if (text[at] && !otherThanScanCodes[at])
            sampled.onlyIndicatorCodes.append(names[k]);
        if (otherThanCodes[at] && !ScanColumn(names[k]).keepsAnyIndicator)
            sampled.otherThanIndicatorCodes.append(names[k]);
        // Most: a BIC of letters only ("DEUTDEFF") passes for a name.
        if (cells[at] > 0 && identifiers[at] * 5 >= cells[at] * 4)
            sampled.identifiers.append(names[k]);
        if (cells[at] == 0)
            sampled.unfilled.append(names[k]);
    }
    return sampled;
}

void MatchHeaderColumns(const QStringList& lines, TCSVConfig& conf)
{
    ResetConfigKeepFormat(conf, conf);
    if (lines.isEmpty())
        return;
    QStringList names;
    BuildColumnNames(lines, names, conf);
    const auto& roles = HeaderRoles();
    std::array<int, 30> found;
    found.fill(-1);
    QStringList claimed;
    const SampledColumns sampled = SampleColumns(lines, names, conf);
    const QStringList valueDates = ValueDateColumns(names);
    for (const MatchMode mode : { MatchMode::Exact, MatchMode::StartsWith, MatchMode::Contains }) {
        // A card-number column is claimed first so that no role can take it.
        MatchColumn(names, CardWords(), mode, claimed);
        for (size_t r = 0; r < roles.size(); ++r) {
            if (found[r] >= 0)
                continue;
            if (r == kAmount && (found[kAmount] >= 0 || found[kCredit] >= 0 || found[kDebit] >= 0))
                continue;
            const HeaderRole& role = roles[r];
            const TKeywordList& words = role.keywords ? *role.keywords : DateWordsFor(mode);
            if (r == kAmount || r == kCredit || r == kDebit) {
                QStringList excluded = claimed + sampled.withoutAmounts;
                found[r] = MatchMoneyColumn(names, words, mode, excluded, role.exclusions);
                if (found[r] >= 0)
                    claimed.append(UpperCaseFull(names[found[r]]));
                continue;
            }
            if (r == kName || r == kMemo || r == kCategory) {
                QStringList excluded = claimed + sampled.identifiers;
                if (r != kCategory)
                    excluded += sampled.onlyIndicatorCodes;
                // An empty "Counterparty" left of a filled "Name": the column the rows fill
                // describes them; an empty one only where no other column matches.
                QStringList withoutUnfilled = excluded + sampled.unfilled;
                found[r] = MatchColumn(names, words, mode, withoutUnfilled, role.exclusions, role.exclusionsStartWith);
                if (found[r] < 0)
                    found[r] = MatchColumn(names, words, mode, excluded, role.exclusions, role.exclusionsStartWith);
                continue;
            }
            if (r == kDate) {
                // The booking or transaction date, wherever it stands; a value date only
                // where no other column is named as a date (below). A column the rows leave
                // empty ("Transaction description" over an empty column) dates nothing.
                QStringList excluded = claimed + valueDates + sampled.unfilled;
                found[r] = MatchColumn(names, words, mode, excluded, role.exclusions, role.exclusionsStartWith);
                if (found[r] >= 0)
                    claimed.append(UpperCaseFull(names[found[r]]));
                continue;
            }
            if (r == kIndicator) {
                QStringList excluded = claimed + sampled.otherThanIndicatorCodes;
                found[r] = MatchColumn(names, words, mode, excluded, role.exclusions, role.exclusionsStartWith);
                if (found[r] >= 0)
                    claimed.append(UpperCaseFull(names[found[r]]));
                continue;
            }
            found[r] = MatchColumn(names, words, mode, claimed, role.exclusions, role.exclusionsStartWith);
        }
    }
    for (const MatchMode mode : { MatchMode::Exact, MatchMode::StartsWith, MatchMode::Contains }) {
        if (found[kDate] >= 0 || valueDates.isEmpty())
            break;
        const HeaderRole& role = roles[kDate];
        QStringList excluded = claimed + sampled.unfilled;
        found[kDate] = MatchColumn(names, DateWordsFor(mode), mode, excluded, role.exclusions, role.exclusionsStartWith);
    }
    // A lone debit or credit column holds signed amounts.
    if (found[kAmount] < 0 && (found[kDebit] >= 0) != (found[kCredit] >= 0)) {
        found[kAmount] = std::max(found[kDebit], found[kCredit]);
        found[kDebit] = -1;
        found[kCredit] = -1;
    }
    for (size_t r = 0; r < roles.size(); ++r) {
        if (roles[r].field && found[r] >= 0)
            conf.*(roles[r].field) = names[found[r]];
    }
    if (found[kGross] >= 0 && found[kFee] >= 0) {
        conf.Split1Field = names[found[kGross]];
        conf.Split2Field = names[found[kFee]];
    }
}

bool ScanColumnContents(const QStringList& lines, TCSVConfig& conf)
{
    if (lines.isEmpty())
        return false;
    QStringList names;
    BuildColumnNames(lines, names, conf);
    const int first = FirstDataLine(conf);
    if (first >= lines.size())
        return false;
    ContentScan scan { lines, names, conf };
    QStringList fields;
    std::vector<QStringView> views;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const bool onlyMarks = scan.OnlyMarksCanChange();
        // Most rows of a long statement hold no cell to scan: a line in the common shape is
        // looked at through views, and split into texts only when it holds one.
        if (onlyMarks && !scan.AllColumnsUsed() && SplitPlainLineViews(line, conf.CFieldSeparator, views)
            && !scan.ScansAnyCell(views, onlyMarks))
            continue;
        if (onlyMarks) {
            // Split first: most rows then hold no cell to scan, and are spared the search for
            // opening-balance words, which would only pass them over too. With every column
            // used, the first row that is no opening balance ends the scan.
            SplitCSVLine(line, fields, conf.CFieldSeparator);
            if ((!scan.AllColumnsUsed() && !scan.ScansAnyCell(fields, onlyMarks))
                || TMatchHelper::Match(line, OpeningBalanceWords(), false, false))
                continue;
        } else {
            if (TMatchHelper::Match(line, OpeningBalanceWords(), false, false))
                continue;
            SplitCSVLine(line, fields, conf.CFieldSeparator);
        }
        scan.ScanRow(fields, onlyMarks);
        if (scan.AllColumnsUsed())
            return true;
    }
    if (!scan.money1.isEmpty() && !scan.money2.isEmpty()) {
        // Money out is the left column, as banks lay them out, not the one that showed money
        // first: the order of the rows must not decide the signs. A running balance does not
        // overrule the position: a card's balance is the amount owed and rises with charges.
        const bool swapped = names.indexOf(scan.money2) < names.indexOf(scan.money1);
        conf.AmountOutField = swapped ? scan.money2 : scan.money1;
        conf.AmountInField = swapped ? scan.money1 : scan.money2;
        conf.MoneySides = TMoneySides::ByPosition;
    } else if (!scan.money1.isEmpty()) {
        const QString amount = AmountBesideBalance(lines, names, conf, scan.money1);
        conf.AmountField = amount.isEmpty() ? scan.money1 : amount;
        if (!amount.isEmpty())
            conf.BalanceField = scan.money1;
    }
    if (conf.MemoField.isEmpty() && !scan.memoCandidate.isEmpty())
        conf.MemoField = scan.memoCandidate;
    return false;
}

} // namespace ledrook
