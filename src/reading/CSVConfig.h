#pragma once

// The layout of one statement: which column holds each part of a transaction, the field
// separator, the line where the table starts and whether it is a header. It is produced by
// layout detection or read from a mapping profile, a file of KEY=VALUE lines.
//
// Every column field holds a column name (never an index), or is empty when the statement has
// no such column.

#include "common/Result.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace ledrook {

/// What told money out from money in when a statement has a column for each.
enum class TMoneySides : quint8 {
    /// Their header words, or the user's mapping.
    ByName,
    /// Only their position: the left one is money out, as banks lay them out.
    ByPosition,
};

struct TCSVConfig {
    /// The date format of the date column, in the notation of TDateHelper; not in profiles.
    QString CDateFormat;
    QString DateField;
    QString MemoField;
    QString CheckField;
    QString AmountField;
    QString AmountInField;
    QString AmountOutField;
    QString ReferenceField;
    QString Reference2Field;
    QString AccountField;
    QString AccountIDField;
    QString AccountTypeField;
    QString AddressField;
    QString CategoryField;
    QString TagField;
    QString ClassField;
    QString IIFTypeField;
    QString Memo2Field;
    QString ClearedField;
    QString ReimbursedField;
    QString InvestmentActionField;
    QString SecurityNameField;
    QString PriceField;
    QString QuantityField;
    QString CommissionField;
    QString AmountTransferredField;
    QString CurrencyField;
    QString BankIDField;
    /// The debit/credit indicator column (codes such as DR/CR).
    QString ColumnTypeField;
    /// The line at StartLine is a header row.
    bool CHasHeader = true;
    QChar CFieldSeparator;
    /// 1-based number of the header line, or of the first data line without a header; 0 only
    /// after layout detection with "Parse as is".
    int StartLine = 1;
    /// Set by layout detection when the layout can be converted without review; not in profiles.
    bool ReadyWithoutReview = false;
    /// Set by layout detection; not in profiles.
    TMoneySides MoneySides = TMoneySides::ByName;
    QString Split1Field;
    QString Split2Field;
    QString Split3Field;
    QString Split4Field;
    QString Split5Field;
    QString Split6Field;
    QString Split7Field;
    QString Split8Field;
    QString BalanceField;
    QString NameField;
    QString NameTypeField;
    QString EntryField;
    QString AdjustmentField;
    QString BillableField;
    QString DescriptionField;
    QString NotesField;
    QString OutputAccountQIFType;
    QString OutputAccountOFXType;
    QString OutputAccountName;
    QString OutputAccountID;
    QString OutputCurrency;
    QString ParentAccountNameField;
    QString ParentAccountIDField;
    QString ParentAccountTypeField;
    QString ParentClassField;
    QString InvItemFIeld;
    QString TickerField;

    bool operator==(const TCSVConfig&) const = default;
};

inline constexpr int kSplitFieldCount = 8;
/// Split1Field ... Split8Field by number (1 to 8).
QString& SplitField(TCSVConfig& conf, int split);
const QString& SplitField(const TCSVConfig& conf, int split);

/// Empties every column and output field; header on, start line 1, the regional list
/// separator and the current date format of TDateHelper.
void ResetConfig(TCSVConfig& conf);
/// Resets `target` but keeps the start line, separator, header flag and date format of
/// `source` (which may be `target` itself).
void ResetConfigKeepFormat(const TCSVConfig& source, TCSVConfig& target);

/// Fills `conf` from the KEY=VALUE lines of a profile, after a reset. Keys are matched without
/// regard to case; the value is everything after the first "=", untrimmed.
void ReadProfile(const QStringList& lines, TCSVConfig& conf);
/// Replaces `lines` with the KEY=VALUE lines of `conf`, in a fixed key order; empty fields
/// are left out.
void WriteProfile(const TCSVConfig& conf, QStringList& lines);

/// The lines of a profile file, decoded by its byte-order mark or else as ANSI.
Result<QStringList> ReadProfileFile(const QString& fileName);
/// Saves profile lines in the ANSI code page, without mark, CR LF after each line; the file
/// is replaced atomically.
Status WriteProfileFile(const QString& fileName, const QStringList& lines);

} // namespace ledrook
