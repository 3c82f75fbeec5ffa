#pragma once

// Loose keyword matching of statement text: column headers against the names of a field,
// descriptions against bank wording, date fragments against month abbreviations. Letter case,
// spaces and most punctuation of the examined text do not count.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ledrook {

/// A keyword list read once from its comma text ("DATE","POST DATE",...): upper-cased, Ä Ö Ü
/// folded to AE OE UE, spaces, "." and "/" removed, then split by comma-text rules (quoted items, doubled quotes, control
/// characters as separators, a trailing comma adding an empty item). Callers that match the
/// same list many times keep one as a static.
class TKeywordList {
public:
    TKeywordList() = default;
    explicit TKeywordList(const QString& matchesAsString);

    const QStringList& Keywords() const { return m_keywords; }

    /// Whether some keyword equals the normalised text `v`.
    bool HasExactly(const QString& v) const { return m_exact.contains(v); }
    /// Whether some non-empty keyword occurs in the normalised text `v` (at its very start when
    /// `atStart`).
    bool OccursIn(const QString& v, bool atStart) const;

private:
    QStringList m_keywords;
    QSet<QString> m_exact;
    /// Per keyword, the character classes it needs (see the .cpp), to skip hopeless searches.
    QList<quint64> m_needs;
};

/// The matching rules shared by column recognition, body recognition, payee cleanup and the
/// date recogniser. Stateless; the string overloads keep a small per-thread cache of parsed
/// keyword lists, which does not change any result.
class TMatchHelper {
public:
    /// Whether `sValue` counts as one of the keywords: equal to one (`HasToBeExact`), starting
    /// with one (`HastoStartWith`) or containing one. `ExtraValue`, when not empty, is one more
    /// keyword, only upper-cased.
    static bool Match(const QString& sValue, const QString& MatchesAsString, bool HasToBeExact,
        bool HastoStartWith, const QString& ExtraValue = QString());
    static bool Match(const QString& sValue, const TKeywordList& keywords, bool HasToBeExact,
        bool HastoStartWith, const QString& ExtraValue = QString());

    /// Index of the first candidate of `list` that matches, or -1. Candidates held by
    /// `ExcludeList` (already claimed) and those matching `NegativeMatch` (a keyword list;
    /// starts-with mode when `NegativeMatchStart`) are skipped; a header numbered "AMOUNT#2" is
    /// matched as "AMOUNT". Unless `dry`, the chosen candidate, upper-cased, is added to
    /// `ExcludeList`. A null `ExcludeList` disables both the exclusion and the claiming.
    static int MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
        bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
        const QString& NegativeMatch, bool NegativeMatchStart, bool dry);
    /// The same with parsed lists; a null `negativeMatch` stands for an empty one.
    static int MatchList(const QStringList& list, const TKeywordList& matches, bool HasToBeExact,
        bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
        const TKeywordList* negativeMatch, bool NegativeMatchStart, bool dry);

    /// Whether a keyword occurs in `sValue` (at its start when `atStart`) as a word, or as the
    /// end of one: "Zahlung" in "Zahlung", "Auszahlung" or "Zahlungen", never in
    /// "Zahlungsempfänger". A word that goes on with one of `heads` counts too: "Soll" in
    /// "Sollbetrag" is a debit amount.
    static bool MatchesAsWord(const QString& sValue, const TKeywordList& keywords, bool atStart,
        const TKeywordList& heads);

    /// The examined text as keywords see it: 21 punctuation characters and every space removed,
    /// "payment s" kept apart from "payments", fully upper-cased, Ä Ö Ü folded to AE OE UE.
    static QString NormalizeExamined(const QString& sValue);
    /// `NormalizeExamined` into `v`, whose storage is reused when no other string shares it.
    static void NormalizeExaminedInto(const QString& sValue, QString& v);
};

} // namespace ledrook
