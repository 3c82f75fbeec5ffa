/*
 * Checks that TranslatedText returns the English text passed with an id until SetTextLookup
 * installs a lookup function, after which a non-empty result from that function wins. Also checks
 * that FillPlaceholders fills values in order in one pass.
 */
#include "common/TextLookup.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(TextLookupTest, EnglishUntilALookupSuppliesTheText)
{
    EXPECT_EQ(TranslatedText(10063, QStringLiteral("Cannot save")), QStringLiteral("Cannot save"));
    // The lookup returns an empty string for any other id, which makes TranslatedText keep the
    // English text.
    SetTextLookup([](int id, const QString&) {
        return id == 10063 ? QStringLiteral("Speichern fehlgeschlagen") : QString();
    });
    EXPECT_EQ(
        TranslatedText(10063, QStringLiteral("Cannot save")), QStringLiteral("Speichern fehlgeschlagen"));
    EXPECT_EQ(TranslatedText(10064, QStringLiteral("Other")), QStringLiteral("Other")); // no translation
    EXPECT_EQ(TranslatedText(0, QStringLiteral("Fixed")), QStringLiteral("Fixed"));
    // Clearing the lookup brings back English for any later call, since the lookup stays set after
    // this test.
    SetTextLookup(nullptr);
}

} // namespace
} // namespace ledrook

namespace ledrook {
namespace {

TEST(FillPlaceholdersTest, ValuesInOrderInOnePass)
{
    // A value is not scanned again, so "a%s" keeps its "%s". "%d" takes the first value, a
    // placeholder with no value left stays as written, and a trailing '%' is kept.
    EXPECT_EQ(FillPlaceholders(QStringLiteral("Send %s to %s."), { "a%s", "b" }), QStringLiteral("Send a%s to b."));
    EXPECT_EQ(FillPlaceholders(QStringLiteral("%d found, %s"), { "3" }), QStringLiteral("3 found, %s"));
    EXPECT_EQ(FillPlaceholders(QStringLiteral("100%"), { "x" }), QStringLiteral("100%"));
}

} // namespace
} // namespace ledrook
