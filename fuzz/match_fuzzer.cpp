// Keyword matching with arbitrary texts and keyword lists. The first byte picks the mode and
// the encoding; the rest is split at the first 0xFF byte (or in half) into the examined
// text and the keyword list. The text's lines are also matched as a list of headers, with
// its last line as the disqualifying list.

#include "FuzzInput.h"

#include "../tests/reading/ReferenceRecognisers.h"
#include "reading/MatchHelper.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ledrook;
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    const uint8_t* split = std::find(rest, rest + restSize, uint8_t(0xFF));
    const size_t textSize = split != rest + restSize ? size_t(split - rest) : restSize / 2;
    const size_t listStart = split != rest + restSize ? textSize + 1 : textSize;
    const bool utf16 = flags & 8;
    const QString text = fuzz::DecodeText(rest, textSize, utf16);
    const QString list = fuzz::DecodeText(rest + listStart, restSize - listStart, utf16);
    const QString extra = (flags & 16) ? text.left(3) : QString();
    const bool exact = flags & 1;
    const bool start = flags & 2;

    const bool expected = reference::Match(text, list, exact, start, extra);
    fuzz::ExpectSame(
        TMatchHelper::Match(text, list, exact, start, extra) == expected, "Match", text + u'|' + list);
    fuzz::ExpectSame(TMatchHelper::Match(text, TKeywordList(list), exact, start, extra) == expected,
        "Match with a parsed list", text + u'|' + list);

    QStringList headers = text.split(u'\n');
    const QString negative = headers.size() > 1 ? headers.takeLast() : QString();
    QStringList claimed = { QStringLiteral("DATE") };
    QStringList expectedClaimed = claimed;
    const bool dry = flags & 32;
    QStringList* exclude = (flags & 64) ? &claimed : nullptr;
    QStringList* expectedExclude = (flags & 64) ? &expectedClaimed : nullptr;
    const int index
        = TMatchHelper::MatchList(headers, list, exact, start, extra, exclude, negative, flags & 4, dry);
    const int expectedIndex
        = reference::MatchList(headers, list, exact, start, extra, expectedExclude, negative, flags & 4, dry);
    fuzz::ExpectSame(index == expectedIndex && claimed == expectedClaimed, "MatchList", text + u'|' + list);
    return 0;
}
