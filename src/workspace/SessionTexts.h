/*
 * Holds each message the conversion session shows as a translation id paired with its English
 * wording, and turns a message into display text by handing both to TranslatedText. The messages
 * are inline constexpr constants in the texts namespace. Callers pass them to Text and then fill
 * the placeholders. The two loaded-row helpers build and recognise one hint, and both work from
 * the same trimmed kLoadedRow prefix, so a change to one has to be matched in the other.
 */
#pragma once

// The texts the session shows, with the ids under which translations supply them.

#include "common/DelphiString.h"
#include "common/TextLookup.h"

namespace ledrook {

// Holds only an int and a pointer to a string literal, so each message below can be an inline
// constexpr constant defined in this header.
struct SessionText {
    int id; // 0: not translatable
    // Points at a string literal with static storage, so a SessionText can be copied freely. Text
    // decodes it as UTF-8 on every call.
    const char* english;
};

namespace texts {

inline constexpr SessionText kCannotOpenFile { 10049,
    "Cannot open the file. If you have it opened in Excel, please close it first." };
inline constexpr SessionText kCannotOpenWorkbook { 10470,
    "It looks like I cannot open this excel file. Please make sure it is not opened in Excel right now, "
    "otherwise save it as CSV or copy to clipboard (press CTRL+A, then CTRL+C) and click Paste from "
    "clipboard here." };
inline constexpr SessionText kClipboardEmpty { 10204,
    "Clipboard appears to be empty. Please copy your data to the clipboard first" };
inline constexpr SessionText kClipboardUnreadable { 10203, "Could not parse what is in clipboard" };
inline constexpr SessionText kNoTransactionsFound { 10471,
    "I could not find any transactions in this file. Please check the source tab." };
inline constexpr SessionText kLoadedNothing { 10027,
    "The file is loaded, but no bank or credit card transactions are found." };
// Counts are written as printf-style %d and %s here, while later texts use %1 and %2. QString::arg
// replaces only %1 to %99 and leaves %d as it is, so each text has to be filled the way its own
// placeholders are written.
inline constexpr SessionText kLoadedCount { 10028,
    "The file is loaded and %d bank or credit card transactions are found." };
inline constexpr SessionText kRowsIncomplete { 10472,
    "%d of them could not be read completely (no readable date, or a money cell that holds no amount): "
    "they are left unchecked and are not converted unless you check them." };
// The %s receives the name of the date order that was applied to the file.
inline constexpr SessionText kDateOrderAssumed { 10473,
    "Every date reads either day first or month first: they were read as %s. If that is wrong, choose "
    "the order under Input Dates." };
inline constexpr SessionText kDateOrderFromDots { 10492,
    "The dates are written with dots, as day-first dates are." };
inline constexpr SessionText kDateOrderFromDecimalComma { 10493,
    "The amounts are written with a decimal comma, which comes with day-first dates." };
inline constexpr SessionText kDateOrderFromSpan { 10494, "This order gives the clearly shorter span of dates." };
inline constexpr SessionText kDateOrderFromRegion { 10495,
    "Nothing in the file decides it: the regional settings did, and every row is marked as doubtful." };
// The %d is the number of rows set aside. The end-to-end test expects "2 rows state a balance…"
// for a file with one opening row and one closing row.
inline constexpr SessionText kBalanceRowsSetAside { 10496,
    "%d rows state a balance or a total rather than move money (opening or closing balance, turnover, "
    "or no amount at all): they are left out, and the balances they state check the amounts." };
inline constexpr SessionText kChargesLookPositive { 10490,
    "Most amounts are positive and every negative one is a payment or a refund: this looks like a card "
    "statement that writes charges as positive amounts. If so, choose \"Positive\" under Charges/Withdrawals." };
inline constexpr SessionText kAmountsBeyondCents { 10491,
    "%d amounts have more than two decimals: the IIF file holds whole cents, so they are written rounded "
    "to the cent." };
// Takes two arguments in this order: the count for %d, then the decimal separator for %s.
inline constexpr SessionText kAmountStyleAssumed { 10537,
    "%d amounts can be read two ways and no amount in the file shows which: they were read with \"%s\" as "
    "the decimal separator, as your regional settings write numbers." };
inline constexpr SessionText kNoDateColumn { 10700,
    "No column of this table was recognised as the date: its rows are not read as transactions rather than "
    "dated today. Choose the date column in the mapping dialog." };
inline constexpr SessionText kNoMoneyColumn { 10701,
    "No column of this table was recognised as the amount: its rows are not read as transactions rather "
    "than as amounts of 0.00. Choose the money columns in the mapping dialog." };
inline constexpr SessionText kEveryAmountZero { 10702,
    "Every amount of this table reads 0.00, so the money column was not recognised: its rows are not read "
    "as transactions. Choose the money columns in the mapping dialog." };
// The %1 is the column read as money out and the %2 is the column read as money in.
inline constexpr SessionText kSignsByPosition { 10703,
    "No header names money out and money in: %1 was read as money out and %2 as money in by their "
    "position. If that is wrong, swap them in the mapping dialog." };
inline constexpr SessionText kProfileMissesColumn { 10704,
    "The profile %1 does not fit this file: column %2 is missing. The columns were recognised without it." };
inline constexpr SessionText kProfileUnreadable { 10705,
    "The profile %1 cannot be read (%2): the columns were recognised without it." };
inline constexpr SessionText kProfileFindsNothing { 10706,
    "The profile %1 finds no transactions in this file: the columns were recognised without it." };
inline constexpr SessionText kLoadedRow { 10474, "Loaded row: " };
inline constexpr SessionText kCannotSave { 10063, "Cannot save to this file" };
// The %1 is the row and the %2 is the sum its lines reached instead of 0.00.
inline constexpr SessionText kRowUnbalanced { 10475,
    "Row %1 does not balance: its lines add up to %2 instead of 0.00. Nothing was written." };
inline constexpr SessionText kRowWithoutValidDate { 10476, "Row %1 has no valid date. Nothing was written." };
inline constexpr SessionText kRowWithoutAccount { 10477, "Row %1 names no account. Nothing was written." };
inline constexpr SessionText kOutputIsInput { 10478,
    "%1 is the statement %2 being converted: choose another file to write." };
inline constexpr SessionText kProfileOutsideFolder { 10479,
    "The profile %1 is not in the profiles folder %2: nothing was converted." };
inline constexpr SessionText kOutOfMemory { 10480,
    "There is not enough memory to load this statement. What was loaded before is kept." };
// The %1 is the line number and the %2 is the length limit that line exceeded.
inline constexpr SessionText kLineTooLong { 10481,
    "Line %1 is longer than %2 characters, which no statement line is: the file is not read as a "
    "statement." };
inline constexpr SessionText kAutoProfile { 10421, "auto" };
// The %1 counts the rows that agree and the %2 counts the rows checked. A four-row file whose
// first row only sets the start gives "2 of 3 rows agree with the running balance." when one of
// the three later balances breaks.
inline constexpr SessionText kRowsAgreeWithBalance { 9100, "%1 of %2 rows agree with the running balance." };
inline constexpr SessionText kBalanceAgreesFlipped { 9101,
    "The balance agrees with the amounts only with every sign flipped: either it is an amount owed, "
    "as on a card, or money in and money out are read the wrong way round. If so, change the sign of "
    "the rows or choose the other setting under Charges/Withdrawals." };
inline constexpr SessionText kHiddenRowsLeftOut { 9110,
    "Rows that the workbook hides are left out: %1. Show them in the workbook and load it again to convert them." };
inline constexpr SessionText kPendingRowsLeftOut { 9140,
    "%1 pending rows are not booked yet and their text holds no date: they are left out (lines %2). Load the "
    "statement again once the bank has booked them." };
// The %1 is the number of characters, the %2 is the number of rows and the %3 is the code page
// name, as in "22 characters in 1 rows cannot be written in the code page windows-1252".
inline constexpr SessionText kCharactersLost { 9102,
    "%1 characters in %2 rows cannot be written in the code page %3 of the IIF file and become \"?\". "
    "Choose the code page your accounting software reads beside the IIF settings." };

} // namespace texts

/// The current translation of a session text.
inline QString Text(const SessionText& text)
{
    // The id and the English wording both go to TranslatedText. An id of 0 marks a text as not
    // translatable.
    return TranslatedText(text.id, QString::fromUtf8(text.english));
}

// Language files lose the space that ends "Loaded row: ", so it is put back here.
inline QString LoadedRowHint(qsizetype row)
{
    // TrimRight followed by exactly one space gives "Loaded row: 12" for row 12. This holds
    // whether or not the translation kept its trailing space, and there are never two spaces.
    return TrimRight(Text(texts::kLoadedRow)) + u' ' + QString::number(row);
}

// Compares against the same trimmed prefix that LoadedRowHint writes, so it recognises the hints
// built under the current translation.
inline bool IsLoadedRowHint(const QString& hint) { return hint.startsWith(TrimRight(Text(texts::kLoadedRow))); }

} // namespace ledrook
