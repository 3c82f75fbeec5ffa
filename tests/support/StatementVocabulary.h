#pragma once

// The words a generated statement is written in: for each language the header names banks use
// for each column, debit/credit codes, transaction types, preamble and footer labels, payees
// and purposes, and the locale of the bank's country.

#include <array>
#include <span>

namespace ledrook::test {

/// Alternatives for one text, separated by "|"; a generated statement picks one.
using Words = const char16_t*;

struct StatementLanguage {
    const char* code;
    /// The regional settings of the bank's country ("de_DE").
    const char* homeLocale;
    /// The single-byte code page that holds its texts ("windows-1252").
    const char* codePage;
    Words date;
    Words valueDate;
    Words payee;
    Words memo;
    Words amount;
    Words debit; // money out
    Words credit; // money in
    Words indicator; // the header of a debit/credit code column
    /// Short codes of an indicator column, debit first ("D", "C").
    std::array<const char16_t*, 2> codes;
    /// The same as words ("Debit", "Credit").
    std::array<const char16_t*, 2> codeWords;
    Words type;
    Words typesOut;
    Words typesIn;
    Words reference;
    Words iban;
    Words bic;
    Words category;
    Words categories;
    Words balance;
    Words currency;
    Words accountLabel;
    Words periodLabel;
    Words title;
    Words total;
    Words closingBalance;
    Words payees;
    Words memos;
};

/// Ten languages: en, de, fr, es, it, nl, pl, ru, pt, sv.
std::span<const StatementLanguage> StatementLanguages();

} // namespace ledrook::test
