/*
 * Finds the help text for a control from its name. Each row of a fixed table holds keywords, a
 * translation id and English text. The keyword lists are parsed once, then GetHint tries the rows
 * in table order and returns the text of the first match through TranslatedText. A matching row
 * without text stops the search with an empty hint, and DefaultHint gives the text shown when
 * there is no hint.
 */
#include "workspace/HintHelper.h"

#include "common/TextLookup.h"
#include "reading/MatchHelper.h"

#include <array>

namespace ledrook {

namespace {

// One table row; keywords is a comma-separated list of quoted words, such as
// "\"AccountNumber\",\"Account#\"", turned into a TKeywordList.
struct HintRow {
    const char* keywords;
    int id; // 0: not translated
    const char* english; // null: a match ends the lookup without a hint
};

// Tried in this order: a name holding the words of several rows gets the first row's hint
// ("laOFXDefaultCurrency" stops at the currency row, "cbIIFDateFormat" at the date format).
constexpr std::array kHintRows {
    HintRow { "\"AmountSign\"", 10439,
        "Use Change +/- to reverse amount signs for whole file. Useful for credit card files with "
        "positive amounts for expenses" },
    HintRow { "\"AccountType\"", 10440,
        "Account Type is important as the account type from your file is used to show you existing "
        "accounts" },
    // "#" never reaches the comparison, so "Account#" cannot match.
    HintRow { "\"AccountNumber\",\"Account#\"", 10441,
        "Account ID (#, number) is important for multiple accounts. Use different number for "
        "different accounts." },
    HintRow { "\"AccountName\"", 10442,
        "Account Name on the QIF file must match the account name in the accounting software. Check "
        "the tutorial for all details." },
    HintRow { "\"Balance\"", 10443,
        "Balance is not important as you are importing transactions, but you can set it if your "
        "software uses it." },
    HintRow { "\"BankID\"", 10444, "Bank ID can be any number, unless you specifically want to set it." },
    HintRow { "\"BranchID\"", 10445,
        "Branch ID is optional in most cases, and you can set it if needed by your accounting "
        "software." },
    HintRow { "\"Currency\"", 0, nullptr },
    HintRow { "\"Cleared\"", 10447,
        "To set imported transactions as cleared, use the \"Mark transactions as cleared\" checkbox." },
    HintRow { "\"DateFormat\"", 10448,
        "QuickBooks expects MM/DD/YYYY regardless of your system's settings, for other software the "
        "format can be changed." },
    HintRow { "\"DeterministicReference\"", 10451,
        "Unless assigned from your file, references are generated to be unique to guarantee import. "
        "When files overlap, try to set the \"Generate the reference from date, amount, payee, "
        "check\"." },
    HintRow { "\"DetectCreditCard\"", 10452,
        "Some credit card files have expenses as positive amounts. For some cases this can be "
        "detected and reversed. Use \"Change +/-\" to make expenses negative." },
    HintRow { "\"Duplicate\"", 10453,
        "When payee or memo is missing, fill payee or memo from each other. This helps as different "
        "software may show only payee or memo during import." },
    HintRow { "\"Encoding\"", 10454,
        "For non-Latin characters, use Encoding to read or save the file in the expected code page." },
    HintRow { "\"FieldSeparator\"", 10455,
        "CSV files separate fields with comma, semicolon or tab. If the converter does not detect it "
        "correctly, set it manually." },
    HintRow { "\"INTUBID\"", 10456,
        "INTU.BID defines bank label shown during import. Keep default value if your bank is not "
        "listed." },
    HintRow { "\"LimitMemo\"", 10457,
        "Some software does not import long memos, for example, Quicken limits memo to 63 "
        "characters." },
    HintRow { "\"NoBodyDetection\"", 10458,
        "Some CSV files have additional info that is skipped. If actual transactions are skipped, "
        "set \"Parse as is\" checkbox." },
    HintRow { "\"OpenAfter\"", 10459,
        "Set \"Open After Save\" to open the application handling converted files to start import "
        "right after the conversion." },
    HintRow { "\"PDFLIBRARY\"", 0,
        "Try a different library if your PDF file is not parsed correctly by selected library." },
    HintRow { "\"EMPTYNAME\"", 0,
        "QBO/QFX/OFX files require name to be present for transactions. QuickBooks, Quicken and "
        "other software may not import created file if name is not present. Leave unchecked unless "
        "you know it is what you want." },
    HintRow { "\"CREDITCARDSWITCH\"", 0,
        "Expenses must be negative and payments to the account must be positive. Your credit card "
        "file may have expenses positive." },
    HintRow { "\"Target\"", 10460,
        "Accounting software has different expectations for the same format. Choose correct "
        "application before converting." },
};

// The fallback text and its id, kept outside the table because no keyword leads to it.
constexpr int kDefaultHintId = 10461;
constexpr const char* kDefaultHint = "Hover your mouse over things that are not clear. Visit Help page to "
                                     "see a brief introduction about how the process works";

// Parses every row's keywords the first time it is called; the function-local static is
// initialised once, safely across threads under C++11, and later calls reuse it, with index i
// matching kHintRows[i].
const std::array<TKeywordList, kHintRows.size()>& HintKeywords()
{
    static const std::array<TKeywordList, kHintRows.size()> keywords = [] {
        std::array<TKeywordList, kHintRows.size()> parsed;
        for (std::size_t i = 0; i < kHintRows.size(); ++i)
            parsed[i] = TKeywordList(QString::fromLatin1(kHintRows[i].keywords));
        return parsed;
    }();
    return keywords;
}

} // namespace

THintPackage THintHelper::GetHint(const QString& s, const QString& product)
{
    (void)product;
    THintPackage package;
    // An empty name returns an empty package before the keyword lists are ever built.
    if (s.isEmpty())
        return package;
    const auto& keywords = HintKeywords();
    for (std::size_t i = 0; i < kHintRows.size(); ++i) {
        // Rows are tried in table order, and the first match ends the loop whether or not the row
        // has text.
        if (!TMatchHelper::Match(s, keywords[i], false, false))
            continue;
        const HintRow& row = kHintRows[i];
        // A name matching the currency row gets an empty hint, even when a later row would also
        // match.
        if (row.english)
            package.Hint = TranslatedText(row.id, QString::fromLatin1(row.english));
        // ButtonURL is never set, so it stays empty on every path.
        return package;
    }
    return package;
}

QString THintHelper::DefaultHint()
{
    // The English text goes along with the id for TranslatedText.
    return TranslatedText(kDefaultHintId, QString::fromLatin1(kDefaultHint));
}

} // namespace ledrook
