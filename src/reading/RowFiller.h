#pragma once

// Reading one table row into a transaction, with the layout's columns found once per table.

#include "reading/CSVConfig.h"
#include "reading/DateCellCache.h"
#include "reading/RowColumns.h"
#include "reading/TextPool.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace ledrook {

class TParsedAccount;
class TParsedTransaction;
class TTransactionList;

/// `TransactionType` of a row marked as a debit or a credit by an indicator column.
inline constexpr int kDebitRow = 1;
inline constexpr int kCreditRow = 2;

/// Whether the table's cells prove the decimal separator its amounts are read with.
enum class TAmountStyle {
    Proven,
    /// The regional one was taken: amounts such as "1.250" are doubtful.
    Assumed,
};

/// Fills transactions from the rows of one table. Built once per table from its column names,
/// its layout, the label that names the file of new accounts, the store whose accounts and
/// securities the rows name, and whether its decimal style is proven.
class TRowFiller {
public:
    TRowFiller(const QStringList& names, const TCSVConfig& conf, const QString& label, TTransactionList& store,
        TAmountStyle amountStyle = TAmountStyle::Proven);

    struct Result {
        /// The row is a transaction worth keeping.
        bool keep = false;
        /// The account the row's account cells name, found or made and updated.
        TParsedAccount* account = nullptr;
        /// The date cell says the row is pending and its text holds no date: it stays out.
        bool pendingUndated = false;
    };

    /// What the rows of one thread repeat, worked out or pooled once: each thread that fills
    /// rows at the same time has its own.
    class CellPools {
        friend class TRowFiller;
        /// What an indicator text says.
        struct IndicatorKind {
            QString text;
            bool debit = false;
            bool credit = false;
        };
        QHash<QString, IndicatorKind> indicatorKinds;
        IndicatorKind unpooledIndicator;
        /// A pool per text column, so that a column of unique texts cannot fill another's.
        std::array<TextPool, 10> texts;
    };

    /// Fills the new transaction `t` from `row`: `FillCells`, then `FillInOrder`. The row's
    /// account is found (or made) and updated, but `t` is not moved into it: the caller does
    /// that for the rows it keeps, so a dropped row never passes through an account.
    Result Fill(const QStringList& row, TParsedTransaction& t) const;
    /// The part of `Fill` that reads the row's own cells only. Threads may fill different rows
    /// at once, each with pools of its own.
    void FillCells(const QStringList& row, TParsedTransaction& t, CellPools& pools) const;
    /// The rest of `Fill`, after `FillCells`, for one row after the other in row order on one
    /// thread: the date, whose reading learns the table's date order, and the securities and
    /// the account, which the rows share.
    Result FillInOrder(const QStringList& row, TParsedTransaction& t) const;

    /// The row's amount column holds an amount written negative, whatever its indicator says.
    bool WritesNegativeAmount(const QStringList& row) const;

    /// The table has a date column or a money column. Without either it is no statement
    /// (a list of contacts, say): every row would be a transaction of today for nothing.
    bool ReadsStatement() const { return m_date.set || m_amount.set || m_amountIn.set || m_amountOut.set; }

private:
    using TextSetter = void (TParsedTransaction::*)(const QString&);
    using NumberSetter = void (TParsedTransaction::*)(double);
    struct TextColumn {
        TRowColumn column;
        TextSetter setter;
    };
    struct NumberColumn {
        TRowColumn column;
        NumberSetter setter;
        bool absolute;
    };
    struct SplitColumn {
        TRowColumn column;
        QString name;
    };
    using IndicatorKind = CellPools::IndicatorKind;

    static const IndicatorKind& KindOfIndicator(const QString& value, CellPools& pools);

    /// False when the row is pending and nothing dates it.
    bool FillDate(const QStringList& row, TParsedTransaction& t) const;
    void FillIndicator(const QStringList& row, TParsedTransaction& t, CellPools& pools) const;
    void FillCheckAndReferences(const QStringList& row, TParsedTransaction& t) const;
    void FillAmount(const QStringList& row, TParsedTransaction& t, CellPools& pools) const;
    void FillPayeeAndMemo(const QStringList& row, TParsedTransaction& t) const;
    void FillTextsAndNumbers(const QStringList& row, TParsedTransaction& t, CellPools& pools) const;
    void FillSecurities(const QStringList& row, TParsedTransaction& t) const;
    TParsedAccount* FindAccount(const QStringList& row) const;
    void FillSplits(const QStringList& row, TParsedTransaction& t) const;

    /// The pools of `Fill`.
    mutable CellPools m_pools;
    /// The date cells read so far, shared between the transactions of the rows.
    mutable TDateCellCache m_dates;
    /// The account the previous row's label found, while the accounts have not changed since.
    mutable QString m_lastLabel;
    mutable TParsedAccount* m_lastAccount = nullptr;
    mutable quint64 m_lastAccountsRevision = 0;
    QString m_label;
    TTransactionList& m_store;
    QString m_dateFormat;
    QString m_defaultAccountLabel;
    TRowColumn m_date;
    TRowColumn m_indicator;
    TRowColumn m_check;
    TRowColumn m_reference;
    TRowColumn m_reference2;
    TRowColumn m_amount;
    TRowColumn m_amountIn;
    TRowColumn m_amountOut;
    /// Debit and credit columns name different columns.
    bool m_separateInOut = false;
    TAmountStyle m_amountStyle;
    TRowColumn m_name;
    TRowColumn m_memo;
    /// The memo column's name ends with "1": the memo joins the columns numbered 2, 3, ...
    bool m_memoJoins = false;
    std::vector<int> m_memoContinuations;
    std::array<TextColumn, 10> m_texts;
    TRowColumn m_securityName;
    TRowColumn m_ticker;
    std::array<NumberColumn, 5> m_numbers;
    TRowColumn m_bankId;
    TRowColumn m_accountName;
    TRowColumn m_accountId;
    TRowColumn m_currency;
    TRowColumn m_accountType;
    std::array<SplitColumn, kSplitFieldCount> m_splits;
};

} // namespace ledrook
