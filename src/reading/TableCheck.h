#pragma once

// What the transactions read with a layout say about the layout itself: a table without a
// date or money column, or whose amounts all read 0.00, is no statement; money sides told apart
// only by position are a doubt on every row they sign.

#include "reading/CSVConfig.h"

#include <QStringList>

namespace ledrook {

class TTransactionList;

enum class TTableFault : quint8 {
    None,
    /// The layout names no date column: every row would take today's date.
    NoDateColumn,
    /// The layout names no column that holds money.
    NoMoneyColumn,
    /// Money columns are named, but no row of them reads an amount other than 0.00.
    EveryAmountZero,
};

/// Why the transactions of `list` from index `first` on, read with `conf`, are no statement;
/// `None` when they are one or when there are none.
TTableFault FaultOfTable(const TCSVConfig& conf, const TTransactionList& list, qsizetype first);

/// The first column that the profile layout `conf` maps and the table of `lines` lacks; empty
/// when the table has every one. Leading blank lines are not counted, as the row loader reads.
QString MissingProfileColumn(const QStringList& lines, const TCSVConfig& conf);

/// When `conf` told money out from money in by position, gives every transaction of `list`
/// from index `first` on that moves money the doubt `SignByPosition`, naming both columns.
void MarkSignsByPosition(const TCSVConfig& conf, TTransactionList& list, qsizetype first);

} // namespace ledrook
