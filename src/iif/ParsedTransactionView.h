#pragma once

// The texts that the preview shows for a transaction, one per column, with the column
// captions and the set of right-aligned captions. The column list is built once per process
// (on the first `Header` call) with the translated caption texts current at that moment; the
// date and number patterns are the caller's.

#include <QString>
#include <QStringList>

namespace ledrook {

class TParsedTransaction;

/// The kinds of preview column, in display order; a split amount and its category alternate.
enum class ViewColumn {
    RowNumber,
    Date,
    TransType,
    Amount,
    Deposit,
    Withdrawal,
    Category,
    Payee,
    InvItem,
    Memo,
    CheckNum,
    AccountName,
    Class,
    FirstSplit, // "Split 1", then "Split Category 1", "Split 2", ... up to "Split Category 8"
};

inline constexpr int kViewSplitCount = 8;
/// Position a column kind has before the column list is built.
inline constexpr int kColumnNotShown = 255;

/// The patterns of the view's dates and numbers; `Shown` for the preview, `Written` for output.
struct TViewFormats {
    QString date;
    QString amount;
    QString price;
    QString quantity;

    static TViewFormats Shown();
    static TViewFormats Written();
};

class TParsedTransactionView {
public:
    /// The column captions, built on the first call and kept.
    static const QStringList& Header();
    /// The same columns captioned in the language applied last (a window retranslating itself).
    static QStringList CurrentHeader();
    /// Captions of the columns shown right-aligned.
    static const QStringList& RightColumns();

    /// The texts of every column for `t` in `formats`. `Header` must have been called before.
    static QStringList Row(const TParsedTransaction& t, const TViewFormats& formats);
    /// As `Row`, filling `existingRow` (cleared first).
    static void Row(const TParsedTransaction& t, const TViewFormats& formats, QStringList& existingRow);
    /// The text of column `column` for `t`; empty for a position that is no column.
    static QString ColumnValue(const TParsedTransaction& t, int column, const TViewFormats& formats);
    /// Position of a column kind in `Header`; `kColumnNotShown` until the list is built.
    static int PositionOf(ViewColumn column);
};

} // namespace ledrook
