#pragma once

// The translator: replaces the designed English texts of every registered object with the texts
// of the chosen language, from a language file or from the built-in languages.
//
// How a window takes part:
//   class TfmMain : public QMainWindow, public ITranslatable {
//       QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }
//       void Translate(quint16 id, const QString& text) override
//       {   // one fixed table: an id sets one caption or replaces one message text
//           switch (id) {
//           case 10003: m_browse->setText(text); break;
//           ...
//           }
//       }
//       void PostTranslate() override { /* layout that depends on the texts */ }
//   };
//   At the end of its set-up the window calls Translator().Translate(*this): it receives every
//   "id = text" entry of its section, then PostTranslate, and is registered. A later language
//   switch (Translator().SetLanguage(code), or ChooseLanguage below from a menu) translates every
//   registered object again, in order of registration. Destroying the object unregisters it
//   (RemoveForm does it earlier). Texts shown later (message boxes) can be kept from the
//   Translate calls, or asked for with Translator().Text(section, id, english).
//   The main window's section also feeds the session's messages, the column captions and the
//   context hints (StartTranslator registers that for it): the window only handles its controls.
//   Menu captions carry "&" accelerators, which Qt shows as underlined letters.
//
// A language is a code: "de", "en-ca"; "default" means no translation. Files named code + ".lng"
// in the folders of PathList (searched in order) override the built-in languages. A language
// that has neither leaves every object with the texts it has.

#include "services/LanguageFile.h"
#include "services/LocaleInfo.h"
#include "services/Translatable.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ledrook {

class TStorage;

enum class TTranlationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

inline constexpr char16_t kNoTranslation[] = u"default";

class TTarvellTranslator {
public:
    /// The executable's folder is the only search folder; the language stays "default" (the
    /// process-wide Translator() then picks GetDefaultAvailableLanguage). `userLocale` stands
    /// for the user's default locale; `installerSettings` holds "[installer] installerlanguage"
    /// (none: no installer choice).
    explicit TTarvellTranslator(const QString& appName, const QLocale& userLocale = QLocale::system(),
        const TStorage* installerSettings = nullptr);
    ~TTarvellTranslator();
    TTarvellTranslator(const TTarvellTranslator&) = delete;
    TTarvellTranslator& operator=(const TTarvellTranslator&) = delete;

    /// Applies the current language's section of `O` (every entry, then PostTranslate) and
    /// registers `O` unless it is already registered. Always true.
    bool Translate(ITranslatable& O);
    void RemoveForm(ITranslatable& O);

    const QString& Language() const { return m_language; }
    /// Reads the language anew and translates every registered object, in order of
    /// registration. The code is not checked: an unavailable one changes no text.
    void SetLanguage(const QString& value);

    /// Folders with a trailing separator, in search order.
    const QStringList& PathList() const { return m_pathList; }
    /// Puts `path` first unless the list holds it already (letter case aside).
    void AddPath(const QString& path);

    /// Parses the current language's file or built-in resource, once per language switch: a
    /// file too large to read gives way to the built-in language of the same code.
    void LoadLanguageFile();
    /// Why the last language read was not read from its file (it names the file); empty when
    /// nothing went wrong.
    const QString& LoadProblem() const { return m_loadProblem; }
    /// The lines of section `name` (or of the lines before any header) of the language read last.
    QStringList GetTranslateStrings(const QString& name) const;
    /// The text of `id` in `section` of the language read last; `english` when it has none.
    QString Text(const QString& section, quint16 id, const QString& english) const;

    /// The raw lines of a language's file or resource into `list`; false (list untouched) when
    /// there is neither. A file too large to read gives way to the resource.
    bool GetLanguageFile(const QString& aLanguage, QStringList& list) const;
    /// The lines of a built-in language, whatever files override it; false when it has none.
    bool GetBuiltInLanguage(const QString& aLanguage, QStringList& list) const;
    /// An empty code stands for the current language.
    bool IsTranslationAvailable(const QString& aLanguage = QString()) const;
    TTranlationLanguageFileType GetTranslationType(const QString& aLanguage = QString()) const;
    /// aPath + code + ".lng" when aPath is given; otherwise the first such file of PathList
    /// that exists, or the candidate of the last folder. Empty for a code that is no plain
    /// code (letters, digits, "-", "_"), so a setting can never name a path.
    QString GetFileName(const QString& aLang = QString(), const QString& aPath = QString()) const;
    /// The first folder of PathList: where the translation editor saves.
    QString GetPathToWrite() const;

    QString GetResourceLanguageFileName(const QString& aLang) const;
    bool IsResourceLanguageFileAvailable(const QString& aLang) const;
    /// "EN_CA" for "en-ca".
    static QString GetResourceLanguageName(const QString& aLang);

    /// The locale number an installer stored, or kUserDefaultLocale.
    int GetInstallerLocale() const;
    /// "fr-ca" / "fr"; empty for a number without a known locale.
    QString GetLanguageForLocale(int locale, bool addCountry) const;
    /// The first available of: installer locale with and without country, user locale with and
    /// without country; "default" when none is.
    QString GetDefaultAvailableLanguage() const;
    /// The user's locale as language-country code.
    QString GetDefaultLanguage() const;
    QString GetDefaultCountry() const;

    const TLanguageFileContent& Content() const { return m_content; }

private:
    static bool IsPlainCode(const QString& code);
    QString CodeOrCurrent(const QString& aLang) const;
    QString ResourcePath(const QString& aLang) const;
    /// The bytes of a language's file, else of its resource; a refused file's reason goes to
    /// `problem`.
    std::optional<QByteArray> LanguageBytes(const QString& aLanguage, QString& problem) const;
    std::optional<QByteArray> BuiltInBytes(const QString& aLanguage) const;

    QString m_language = QString::fromUtf16(kNoTranslation);
    QLocale m_userLocale;
    QString m_appName;
    const TStorage* m_installerSettings = nullptr;
    QList<ITranslatable*> m_translatedForms;
    TLanguageFileContent m_content;
    QString m_loadProblem;
    QStringList m_pathList;
};

/// The application name the process-wide translator is created with.
void SetTranslatorAppName(const QString& name);
/// The process-wide translator, created on first use with the language
/// GetDefaultAvailableLanguage picks (installer choice from AppStorage).
TTarvellTranslator& Translator();
/// Puts `path` first in the process-wide translator's search folders.
TTarvellTranslator& AddTranslatorPath(const QString& path);

/// The main window's start: after InitSettingsFiles, creates the translator for `appName`,
/// applies the stored "language" setting, searches the shared data folder first and registers
/// the texts of the main window's section that live outside the window (session messages,
/// column captions, hints).
void StartTranslator(const QString& appName);
/// A language chosen from a menu: unless it is the current one, every object is translated
/// again and the "language" setting keeps the choice. Returns LoadProblem, for the window to say.
QString ChooseLanguage(const QString& code);

} // namespace ledrook
