#pragma once

// Helpers shared by the tests: fixture paths, regional presets and golden comparison.

#include "common/RegionalSettings.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

/// Failure messages show texts as UTF-8 instead of code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ledrook::test {

/// Path of a file under tests/, for example FixturePath("reading/workbook/data/preamble.csv").
QString FixturePath(const QString& relative);
/// The whole content of a fixture file.
QByteArray ReadFixture(const QString& relative);
/// The shared corpus of real statements: $LEDROOK_CORPUS_DIR, else shared/corpus/real beside
/// the source tree. Tests that use it skip when it is absent.
QString CorpusDir();

/// English (United States): "." decimal, "," thousands and list separator, M/d/yyyy.
RegionalSettings UsRegional();
/// German (Germany): "," decimal, "." thousands, ";" list separator, dd.MM.yyyy.
RegionalSettings GermanRegional();

/// Pins what a conversion reads beside its regional settings while it lives: the year that
/// two-digit years and the confirmation of the day/month order are judged from (2026, when the
/// corpus figures were checked) and the default IIF code page. Both come back afterwards.
class PinnedConversionYearAndCodePage {
public:
    PinnedConversionYearAndCodePage();
    ~PinnedConversionYearAndCodePage();
    PinnedConversionYearAndCodePage(const PinnedConversionYearAndCodePage&) = delete;
    PinnedConversionYearAndCodePage& operator=(const PinnedConversionYearAndCodePage&) = delete;

private:
    QString m_codePage;
};

/// Compares bytes with a golden file under tests/; with LEDROOK_UPDATE_GOLDEN=1 in the
/// environment the golden file is rewritten instead. On a mismatch the message names the
/// first line that differs.
::testing::AssertionResult MatchesGolden(const QByteArray& actual, const QString& goldenRelative);

} // namespace ledrook::test
