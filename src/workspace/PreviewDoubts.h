#pragma once

// The doubts of the preview rows, by row position, for the window's marks and counts.

#include <QString>
#include <QtGlobal>

namespace ledrook {

class ConversionSession;

/// Whether the transaction of preview row `row` carries a doubt.
bool IsDoubtful(const ConversionSession& session, qsizetype row);
/// The doubts of preview row `row` in one line ("not reconciled: ..."); empty without any.
QString PreviewDoubtText(const ConversionSession& session, qsizetype row);
/// The preview rows that carry a doubt.
qsizetype DoubtfulCount(const ConversionSession& session);

} // namespace ledrook
