#include "common/TextLookup.h"

#include <gtest/gtest.h>

namespace ledrook {
namespace {

TEST(TextLookupTest, EnglishUntilALookupSuppliesTheText)
{
    EXPECT_EQ(TranslatedText(10063, QStringLiteral("Cannot save")), QStringLiteral("Cannot save"));
    SetTextLookup([](int id, const QString&) {
        return id == 10063 ? QStringLiteral("Speichern fehlgeschlagen") : QString();
    });
    EXPECT_EQ(
        TranslatedText(10063, QStringLiteral("Cannot save")), QStringLiteral("Speichern fehlgeschlagen"));
    EXPECT_EQ(TranslatedText(10064, QStringLiteral("Other")), QStringLiteral("Other")); // no translation
    EXPECT_EQ(TranslatedText(0, QStringLiteral("Fixed")), QStringLiteral("Fixed"));
    SetTextLookup(nullptr);
}

} // namespace
} // namespace ledrook
