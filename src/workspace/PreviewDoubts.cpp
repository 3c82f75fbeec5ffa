/*
 * Answers, by preview row position, whether a row's transaction carries a doubt, what its doubts
 * say in one line, and how many rows carry any; `row` must be a valid index into the session's
 * preview rows.
 */
#include "workspace/PreviewDoubts.h"

#include "model/ParsedTransaction.h"
#include "workspace/ConversionSession.h"

#include <algorithm>

namespace ledrook {

bool IsDoubtful(const ConversionSession& session, qsizetype row)
{
    return session.PreviewRows()[static_cast<std::size_t>(row)].transaction->HasDoubt();
}

QString PreviewDoubtText(const ConversionSession& session, qsizetype row)
{
    return DoubtsText(*session.PreviewRows()[static_cast<std::size_t>(row)].transaction);
}

qsizetype DoubtfulCount(const ConversionSession& session)
{
    const auto& rows = session.PreviewRows();
    // Counts over the rows in their present preview order, so sorting the preview leaves the count
    // unchanged.
    return std::count_if(rows.begin(), rows.end(), [](const PreviewRow& row) { return row.transaction->HasDoubt(); });
}

} // namespace ledrook
