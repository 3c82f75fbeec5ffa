/*
 * Carries language files and built-in resources to the registered objects. SetLanguage reads the
 * bytes once through LoadLanguageFile into m_content, then runs Translate on each registered
 * object. Translate hands an object its section's entries, calls PostTranslate and records the
 * link on both sides: the translator's m_translatedForms and the object's m_translators. Either
 * destructor erases its side from the other, so neither one calls into a destroyed peer. Each
 * lookup turns a code into a path only after IsPlainCode accepts it, and an empty code stands for
 * the current language.
 */
#include "services/Translator.h"

#include "common/DelphiString.h"
#include "services/MainSectionTexts.h"
#include "services/Storage.h"
#include "services/settings_helper.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace ledrook {

namespace {

const QString kLanguageSetting = QStringLiteral("language");
const QString kLanguageExtension = QStringLiteral(".lng");

} // namespace

ITranslatable::~ITranslatable()
{
    // RemoveForm erases from m_translators while the loop runs, so the loop walks a copy.
    const QList<TTarvellTranslator*> translators = m_translators;
    for (TTarvellTranslator* translator : translators)
        translator->RemoveForm(*this);
}

TTarvellTranslator::TTarvellTranslator(
    const QString& appName, const QLocale& userLocale, const TStorage* installerSettings)
    : m_userLocale(userLocale)
    , m_appName(appName)
    , m_installerSettings(installerSettings)
{
    // applicationDirPath needs an application object; without one the search list starts empty,
    // and GetFileName then finds no file unless a caller passes a folder.
    if (QCoreApplication::instance())
        m_pathList.append(IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath()));
}

TTarvellTranslator::~TTarvellTranslator()
{
    // The translator's forms may outlive it; dropping its pointer from each keeps their
    // destructors from calling RemoveForm on a destroyed translator.
    for (ITranslatable* form : std::as_const(m_translatedForms))
        form->m_translators.removeAll(this);
}

bool TTarvellTranslator::Translate(ITranslatable& O)
{
    if (const LanguageSection* section = m_content.Section(O.GetTranslateSectionName())) {
        for (const LanguageEntry& entry : section->entries)
            O.Translate(entry.id, entry.text);
    }
    // PostTranslate runs even when the language has no section for this object, so layout code
    // runs after every pass.
    O.PostTranslate();
    // The contains check makes a repeated Translate call harmless: the object keeps one entry and
    // is translated once per language switch.
    if (!m_translatedForms.contains(&O)) {
        m_translatedForms.append(&O);
        O.m_translators.append(this);
    }
    return true;
}

void TTarvellTranslator::RemoveForm(ITranslatable& O)
{
    m_translatedForms.removeAll(&O);
    O.m_translators.removeAll(this);
}

void TTarvellTranslator::SetLanguage(const QString& value)
{
    m_language = value;
    LoadLanguageFile();
    // An object's Translate may remove another one: each is looked up again before its turn.
    const QList<ITranslatable*> forms = m_translatedForms;
    for (ITranslatable* form : forms) {
        if (m_translatedForms.contains(form))
            Translate(*form);
    }
}

void TTarvellTranslator::AddPath(const QString& path)
{
    for (const QString& known : std::as_const(m_pathList)) {
        if (SameText(known, path))
            return;
    }
    // Prepending makes the newest folder the first one searched. For example, ["/app/"] followed
    // by AddPath("/shared/") gives ["/shared/", "/app/"], and GetPathToWrite then returns
    // "/shared/".
    m_pathList.prepend(path);
}

void TTarvellTranslator::LoadLanguageFile()
{
    // The problem is cleared first, so a successful read never reports a failure left over from an
    // earlier language.
    m_loadProblem.clear();
    const std::optional<QByteArray> bytes = LanguageBytes(m_language, m_loadProblem);
    // With no bytes, an empty list is parsed, so no section is found afterwards and Text returns
    // the English text.
    m_content = TLanguageFileContent::Parse(bytes ? LanguageFileLines(*bytes) : QStringList());
}

QStringList TTarvellTranslator::GetTranslateStrings(const QString& name) const
{
    return m_content.SectionLines(name);
}

QString TTarvellTranslator::Text(const QString& section, quint16 id, const QString& english) const
{
    const LanguageSection* found = m_content.Section(section);
    return found ? found->texts.value(id, english) : english;
}

bool TTarvellTranslator::GetLanguageFile(const QString& aLanguage, QStringList& list) const
{
    QString problem;
    const std::optional<QByteArray> bytes = LanguageBytes(aLanguage, problem);
    if (!bytes)
        return false;
    list = LanguageFileLines(*bytes);
    return true;
}

std::optional<QByteArray> TTarvellTranslator::LanguageBytes(const QString& aLanguage, QString& problem) const
{
    const QString path = GetFileName(aLanguage);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        Result<QByteArray> bytes = ReadLanguageFileBytes(path);
        // A file is read before the resource. A refused read leaves its reason in `problem`, and
        // the built-in bytes of the same code are tried anyway.
        if (bytes)
            return std::move(bytes).value();
        problem = bytes.message();
    }
    return BuiltInBytes(aLanguage);
}

std::optional<QByteArray> TTarvellTranslator::BuiltInBytes(const QString& aLanguage) const
{
    QFile file(ResourcePath(aLanguage));
    // An empty name comes from a code that IsPlainCode rejected, and that case is refused before
    // any open is attempted.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool TTarvellTranslator::GetBuiltInLanguage(const QString& aLanguage, QStringList& list) const
{
    const std::optional<QByteArray> bytes = BuiltInBytes(aLanguage);
    if (!bytes)
        return false;
    list = LanguageFileLines(*bytes);
    return true;
}

bool TTarvellTranslator::IsTranslationAvailable(const QString& aLanguage) const
{
    return GetTranslationType(aLanguage) != TTranlationLanguageFileType::tlftNotAvailable;
}

TTranlationLanguageFileType TTarvellTranslator::GetTranslationType(const QString& aLanguage) const
{
    const QString fileName = GetFileName(aLanguage);
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        return TTranlationLanguageFileType::tlftFile;
    // CodeOrCurrent is applied here because the resource check, unlike GetFileName, takes the code
    // as given.
    if (IsResourceLanguageFileAvailable(CodeOrCurrent(aLanguage)))
        return TTranlationLanguageFileType::tlftResource;
    return TTranlationLanguageFileType::tlftNotAvailable;
}

QString TTarvellTranslator::GetFileName(const QString& aLang, const QString& aPath) const
{
    const QString code = CodeOrCurrent(aLang);
    if (!IsPlainCode(code))
        return QString();
    if (!aPath.isEmpty())
        return aPath + code + kLanguageExtension;
    QString candidate;
    for (const QString& folder : m_pathList) {
        candidate = folder + code + kLanguageExtension;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidate;
}

QString TTarvellTranslator::GetPathToWrite() const
{
    return m_pathList.isEmpty() ? QString() : m_pathList.first();
}

QString TTarvellTranslator::GetResourceLanguageFileName(const QString& aLang) const
{
    return QStringLiteral("LNG_") + GetResourceLanguageName(CodeOrCurrent(aLang));
}

bool TTarvellTranslator::IsResourceLanguageFileAvailable(const QString& aLang) const
{
    const QString path = ResourcePath(aLang);
    return !path.isEmpty() && QFile::exists(path);
}

QString TTarvellTranslator::GetResourceLanguageName(const QString& aLang)
{
    // "en-ca" becomes "EN_CA", so ResourcePath yields ":/languages/LNG_EN_CA".
    return UpperCaseAscii(aLang).replace(u'-', u'_');
}

int TTarvellTranslator::GetInstallerLocale() const
{
    if (!m_installerSettings)
        return kUserDefaultLocale;
    const QString stored = m_installerSettings->ReadSectionString(
        QStringLiteral("installer"), QStringLiteral("installerlanguage"), QString());
    int locale = 0;
    // The stored text is trimmed before parsing, and a missing or non-numeric value falls back to
    // the user's locale.
    return TryStrToInt(Trim(stored), locale) ? locale : kUserDefaultLocale;
}

QString TTarvellTranslator::GetLanguageForLocale(int locale, bool addCountry) const
{
    const std::optional<QLocale> found = LocaleForNumber(locale, m_userLocale);
    return found ? LanguageCodeOf(*found, addCountry) : QString();
}

QString TTarvellTranslator::GetDefaultAvailableLanguage() const
{
    const int installer = GetInstallerLocale();
    const QString candidates[] = {
        GetLanguageForLocale(installer, true),
        GetLanguageForLocale(installer, false),
        GetLanguageForLocale(kUserDefaultLocale, true),
        GetLanguageForLocale(kUserDefaultLocale, false),
    };
    for (const QString& code : candidates) {
        // Empty codes are skipped because IsTranslationAvailable would read an empty code as the
        // current language.
        if (!code.isEmpty() && IsTranslationAvailable(code))
            return code;
    }
    return QString::fromUtf16(kNoTranslation);
}

QString TTarvellTranslator::GetDefaultLanguage() const
{
    return GetLanguageForLocale(kUserDefaultLocale, true);
}

QString TTarvellTranslator::GetDefaultCountry() const
{
    return CountryCodeOf(m_userLocale);
}

bool TTarvellTranslator::IsPlainCode(const QString& code)
{
    // Only letters, digits, "-" and "_" are accepted, up to 32 characters. A code such as "../x"
    // is refused, because "." and "/" never pass.
    if (code.isEmpty() || code.size() > 32)
        return false;
    for (QChar c : code) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'-' && c != u'_')
            return false;
    }
    return true;
}

QString TTarvellTranslator::CodeOrCurrent(const QString& aLang) const
{
    return aLang.isEmpty() ? m_language : aLang;
}

QString TTarvellTranslator::ResourcePath(const QString& aLang) const
{
    const QString code = CodeOrCurrent(aLang);
    if (!IsPlainCode(code))
        return QString();
    return QStringLiteral(":/languages/") + GetResourceLanguageFileName(code);
}

namespace {

QString& TranslatorAppName()
{
    // A function-local static gives the name a value before any translator can be created,
    // whatever order the statics are set up in.
    static QString name = QStringLiteral("Ledrook");
    return name;
}

} // namespace

// The name is read only when Translator() first creates its instance, so calls made after that
// change nothing.
void SetTranslatorAppName(const QString& name) { TranslatorAppName() = name; }

TTarvellTranslator& Translator()
{
    static TTarvellTranslator* translator = [] {
        // Kept until the process ends: windows unregister from it in their destructors.
        auto* created = new TTarvellTranslator(TranslatorAppName(), QLocale::system(), &AppStorage());
        // The first language is chosen at creation, so windows registered before StartTranslator
        // already get installer or locale texts.
        created->SetLanguage(created->GetDefaultAvailableLanguage());
        return created;
    }();
    return *translator;
}

TTarvellTranslator& AddTranslatorPath(const QString& path)
{
    Translator().AddPath(path);
    return Translator();
}

void StartTranslator(const QString& appName)
{
    // Setting the name before the first Translator() call is what makes `appName` reach the
    // constructor.
    SetTranslatorAppName(appName);
    TTarvellTranslator& translator = Translator();
    // The current language is the default value, so a missing setting means no second language
    // load.
    const QString stored = AppStorage().ReadString(kLanguageSetting, translator.Language());
    if (stored != translator.Language())
        translator.SetLanguage(stored);
    const QString sharedFolder = CompanyStorage().StorageFolder();
    if (!sharedFolder.isEmpty())
        AddTranslatorPath(sharedFolder);
    translator.Translate(MainSectionTexts());
}

QString ChooseLanguage(const QString& code)
{
    TTarvellTranslator& translator = Translator();
    if (code == translator.Language())
        return QString();
    translator.SetLanguage(code);
    // The setting is written only after the texts have switched. A StorageWriteError thrown here
    // leaves the new language active, though it is not stored.
    AppStorage().WriteString(kLanguageSetting, code);
    return translator.LoadProblem();
}

} // namespace ledrook
