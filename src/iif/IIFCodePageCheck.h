#pragma once

// Which characters of a transaction the IIF file's code page cannot hold: they would be
// written as "?" and the names would no longer match in the accounting software.

#include "common/AnsiCodePage.h"

#include <QString>

namespace ledrook {

class TParsedTransaction;

/// The characters the IIF writer would write as "?" for `t` and its split parts (payee, memo,
/// check number, category, class, item, account), and the first text that loses any.
struct LostCharacters {
    qsizetype count = 0;
    QString firstText;
};

LostCharacters CharactersLostInIIF(const TParsedTransaction& t, CodePageEncoder& encoder);

} // namespace ledrook
