/*
 * Checks transactions read with a layout against that layout itself. FaultOfTable tests, in order,
 * an empty range, a missing date column, a missing money column, then whether any transaction has
 * a nonzero amount or quantity. MissingProfileColumn rebuilds the column names from the header
 * lines and returns the first mapped name they lack. FaultOfTable and MarkSignsByPosition look
 * only at transactions from index `first` on, so a caller can check just what one load appended.
 */
#include "reading/TableCheck.h"

#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "reading/ColumnRecognition.h"
#include "reading/ConfigFields.h"
#include "reading/RowColumns.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ledrook {

namespace {

// Looks at the layout's named columns only, never at rows: any of the five money fields or any
// split field counts.
bool NamesMoneyColumn(const TCSVConfig& conf)
{
    const std::array moneyFields { &TCSVConfig::AmountField, &TCSVConfig::AmountInField,
        &TCSVConfig::AmountOutField, &TCSVConfig::QuantityField, &TCSVConfig::AmountTransferredField };
    for (const auto field : moneyFields) {
        if (!(conf.*field).isEmpty())
            return true;
    }
    for (int s = 1; s <= kSplitFieldCount; ++s) {
        if (!SplitField(conf, s).isEmpty())
            return true;
    }
    return false;
}

bool MovesMoney(const TParsedTransaction& t)
{
    return t.Amount() != 0 || t.Quantity() != 0;
}

} // namespace

// An empty range returns None before any layout check, so a layout with no date column still
// passes when nothing was read.
TTableFault FaultOfTable(const TCSVConfig& conf, const TTransactionList& list, qsizetype first)
{
    if (first >= list.Count())
        return TTableFault::None;
    if (conf.DateField.isEmpty())
        return TTableFault::NoDateColumn;
    if (!NamesMoneyColumn(conf))
        return TTableFault::NoMoneyColumn;
    for (qsizetype i = first; i < list.Count(); ++i) {
        if (MovesMoney(*list.At(i)))
            return TTableFault::None;
    }
    return TTableFault::EveryAmountZero;
}

QString MissingProfileColumn(const QStringList& lines, const TCSVConfig& conf)
{
    // Only the lines that name the columns are needed: the header and the row below it.
    qsizetype blank = 0;
    while (blank < lines.size() && lines[blank].trimmed().isEmpty())
        ++blank;
    // Takes StartLine + 1 lines after the blanks; a negative StartLine counts as 0, so one line is
    // taken.
    const QStringList table = lines.mid(blank, std::max(conf.StartLine, 0) + 1);
    QStringList names;
    BuildColumnNames(table, names, conf);
    const TColumnIndex columns(names);
    QStringList mapped;
    CollectMappedColumns(conf, mapped);
    for (const QString& name : std::as_const(mapped)) {
        if (columns.IndexOf(name) < 0)
            return name;
    }
    return QString();
}

void MarkSignsByPosition(const TCSVConfig& conf, TTransactionList& list, qsizetype first)
{
    if (conf.MoneySides != TMoneySides::ByPosition)
        return;
    const QString detail = QStringLiteral("money out read from column %1 and money in from column %2 by their position")
                               .arg(conf.AmountOutField, conf.AmountInField);
    for (qsizetype i = first; i < list.Count(); ++i) {
        TParsedTransaction& t = *list.At(i);
        // Only a nonzero amount carries a sign, so quantity-only rows get no doubt.
        if (t.Amount() != 0)
            t.AddDoubt(TDoubtKind::SignByPosition, detail);
    }
}

} // namespace ledrook
