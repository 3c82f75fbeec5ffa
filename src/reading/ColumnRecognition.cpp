#include "reading/ColumnRecognition.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/StringLists.h"
#include "common/TextEdits.h"
#include "reading/AmountHelper.h"
#include "reading/CSVSplitter.h"
#include "reading/ConfigFields.h"
#include "reading/DateHelper.h"
#include "reading/KeywordLists.h"
#include "reading/MatchHelper.h"
#include "reading/ReadingContext.h"

#include <QHash>

#include <algorithm>
#include <array>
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
            names[c] += QString::number(c);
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

enum RoleIndex { kDate = 0, kCredit = 1, kDebit = 2, kAmount = 3, kGross = 16, kFee = 17 };

const std::array<HeaderRole, 30>& HeaderRoles()
{
    using namespace keywords;
    static const std::array<HeaderRole, 30> roles { {
        { &TCSVConfig::DateField, nullptr, &DateExclusionWords },
        { &TCSVConfig::AmountInField, &CreditWords },
        { &TCSVConfig::AmountOutField, &DebitWords },
        { &TCSVConfig::AmountField, &AmountWords },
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

// ---- content scan ----

/// The cell trimmed and upper-cased in ASCII; copied only when that changes it.
QString ScanValue(const QString& cell)
{
    const QStringView trimmed = TrimmedView(cell);
    if (std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
        return UpperCaseAscii(trimmed);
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

// Neither an amount nor a huge number can be read without a digit.
bool HasAsciiDigit(QStringView s)
{
    return std::any_of(s.begin(), s.end(), IsAsciiDigit);
}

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
    ContentScan(const QStringList& columnNames, TCSVConfig& config)
        : names(columnNames)
        , conf(config)
    {
        columns.reserve(names.size());
        for (const QString& name : names)
            columns.emplace_back(name);
        CollectMappedColumns(conf, used);
        UsedChanged();
    }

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

    void ScanRow(const QStringList& fields)
    {
        bool rowHasMoney = false;
        const qsizetype cells = std::min(fields.size(), names.size());
        for (qsizetype k = 0; k < cells; ++k) {
            // A used column is passed over, unless it is the indicator column, whose values
            // are checked first.
            if (columns[static_cast<size_t>(k)].used && names[k] != conf.ColumnTypeField)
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
        if (name == conf.ColumnTypeField && !OccursFollowedByComma(value, keywords::kIndicatorCodes)
            && !facts.keepsAnyIndicator) {
            conf.ColumnTypeField.clear();
            const qsizetype at = IndexOfText(used, name);
            if (at >= 0)
                used.removeAt(at);
            UsedChanged();
            indicatorDropped = true;
        }
        if (facts.used)
            return;
        TDate date = kNoDate;
        if (TDateHelper::MayBeDate(value) && TDateHelper::ConvertDate(value, date, dateFormat, 0)) {
            if (conf.DateField.isEmpty())
                Use(&TCSVConfig::DateField, name);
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
        if (value.size() > memoLength) {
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

void DetectLayout(const QStringList& lines, const QString& dateFormat, TCSVConfig& conf)
{
    ResetConfig(conf);
    conf.CDateFormat = dateFormat;
    conf.CFieldSeparator = DetectFieldSeparator(lines, Regional().listSeparator);
    conf.StartLine = IsParseAsIs() ? 0 : FindHeaderLine(lines, conf.CFieldSeparator) + 1;
    conf.CHasHeader = conf.StartLine > 0 && LooksLikeHeader(lines, conf.CFieldSeparator, conf.StartLine);
    if (conf.CHasHeader) {
        MatchHeaderColumns(lines, conf);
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
    return result;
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
    return true;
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
            found[r] = MatchColumn(names, words, mode, claimed, role.exclusions, role.exclusionsStartWith);
        }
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
    ContentScan scan { names, conf };
    QStringList fields;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (TMatchHelper::Match(line, OpeningBalanceWords(), false, false))
            continue;
        SplitCSVLine(line, fields, conf.CFieldSeparator);
        scan.ScanRow(fields);
        if (scan.AllColumnsUsed())
            return true;
    }
    if (!scan.money1.isEmpty() && !scan.money2.isEmpty()) {
        conf.AmountOutField = scan.money1;
        conf.AmountInField = scan.money2;
    } else if (!scan.money1.isEmpty()) {
        conf.AmountField = scan.money1;
    }
    if (conf.MemoField.isEmpty() && !scan.memoCandidate.isEmpty())
        conf.MemoField = scan.memoCandidate;
    return false;
}

} // namespace ledrook
