#pragma once

// Payee and memo cleanup: a clean payee from a bank description, check numbers found in a
// text, and the user's NAME=VALUE rules that rename payees and assign categories.

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace ledrook {

/// The description without bank phrases ("BILL PAYMENT TO", ...), "#" signs, and a date
/// that leads or ends it.
QString StripBankPhrases(const QString& text);

/// The payee a bank description names: bank phrases, transaction kinds, card and reference
/// numbers, times and dates removed. Never empty when `text` is not.
QString CleanPayee(const QString& text);
/// `CleanPayee` into `payee`, whose storage is reused when no other string shares it.
void CleanPayee(const QString& text, QString& payee);

/// The check number after "CHECK", "CHEQUE", "CHQ" or "CHK" in a text; empty when none.
QString ExtractCheckNumber(const QString& text);

/// A check number without stars, " T" marks, "^<>|" and bullets, trimmed.
QString CleanCheckNumber(const QString& text);

/// The user's rules of the form pattern=output, read once and applied to many texts. A
/// pattern matches a text that contains it, ignoring letter case; "*" at its start or end
/// keeps the text after or before the match; "*" alone matches every text.
/// The first applicable rule wins; rules with an empty pattern or output are skipped.
class TMappingRules {
public:
    TMappingRules() = default;
    explicit TMappingRules(const QStringList& lines);

    /// `text` renamed by the first rule that applies to it, or `defaultValue`.
    QString Apply(const QString& text, const QString& defaultValue) const;
    /// The whole output of the first rule that applies to `text`, whatever its star form, or
    /// `defaultValue`: for rules whose output names something else than the text they match.
    QString WholeOutput(const QString& text, const QString& defaultValue) const;
    bool IsEmpty() const { return m_rules.empty(); }

private:
    struct Rule {
        QString pattern; // upper-cased, stars removed; empty matches every text
        QString output;
        bool starAtStart = false;
        bool starAtEnd = false;
    };
    /// The first rule that applies to `upper`, and where its pattern starts in it.
    const Rule* FirstApplicable(const QString& upper, qsizetype& at) const;

    std::vector<Rule> m_rules;
};

namespace detail {
/// The word lists of `CleanPayee`, in the order it applies them: bank phrases, phrases removed
/// with the noise after them, transaction kinds, and the kinds removed last.
std::span<const QStringView> BankPhrases();
std::span<const QStringView> NoisePhrases();
std::span<const QStringView> KindWords();
std::span<const QStringView> LastKindWords();
} // namespace detail

/// `TMappingRules(rules).Apply(text, defaultValue)`.
QString ApplyMappingRules(const QString& text, const QStringList& rules, const QString& defaultValue);

} // namespace ledrook
