/*
 * Shared test helpers: locating and reading fixture files under the tests directory, choosing the
 * corpus folder, building US and German regional settings, pinning the conversion year and ANSI
 * code page for the life of an object, and comparing output with golden files. Fixture paths come
 * from the compile-time LEDROOK_TESTS_DIR. The corpus path comes from LEDROOK_CORPUS_DIR, which
 * the environment variable of the same name overrides. LEDROOK_UPDATE_GOLDEN switches golden
 * comparison into rewriting.
 */
#include "support/TestSupport.h"

#include "common/AnsiCodePage.h"
#include "reading/DateHelper.h"

#include <QFile>
#include <QList>

namespace ledrook::test {

QString FixturePath(const QString& relative)
{
    // The macro is a string literal, joined with "/" at compile time; relative is appended exactly
    // as given.
    return QStringLiteral(LEDROOK_TESTS_DIR "/") + relative;
}

QByteArray ReadFixture(const QString& relative)
{
    QFile file(FixturePath(relative));
    // A missing fixture records a non-fatal failure and returns empty bytes, so the test keeps
    // running and usually fails at its next check.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << relative.toStdString();
        return {};
    }
    return file.readAll();
}

QString CorpusDir()
{
    // An unset variable and an empty one both fall back to the built-in path.
    const QString fromEnvironment = qEnvironmentVariable("LEDROOK_CORPUS_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(LEDROOK_CORPUS_DIR) : fromEnvironment;
}

RegionalSettings UsRegional()
{
    return RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

RegionalSettings GermanRegional()
{
    return RegionalSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
}

// The current code page is captured before it is replaced, so the destructor can put it back.
PinnedConversionYearAndCodePage::PinnedConversionYearAndCodePage()
    : m_codePage(AnsiCodePage())
{
    TDateHelper::SetTodayYearForTesting(2026);
    SetAnsiCodePage(QString::fromLatin1(kDefaultAnsiCodePage));
}

PinnedConversionYearAndCodePage::~PinnedConversionYearAndCodePage()
{
    // 0 removes the pinned year. Initialize then runs after it, in that order, so the helper is
    // set up again without the pin.
    TDateHelper::SetTodayYearForTesting(0);
    TDateHelper::Initialize();
    SetAnsiCodePage(m_codePage);
}

::testing::AssertionResult MatchesGolden(const QByteArray& actual, const QString& goldenRelative)
{
    const QString path = FixturePath(goldenRelative);
    // Only the exact value 1 rewrites; in that mode the assertion passes whatever actual holds,
    // unless the write fails.
    if (qEnvironmentVariableIntValue("LEDROOK_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual) != actual.size())
            return ::testing::AssertionFailure() << "cannot write golden " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing golden file " << path.toStdString();
    const QByteArray expected = file.readAll();
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray a = i < want.size() ? want[i] : QByteArray("<end of file>");
        const QByteArray b = i < got.size() ? got[i] : QByteArray("<end of file>");
        if (a != b) {
            return ::testing::AssertionFailure()
                << goldenRelative.toStdString() << ": line " << (i + 1)
                << " differs\n  expected: " << a.toStdString() << "\n  actual:   " << b.toStdString();
        }
    }
    return ::testing::AssertionFailure() << goldenRelative.toStdString() << ": bytes differ";
}

} // namespace ledrook::test
