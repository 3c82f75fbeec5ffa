// Amount recognition on arbitrary cell texts; the first byte picks the regional settings and
// the text encoding.

#include "FuzzInput.h"

#include "../tests/reading/ReferenceRecognisers.h"
#include "reading/AmountHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ledrook;
    // The first byte holds the flags: bit 0 picks German settings and bit 1 picks UTF-16.
    if (size == 0)
        return 0;
    fuzz::PinRegional(data[0] & 1);
    const QString text = fuzz::DecodeText(data + 1, size - 1, data[0] & 2);

    fuzz::ExpectSame(
        NormalizeAmountText(text) == reference::NormalizeAmountText(text), "NormalizeAmountText", text);
    for (const bool strict : { false, true }) {
        // Both outputs start at 3, so a parse that leaves its output alone on failure compares
        // equal. Both the lenient and the strict mode are checked.
        double value = 3;
        double expected = 3;
        const bool ok = ParseAmount(text, value, strict);
        fuzz::ExpectSame(
            ok == reference::ParseAmount(text, expected, strict) && value == expected, "ParseAmount", text);
    }
    fuzz::ExpectSame(IsHugeScientificNumber(text) == reference::IsHugeScientificNumber(text),
        "IsHugeScientificNumber", text);
    const double lenient = AmountOrZero(text);
    fuzz::ExpectSame(lenient == lenient, "AmountOrZero", text); // never NaN
    // The result is ignored; the call only has to survive the text.
    IsPlainAmount(text);
    return 0;
}
