#pragma once

// The IIF text of a run of preview rows as the file holds it, made apart from the file so that
// runs can be made side by side and written in order.

#include "common/AnsiCodePage.h"
#include "iif/IIFBlockCheck.h"
#include "iif/IIFWriter.h"

#include <QByteArray>

#include <functional>

namespace ledrook {

struct IIFTextBlock {
    /// The lines in the ANSI code page, each followed by CR LF.
    QByteArray bytes;
    /// The first fault of the run's transactions.
    IIFBlockFault fault;
};

/// Where the rows of a run come from: the transaction of a 0-based preview row, or null when
/// the row is not to be written.
using IIFRowSource = std::function<const TParsedTransaction*(qsizetype row)>;

/// Formats the rows [first, end) into `block`, whose storage is reused, and checks them with a
/// copy of `headerCheck`, which has taken the file's header lines. `encoder` is the calling
/// thread's own.
void FormatIIFBlock(IIFTextBlock& block, qsizetype first, qsizetype end, const IIFRowSource& rowAt,
    const IIFBlockCheck& headerCheck, CodePageEncoder& encoder, int fileType,
    const TIIFWriterSettings& settings);

} // namespace ledrook
