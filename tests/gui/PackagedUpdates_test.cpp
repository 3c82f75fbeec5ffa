// "Check For Updates..." of a build that the package manager updates.

#include "GuiTestSupport.h"

#include "gui/PackagedUpdates.h"
#include "services/Translator.h"

namespace ledrook::test {
namespace {

// Each test changes the process-wide language, so tear-down puts English back before the base
// class cleans up; otherwise a test that expects English texts could see German.
class PackagedUpdatesTest : public WindowTest {
protected:
    void TearDown() override
    {
        Translator().SetLanguage(QStringLiteral("en"));
        WindowTest::TearDown();
    }
};

TEST_F(PackagedUpdatesTest, SaysThatUpdatesComeFromThePackageManagerInTheCurrentLanguage)
{
    struct Case {
        const char* language;
        const char* text;
    };
    // Each case sets the language and gets a fresh dialog recorder, so exactly one message is
    // expected, in that language.
    for (const Case c : {
             Case { "en", "Updates of this program come from the system's package manager." },
             Case { "de", "Aktualisierungen dieses Programms kommen aus der Paketverwaltung des Systems." },
         }) {
        SCOPED_TRACE(c.language);
        Translator().SetLanguage(QString::fromLatin1(c.language));
        FakeDialogs dialogs;
        ShowPackagedUpdatesNotice(dialogs, nullptr);
        EXPECT_EQ(dialogs.messages, QStringList { QString::fromUtf8(c.text) });
    }
}

} // namespace
} // namespace ledrook::test
