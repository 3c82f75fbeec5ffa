// The scanner finds in one pass what a search for each phrase of its list finds: these tests
// compare it with those searches over edge cases and generated texts.

#include "common/DelphiString.h"
#include "reading/ParserCommons.h"
#include "reading/PhraseScanner.h"
#include "support/TextGenerator.h"

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

using Letters = PhraseScanner::Letters;

/// Where phrase `phrase` first stands in `text` as a plain search of the scanner's kind finds it.
qsizetype PlainIndex(QStringView text, QStringView phrase, Letters letters)
{
    if (letters == Letters::IgnoringCase)
        return text.indexOf(phrase, 0, Qt::CaseInsensitive);
    return UpperCaseAscii(text).indexOf(phrase);
}

/// Requires the scanner to find each phrase of `phrases` in `text` exactly where a plain
/// search does.
void ExpectSameAsPlainSearches(
    const PhraseScanner& scanner, std::span<const QStringView> phrases, Letters letters, const QString& text)
{
    SCOPED_TRACE(text.toStdString());
    const PhraseSet found = scanner.Occurring(text);
    for (std::size_t k = 0; k < phrases.size(); ++k) {
        const qsizetype expected = PlainIndex(text, phrases[k], letters);
        SCOPED_TRACE(phrases[k].toString().toStdString());
        EXPECT_EQ(found.Contains(static_cast<int>(k)), expected >= 0);
        EXPECT_EQ(scanner.IndexIn(text, static_cast<int>(k)), expected);
    }
}

constexpr QStringView kOverlapping[] = { u"ABAB", u"BA", u"ABC", u"B", u"CAB", u"AB ", u"?X=", u"KS" };

TEST(PhraseScannerTest, FindsWhatASearchForEachPhraseFinds)
{
    // Phrases at the start and end, inside one another, overlapping, repeated, in another
    // letter case, and letters outside ASCII that fold to ASCII ones. Between phrases the scan
    // skips pairs of characters that start none: phrases of one character, and first
    // characters not followed by a second one, at the end as well.
    constexpr std::array<const char16_t*, 19> texts
        = { u"", u"A", u"ABAB", u"xABABABc", u"abab", u"ZCABC", u"AB", u"BAB C", u"ab ?x=",
              u"A\u00DFB\u212ABA", u"\u00C4BAB", u"ABAXABABX", u"CCAAB B", u"?X?X=ABA", u"a\u212A\u017Fks",
              u"zzB", u"zz?X", u"xxA", u"CCCCAB" };
    for (const Letters letters : { Letters::IgnoringCase, Letters::UpperCasedAscii }) {
        const PhraseScanner scanner(kOverlapping, letters);
        for (const char16_t* text : texts)
            ExpectSameAsPlainSearches(scanner, kOverlapping, letters, QString::fromUtf16(text));
    }
}

TEST(PhraseScannerTest, FindsThePayeeWordListsAsSearchesDo)
{
    constexpr std::array<const char16_t*, 16> tokens = { u" ", u"A", u"T", u"AT", u"DEBIT", u"card",
        u"PURCHASE", u"VISA DDA", u" PUR", u" AUT", u"3RD", u"\u212A", u"\u017F", u"\u00E9", u"x", u"-" };
    const std::array lists
        = { detail::BankPhrases(), detail::NoisePhrases(), detail::KindWords(), detail::LastKindWords() };
    test::TextGenerator gen(11);
    for (const auto& list : lists) {
        for (const Letters letters : { Letters::IgnoringCase, Letters::UpperCasedAscii }) {
            const PhraseScanner scanner(list, letters);
            for (int i = 0; i < 300; ++i) {
                QString text;
                for (int count = gen.Below(7); count > 0; --count) {
                    if (gen.Below(2) == 0) {
                        text += gen.Pick(tokens);
                        continue;
                    }
                    QString phrase
                        = list[static_cast<std::size_t>(gen.Below(static_cast<int>(list.size())))].toString();
                    text += gen.Below(3) == 0 ? phrase.toLower() : phrase;
                }
                ExpectSameAsPlainSearches(scanner, list, letters, text);
            }
        }
    }
}

} // namespace
} // namespace ledrook
