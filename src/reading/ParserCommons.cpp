#include "reading/ParserCommons.h"

#include "common/DelphiString.h"
#include "common/StringLists.h"
#include "common/TextEdits.h"
#include "model/TypographicMarks.h"
#include "reading/DateHelper.h"
#include "reading/MatchHelper.h"
#include "reading/PhraseScanner.h"

#include <algorithm>
#include <vector>

namespace ledrook {

namespace {

constexpr QStringView kBankPhrases[] = { u"On-line Banking bill payment to", u"DIRECT DEBIT PAYMENT TO",
    u"BILL PAYMENT TO", u"TRANSFER REFERENCE", u"CARD PAYMENT TO", u"BILL PAYMENT VIA FASTER PAYMENT TO",
    u"Direct Debit to", u"Credit Payment to", u"Debit Card Purchase at", u"Debit Card Purchase,",
    u"Online Bill Payment,", u"^" };

// Phrases removed together with the numbers, times and codes that follow them.
constexpr QStringView kNoisePhrases[] = { u"REF NO", u"PURCHASE-VISA", u"VISA DDA PUR AUT",
    u"VISA DDA REF AUT", u"VISA DDA PUR", u"VISA DDA REF", u"ACH DEPOSIT", u"ACH DEBITT", u"TELLER DEPOSIT",
    u"MOBILE DEPOSIT", u"CASH WITHDRAWAL", u"DDA WITHDRAW AUT", u"DDA PURCHASE AUT",
    u"VISA DEBIT AUTHORIZATION EXPIRED", u"VISA DEBIT AUTHORIZATION", u"VISA DEBIT PURCHASE",
    u"VISA DEBIT AUTH REVERSAL EXPIRED", u"ONLINE BANKING PAYMENT", u"ONLINE BANKING INTERAC PURCHASE",
    u"ONLINE BANKING PURCHASE", u"ONLINE BANKING 3RD PARTY DEPOSIT", u"ONLINE BANKING THIRD PARTY DEPOSIT",
    u"CONTACTLESS INTERAC PURCHASE", u"INTERAC PURCHASE", u"DEBIT CARD PURCHASE, AUT",
    u"DEBIT CARD PAYMENT, AUT", u"DEBIT CARD PURCHASE", u"PENDING DEBIT PIN PURCHASE",
    u"PENDING MOBILE WALLET AUTHORIZATION", u"PENDING MOBILE WALLET PURCHASE", u"MOBILE PURCHASE SIGN BASED",
    u"MOBILE PURCHASE", u"DEBIT POS, AUT", u"DIRECT DEPOSIT", u"RETURNED MERCHANDISE",
    u"POS PURCHASE RECORD NO", u"POS PURCHASE W/PIN RECORD NO", u"POS PURCHASE", u"CHECK CRD PURCHASE",
    u"RECURRING CARD PURCHASE", u"CARD PURCHASE RETURN", u"CARD PURCHASE", u"PAYPAL TRANSFER",
    u"ONLINE TRANSFER FROM", u"ONLINE TRANSFER TO", u"ONLINE TRANSFER", u"ONLINE PURCHASE",
    u"RECURRING TRANSFER FROM", u"RECURRING TRANSFER TO", u"ONLINE WIRE TRANSFER VIA", u"KARTU DEBIT",
    u"TRSF E-BANKING DB", u"REF. NO.", u"ABM DEPOSIT", u"ABM WITHDRAWAL", u"XXXXXX", u"DBT CRD", u"CARD NO",
    u"DEPOSIT", u"MACH ID", u"CHECKCARD", u"NO.", u"AUT", u"AT ", u"JAN", u"FEB", u"MAR", u"APR", u"MAY",
    u"JUN", u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC", u"EUR", u"MYR", u"GBP", u"KRW", u"USD", u"AUD",
    u"?MCC=", u"REF" };

// Transaction kinds removed wherever they stand.
constexpr QStringView kKindWords[] = { u"*", u"VISA DDA REF AUT", u"VISA DDA PUR AUT", u"VISA DDA PUR",
    u"DDA PURCHASE AUT", u"DDA WITHDRAW AUT", u"DDA WITHDRAW", u"DDA PURCHASE", u"CCD DEBIT",
    u"WITHDRAWAL DEBIT CARD VISA CHECK", u"RECURRING WITHDRAWAL", u"CCD DEPOSIT", u"CCD DEBIT", u"ACH DEBIT",
    u"ACH CREDIT", u"POS DEBIT", u"ACH ELECTRONIC DEBIT", u"ACH ELECTRONIC CREDIT", u"Bill Payment",
    u"Incoming wire Transfer", u"Incoming Wire Transactions", u"Wire From", u"ELECTRONIC PMT-WEB",
    u"eTransfer Debit", u"Store Purchase", u"DEBIT CARD PURCHASE", u"CARD PURCHASE RETURN", u"CARD PURCHASE",
    u"DEBIT PIN PURCHASE", u"ACH PMT", u"Pending DEBIT PURCHASE", u"DIRECT DEBIT", u"PENDING AUTHORIZATION",
    u"PENDING DEBIT PIN PURCHASE", u"PENDING PIN PURCHASE", u"PENDING MOBILE WALLET AUTHORIZATION",
    u"ACB CREDIT", u"IBANK PAYMENT TO ABSA BANK", u"LOAN PAYMENT", u"CREDIT TRANSFER", u"PAYMENT RECEIVED",
    u"PAYMENT FROM", u"PAYMENT TO", u"CHECKCARD", u"CKCD", u"XXXX", u"DEBIT", u"CARD" };
constexpr QStringView kPurchase[] = { u"PURCHASE" };
constexpr QStringView kLastKindWords[] = { u"OUTWARD", u"INWARD", u"RECEIVED", u")))" };

constexpr QStringView kCheckWords[] = { u"CHECK", u"CHEQUE", u"CHQ", u"CHK" };
constexpr QStringView kCheckNoise[]
    = { u"NUMBER", u"NBR", u"NUM", u"NO", u".", u",", u"#", u":", u"-", u"/" };

/// Removes every phrase of the list with an index in [first, end) wherever it stands, ignoring
/// case, in list order. `present` holds the phrases of the list that occur in `r`, and still
/// does after.
void RemovePhrasesIn(QString& r, const PhraseScanner& phrases, int first, int end, PhraseSet& present)
{
    for (int k = present.NextFrom(first); k >= 0 && k < end; k = present.NextFrom(k + 1)) {
        // A removal joins the characters on either side of it: later phrases may form.
        if (RemoveAllIn(r, phrases.Phrase(k), Qt::CaseInsensitive))
            present = phrases.Occurring(r);
    }
}

/// The transaction kinds, "PURCHASE" and the kinds removed last, in one list: they are looked
/// for in one pass, and again only after a removal.
const std::vector<QStringView>& LateWords()
{
    static const std::vector<QStringView> words = [] {
        std::vector<QStringView> all(std::begin(kKindWords), std::end(kKindWords));
        all.insert(all.end(), std::begin(kPurchase), std::end(kPurchase));
        all.insert(all.end(), std::begin(kLastKindWords), std::end(kLastKindWords));
        return all;
    }();
    return words;
}

/// Copies `text` into `buffer`, whose storage is kept from call to call.
void CopyInto(QString& buffer, QStringView text)
{
    buffer.resize(0);
    buffer.append(text);
}

/// Whether a check word stands anywhere in `text`, ignoring case.
bool HoldsCheckWord(QStringView text)
{
    static const PhraseScanner words(kCheckWords, PhraseScanner::Letters::IgnoringCase);
    return !words.Occurring(text).IsEmpty();
}

bool IsRunCharacter(QChar c)
{
    return IsAsciiDigit(c) || c == u'-' || c == u'/';
}

/// Whether the character at `i` of `r` belongs to the numbers, times and codes after a
/// phrase; `first` is true for the first character after the phrase.
bool IsNoiseAfterPhrase(const QString& r, qsizetype i, bool first)
{
    const QChar c = r[i];
    if (IsAsciiDigit(c) || QStringView(u" #,-./:").contains(c))
        return true;
    if (first || i + 1 >= r.size())
        return false;
    const QChar previous = r[i - 1];
    const QChar next = r[i + 1];
    // The A or P of a time such as 10:30A.
    if (QStringView(u"APap").contains(c) && previous != u' ' && next == u' ')
        return true;
    // A code such as C1234.
    return IsAsciiLetter(c) && previous == u' ' && IsAsciiDigit(next);
}

void RemovePhrasesWithTheirNoise(QString& r)
{
    static const PhraseScanner phrases(kNoisePhrases, PhraseScanner::Letters::UpperCasedAscii);
    PhraseSet present = phrases.Occurring(r);
    for (int k = present.NextFrom(0); k >= 0; k = present.NextFrom(k + 1)) {
        const qsizetype at = phrases.IndexIn(r, k);
        const qsizetype phraseEnd = at + phrases.Phrase(k).size();
        qsizetype end = phraseEnd;
        while (end < r.size() && IsNoiseAfterPhrase(r, end, end == phraseEnd))
            ++end;
        if (end == phraseEnd)
            continue;
        if (QStringView(r).mid(end, 3) == u"AT ")
            end += 3;
        r.replace(at, end - at, QChar(u' '));
        present = phrases.Occurring(r);
    }
}

/// Deletes runs of digits, "-" and "/" of three or more characters that follow a space or a
/// comma (store numbers, dates, phone numbers), and a run that ends the text.
void RemoveNumberRuns(QString& r)
{
    bool separatorPassed = false;
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QChar c = r[i];
        if (c == u' ' || c == u',') {
            if (runStart >= 0 && runEnd - runStart + 1 >= 3) {
                r.remove(runStart, runEnd - runStart + 1);
                i = runStart;
            }
            runStart = -1;
            separatorPassed = true;
        } else if (separatorPassed && IsRunCharacter(c)) {
            if (runStart < 0)
                runStart = i;
            runEnd = i;
        }
    }
    if (runStart >= 0 && !r.isEmpty() && IsRunCharacter(r.back()))
        r.truncate(runStart);
}

/// Each run of spaces becomes one space.
void CollapseSpaces(QString& r)
{
    if (!r.contains(u"  "))
        return;
    QChar* out = r.data();
    qsizetype written = 0;
    for (qsizetype i = 0; i < r.size(); ++i) {
        if (out[i] != u' ' || written == 0 || out[written - 1] != u' ')
            out[written++] = out[i];
    }
    r.truncate(written);
}

void TidySeparators(QString& r)
{
    r.replace(u',', u' ');
    TrimIn(r);
    qsizetype dashes = 0;
    while (dashes < r.size() && r[dashes] == u'-')
        ++dashes;
    r.remove(0, dashes);
    CollapseSpaces(r);
    TrimIn(r);
    if (r.endsWith(u'-'))
        r.chop(1);
    TrimIn(r);
}

/// `StripBankPhrases` of `r` in place; `textSize` is the size of the text before.
void StripBankPhrasesIn(QString& r, qsizetype textSize)
{
    static const PhraseScanner phrases(kBankPhrases, PhraseScanner::Letters::IgnoringCase);
    PhraseSet present = phrases.Occurring(r);
    RemovePhrasesIn(r, phrases, 0, static_cast<int>(std::size(kBankPhrases)), present);
    r.replace(u'#', u' ');
    TrimIn(r);
    // A leading date: its space at a position greater than 8, counted from 1. Words without a
    // digit 1 to 9, most of them, are no dates and cost no reading.
    const qsizetype space = r.indexOf(u' ');
    if (space + 1 > 8 && TDateHelper::MayBeDate(QStringView(r).left(space))
        && TDateHelper::IsDate(r.left(space)))
        r.remove(0, space + 1);
    if (textSize > 11 && r.size() >= 11 && r[r.size() - 11] == u' '
        && TDateHelper::MayBeDate(QStringView(r).right(10)) && TDateHelper::IsDate(r.right(10)))
        r.chop(11);
    TrimIn(r);
}

} // namespace

namespace detail {
std::span<const QStringView> BankPhrases()
{
    return kBankPhrases;
}
std::span<const QStringView> NoisePhrases()
{
    return kNoisePhrases;
}
std::span<const QStringView> KindWords()
{
    return kKindWords;
}
std::span<const QStringView> LastKindWords()
{
    return kLastKindWords;
}
} // namespace detail

QString StripBankPhrases(const QString& text)
{
    QString r = text;
    StripBankPhrasesIn(r, text.size());
    return r;
}

QString CleanPayee(const QString& text)
{
    QString payee;
    CleanPayee(text, payee);
    return payee;
}

void CleanPayee(const QString& text, QString& r)
{
    // Every step edits `r` in place, and what a step started from is kept in a buffer of its
    // own: a text costs no allocation once the buffers have grown.
    CopyInto(r, text);
    ReplaceSpecialCharsIn(r);
    StripBankPhrasesIn(r, text.size());
    if (r.isEmpty()) {
        CopyInto(r, text);
        return;
    }
    thread_local QString saved;
    CopyInto(saved, StartsWithUpperCaseAscii(text, u"LOAN PAYMENT NO") ? QStringView(text) : QStringView(r));

    RemovePhrasesWithTheirNoise(r);
    TrimIn(r);
    if (r.isEmpty())
        CopyInto(r, saved);
    CopyInto(saved, r);

    static const PhraseScanner late(LateWords(), PhraseScanner::Letters::IgnoringCase);
    static const TKeywordList purchases(QStringLiteral("\"PURCHASES\""));
    constexpr int kPurchaseIndex = static_cast<int>(std::size(kKindWords));
    PhraseSet present = late.Occurring(r);
    RemovePhrasesIn(r, late, 0, kPurchaseIndex, present);
    // Whether "PURCHASES" stands in the text matters only where there is a "PURCHASE" to remove.
    if (present.Contains(kPurchaseIndex) && !TMatchHelper::Match(r, purchases, false, false)
        && RemoveAllIn(r, kPurchase[0], Qt::CaseInsensitive))
        present = late.Occurring(r);
    RemovePhrasesIn(r, late, kPurchaseIndex + 1, static_cast<int>(LateWords().size()), present);
    TrimIn(r);
    if (r.isEmpty())
        CopyInto(r, saved);
    CopyInto(saved, r);

    if (r.startsWith(u"AT "))
        r.remove(0, 3);
    if (r.startsWith(u','))
        r.remove(0, 1);
    RemoveNumberRuns(r);
    TidySeparators(r);
    if (r.isEmpty())
        CopyInto(r, saved);
}

QString ExtractCheckNumber(const QString& text)
{
    // Blanking the noise never joins two letters: a text without a check word has none after.
    if (!HoldsCheckWord(text))
        return QString();
    QString s = UpperCaseAscii(text);
    if (s.contains(u" FOR CHE"))
        return QString();
    for (const QStringView noise : kCheckNoise)
        ReplaceAllIn(s, noise, u" ");
    QString result;
    for (const QStringView word : kCheckWords) {
        const qsizetype at = FindText(s, word);
        if (at < 0)
            continue;
        s = Trim(QStringView(s).mid(at + word.size()));
        const qsizetype space = s.indexOf(u' ');
        const QString candidate = space < 0 ? s : s.left(space);
        int number = 0;
        if (TryStrToInt(candidate, number) && number != 0) {
            result = candidate;
            break;
        }
    }
    return CleanCheckNumber(result);
}

QString CleanCheckNumber(const QString& text)
{
    QString s = Trim(text);
    s.remove(u'*');
    s = ReplaceAll(s, u" T", u"", Qt::CaseInsensitive);
    for (const QChar c : { u'^', u'<', u'>', u'|', u'\u2022' })
        s.remove(c);
    return Trim(s);
}

TMappingRules::TMappingRules(const QStringList& lines)
{
    for (const QString& line : lines) {
        Rule rule;
        rule.pattern = Trim(UpperCaseFull(NamePart(line)));
        rule.output = ValuePart(line);
        if (rule.pattern.isEmpty() || rule.output.isEmpty())
            continue;
        rule.starAtStart = rule.pattern.startsWith(u'*');
        if (rule.starAtStart)
            rule.pattern.remove(0, 1);
        rule.starAtEnd = rule.pattern.endsWith(u'*');
        if (rule.starAtEnd)
            rule.pattern.chop(1);
        m_rules.push_back(rule);
        if (rule.pattern.isEmpty())
            break; // "*" applies to every text: later rules are never reached
    }
}

const TMappingRules::Rule* TMappingRules::FirstApplicable(const QString& upper, qsizetype& at) const
{
    for (const Rule& rule : m_rules) {
        at = rule.pattern.isEmpty() ? 0 : upper.indexOf(rule.pattern);
        if (at >= 0)
            return &rule;
    }
    return nullptr;
}

QString TMappingRules::Apply(const QString& text, const QString& defaultValue) const
{
    if (m_rules.empty())
        return defaultValue;
    qsizetype at = 0;
    const Rule* rule = FirstApplicable(UpperCaseFull(text), at);
    if (!rule)
        return defaultValue;
    if (rule->pattern.isEmpty() || (rule->starAtStart && rule->starAtEnd))
        return rule->output;
    // The kept parts come from the text the rule matched, at the position it matched.
    if (rule->starAtStart)
        return rule->output + text.mid(at + rule->pattern.size());
    if (rule->starAtEnd)
        return text.left(at) + rule->output;
    return ReplaceFirst(text, rule->pattern, rule->output, Qt::CaseInsensitive);
}

QString TMappingRules::WholeOutput(const QString& text, const QString& defaultValue) const
{
    if (m_rules.empty())
        return defaultValue;
    qsizetype at = 0;
    const Rule* rule = FirstApplicable(UpperCaseFull(text), at);
    return rule ? rule->output : defaultValue;
}

QString ApplyMappingRules(const QString& text, const QStringList& rules, const QString& defaultValue)
{
    return TMappingRules(rules).Apply(text, defaultValue);
}

} // namespace ledrook
