// Every built-in language is complete: it parses, holds every id of the English file in the
// same sections, and keeps each text's place-holders and accelerators.
#include "services/LanguageFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ledrook {
namespace {

using SectionTexts = QHash<quint16, QString>;
using LanguageTexts = QHash<QString, SectionTexts>; // by lower-case section name

// Parses one language from the ":/languages/" resources into texts keyed by lower-case section and
// then by id, appending each fault to problems rather than stopping. A repeated section is
// reported and then merged into the first one's table. Lines with id 0 or empty text are reported
// and skipped, and so are later lines whose id is already present. An unopenable resource returns
// no texts after one problem.
LanguageTexts ReadBuiltIn(const QString& resource, QStringList* problems)
{
    QFile file(QStringLiteral(":/languages/") + resource);
    if (!file.open(QIODevice::ReadOnly)) {
        problems->append(QStringLiteral("cannot open ") + resource);
        return {};
    }
    const TLanguageFileContent content = TLanguageFileContent::Parse(LanguageFileLines(file.readAll()));
    LanguageTexts texts;
    for (const LanguageSection& section : content.Sections()) {
        const QString name = section.name.toLower();
        if (texts.contains(name))
            problems->append(QStringLiteral("section repeated: ") + section.name);
        SectionTexts& ids = texts[name];
        for (const QString& line : section.lines) {
            const LanguageEntry entry = ParseLanguageEntry(line);
            if (entry.id == 0 || entry.text.isEmpty())
                problems->append(QStringLiteral("no entry: ") + line);
            else if (ids.contains(entry.id))
                problems->append(QStringLiteral("id repeated: ") + line);
            else
                ids.insert(entry.id, entry.text);
        }
    }
    // value(0) yields an empty section when the file has none, so an empty file is also reported
    // here.
    if (content.Sections().value(0).name != QStringLiteral("credits"))
        problems->append(QStringLiteral("[credits] is not the first section"));
    return texts;
}

/// "%s", "%d" and "&" in order of appearance ("&&" would be a literal ampersand), then the
/// numbered place-holders in any order, since a translation may name them in another order.
QString Marks(const QString& text)
{
    // The regular expression captures "%s", "%d", "%1" to "%9" and each "&", so "&&" counts as two
    // marks in both texts. The ordered marks keep their sequence, and the numbered ones are
    // sorted. For example, "&Copy %2 to %1" gives "& %1%2", and so does "Co&py %1 to %2".
    static const QRegularExpression marks(QStringLiteral("%[sd1-9]|&"));
    QString found;
    QStringList numbered;
    for (auto it = marks.globalMatch(text); it.hasNext();) {
        const QString mark = it.next().captured();
        if (mark.back().isDigit())
            numbered.append(mark);
        else
            found += mark;
    }
    numbered.sort();
    return found + u' ' + numbered.join(QString());
}

QStringList BuiltInResources()
{
    // QDir::Name sorts the resource names, so the expected list below must stay in that order.
    return QDir(QStringLiteral(":/languages")).entryList(QDir::Files, QDir::Name);
}

TEST(BuiltInLanguagesTest, TheTenLanguagesAreBuiltIn)
{
    const QStringList expected { "LNG_DE", "LNG_EN", "LNG_EN_CA", "LNG_ES", "LNG_FR", "LNG_IT", "LNG_PL",
        "LNG_PT", "LNG_RU", "LNG_UK" };
    EXPECT_EQ(BuiltInResources(), expected);
}

TEST(BuiltInLanguagesTest, EnglishHoldsTheSectionsOfEveryWindow)
{
    QStringList problems;
    const LanguageTexts english = ReadBuiltIn(QStringLiteral("LNG_EN"), &problems);
    EXPECT_EQ(problems, QStringList());
    for (const char* section : { "credits", "tfmmain", "tfmselfupdate", "tfmselftranslate" }) {
        SCOPED_TRACE(section);
        EXPECT_FALSE(english.value(QString::fromLatin1(section)).isEmpty());
    }
    const SectionTexts main = english.value(QStringLiteral("tfmmain"));
    // The ids 10439 to 10461 form one unbroken run that tfmmain must hold in full. The ids after
    // it are checked one by one.
    for (int id = 10439; id <= 10461; ++id)
        EXPECT_TRUE(main.contains(static_cast<quint16>(id))) << id;
    for (int id : { 10027, 10028, 10049, 10063, 10203, 10204, 10421 })
        EXPECT_TRUE(main.contains(static_cast<quint16>(id))) << id;
}

TEST(BuiltInLanguagesTest, EveryLanguageCoversEveryEnglishIdWithTheSameMarks)
{
    QStringList englishProblems;
    const LanguageTexts english = ReadBuiltIn(QStringLiteral("LNG_EN"), &englishProblems);
    // English itself is among the resources, so it is also compared with itself. The check runs in
    // both directions: every English id must be present with the same marks, and no translated id
    // may be missing from the same English section. If a whole section is absent, value() returns
    // an empty table, and every id in that section is reported missing.
    for (const QString& resource : BuiltInResources()) {
        SCOPED_TRACE(resource.toStdString());
        QStringList problems;
        const LanguageTexts texts = ReadBuiltIn(resource, &problems);
        for (auto section = english.cbegin(); section != english.cend(); ++section) {
            const SectionTexts translated = texts.value(section.key());
            for (auto entry = section.value().cbegin(); entry != section.value().cend(); ++entry) {
                const QString where = QStringLiteral("[%1] %2").arg(section.key()).arg(entry.key());
                if (!translated.contains(entry.key()))
                    problems.append(where + QStringLiteral(" missing"));
                else if (Marks(translated.value(entry.key())) != Marks(entry.value()))
                    problems.append(where + QStringLiteral(" marks differ: ") + translated.value(entry.key()));
            }
            for (auto entry = translated.cbegin(); entry != translated.cend(); ++entry) {
                if (!section.value().contains(entry.key()))
                    problems.append(QStringLiteral("[%1] %2 not in English").arg(section.key()).arg(entry.key()));
            }
        }
        EXPECT_EQ(problems, QStringList());
    }
}

} // namespace
} // namespace ledrook
