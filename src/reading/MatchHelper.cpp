#include "reading/MatchHelper.h"

#include "common/DelphiString.h"
#include "common/StringLists.h"
#include "common/TextEdits.h"

#include <QHash>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ledrook {

namespace {

// Removed from the examined text before comparing; keywords keep them, so a keyword holding
// one of them (other than "." and "/") never matches.
bool IsIgnored(QChar c)
{
    switch (c.unicode()) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'\u20AC':
    case u'\u00A3':
    case u'\u00A5':
    case u'\u00C2':
    case u'\u2122':
    case u'\u00AE':
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'-':
    case u'#':
    case u'\'':
    case u'`':
        return true;
    default:
        return false;
    }
}

// One bit per character class; a keyword can occur in a text only when the text has every
// class the keyword has.
quint64 ClassBit(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return quint64(1) << (c - u'A');
    if (c >= u'0' && c <= u'9')
        return quint64(1) << (26 + c - u'0');
    if (c < 0x80)
        return quint64(1) << (36 + c % 26);
    return quint64(1) << 63;
}

quint64 ClassMask(QStringView s)
{
    quint64 mask = 0;
    for (const QChar c : s)
        mask |= ClassBit(c.unicode());
    return mask;
}

// Parsing a 52-word list costs far more than one match; callers that pass the same text again
// and again get the parsed list back. A cached copy holds its text alive, so an equal data
// pointer and size mean an equal text.
std::shared_ptr<const TKeywordList> CachedKeywordList(const QString& text)
{
    constexpr qsizetype kMaxEntries = 64;
    struct Cache {
        QString lastText;
        std::shared_ptr<const TKeywordList> last;
        QHash<QString, std::shared_ptr<const TKeywordList>> byText;
    };
    thread_local Cache cache;
    if (cache.last && cache.lastText.constData() == text.constData() && cache.lastText.size() == text.size())
        return cache.last;
    auto found = cache.byText.find(text);
    if (found == cache.byText.end()) {
        if (cache.byText.size() >= kMaxEntries)
            cache.byText.clear();
        found = cache.byText.insert(text, std::make_shared<const TKeywordList>(text));
    }
    cache.lastText = found.key();
    cache.last = found.value();
    return cache.last;
}

// German headers are written both ways ("Empfänger", "Empfaenger"); both read as the second.
// `s` is upper-cased already; "ß" may have stayed as it was.
void FoldUmlauts(QString& s)
{
    for (const auto& [umlaut, folded] : { std::pair(u'\u00C4', u"AE"), std::pair(u'\u00D6', u"OE"),
             std::pair(u'\u00DC', u"UE"), std::pair(u'\u00DF', u"SS"), std::pair(u'\u1E9E', u"SS") })
        s.replace(QChar(umlaut), QString::fromUtf16(folded));
}

bool MatchesNormalized(const QString& v, const TKeywordList& keywords, bool exact, bool atStart)
{
    return exact ? keywords.HasExactly(v) : keywords.OccursIn(v, atStart);
}

bool MatchesExtra(
    const QString& v, const TKeywordList& keywords, bool exact, bool atStart, const QString& extra)
{
    if (extra.isEmpty())
        return false;
    QString keyword = UpperCaseFull(extra);
    FoldUmlauts(keyword);
    // A keyword the list already holds (ignoring case) is not added again.
    if (IndexOfText(keywords.Keywords(), keyword) >= 0)
        return false;
    if (exact)
        return keyword == v;
    const qsizetype at = QStringView(v).indexOf(keyword);
    return at == 0 || (at > 0 && !atStart);
}

/// The examined text as `NormalizeExaminedInto` makes it, but for the "payment s" rule, and for
/// each of its characters whether a word of `s` ends there. Digits, and characters of scripts
/// written without spaces, are words of their own.
void NormalizeWithWordEnds(const QString& s, QString& v, std::vector<char>& ends)
{
    v.clear();
    ends.clear();
    const auto endWord = [&ends] {
        if (!ends.empty())
            ends.back() = 1;
    };
    for (const QChar c : s) {
        if (c == u' ' || IsIgnored(c)) {
            endWord();
            continue;
        }
        QString upper = QString(c).toUpper();
        FoldUmlauts(upper);
        const bool ownWord = !c.isLetter() || c.unicode() >= 0x2E80;
        if (ownWord)
            endWord();
        for (const QChar u : std::as_const(upper)) {
            v += u;
            ends.push_back(0);
        }
        if (ownWord)
            endWord();
    }
    endWord();
}

/// What may follow a word in the same word without changing what it names: plural endings.
bool IsPluralEnding(QStringView rest)
{
    return rest == u"S" || rest == u"ES" || rest == u"EN" || rest == u"N" || rest == u"E";
}

} // namespace

bool TMatchHelper::MatchesAsWord(
    const QString& sValue, const TKeywordList& keywords, bool atStart, const TKeywordList& heads)
{
    QString v;
    std::vector<char> ends;
    NormalizeWithWordEnds(sValue, v, ends);
    for (const QString& keyword : keywords.Keywords()) {
        if (keyword.isEmpty())
            continue;
        for (qsizetype at = v.indexOf(keyword); at >= 0 && (!atStart || at == 0); at = v.indexOf(keyword, at + 1)) {
            const qsizetype end = at + keyword.size();
            if (ends[static_cast<size_t>(end - 1)])
                return true;
            qsizetype wordEnd = end;
            while (!ends[static_cast<size_t>(wordEnd)])
                ++wordEnd;
            const QString rest = v.mid(end, wordEnd + 1 - end);
            // "Zahlungsbetrag": a linking "s" before the head.
            if (IsPluralEnding(rest) || heads.OccursIn(rest, true)
                || (rest.startsWith(u'S') && heads.OccursIn(rest.mid(1), true)))
                return true;
        }
    }
    return false;
}

TKeywordList::TKeywordList(const QString& matchesAsString)
{
    QString text = UpperCaseFull(matchesAsString);
    FoldUmlauts(text);
    RemoveAllIn(text, u" ");
    RemoveAllIn(text, u".");
    // The examined text loses its "/" too: "D/K" and "收/支" name indicator columns.
    RemoveAllIn(text, u"/");
    m_keywords = SplitCommaText(text);
    m_needs.reserve(m_keywords.size());
    for (const QString& keyword : std::as_const(m_keywords)) {
        m_exact.insert(keyword);
        m_needs.append(ClassMask(keyword));
    }
}

bool TKeywordList::OccursIn(const QString& v, bool atStart) const
{
    const quint64 available = ClassMask(v);
    for (qsizetype i = 0; i < m_keywords.size(); ++i) {
        const QString& keyword = m_keywords[i];
        if (keyword.isEmpty() || keyword.size() > v.size() || (m_needs[i] & ~available) != 0)
            continue;
        if (atStart ? v.startsWith(keyword) : QStringView(v).indexOf(keyword) >= 0)
            return true;
    }
    return false;
}

QString TMatchHelper::NormalizeExamined(const QString& sValue)
{
    QString v;
    NormalizeExaminedInto(sValue, v);
    return v;
}

void TMatchHelper::NormalizeExaminedInto(const QString& sValue, QString& v)
{
    v.resize(sValue.size());
    QChar* out = v.data();
    qsizetype kept = 0;
    bool ascii = true;
    for (const QChar c : sValue) {
        if (!IsIgnored(c)) {
            out[kept++] = c;
            ascii = ascii && c.unicode() < 0x80;
        }
    }
    v.truncate(kept);
    // So that "Payment Starbucks" does not read as "PAYMENTS...".
    constexpr QStringView kPaymentS = u"payment s";
    if (v.contains(u' '))
        ReplaceAllIn(v, kPaymentS, u"payment_s", Qt::CaseInsensitive);
    if (!ascii) {
        v.remove(u' ');
        v = UpperCaseFull(v);
        FoldUmlauts(v);
        return;
    }
    // Full upper-casing leaves ASCII text as ASCII upper-casing does.
    out = v.data();
    kept = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (out[i] != u' ')
            out[kept++] = QChar(UpperCaseAsciiChar(out[i].unicode()));
    }
    v.truncate(kept);
}

bool TMatchHelper::Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
    bool HastoStartWith, const QString& ExtraValue)
{
    return Match(sValue, *CachedKeywordList(MatchesAsString), HasToBeExact, HastoStartWith, ExtraValue);
}

bool TMatchHelper::Match(const QString& sValue, const TKeywordList& keywords, bool HasToBeExact,
    bool HastoStartWith, const QString& ExtraValue)
{
    // One buffer per thread: a match costs no allocation once it has grown.
    thread_local QString v;
    NormalizeExaminedInto(sValue, v);
    return MatchesNormalized(v, keywords, HasToBeExact, HastoStartWith)
        || MatchesExtra(v, keywords, HasToBeExact, HastoStartWith, ExtraValue);
}

int TMatchHelper::MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
    bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList, const QString& NegativeMatch,
    bool NegativeMatchStart, bool dry)
{
    const auto matches = CachedKeywordList(MatchesAsString);
    const auto negative = NegativeMatch.isEmpty() ? nullptr : CachedKeywordList(NegativeMatch);
    return MatchList(list, *matches, HasToBeExact, HastoStartWith, ExtraValue, ExcludeList, negative.get(),
        NegativeMatchStart, dry);
}

int TMatchHelper::MatchList(const QStringList& list, const TKeywordList& matches, bool HasToBeExact,
    bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
    const TKeywordList* negativeMatch, bool NegativeMatchStart, bool dry)
{
    // The keywords are tried first and the lists only on a match, folded into a set then: a
    // pass over a list per name of a table of thousands of columns was quadratic.
    std::optional<QSet<QString>> excluded;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString candidate = UpperCaseFull(list[i]);
        // Repeated headers are numbered "AMOUNT#2"; they still count as "AMOUNT".
        QString examined = candidate;
        const qsizetype hash = candidate.indexOf(u'#');
        int number = 0;
        if (hash >= 0 && TryStrToInt(QStringView(candidate).mid(hash + 1), number))
            examined = Trim(QStringView(candidate).left(hash));
        if (!Match(examined, matches, HasToBeExact, HastoStartWith, ExtraValue))
            continue;
        if (negativeMatch && Match(candidate, *negativeMatch, false, NegativeMatchStart))
            continue;
        if (ExcludeList && !excluded)
            excluded = CaseFoldedSet(*ExcludeList);
        if (excluded && excluded->contains(candidate.toCaseFolded()))
            continue;
        // Later candidates cannot change the answer: only the first match counts.
        if (ExcludeList && !candidate.isEmpty() && !dry)
            ExcludeList->append(candidate);
        return static_cast<int>(i);
    }
    return -1;
}

} // namespace ledrook
