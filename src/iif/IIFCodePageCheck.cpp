/*
 * Counts the characters the encoder cannot hold in seven texts of a transaction and of each of its
 * split parts. It adds them into one total and keeps the first text that lost any.
 */
#include "iif/IIFCodePageCheck.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <array>

namespace ledrook {

namespace {

void CountTextsOf(const TParsedTransaction& t, CodePageEncoder& encoder, LostCharacters& lost)
{
    const std::array<QString, 7> texts { t.MappedPayee(), t.Memo(), t.CheckNum(), t.MappedCategory(), t.RawClass(),
        t.InvItem(), t.Account() ? t.Account()->FinalAccountName() : QString() };
    for (const QString& text : texts) {
        const qsizetype count = encoder.CountLost(text);
        if (count > 0 && lost.firstText.isEmpty())
            lost.firstText = text;
        lost.count += count;
    }
}

} // namespace

LostCharacters CharactersLostInIIF(const TParsedTransaction& t, CodePageEncoder& encoder)
{
    LostCharacters lost;
    CountTextsOf(t, encoder, lost);
    for (const TParsedTransaction* part : t.Split())
        CountTextsOf(*part, encoder, lost);
    return lost;
}

} // namespace ledrook
