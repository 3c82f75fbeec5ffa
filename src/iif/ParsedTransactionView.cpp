#include "iif/ParsedTransactionView.h"

#include "common/Formatting.h"
#include "common/TextLookup.h"
#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"

#include <array>

namespace ledrook {

namespace {

struct Formats {
    QString date;
    QString amount;
    QString price;
    QString quantity;
};

const QString kInitialDateFormat = QStringLiteral("MM\"/\"DD\"/\"YYYY");

Formats InitialViewFormats()
{
    return { kInitialDateFormat, QStringLiteral(",0.00;-,0.00"), QStringLiteral(",0.000000;-,0.000000"),
        QStringLiteral(",0.000000;-,0.000000") };
}

Formats InitialOutputFormats()
{
    return { kInitialDateFormat, QStringLiteral("0.00;-0.00"), QStringLiteral("0.000000;-0.000000"),
        QStringLiteral("0.000000;-0.000000") };
}

struct ViewState {
    Formats view = InitialViewFormats();
    Formats output = InitialOutputFormats();
    bool outputCurrent = false;
    QStringList header;
    bool headerBuilt = false;

    const Formats& Current() const { return outputCurrent ? output : view; }
};

ViewState& State()
{
    static ViewState state;
    return state;
}

struct Caption {
    int id; // 0: not translatable
    const char* english;
};

constexpr std::array<Caption, 13> kFixedCaptions { {
    { 10017, "Row #" },
    { 10019, "Date" },
    { 0, "TransType" },
    { 10022, "Amount" },
    { 10424, "Deposit" },
    { 10425, "Withdrawal" },
    { 10076, "Category" },
    { 10426, "Name (Payee/r)" },
    { 0, "Inv.Item" },
    { 10073, "Memo" },
    { 10062, "Doc/Check #" },
    { 10018, "Account Name" },
    { 0, "Class" },
} };

constexpr int kFirstSplitColumn = static_cast<int>(ViewColumn::FirstSplit);
constexpr int kColumnCount = kFirstSplitColumn + 2 * kViewSplitCount;

QString Money(double value)
{
    return FormatFloat(State().Current().amount, value);
}

QString MoneyOrEmpty(double value)
{
    return value == 0.0 ? QString() : Money(value);
}

} // namespace

const QStringList& TParsedTransactionView::Header()
{
    ViewState& state = State();
    if (!state.headerBuilt) {
        for (const Caption& caption : kFixedCaptions)
            state.header.append(TranslatedText(caption.id, QString::fromLatin1(caption.english)));
        for (int split = 1; split <= kViewSplitCount; ++split) {
            const int id = split <= 4 ? 10427 + split : 0;
            state.header.append(TranslatedText(id, QStringLiteral("Split %1").arg(split)));
            state.header.append(QStringLiteral("Split Category %1").arg(split));
        }
        state.headerBuilt = true;
    }
    return state.header;
}

const QStringList& TParsedTransactionView::RightColumns()
{
    static const QStringList right = [] {
        QStringList captions { "Row #", "Debit", "Credit", "Amount", "Price", "Rate", "Quantity of Shares",
            "Commission", "Withdrawal", "Deposit", "Balance" };
        for (int split = 1; split <= kViewSplitCount; ++split)
            captions.append(QStringLiteral("Split %1").arg(split));
        return captions;
    }();
    return right;
}

QStringList TParsedTransactionView::Row(const TParsedTransaction& t, bool output)
{
    QStringList row;
    Row(t, output, row);
    return row;
}

void TParsedTransactionView::Row(const TParsedTransaction& t, bool output, QStringList& existingRow)
{
    SetFormats(output);
    existingRow.clear();
    const qsizetype count = State().header.size();
    existingRow.reserve(count);
    for (int column = 0; column < count; ++column)
        existingRow.append(ColumnValue(t, column));
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& t, int column)
{
    if (column >= kFirstSplitColumn && column < kColumnCount) {
        const int split = (column - kFirstSplitColumn) / 2;
        const bool amount = (column - kFirstSplitColumn) % 2 == 0;
        return amount ? Money(t.GetSplitAmounts(split)) : t.GetSplitCategory(split);
    }
    switch (static_cast<ViewColumn>(column)) {
    case ViewColumn::RowNumber:
        return QString::number(t.Row());
    case ViewColumn::Date:
        // A row whose date could not be read shows no date rather than 30 December 1899.
        return t.Date() == kNoDate ? QString() : FormatDate(State().Current().date, t.Date());
    case ViewColumn::TransType:
        return t.TransType();
    case ViewColumn::Amount:
        return Money(t.Amount());
    case ViewColumn::Deposit:
        return MoneyOrEmpty(t.AmountIn());
    case ViewColumn::Withdrawal:
        return MoneyOrEmpty(t.AmountOut());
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
    case ViewColumn::FirstSplit:
        break;
    }
    return QString();
}

int TParsedTransactionView::PositionOf(ViewColumn column)
{
    return State().headerBuilt ? static_cast<int>(column) : kColumnNotShown;
}

void TParsedTransactionView::SetFormats(bool output)
{
    State().outputCurrent = output;
}

void TParsedTransactionView::SetViewDateFormat(const QString& format)
{
    State().view.date = format;
}
void TParsedTransactionView::SetOutputDateFormat(const QString& format)
{
    State().output.date = format;
}
void TParsedTransactionView::SetViewAmountFormat(const QString& format)
{
    State().view.amount = format;
}
void TParsedTransactionView::SetOutputAmountFormat(const QString& format)
{
    State().output.amount = format;
}
void TParsedTransactionView::SetViewPriceFormat(const QString& format)
{
    State().view.price = format;
}
void TParsedTransactionView::SetOutputPriceFormat(const QString& format)
{
    State().output.price = format;
}
void TParsedTransactionView::SetViewQuantityFormat(const QString& format)
{
    State().view.quantity = format;
}
void TParsedTransactionView::SetOutputQuantityFormat(const QString& format)
{
    State().output.quantity = format;
}

void TParsedTransactionView::ResetFormats()
{
    ViewState& state = State();
    state.view = InitialViewFormats();
    state.output = InitialOutputFormats();
    state.outputCurrent = false;
}

} // namespace ledrook
