#pragma once

// The table body of a statement turned into transactions: blank lines, lines without the
// separator, a closing "TOTAL:" line and summary rows are skipped, every other row is shown to
// the caller's row handler and, when a list is given, read into a transaction with its
// account, split lines and investment details.
//
// Call order: configure the recognisers first (the parse-as-is switch, the preferred date
// format of TDateHelper), then call LoadRows with a layout from a profile or DetectLayout.

#include "reading/AmbiguousDateOrder.h"
#include "reading/CSVConfig.h"
#include "reading/RowBlocks.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ledrook {

class TParsedTransaction;
class TTransactionList;

/// One accepted row: its 0-based line index, the column names, the row's fields (at least as
/// many as there are names), the layout and the caller's label. The result is not used.
using RowHandler = std::function<bool(int lineIndex, const QStringList& names, const QStringList& row,
    const TCSVConfig& conf, const QString& label)>;
/// The column names, once, before the first row.
using HeaderHandler = std::function<void(const QStringList& names)>;

/// What LoadRows does with the lines it has read.
enum class LineUse {
    Keep,
    /// Once a row has become a transaction, every line read from then on is emptied, and the
    /// transactions copy their texts out of the lines, so that each piece of the file's text
    /// goes as soon as its lines are read. For callers that have no further use for the lines.
    LetGo,
};

/// Walks the table body of `lines` (leading blank lines are removed from them) in one pass.
/// `names`, when given, receives the column names. Either handler may be empty. With a list,
/// the transactions of the accepted rows are appended to it in row order, each numbered by its
/// 1-based position there, and their accounts are found by label with `label` as the file name
/// of new ones. Returns the number appended.
///
/// Blocks of `linesPerBlock` lines are split and filled from their own cells ahead of the rows
/// (`ReadRowBlocks`), on a helper thread too when the lines are let go; everything else, the
/// handlers included, happens on this thread in line order. No other thread may touch `lines`
/// meanwhile.
///
/// After the walk, and only on the transactions this call appended: when an indicator column
/// marked credits but never a debit, the unmarked rows are debits and their amounts are
/// negated, unless the table writes a minus on such rows itself; when every minus stands beside
/// a credit code, the table marks its credits with it and they are made positive; when the
/// dates showed that another date order is in use, it becomes the preferred one and the dates
/// are read again. When every date reads both ways, the file's evidence chooses the order (see
/// `ChooseAmbiguousDateOrder`). Balance and turnover rows are taken out (`SetAsideBalanceRows`)
/// and not counted. A pending row whose own text holds no date is left out (`PendingRows.h`).
/// `found`, when given, receives what decided the order, how many balance rows went and where
/// the pending rows left out stand.
///
/// `joinedLines`, when given, names lines (0-based, after the leading blank lines) that the
/// caller joined from several lines of the file, with what to say about each: their rows keep
/// their line position (`SourceLine`) and carry the `RowsJoined` doubt with that text.
///
/// `rowLines`, when given, receives the 1-based position among `lines` of each transaction
/// appended, in order: a doubt found later can still name its line.
/// What a table showed beyond its transactions.
struct TableFindings {
    DateOrderEvidence dateOrder = DateOrderEvidence::NotNeeded;
    /// Balance and turnover rows taken out of the transactions.
    int balanceRows = 0;
    /// The 1-based positions among the lines of pending rows left out because nothing dates them.
    std::vector<qint32> pendingLines;
};

int LoadRows(QStringList& lines, const TCSVConfig& conf, QStringList* names, const QString& label,
    const RowHandler& onRow, const HeaderHandler& onHeader, TTransactionList* transactions,
    LineUse use = LineUse::Keep, qsizetype linesPerBlock = kLinesPerRowBlock,
    const QHash<qsizetype, QString>* joinedLines = nullptr, std::vector<qint32>* rowLines = nullptr,
    TableFindings* found = nullptr);

/// Fills the new transaction `t` from one row (fields aligned with `names`) and assigns its
/// account of `store`, labelled by the row's account cells, with `label` as the file name of
/// a new one.
/// True when the row is a transaction worth keeping: something was set and the date, the
/// amount or the quantity is not 0. The line index is not used.
bool FillTransactionFromRow(int lineIndex, const QStringList& names, const QStringList& row,
    TParsedTransaction& t, const QString& label, const TCSVConfig& conf, TTransactionList& store);

/// The trimmed field of `row` under the column `name` (letter case ignored); empty when the
/// names hold no such column.
QString GetColumnValue(const QString& name, const QStringList& names, const QStringList& row);
/// The same, telling whether the column exists.
bool TryGetColumnValue(const QString& name, const QStringList& names, const QStringList& row, QString& value);

} // namespace ledrook
