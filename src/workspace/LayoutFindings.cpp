/*
 * Turns a table fault into its user-facing message, and gives an extra hint naming the money-out
 * and money-in columns when signs follow from position.
 */
#include "workspace/LayoutFindings.h"

#include "workspace/SessionTexts.h"

namespace ledrook {

QString TableFaultMessage(TTableFault fault)
{
    switch (fault) {
    case TTableFault::None:
        break;
    case TTableFault::NoDateColumn:
        return Text(texts::kNoDateColumn);
    case TTableFault::NoMoneyColumn:
        return Text(texts::kNoMoneyColumn);
    case TTableFault::EveryAmountZero:
        return Text(texts::kEveryAmountZero);
    }
    return QString();
}

QString SignsByPositionHint(const TCSVConfig& conf)
{
    if (conf.MoneySides != TMoneySides::ByPosition)
        return QString();
    // The leading space lets the hint be appended directly after another message; %1 is the out
    // column and %2 the in column.
    return u' ' + Text(texts::kSignsByPosition).arg(conf.AmountOutField, conf.AmountInField);
}

} // namespace ledrook
