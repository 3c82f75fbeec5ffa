#pragma once

// The keyword lists that recognise statement headers, summary rows and indicator codes.
// Each list is data kept exactly as collected from real statements, repetitions included;
// the functions return it as a keyword-list text ("DATE","DATUM",...) for TMatchHelper.

#include <QString>

namespace ledrook::keywords {

const QString& CardWords();
const QString& ExactDateWords();
const QString& StartsWithDateWords();
const QString& ContainsDateWords();
const QString& CreditWords();
const QString& DebitWords();
const QString& AmountWords();
const QString& CheckWords();
const QString& PayeeWords();
const QString& MemoWords();
const QString& BalanceWords();

const QString& CurrencyWords();
const QString& AccountNameWords();
const QString& CategoryWords();
const QString& ClassWords();
const QString& IIFTypeWords();
const QString& AccountTypeWords();
const QString& AddressWords();
const QString& BankIdWords();
const QString& GrossWords();
const QString& FeeWords();
/// Names of a value-date column: a date column only where no other date column is named.
const QString& ValueDateWords();
const QString& IndicatorWords();
const QString& ClearedWords();
const QString& ReferenceWords();
const QString& ReimbursedWords();
const QString& InvestmentActionWords();
const QString& PriceWords();
const QString& SecurityNameWords();
const QString& QuantityWords();
const QString& CommissionWords();
const QString& AmountTransferredWords();
const QString& InvItemWords();
const QString& TickerWords();

/// Words that keep a column from being the date: debit, credit, the amount words up to
/// "Movimento" (no currency codes) and balance words.
const QString& DateExclusionWords();
/// Words that keep a column from being the one amount: the debit and credit words. "Montant
/// débit" and "Montant crédit" are two sides, not two amounts.
const QString& AmountExclusionWords();
const QString& CheckExclusionWords();
const QString& CategoryExclusionWords();

/// The 241 words whose presence makes a line score as a header.
const QString& HeaderVocabulary();

/// Descriptions that start with one of these are summary rows, not transactions.
const QString& TotalsWords();

/// Codes of a debit/credit indicator column, each followed by a comma, as the content scan
/// looks them up.
inline constexpr char16_t kIndicatorCodes[] = u"CRDITO,DBITO,CRŽDITO,DŽBITO,DÉBIT,CRÉDIT,DEBIT,CREDIT,CHARGE,"
                                              u"CR,DR,KREDIT,D,BIJ,AF,CRÉDITO,DÉBITO,CHK,DEP,CHECK,借,贷,借 DR,贷 CR,支出,收入,C,DB,";
/// Debit and credit codes, each between commas, as the row loader looks them up: in capitals,
/// as the value is upper-cased before the look-up (the content scan upper-cases only ASCII
/// letters, so non-ASCII codes are also listed as banks capitalise them).
inline constexpr char16_t kDebitCodes[] = u",DIRECT DEBIT,DEBIT,DR,DB,D,0,AF,DŽBITO,D_BITO,DBITO,DÉBITO,CHK,CHECK,借,借 DR,支出,"
                                          u"S,SOLL,AUSGANG,BELASTUNG,DEBE,CARGO,DARE,W,WINIEN,-,\u2212,DÉBIT,"
                                          u"OBCIĄŻENIE,Obciążenie,WYPŁYW,Wypływ,ДТ,Дт,ДЕБЕТ,Дебет,СПИСАНИЕ,Списание,"
                                          u"РАСХОД,Расход,";
inline constexpr char16_t kCreditCodes[] = u",CREDIT,CR,KREDIT,C,1,BIJ,CRŽDITO,CR_DITO,CRDITO,CRÉDITO,DEP,贷,贷 CR,收入,"
                                           u"H,HABEN,EINGANG,GUTSCHRIFT,HABER,ABONO,AVERE,A,M,MA,+,CRÉDIT,"
                                           u"UZNANIE,Uznanie,WPŁYW,Wpływ,КТ,Кт,КРЕДИТ,Кредит,ЗАЧИСЛЕНИЕ,Зачисление,"
                                           u"ПРИХОД,Приход,";

} // namespace ledrook::keywords
