/*
 * Builds the preview texts of a parsed transaction: the column captions (thirteen fixed columns,
 * then eight split amount and category pairs), each cell's text in the caller's patterns, and the
 * set of right-aligned captions. The captions are built once and kept. Row and PositionOf read
 * that kept list without building it, so until Header has run they see an empty list and return an
 * empty row or kColumnNotShown.
 */
#include "iif/ParsedTransactionView.h"

#include "common/Formatting.h"
#include "common/TextLookup.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <array>

namespace ledrook {

namespace {

const QString kInitialDateFormat = QStringLiteral("MM\"/\"DD\"/\"YYYY");

struct Caption {
    int id; // 0: not translatable
    const char* english;
};

constexpr std::array<Caption, 13> kFixedCaptions { {
    { 10017, "Row #" },
    { 10019, "Date" },
    { 9533, "TransType" },
    { 10022, "Amount" },
    { 10424, "Deposit" },
    { 10425, "Withdrawal" },
    { 10076, "Category" },
    { 10426, "Name (Payee/r)" },
    { 9534, "Inv.Item" },
    { 10073, "Memo" },
    { 10062, "Doc/Check #" },
    { 10018, "Account Name" },
    { 9535, "Class" },
} };

// Thirteen fixed columns, then 2 × 8 split columns, for 29 in all.
constexpr int kFirstSplitColumn = static_cast<int>(ViewColumn::FirstSplit);
constexpr int kColumnCount = kFirstSplitColumn + 2 * kViewSplitCount;

QStringList BuildHeader()
{
    QStringList header;
    for (const Caption& caption : kFixedCaptions)
        header.append(TranslatedText(caption.id, QString::fromLatin1(caption.english)));
    for (int split = 1; split <= kViewSplitCount; ++split) {
        // Only the first four split captions have a translation id (10428 to 10431); later splits
        // use id 0, which has no translation.
        const int id = split <= 4 ? 10427 + split : 0;
        header.append(TranslatedText(id, QStringLiteral("Split %1").arg(split)));
        // The split category caption is never translated.
        header.append(QStringLiteral("Split Category %1").arg(split));
    }
    return header;
}

// Built once, with the caption texts current at that moment.
const QStringList& BuiltHeader(bool build)
{
    // The static list is kept, so a language changed later does not reach it; CurrentHeader builds
    // a new list instead.
    static QStringList header;
    static bool built = false;
    if (build && !built) {
        header = BuildHeader();
        built = true;
    }
    return header;
}

QString Money(double value, const TViewFormats& formats)
{
    return FormatFloat(formats.amount, value);
}

QString MoneyOrEmpty(double value, const TViewFormats& formats)
{
    // A zero deposit or withdrawal shows as an empty cell rather than "0.00".
    return value == 0.0 ? QString() : Money(value, formats);
}

} // namespace

TViewFormats TViewFormats::Shown()
{
    // Shown differs from Written only by the leading comma in each number pattern; both start from
    // the same month/day/year date pattern.
    return { kInitialDateFormat, QStringLiteral(",0.00;-,0.00"), QStringLiteral(",0.000000;-,0.000000"),
        QStringLiteral(",0.000000;-,0.000000") };
}

TViewFormats TViewFormats::Written()
{
    return { kInitialDateFormat, QStringLiteral("0.00;-0.00"), QStringLiteral("0.000000;-0.000000"),
        QStringLiteral("0.000000;-0.000000") };
}

const QStringList& TParsedTransactionView::Header()
{
    return BuiltHeader(true);
}

QStringList TParsedTransactionView::CurrentHeader()
{
    return BuildHeader();
}

const QStringList& TParsedTransactionView::RightColumns()
{
    // These captions are plain English and include names, such as Debit or Price, that are not in
    // this view's header; a caller matches them against its own captions.
    static const QStringList right = [] {
        QStringList captions { "Row #", "Debit", "Credit", "Amount", "Price", "Rate", "Quantity of Shares",
            "Commission", "Withdrawal", "Deposit", "Balance" };
        for (int split = 1; split <= kViewSplitCount; ++split)
            captions.append(QStringLiteral("Split %1").arg(split));
        return captions;
    }();
    return right;
}

QStringList TParsedTransactionView::Row(const TParsedTransaction& t, const TViewFormats& formats)
{
    QStringList row;
    Row(t, formats, row);
    return row;
}

void TParsedTransactionView::Row(const TParsedTransaction& t, const TViewFormats& formats, QStringList& existingRow)
{
    existingRow.clear();
    // The count comes from the kept list without building it, so before Header is called this
    // clears the row and leaves it empty.
    const qsizetype count = BuiltHeader(false).size();
    existingRow.reserve(count);
    for (int column = 0; column < count; ++column)
        existingRow.append(ColumnValue(t, column, formats));
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& t, int column, const TViewFormats& formats)
{
    // Split columns alternate amount and category. For column 15: (15 − 13) / 2 = 1 gives the
    // second split, and remainder 0 makes it the amount; column 14 is the first split's category.
    if (column >= kFirstSplitColumn && column < kColumnCount) {
        const int split = (column - kFirstSplitColumn) / 2;
        const bool amount = (column - kFirstSplitColumn) % 2 == 0;
        return amount ? Money(t.GetSplitAmounts(split), formats) : t.GetSplitCategory(split);
    }
    switch (static_cast<ViewColumn>(column)) {
    case ViewColumn::RowNumber:
        return QString::number(t.Row());
    case ViewColumn::Date:
        // A row whose date could not be read shows no date rather than 30 December 1899.
        return t.Date() == kNoDate ? QString() : FormatDate(formats.date, t.Date());
    case ViewColumn::TransType:
        return t.TransType();
    case ViewColumn::Amount:
        return Money(t.Amount(), formats);
    case ViewColumn::Deposit:
        return MoneyOrEmpty(t.AmountIn(), formats);
    case ViewColumn::Withdrawal:
        return MoneyOrEmpty(t.AmountOut(), formats);
    case ViewColumn::Category:
        return t.MappedCategory();
    case ViewColumn::Payee:
        return t.MappedPayee();
    case ViewColumn::InvItem:
        return t.InvItem();
    case ViewColumn::Memo:
        return t.Memo();
    case ViewColumn::CheckNum:
        return t.CheckNum();
    case ViewColumn::AccountName:
        return t.Account() ? t.Account()->AccountName() : QString();
    case ViewColumn::Class:
        return t.RawClass();
    // Split positions were handled above. A number outside every case, including a negative one,
    // falls through to the empty text.
    case ViewColumn::FirstSplit:
        break;
    }
    return QString();
}

int TParsedTransactionView::PositionOf(ViewColumn column)
{
    // The fixed columns keep their enum order in the header, so a built list makes the enum value
    // the position.
    return BuiltHeader(false).isEmpty() ? kColumnNotShown : static_cast<int>(column);
}

} // namespace ledrook
