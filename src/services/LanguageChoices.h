#pragma once

// The languages a user can pick: the "Language" menu and the translation editor's two lists.

#include "services/LocaleInfo.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace ledrook {

class TTarvellTranslator;

struct LanguageChoice {
    /// "de - Deutsch", "en - English ( Canada )".
    QString caption;
    /// "de", "en-ca".
    QString code;
    /// "Deutsch", "English (Canada)".
    QString nativeName;
    /// The code is the translator's current language (letter case aside).
    bool current = false;
};

/// The "Language" menu: for each locale, its language-with-country translation, else its
/// language's translation, else nothing; one entry per caption; sorted by caption (letter case
/// aside, in the user's locale order).
QList<LanguageChoice> MenuLanguageChoices(
    const TTarvellTranslator& translator, const QList<QLocale>& locales = SystemLocales());

/// The translation editor's lists: for each locale the language alone, then language and
/// country; only codes that have a translation when `availableOnly`; one entry per caption;
/// sorted by caption.
QList<LanguageChoice> EditorLanguageChoices(
    const TTarvellTranslator& translator, bool availableOnly, const QList<QLocale>& locales = SystemLocales());

} // namespace ledrook
