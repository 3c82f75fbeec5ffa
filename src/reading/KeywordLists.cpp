/*
 * Holds keyword arrays as UTF-16 literals and turns them into the comma-separated, double-quoted
 * keyword texts that TMatchHelper parses. Each exported function builds its text once, on first
 * call, from one array or from several joined in the listed order, and hands back the same static
 * string afterwards. Two texts take slices of arrays by position, so positions inside kAmountWords
 * and kMemoWords matter; elsewhere the order and repetition of words do not change what matches.
 * Case, spaces, full stops and "/" in these words do not matter, because TKeywordList upper-cases
 * the text and strips them.
 */
#include "reading/KeywordLists.h"

#include <QStringList>

#include <initializer_list>
#include <span>

namespace ledrook::keywords {

namespace {

using Words = std::span<const char16_t* const>;

// Multi-word phrases keep their spaces here; TKeywordList drops them, so "PAYMENT METHOD" is
// compared as "PAYMENTMETHOD".
constexpr const char16_t* kCardWords[]
    = { u"Debit Card No.", u"vreemde valuta", u"in euro's", u"PAYMENT METHOD", u"PAYMENT DUE DATE" };

// Compared against the whole normalized column name when matching exactly, so "DATE OF
// TRANSACTION" equals the header "Date of transaction:" once its colon and spaces are gone; the
// repeated entries collapse into one in the exact-match set.
constexpr const char16_t* kExactDateWords[] = { u"DATE", u"DATUM", u"POST", u"TRANS", u"TRAN", u"DIA",
    u"Data Mov", u"Data do", u"DATE OF TRANSACTION", u"POST DATE", u"EFF DATE", u"DATE OF",
    u"DATE OF TRANSACTION", u"OKFDATUM", u"COMPLETION TIME", u"TRANSACTION DATE", u"POSTING DATE",
    u"DATE OF TRANSACTION", u"TRANSACTION DATE", u"ENTRY DATE", u"VALUEDATE", u"OKFDATUM", u"Dt balancete",
    u"Dt. movimento", u"DATA", u"DATE DE L'OPÉRATION", u"DATE D'INSCRIPTION", u"POSTED", u"DATEDE",
    u"EFFECTIVE", u"TRANS DATE", u"OKFDATUM", u"Дата", u"日付", u"TXN DATE", u"BOKFDATUM", u"FECHA",
    u"OKFDATUM", u"EFF DATE", u"DATE PAID", u"TRANSMMDD", u"RECEIVED BY US", u"DUE DATE", u"Dt. Contábil",
    u"DATE POSTED", u"Buchungsdatum", u"Valutadatum", u"VALUATIONDATE", u"FECHAPROC", u"FECHAVALOR",
    u"FECHATRANS", u"FECHAENTRADA", u"Buchungstag", u"交易日期", u"交易时间" };

// For prefix matching: "EFF" catches both "Effective date" and "EFF DATE", and "DtContábil" equals
// "Dt Contábil" because spaces are removed on both sides.
constexpr const char16_t* kStartsWithDateWords[]
    = { u"DATE", u"DATUM", u"DIA", u"Data Mov", u"Data do", u"data", u"DATE DE", u"BOKFDATUM", u"OKFDATUM",
          u"EFF", u"TRANS", u"FECHA", u"MMDD", u"EFFECT", u"Txn", u"DtContábil", u"COMPLETION TIME" };

// Searched anywhere in the name, so "Posting Date" is found through "DATE", and "Buchungsdatum"
// through "DATUM" as well as through its own entry.
constexpr const char16_t* kContainsDateWords[] = { u"DATE", u"DATUM", u"DIA", u"Data Mov", u"Data do",
    u"DATE DE", u"BOKFDATUM", u"OKFDATUM", u"TRANSACTION DATE", u"Data Valuta", u"FECHA", u"MMDD", u"TANGGAL",
    u"Buchungsdatum", u"Valutadatum", u"COMPLETION TIME", u"Buchungstag" };

// A name containing "PAYMENTS" also contains the debit word "PAYMENT", so a substring search finds
// both lists in it; "Crédit" and "CRÉDIT" become one keyword once upper-cased.
constexpr const char16_t* kCreditWords[] = { u"PAYMENTS", u"CREDIT", u"DEPOSIT", u"MONEY IN", u"ADDED",
    u"ADDITION", u"TO YOUR", u"RECEIPT", u"Dépôt", u"PAID IN", u"CRÉDITO", u"DepositsCredits",
    u"DEPOSIT CREDIT", u"entrada", u"créditos", u"Crédit", u"CRÉDIT", u"ABONOS", u"CREDIT AMOUNT", u"ENTRATE",
    u"CREDITS", u"MONTO DEL DEPOSITO", u"DEPOSIT/CREDIT", u"Dépôt", u"entradas", u"Kredit", u"CRŽDITO",
    u"CR_DITO", u"CRDITO", u"Credit Amount", u"Amount credit", u"paid in", u"money in", u"Deposit", u"Приход",
    u"amount added", u"CRÉDITO", u"Haben", u"Gutschrift", u"记账金额(收入)", u"收入", u"Eingang", u"Haber", u"Abono", u"Bij", u"Avere", u"Uznania", u"Uznanie", u"Wpływ", u"Кредит", u"Кт", u"Зачисление", u"Поступление", u"Accredito", u"Avoir" };

// A word added here also lands in AmountExclusionWords, DateExclusionWords and HeaderVocabulary.
constexpr const char16_t* kDebitWords[] = { u"CHARGES", u"DEBIT", u"WITHDRAWAL", u"WTHDRAWAL", u"WITHDRAWN",
    u"MONEY OUT", u"SUBTRACT", u"FROM YOUR", u"PAYMENT", u"Retrait", u"PAID OUT", u"Subtractions", u"DÉBIT",
    u"ChequesDebits", u"CHEQUE DEBIT", u"saídas", u"débitos", u"Débit", u"CARGOS", u"DEBIT AMOUNT", u"USCITE",
    u"DEBITS", u"MONTO DEL RETIRO", u"RETIRO", u"CHEQUE/DEBIT", u"DŽBITO", u"D_BITO", u"DBITO",
    u"AMOUNT DEBIT", u"Zahlung", u"zurücktreten", u"Расход", u"soll", u"Ausgabe", u"subtract", u"支払総額",
    u"DÉBITO", u"EXPENSE", u"saídas", u"debet", u"Belastung", u"记账金额(支出)", u"支出", u"Ausgang", u"Debe", u"Cargo", u"Af", u"Dare", u"Obciążenia", u"Obciążenie", u"Wypływ", u"Winien", u"Дебет", u"Дт", u"Списание", u"Addebito" };

// Only entries 0 to 26, through "Movimento", go into DateExclusionWords and HeaderVocabulary,
// while AmountWords takes the whole array; inserting a word before "Movimento" shifts which
// entries those two texts receive.
constexpr const char16_t* kAmountWords[]
    = { u"AMOUNT", u"transaksiebedrag", u"Valor", u"Bedrag", u"MONTANT", u"TRANSACTION AMOUNT", u"BELOPP",
          u"Připsáno", u"Cantidad", u"TRANS AMOUNT", u"MONTANT", u"menge", u"wert", u"net", u"MUTASI", u"量",
          u"Betrag", u"Importo", u"Összeg", u"Suma", u"Umsatz in", u"金额", u"Сумма в валюте счета",
          u"Сумма пересчитанная в валюту счета", u"Сумма", u"USD", u"Movimento", u"EUR", u"GBP", u"CAD", u"AUD", u"USD", u"NZD", u"BRL", u"AED" };

// Names such as "account number" contain "NUMBER" from here; kCheckExclusionWords lists those
// names.
constexpr const char16_t* kCheckWords[] = { u"CHECK", u"CHEQUE", u"SERIAL NO", u"SERIAL", u"SERIAL NO",
    u"Nr. Doc.", u"NUMBER", u"CHECK NO.", u"CHECK NUMBER", u"chkref", u"docnum", u"Schecknummer",
    u"Numéro de mouvement", u"Nœmero de Referencia", u"Nmero de Referencia", u"N_mero de Referencia", u"Dcto",
    u"Instrument No", u"DRAFTNUMBER", u"CK NUM", u"CHECKNBR" };

// Lower-case entries match capitalised headers because both sides are upper-cased; "Empfaenger"
// also covers "Empfänger", whose umlaut folds to "AE".
constexpr const char16_t* kPayeeWords[] = { u"payee", u"name", u"VENDOR NAME", u"vendor", u"Naam",
    u"Empfaenger", u"Beguenstigter", u"Zahlungspflichtiger", u"merchant", u"Transaktion", u"交易对方", u"对方户名", u"Auftraggeber", u"Bénéficiaire", u"Ordenante", u"Beneficiario", u"Beneficiário", u"Tegenrekening naam", u"Naam tegenpartij", u"Destinatario", u"Odbiorca", u"Nadawca", u"Kontrahent", u"Получатель", u"Плательщик", u"Контрагент", u"Counterparty" };

// HeaderVocabulary takes this array from index 40, the second "DETAILS", onward; adding or
// removing a word before that index moves the slice.
constexpr const char16_t* kMemoWords[] = { u"DETAILS", u"DESCRIPTION", u"MEMO", u"NARRATIVE",
    u"Merchant Name", u"SOURCE", u"LOCATION", u"TRANSACTION", u"beskrywing", u"HISTÓRICO", u"Histórico",
    u"PARTICULARS", u"Descrição", u"ACTIVITY DESCRIPTION", u"Payment type and details", u"Payments Credits",
    u"Purchases Cash Advances", u"Favorecido", u"DESCRIPTION DE L'OPÉRATION", u"Omschrijving", u"Libell",
    u"Destination", u"MERCHANT NAME OR TRANSACTION DESCRIPTION", u"eskrivning", u"TEXT", u"DESCRIZIONE",
    u"Popis transakce", u"Descripción", u"PAYMENT PURPOSE", u"ACTIVITY", u"Transaktion",
    u"TRANSACTION DESCRIPTION", u"DETAIL", u"ADDITIONAL", u"Lançamento", u"KETERANGAN", u"NOM", u"DESC",
    u"Buchungstext", u"Opération", u"DETAILS", u"DESCRIPTION", u"MEMO", u"NARRATIVE", u"Merchant Name",
    u"SOURCE", u"LOCATION", u"TRANSACTION", u"beskrywing", u"eskrivning", u"HISTÓRICO", u"PARTICULARS",
    u"ACTIVITY DESCRIPTION", u"Payment type and details", u"Nome do", u"Favorecido", u"Libell",
    u"Merchant Name or Transaction Description", u"TEXT", u"DESCRIZIONE", u"Descripción", u"DESCRIPCION",
    u"ACTIVITY", u"DESCRIÇÃO", u"Transaktion", u"Lançamento", u"descrição", u"商品说明", u"摘要", u"Verwendungszweck", u"Mededelingen", u"Concepto", u"Causale", u"Communication", u"Tytuł", u"Opis", u"Назначение платежа", u"Описание" };

// Merged into DateExclusionWords and HeaderVocabulary as well as BalanceWords.
constexpr const char16_t* kBalanceWords[] = { u"BALANCE", u"SOLDE", u"saldo", u"RESULTING BALANCE",
    u"STATEMENT BALANCE", u"ANCIEN SOLDE", u"BOOKED BALANCE", u"NEWBALANCE", u"ACCOUNTBALANCE", u"余额" };

// "Валюта" is upper-cased in full on both sides, so a lower-case header spelling still matches.
constexpr const char16_t* kCurrencyWords[] = { u"CCY", u"Currency", u"MONEDA", u"DEVISE", u"Валюта" };

// "account" upper-cases to the same "ACCOUNT" as the "Account" of kCategoryWords, so a header
// holding that word matches both lists.
constexpr const char16_t* kAccountNameWords[] = { u"APACCOUNT", u"account name", u"acct. name", u"acc. name",
    u"account", u"Nom du compte", u"accountname" };

// "CODE" and "Account" are short and can occur inside longer names when a list is searched by
// substring.
constexpr const char16_t* kCategoryWords[] = { u"CATEGORY", u"Ledger", u"CODE", u"Kategori", u"Account" };

constexpr const char16_t* kClassWords[] = { u"CLASS" };

constexpr const char16_t* kIIFTypeWords[] = { u"trnstype" };

constexpr const char16_t* kAccountTypeWords[] = { u"ACCOUNT TYPE", u"Тип счета" };

constexpr const char16_t* kAddressWords[] = { u"ADDRESS" };

constexpr const char16_t* kBankIdWords[] = { u"BANKID" };

constexpr const char16_t* kGrossWords[] = { u"GROSS" };

// A substring search for "FEE" also finds it in a "FEES" header, which kCommissionWords lists too.
constexpr const char16_t* kFeeWords[] = { u"FEE" };

// When the bank counted the money rather than when it moved; "VALUTA" also names a currency
// column, which is no date column anyway.
constexpr const char16_t* kValueDateWords[] = { u"VALUTA", u"VALUE DATE", u"VALUE DT", u"VALUATION DATE",
    u"FECHA VALOR", u"F. VALOR", u"DATA VALOR", u"DATE DE VALEUR", u"DATE VALEUR", u"WERTSTELLUNG", u"VALÖR",
    u"VALOERDATUM", u"VALUTADAG" };

// Indicator names lose "/" on both sides, so "D/K" compares as "DK" and "Soll/Haben" as
// "SOLLHABEN"; "TYPE" here is also in kHeaderTypeWords.
constexpr const char16_t* kIndicatorWords[] = { u"TRANSACTIONTYPE", u"CRDR", u"DRCR", u"CrŽditoDŽbito",
    u"CrditoDbito", u"Cr_ditoD_bito", u"DEBITCREDIT", u"DEBITCREDITFLAG", u"TYPE", u"BAICODE", u"CreditDebet",
    u"CreditDebit", u"D/K", u"借贷", u"收/支", u"Soll/Haben", u"S/H", u"Af Bij", u"Dare/Avere", u"D/A", u"Debe/Haber", u"Cargo/Abono", u"W/M", u"Дт/Кт", u"Debit/Credit", u"Dr/Cr", u"D/H", u"Sens", u"Segno", u"Wn/Ma", u"Strona", u"D/C", u"Natureza" };

constexpr const char16_t* kClearedWords[] = { u"CLEARED", u"RECONCILED" };

// After upper-casing, "Ref" and "REF" are one keyword, and a substring search for it also finds
// "REFERENCE".
constexpr const char16_t* kReferenceWords[] = { u"FITID", u"Reference ID", u"Transaction ID", u"Reference",
    u"Ref", u"Референс", u"Referenz", u"REFERENCIA", u"REF" };

constexpr const char16_t* kReimbursedWords[] = { u"reimbursed" };

// "ACTION" occurs inside "INVESTMENTACTION", so the first entry adds something only when matching
// exactly.
constexpr const char16_t* kInvestmentActionWords[] = { u"investmentaction", u"action" };

constexpr const char16_t* kPriceWords[] = { u"price", u"COURS", u"unit value" };

// "symbol" upper-cases to the "SYMBOL" of kTickerWords, so such a column matches both lists.
constexpr const char16_t* kSecurityNameWords[]
    = { u"security name", u"symbol", u"fund", u"investment option", u"security" };

constexpr const char16_t* kQuantityWords[] = { u"quantity", u"qty", u"shares", u"QUANTITE", u"UNITS" };

constexpr const char16_t* kCommissionWords[] = { u"commission", u"fees" };

constexpr const char16_t* kAmountTransferredWords[] = { u"transferred" };

constexpr const char16_t* kInvItemWords[] = { u"ITEM" };

constexpr const char16_t* kTickerWords[] = { u"TICKER", u"SYMBOL" };

// "acc. number" compares as "ACCNUMBER": the full stop and the space go from both the keyword and
// the examined name.
constexpr const char16_t* kCheckExclusionWords[] = { u"VENDOR", u"account #", u"account number", u"acc. #",
    u"acc. number", u"acct. number", u"accountnumber" };

// Holds the same word as kInvItemWords.
constexpr const char16_t* kCategoryExclusionWords[] = { u"ITEM" };

// Only HeaderVocabulary uses these fragments, so "OPER" or "LIQ" help a line score as a header
// without adding to any date list.
constexpr const char16_t* kHeaderExtraDateWords[] = { u"DATE", u"EFF", u"POST", u"TRANS", u"TRAN",
    u"OF TRANSACTION", u"POSTING", u"POSTED", u"Datum", u"transactie", u"boeking", u"DATE DE", u"EFFECTIVE",
    u"TXN", u"OPER", u"LIQ", u"BOOKED AND", u"OPERAZIONE", u"COMPLETION" };

// Only in HeaderVocabulary; "GST TYPE" compares as "GSTTYPE".
constexpr const char16_t* kHeaderTypeWords[] = { u"TRANSACTION TYPE", u"TYPE", u"GST TYPE" };

// Repetitions such as "CLOSING BALANCE" are harmless, since one match suffices; prefixes like
// "TOTAL WITH" also cover longer headings such as "TOTAL WITHDRAWALS".
constexpr const char16_t* kTotalsWords[] = { u"START BALANCE", u"CLOSING TOTAL", u"TOTAL OF", u"SUBTOTAL",
    u"SALDO AWAL", u"SALDO AKHIR", u"CLOSING BALANCE", u"NEW BALANCE", u"OPENING BALANCE", u"TOTALS YEAR",
    u"BALANCE BROUGHT FORWARD", u"Saldo oorgebring", u"Average credit balance", u"SALDO ANTERIOR",
    u"SALDO INICIAL", u"Openingsaldo", u"Afsluitingsaldo", u"BALANCE FORWARD", u"TOTALS",
    u"TOTAL WITHDRAWALS", u"TOTAL DEPOSITS", u"NET AMOUNT ACTIVITY", u"CLOSING TOTALS", u"TOTAL CHECKS",
    u"TOTAL CHECKS PAID", u"Votre ancien solde", u"Votre nouveau solde", u"TOTAL PAYMENT ACTIVITY",
    u"TOTAL PURCHASE ACTIVITY", u"TOTAL CHECKS PAID", u"Total des opérations", u"Nouveau solde",
    u"TOTAL TRANSACTIONS THIS", u"TOTAL OTHER", u"SALDO INIZIALE", u"SALDO FINALE", u"TOTAL ATM", u"Zůstatek",
    u"ALANCE", u"MINIMUM DUE", u"PLEASE PAY AT LEAST", u"OPEN BALANCE", u"CLOSE BALANCE", u"RESULTS TOTAL",
    u"TOTAL TRANSACTIONS FOR", u"TOTAL PURCHASES", u"NET AMOUNT OF MONTHLY", u"CLOSING BALANCE", u"LESSTHAN",
    u"TOTAL DEBITS", u"TOTAL CREDITS", u"TOTAL INTEREST", u"TOTAL DEPOSIT", u"TOTAL WITH", u"TOTAL CHAR",
    u"TOTAL PAY", u"TOTAL EL", u"TOTAL ADD", u"TOTAL SUB", u"TOTAL NEW", u"TOTAL CHE", u"TOTAL ATM",
    u"TOTAL FEE", u"TOTAL DES" };

/// Keyword-list text of several lists in order: each word in double quotes, comma-separated.
QString KeywordText(std::initializer_list<Words> lists)
{
    // Repetitions across the lists are kept; TKeywordList merges them only in its exact-match set.
    QStringList quoted;
    // The lists are taken in the order given, so AmountExclusionWords holds the debit words
    // followed by the credit words.
    for (const Words words : lists) {
        // fromUtf16 reads each literal up to its terminating null, so non-ASCII words reach the
        // text unchanged.
        for (const char16_t* word : words)
            quoted.append(u'"' + QString::fromUtf16(word) + u'"');
    }
    // Joined with a bare comma, e.g. "TRANSACTIONTYPE","CRDR" for the first two indicator words.
    return quoted.join(u',');
}

/// The first 27 amount words, up to "Movimento": the rest are currency codes.
constexpr Words kAmountWordsWithoutCurrencies = Words(kAmountWords).first(27);
/// The memo words from the second "DETAILS" on.
constexpr Words kLastMemoWords = Words(kMemoWords).subspan(40);

} // namespace

// Each generated function builds its text on first call, a thread-safe static initialisation, and
// returns the same QString every time; CachedKeywordList compares data pointers, so repeated calls
// reuse the parsed list without hashing the text.
#define LEDROOK_KEYWORD_LIST(Name, ...)                                                                      \
    const QString& Name()                                                                                    \
    {                                                                                                        \
        static const QString text = KeywordText({ __VA_ARGS__ });                                            \
        return text;                                                                                         \
    }

// Single-list texts take their array whole, repetitions included.
LEDROOK_KEYWORD_LIST(CardWords, kCardWords)
LEDROOK_KEYWORD_LIST(ExactDateWords, kExactDateWords)
LEDROOK_KEYWORD_LIST(StartsWithDateWords, kStartsWithDateWords)
LEDROOK_KEYWORD_LIST(ContainsDateWords, kContainsDateWords)
LEDROOK_KEYWORD_LIST(CreditWords, kCreditWords)
LEDROOK_KEYWORD_LIST(DebitWords, kDebitWords)
LEDROOK_KEYWORD_LIST(AmountWords, kAmountWords)
LEDROOK_KEYWORD_LIST(CheckWords, kCheckWords)
LEDROOK_KEYWORD_LIST(PayeeWords, kPayeeWords)
LEDROOK_KEYWORD_LIST(MemoWords, kMemoWords)
LEDROOK_KEYWORD_LIST(BalanceWords, kBalanceWords)
LEDROOK_KEYWORD_LIST(CurrencyWords, kCurrencyWords)
LEDROOK_KEYWORD_LIST(AccountNameWords, kAccountNameWords)
LEDROOK_KEYWORD_LIST(CategoryWords, kCategoryWords)
LEDROOK_KEYWORD_LIST(ClassWords, kClassWords)
LEDROOK_KEYWORD_LIST(IIFTypeWords, kIIFTypeWords)
LEDROOK_KEYWORD_LIST(AccountTypeWords, kAccountTypeWords)
LEDROOK_KEYWORD_LIST(AddressWords, kAddressWords)
LEDROOK_KEYWORD_LIST(BankIdWords, kBankIdWords)
LEDROOK_KEYWORD_LIST(GrossWords, kGrossWords)
LEDROOK_KEYWORD_LIST(FeeWords, kFeeWords)
LEDROOK_KEYWORD_LIST(ValueDateWords, kValueDateWords)
LEDROOK_KEYWORD_LIST(IndicatorWords, kIndicatorWords)
LEDROOK_KEYWORD_LIST(ClearedWords, kClearedWords)
LEDROOK_KEYWORD_LIST(ReferenceWords, kReferenceWords)
LEDROOK_KEYWORD_LIST(ReimbursedWords, kReimbursedWords)
LEDROOK_KEYWORD_LIST(InvestmentActionWords, kInvestmentActionWords)
LEDROOK_KEYWORD_LIST(PriceWords, kPriceWords)
LEDROOK_KEYWORD_LIST(SecurityNameWords, kSecurityNameWords)
LEDROOK_KEYWORD_LIST(QuantityWords, kQuantityWords)
LEDROOK_KEYWORD_LIST(CommissionWords, kCommissionWords)
LEDROOK_KEYWORD_LIST(AmountTransferredWords, kAmountTransferredWords)
LEDROOK_KEYWORD_LIST(InvItemWords, kInvItemWords)
LEDROOK_KEYWORD_LIST(TickerWords, kTickerWords)
LEDROOK_KEYWORD_LIST(
    DateExclusionWords, kDebitWords, kCreditWords, kAmountWordsWithoutCurrencies, kBalanceWords)
LEDROOK_KEYWORD_LIST(AmountExclusionWords, kDebitWords, kCreditWords)
LEDROOK_KEYWORD_LIST(CheckExclusionWords, kCheckExclusionWords)
LEDROOK_KEYWORD_LIST(CategoryExclusionWords, kCategoryExclusionWords)
LEDROOK_KEYWORD_LIST(HeaderVocabulary, kExactDateWords, kHeaderExtraDateWords, kAmountWordsWithoutCurrencies,
    kDebitWords, kCreditWords, kLastMemoWords, kHeaderTypeWords, kPayeeWords, kCategoryWords, kCheckWords,
    kBalanceWords)
LEDROOK_KEYWORD_LIST(TotalsWords, kTotalsWords)

#undef LEDROOK_KEYWORD_LIST

} // namespace ledrook::keywords
