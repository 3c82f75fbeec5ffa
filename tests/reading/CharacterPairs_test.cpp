/*
 * Tests CharacterPairs, which is built once from a text and then asked whether a phrase, reduced
 * by NeededFor, may occur in it. One test checks chosen phrases both ways. The other draws random
 * texts and phrases and checks only that no phrase FindText finds is ruled out.
 */
#include "reading/CharacterPairs.h"

#include "common/TextEdits.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace ledrook {
namespace {

TEST(CharacterPairsTest, TellsWhichPhrasesATextMayHold)
{
    const CharacterPairs pairs(u"Pos Purchase \u212Aiosk");
    EXPECT_TRUE(pairs.MayHold(CharacterPairs::NeededFor(u"POS PURCHASE")));
    EXPECT_TRUE(pairs.MayHold(CharacterPairs::NeededFor(u"kiosk"))); // the Kelvin sign folds to k
    EXPECT_TRUE(pairs.MayHold(CharacterPairs::NeededFor(u"*"))); // one character needs no pair
    EXPECT_FALSE(pairs.MayHold(CharacterPairs::NeededFor(u"CARD PURCHASE")));
    // S, O and P each occur in the text, yet the phrase is ruled out: the text never has s
    // followed by o or o followed by p, so the check looks beyond single characters.
    EXPECT_FALSE(pairs.MayHold(CharacterPairs::NeededFor(u"SOP")));
}

/// The test may let a search through in vain but must never skip one that would succeed.
TEST(CharacterPairsTest, NeverRulesOutAPhraseTheTextHolds)
{
    const QString alphabet = QStringLiteral("aAbBkKsS \u212A\u017F\u00E9\u00C9-");
    // A fixed seed draws the same rounds on every run, so a failing trace can be replayed.
    std::mt19937 random(11);
    const auto draw = [&](int maxLength) {
        QString text;
        // The length is below maxLength: draw(14) gives 0 to 13 characters and draw(5) gives 0 to
        // 4.
        const int length = static_cast<int>(random() % maxLength);
        for (int i = 0; i < length; ++i)
            text.append(alphabet[static_cast<qsizetype>(random() % alphabet.size())]);
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString text = draw(14);
        const QString phrase = draw(5);
        if (phrase.isEmpty())
            continue;
        SCOPED_TRACE((text + u'|' + phrase).toStdString());
        for (const Qt::CaseSensitivity cs : { Qt::CaseSensitive, Qt::CaseInsensitive }) {
            // Only phrases the search finds are checked, in either case mode; a yes for an absent
            // phrase is allowed.
            if (FindText(text, phrase, 0, cs) >= 0) {
                ASSERT_TRUE(CharacterPairs(text).MayHold(CharacterPairs::NeededFor(phrase)));
            }
        }
    }
}

} // namespace
} // namespace ledrook
