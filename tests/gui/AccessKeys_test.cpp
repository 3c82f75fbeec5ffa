#include "gui/AccessKeys.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(AccessKeysTest, EachTextGetsAFreeLetterWordStartsFirst)
{
    struct Case {
        QStringList texts;
        QStringList keyed;
    };
    const std::array cases {
        // Marked keys stay and are taken first, wherever they stand.
        Case { { "Browse", "&Edit", "Paste", "Exit" }, { "&Browse", "&Edit", "&Paste", "E&xit" } },
        // The first letter of a later word before a letter inside the first word.
        Case { { "Check", "Change + / -" }, { "&Check", "C&hange + / -" } },
        Case { { "Show Dates", "Set Year" }, { "&Show Dates", "Set &Year" } },
        // Letters are compared without case, in any script.
        Case { { "&Файл", "файлы" }, { "&Файл", "ф&айлы" } },
        // "&&" is an ampersand, not a key.
        Case { { "Payee && Memo" }, { "&Payee && Memo" } },
        // Every letter taken: the first letter, shared; no letter at all: unchanged.
        Case { { "ab", "ba", "ab", "+ / -" }, { "&ab", "&ba", "&ab", "+ / -" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(u'|').toStdString());
        EXPECT_EQ(WithAccessKeys(c.texts), c.keyed);
    }
}

} // namespace
} // namespace ledrook
