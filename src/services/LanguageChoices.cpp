/*
 * Builds the language lists from the system's locales. Both public functions walk the locales,
 * turn each one into a TMyLocaleInfo and hand it to a ChoiceCollector. The collector asks the
 * translator once per code whether a translation exists, drops repeated captions and sorts what is
 * left. A locale whose code has no translation is skipped only where availability is checked.
 */
#include "services/LanguageChoices.h"

#include "common/DelphiString.h"
#include "services/Translator.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace ledrook {

namespace {

class ChoiceCollector {
public:
    explicit ChoiceCollector(const TTarvellTranslator& translator)
        : m_translator(translator)
    {
    }

    // Caches the translator's answer per code, so the many locales that share a code ("de" for
    // every German country) ask only once. An empty code counts as unavailable without asking.
    bool IsAvailable(const QString& code)
    {
        const auto known = m_available.constFind(code);
        if (known != m_available.cend())
            return *known;
        const bool available = !code.isEmpty() && m_translator.IsTranslationAvailable(code);
        m_available.insert(code, available);
        return available;
    }

    void Add(const TMyLocaleInfo& info)
    {
        // A locale without an ISO language code gives an empty Language and is never listed. The
        // first locale to produce a caption keeps it.
        if (info.Language.isEmpty() || m_captions.contains(info.Caption))
            return;
        m_captions.insert(info.Caption);
        m_choices.append(LanguageChoice {
            info.Caption, info.CountryLanguage, info.NativeName, SameText(info.CountryLanguage, m_translator.Language()) });
    }

    QList<LanguageChoice> Sorted()
    {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // stable_sort keeps captions that compare equal in the order they were added.
        std::stable_sort(m_choices.begin(), m_choices.end(), [&collator](const LanguageChoice& a, const LanguageChoice& b) {
            return collator.compare(a.caption, b.caption) < 0;
        });
        return m_choices;
    }

private:
    const TTarvellTranslator& m_translator;
    QHash<QString, bool> m_available;
    QSet<QString> m_captions;
    QList<LanguageChoice> m_choices;
};

} // namespace

QList<LanguageChoice> MenuLanguageChoices(const TTarvellTranslator& translator, const QList<QLocale>& locales)
{
    ChoiceCollector collector(translator);
    for (const QLocale& locale : locales) {
        const TMyLocaleInfo withCountry = GetMyLocaleInfo(locale, true);
        if (collector.IsAvailable(withCountry.CountryLanguage)) {
            collector.Add(withCountry);
            continue;
        }
        const TMyLocaleInfo languageOnly = GetMyLocaleInfo(locale, false);
        if (collector.IsAvailable(languageOnly.CountryLanguage))
            collector.Add(languageOnly);
    }
    return collector.Sorted();
}

QList<LanguageChoice> EditorLanguageChoices(
    const TTarvellTranslator& translator, bool availableOnly, const QList<QLocale>& locales)
{
    ChoiceCollector collector(translator);
    for (const QLocale& locale : locales) {
        for (const bool withCountry : { false, true }) {
            const TMyLocaleInfo info = GetMyLocaleInfo(locale, withCountry);
            if (!availableOnly || collector.IsAvailable(info.CountryLanguage))
                collector.Add(info);
        }
    }
    return collector.Sorted();
}

} // namespace ledrook
