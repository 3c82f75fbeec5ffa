/*
 * Checks how TTarvellTranslator finds language files and hands their texts to windows. Each test
 * builds a translator for a German user over two temporary folders and writes .lng files into
 * them. It then registers RecordingForm objects, which record every id=text pair and every
 * PostTranslate call. SetLanguage reads the chosen language once and retranslates the registered
 * forms in registration order, Translate registers a form and gives it its section's texts, and
 * Text looks up one id. Other tests cover folder order, code checks, the size cap, raw file
 * access, resource names and the installer's locale.
 */
#include "services/Translator.h"

#include "services/Storage.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace ledrook {
namespace {

/// Records what the translator hands over.
class RecordingForm : public ITranslatable {
public:
    // The log is optional; when given, PostTranslate appends name to it so a test can see the
    // order in which forms were finished.
    RecordingForm(QString section, std::vector<QString>* log = nullptr, QString name = QString())
        : m_section(std::move(section))
        , m_log(log)
        , m_name(std::move(name))
    {
    }
    // Each pair is kept as key=value text, so duplicates and empty values stay visible in the
    // order they arrived.
    void Translate(quint16 iKey, const QString& value) override { texts.append(QStringLiteral("%1=%2").arg(iKey).arg(value)); }
    QString GetTranslateSectionName() const override { return m_section; }
    void PostTranslate() override
    {
        // Counts every pass, including passes that brought no texts, because an unavailable
        // language still ends with PostTranslate.
        ++passes;
        if (m_log)
            m_log->push_back(m_name);
    }

    QStringList texts;
    int passes = 0;

private:
    QString m_section;
    std::vector<QString>* m_log;
    QString m_name;
};

class TranslatorTest : public ::testing::Test {
protected:
    // Both folders end in a slash because the translator joins folder, code and .lng directly, as
    // /c/ plus de gives /c/de.lng.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_shared = m_dir.filePath(QStringLiteral("shared")) + u'/';
        m_exe = m_dir.filePath(QStringLiteral("exe")) + u'/';
        QDir().mkpath(m_shared);
        QDir().mkpath(m_exe);
    }
    // Truncates any earlier file, so a test can rewrite a language between two switches; a failed
    // open stops only this helper, not the calling test.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    /// A translator for a German user, searching the shared folder and then the executable's.
    std::unique_ptr<TTarvellTranslator> MakeTranslator(const TStorage* installer = nullptr) const
    {
        auto translator = std::make_unique<TTarvellTranslator>(
            QStringLiteral("Ledrook"), QLocale(QLocale::German, QLocale::Germany), installer);
        // AddPath puts each new folder in front, so the shared folder, added second, is searched
        // first and the executable's folder is the last candidate.
        translator->AddPath(m_exe);
        translator->AddPath(m_shared);
        return translator;
    }

    QTemporaryDir m_dir;
    QString m_shared;
    QString m_exe;
};

TEST_F(TranslatorTest, ASharedFileOverridesTheExecutablesFileWhichOverridesTheBuiltInLanguage)
{
    auto translator = MakeTranslator();
    // en is built in, so without any file it comes from the resource; xx has neither a file nor a
    // resource.
    EXPECT_EQ(translator->GetTranslationType(QStringLiteral("en")), TTranlationLanguageFileType::tlftResource);
    EXPECT_EQ(translator->GetTranslationType(QStringLiteral("xx")), TTranlationLanguageFileType::tlftNotAvailable);
    EXPECT_EQ(translator->GetFileName(QStringLiteral("xx")), m_exe + QStringLiteral("xx.lng")); // last folder's candidate

    Write(m_exe + QStringLiteral("en.lng"), "[TfmMain]\n10003 = Exe browse\n");
    EXPECT_EQ(translator->GetTranslationType(QStringLiteral("en")), TTranlationLanguageFileType::tlftFile);
    EXPECT_EQ(translator->GetFileName(QStringLiteral("en")), m_exe + QStringLiteral("en.lng"));
    Write(m_shared + QStringLiteral("en.lng"), "[TfmMain]\n10003 = Shared browse\n");
    EXPECT_EQ(translator->GetFileName(QStringLiteral("en")), m_shared + QStringLiteral("en.lng"));

    RecordingForm form(QStringLiteral("TfmMain"));
    translator->SetLanguage(QStringLiteral("en"));
    translator->Translate(form);
    // The shared file wins over the executable's, so the form gets the shared text.
    EXPECT_EQ(form.texts, QStringList { "10003=Shared browse" });
}

TEST_F(TranslatorTest, PathsAreAddedInFrontOnce)
{
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    EXPECT_EQ(translator.GetPathToWrite(), QString());
    translator.AddPath(QStringLiteral("/a/"));
    translator.AddPath(QStringLiteral("/b/"));
    // Matching ignores case, so /A/ counts as the /a/ already listed and changes nothing.
    translator.AddPath(QStringLiteral("/A/"));
    EXPECT_EQ(translator.PathList(), (QStringList { "/b/", "/a/" }));
    // Files are written to the first listed folder; with no folders the answer is empty.
    EXPECT_EQ(translator.GetPathToWrite(), QStringLiteral("/b/"));
    EXPECT_EQ(translator.GetFileName(QStringLiteral("de"), QStringLiteral("/c/")), QStringLiteral("/c/de.lng"));
}

TEST_F(TranslatorTest, ACodeThatIsNoPlainCodeNamesNoFile)
{
    auto translator = MakeTranslator();
    // The file sits one level above both search folders, which ../evil would reach from either of
    // them.
    Write(m_dir.filePath(QStringLiteral("evil.lng")), "[TfmMain]\n10003 = x\n");
    // A separator, a dot, an extension or a non-ASCII letter each makes the code unusable, so no
    // file name is built.
    for (const char* code : { "../evil", "a/b", "en.lng", "ü" }) {
        SCOPED_TRACE(code);
        EXPECT_EQ(translator->GetFileName(QString::fromUtf8(code)), QString());
        EXPECT_FALSE(translator->IsTranslationAvailable(QString::fromUtf8(code)));
    }
}

TEST_F(TranslatorTest, TranslatesEveryEntryOfTheSectionThenPostTranslatesAndRegistersOnce)
{
    // The file starts with a UTF-8 byte order mark and uses CRLF endings; the credits section
    // comes first and must not reach the window.
    Write(m_shared + QStringLiteral("xx.lng"),
        "\xEF\xBB\xBF[credits]\r\n1 = Someone\r\n[TfmMain]\r\n10029 = Datei = File\r\nnot an entry\r\n"
        "10030=  %s &Laden  \r\n");
    auto translator = MakeTranslator();
    translator->SetLanguage(QStringLiteral("xx"));
    // Section names match without regard to case.
    RecordingForm form(QStringLiteral("tfmmain"));
    EXPECT_TRUE(translator->Translate(form));
    // Only the first equals sign splits, so Datei = File stays whole; values are trimmed, and the
    // line without a key is skipped.
    EXPECT_EQ(form.texts, (QStringList { "10029=Datei = File", "10030=%s &Laden" }));
    EXPECT_EQ(form.passes, 1);

    translator->Translate(form); // a second registration changes nothing
    // Texts and count are reset so the switch below shows that the form is translated exactly
    // once.
    form.texts.clear();
    form.passes = 0;
    translator->SetLanguage(QStringLiteral("xx"));
    EXPECT_EQ(form.passes, 1);
    // Text gives the file's text when the id exists and the given default otherwise, as for 10031.
    EXPECT_EQ(translator->Text(QStringLiteral("TfmMain"), 10030, QStringLiteral("Load")), QStringLiteral("%s &Laden"));
    EXPECT_EQ(translator->Text(QStringLiteral("TfmMain"), 10031, QStringLiteral("Save")), QStringLiteral("Save"));
}

TEST_F(TranslatorTest, SwitchingTranslatesEveryFormInOrderOfRegistrationReadingTheFileAnew)
{
    Write(m_shared + QStringLiteral("xx.lng"), "[A]\n1 = one\n[B]\n1 = un\n");
    auto translator = MakeTranslator();
    std::vector<QString> log;
    RecordingForm b(QStringLiteral("B"), &log, QStringLiteral("b"));
    RecordingForm a(QStringLiteral("A"), &log, QStringLiteral("a"));
    // Registration order is b, then a; before any SetLanguage these registrations add no texts
    // here, as a.texts shows below.
    translator->Translate(b);
    translator->Translate(a);
    log.clear();

    translator->SetLanguage(QStringLiteral("xx"));
    // Switching to the same code again rereads the file, so the rewrite is picked up.
    Write(m_shared + QStringLiteral("xx.lng"), "[A]\n1 = eins\n");
    translator->SetLanguage(QStringLiteral("xx"));
    // Each switch finishes every registered form in registration order, even b, whose section is
    // absent the second time.
    EXPECT_EQ(log, (std::vector<QString> { "b", "a", "b", "a" }));
    EXPECT_EQ(a.texts, (QStringList { "1=one", "1=eins" }));
    EXPECT_EQ(b.texts, QStringList { "1=un" }); // its section is gone from the new file
}

TEST_F(TranslatorTest, AWindowIsTranslatedFromTheLanguageReadAtTheSwitchWithoutReadingItAgain)
{
    Write(m_shared + QStringLiteral("xx.lng"), "[A]\n1 = one\n1 = uno\n2 =\n2 = two\n");
    auto translator = MakeTranslator();
    translator->SetLanguage(QStringLiteral("xx"));
    // Rewritten after the switch; Translate must use the texts already read, not this file.
    Write(m_shared + QStringLiteral("xx.lng"), "[A]\n1 = changed\n");
    RecordingForm form(QStringLiteral("a"));
    translator->Translate(form);
    // Every line is handed over in file order, duplicates and empty values included.
    EXPECT_EQ(form.texts, (QStringList { "1=one", "1=uno", "2=", "2=two" }));
    // Lookups take the first text of an id that has one.
    EXPECT_EQ(translator->Text(QStringLiteral("A"), 1, QStringLiteral("English")), QStringLiteral("one"));
    // Id 2's first text is empty, so the lookup skips it and gives two; id 3 is absent, so the
    // default comes back.
    EXPECT_EQ(translator->Text(QStringLiteral("A"), 2, QStringLiteral("English")), QStringLiteral("two"));
    EXPECT_EQ(translator->Text(QStringLiteral("A"), 3, QStringLiteral("English")), QStringLiteral("English"));
}

TEST_F(TranslatorTest, ALanguageFileBeyondFourMegabytesIsRefusedNamingItAndTheBuiltInLanguageServes)
{
    // Exactly kMaxLanguageFileBytes is read and one byte more is refused. For de the built-in
    // German still answers; for xx nothing does.
    struct Case {
        const char* code;
        qint64 size;
        bool refused;
        QString firstWindowText;
    };
    // German is built in; "xx" is not.
    const std::array cases {
        Case { "de", kMaxLanguageFileBytes, false, "10029=Mine" },
        Case { "de", kMaxLanguageFileBytes + 1, true, "" },
        Case { "xx", kMaxLanguageFileBytes + 1, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = m_shared + QString::fromLatin1(c.code) + QStringLiteral(".lng");
        QByteArray bytes = "[TfmMain]\n10029 = Mine\n";
        // Pads with newlines to the case's exact size, which adds no entries.
        bytes.append(QByteArray(c.size - bytes.size(), '\n'));
        Write(path, bytes);
        // A fresh translator per case, so no earlier load or problem carries over.
        auto translator = MakeTranslator();
        translator->SetLanguage(QString::fromLatin1(c.code));
        EXPECT_EQ(translator->LoadProblem(),
            c.refused ? QStringLiteral("The language file %1 is larger than 4 MB and was not read.").arg(path) : QString());
        RecordingForm form(QStringLiteral("TfmMain"));
        translator->Translate(form);
        if (!c.refused)
            EXPECT_EQ(form.texts.value(0), c.firstWindowText);
        else if (QString::fromLatin1(c.code) == u"de")
            EXPECT_EQ(translator->Text(QStringLiteral("TfmMain"), 10029, QString()), QStringLiteral("&Datei"));
        else
            EXPECT_TRUE(form.texts.isEmpty());
        QStringList lines;
        // For de the raw lines still come from the built-in language even when the file was
        // refused; for a refused xx nothing does.
        EXPECT_EQ(translator->GetLanguageFile(QString::fromLatin1(c.code), lines), !c.refused || c.code == QByteArray("de"));
        // Removed so the next case with the same code starts from its own file.
        QFile::remove(path);
    }
}

TEST_F(TranslatorTest, AFormThatGoesAwayLeavesTheList)
{
    Write(m_shared + QStringLiteral("xx.lng"), "[A]\n1 = one\n");
    auto translator = MakeTranslator();
    std::vector<QString> log;
    RecordingForm kept(QStringLiteral("A"), &log, QStringLiteral("kept"));
    translator->Translate(kept);
    {
        RecordingForm gone(QStringLiteral("A"), &log, QStringLiteral("gone"));
        // Destroying this form takes it off the list, as the log below shows.
        translator->Translate(gone);
    }
    RecordingForm removed(QStringLiteral("A"), &log, QStringLiteral("removed"));
    translator->Translate(removed);
    // RemoveForm unregisters a form that still lives.
    translator->RemoveForm(removed);
    log.clear();
    translator->SetLanguage(QStringLiteral("xx"));
    EXPECT_EQ(log, std::vector<QString> { "kept" });
}

TEST_F(TranslatorTest, AFormOutlivingItsTranslatorIsSafe)
{
    RecordingForm form(QStringLiteral("A"));
    {
        auto translator = MakeTranslator();
        translator->Translate(form);
    }
    SUCCEED(); // the form's destructor must not reach the destroyed translator
}

TEST_F(TranslatorTest, AnUnavailableLanguageLeavesTheTexts)
{
    auto translator = MakeTranslator();
    RecordingForm form(QStringLiteral("TfmMain"));
    translator->SetLanguage(QStringLiteral("en"));
    translator->Translate(form);
    const int translated = form.texts.size();
    // The built-in English gives the main window well over fifty texts.
    EXPECT_GT(translated, 50);
    // zz has neither a file nor a resource. The code is still taken and no texts are added, but
    // PostTranslate runs a second time.
    translator->SetLanguage(QStringLiteral("zz"));
    EXPECT_EQ(translator->Language(), QStringLiteral("zz"));
    EXPECT_EQ(form.texts.size(), translated);
    EXPECT_EQ(form.passes, 2);
}

TEST_F(TranslatorTest, AWindowWhoseSectionIsMissingReceivesTheLinesBeforeTheFirstHeader)
{
    // Lines before the first header form a section of their own, which serves any window whose
    // section is missing.
    Write(m_shared + QStringLiteral("xx.lng"), "7 = early\n[Other]\n1 = x\n");
    auto translator = MakeTranslator();
    translator->SetLanguage(QStringLiteral("xx"));
    RecordingForm form(QStringLiteral("TfmMain"));
    translator->Translate(form);
    EXPECT_EQ(form.texts, QStringList { "7=early" });
}

TEST_F(TranslatorTest, GetLanguageFileGivesRawLinesOrLeavesTheListAlone)
{
    Write(m_shared + QStringLiteral("xx.lng"), "\xEF\xBB\xBF[A]\r\n1 = one\r\n");
    auto translator = MakeTranslator();
    QStringList lines { "kept" };
    // On failure the list keeps its earlier contents.
    EXPECT_FALSE(translator->GetLanguageFile(QStringLiteral("zz"), lines));
    EXPECT_EQ(lines, QStringList { "kept" });
    EXPECT_TRUE(translator->GetLanguageFile(QStringLiteral("xx"), lines));
    // On success the list is replaced by the file's lines, without the byte order mark and the
    // line-end characters.
    EXPECT_EQ(lines, (QStringList { "[A]", "1 = one" }));
    EXPECT_TRUE(translator->GetLanguageFile(QStringLiteral("en"), lines));
    // The built-in English resource serves as well, beginning with its credits section.
    EXPECT_EQ(lines.value(0), QStringLiteral("[credits]"));
}

TEST_F(TranslatorTest, ResourceNames)
{
    // Resource names are upper case with the hyphen turned into an underscore; file resources
    // carry an LNG_ prefix, as for pt.
    EXPECT_EQ(TTarvellTranslator::GetResourceLanguageName(QStringLiteral("en-ca")), QStringLiteral("EN_CA"));
    auto translator = MakeTranslator();
    EXPECT_EQ(translator->GetResourceLanguageFileName(QStringLiteral("pt")), QStringLiteral("LNG_PT"));
    EXPECT_TRUE(translator->IsResourceLanguageFileAvailable(QStringLiteral("en")));
    EXPECT_FALSE(translator->IsResourceLanguageFileAvailable(QStringLiteral("xx")));
}

TEST_F(TranslatorTest, TheInstallersChoiceComesBeforeTheUsersLocale)
{
    const QString ini = m_dir.filePath(QStringLiteral("Ledrook.ini"));
    TStorage settings;
    settings.AssignFile(ini);
    auto translator = MakeTranslator(&settings);
    // With no installer entry the user's locale serves, giving de-de and de from the translator's
    // German locale.
    EXPECT_EQ(translator->GetInstallerLocale(), kUserDefaultLocale);
    EXPECT_EQ(translator->GetDefaultLanguage(), QStringLiteral("de-de"));
    EXPECT_EQ(translator->GetDefaultCountry(), QStringLiteral("de"));
    // The flag chooses between language with country and language alone; an unknown locale number
    // gives an empty code.
    EXPECT_EQ(translator->GetLanguageForLocale(3084, true), QStringLiteral("fr-ca"));
    EXPECT_EQ(translator->GetLanguageForLocale(3084, false), QStringLiteral("fr"));
    EXPECT_EQ(translator->GetLanguageForLocale(77777, false), QString());

    Write(ini, "[installer]\ninstallerlanguage = 3084\n");
    // The settings are reread after the file changes, and the translator sees the new value
    // through the same storage object.
    settings.Reload();
    EXPECT_EQ(translator->GetInstallerLocale(), 3084);
    // French (Canada) has no translation of its own: the built-in French is taken.
    EXPECT_EQ(translator->GetDefaultAvailableLanguage(), QStringLiteral("fr"));
    // French comes from the built-in resource, since neither folder holds fr.lng.
    EXPECT_EQ(translator->GetTranslationType(QStringLiteral("fr")), TTranlationLanguageFileType::tlftResource);

    Write(ini, "[installer]\ninstallerlanguage = not a number\n");
    settings.Reload();
    // A value that is not a number counts as no choice.
    EXPECT_EQ(translator->GetInstallerLocale(), kUserDefaultLocale);
}

TEST(LocaleInfoTest, CaptionsWithAndWithoutTheCountry)
{
    // The caption joins the code, the native language name and the native country name. Without
    // the country flag, CountryLanguage is the language alone and the caption drops the country.
    const TMyLocaleInfo canada = GetMyLocaleInfo(QLocale(QLocale::English, QLocale::Canada), true);
    EXPECT_EQ(canada.Language, QStringLiteral("en"));
    EXPECT_EQ(canada.Country, QStringLiteral("ca"));
    EXPECT_EQ(canada.CountryLanguage, QStringLiteral("en-ca"));
    EXPECT_EQ(canada.Caption, QStringLiteral("en - English ( Canada )"));
    const TMyLocaleInfo german = GetMyLocaleInfo(QLocale(QLocale::German, QLocale::Austria), false);
    EXPECT_EQ(german.CountryLanguage, QStringLiteral("de"));
    EXPECT_EQ(german.Caption, QStringLiteral("de - Deutsch"));
}

} // namespace
} // namespace ledrook
