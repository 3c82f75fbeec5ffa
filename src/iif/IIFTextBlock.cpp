/*
 * Formats a run of rows into IIF bytes and checks them as it goes. Each call uses its own writer
 * and its own copy of the header check, so runs can be formatted apart from each other.
 */
#include "iif/IIFTextBlock.h"

namespace ledrook {

void FormatIIFBlock(IIFTextBlock& block, qsizetype first, qsizetype end, const IIFRowSource& rowAt,
    const IIFBlockCheck& headerCheck, CodePageEncoder& encoder, int fileType,
    const TIIFWriterSettings& settings)
{
    // resize(0) empties the bytes but keeps their storage for reuse.
    block.bytes.resize(0);
    IIFBlockCheck check = headerCheck;
    IIFTransactionWriter writer(fileType, settings);
    const IIFLineSink lines = [&block, &check, &encoder](QStringView line) {
        check.Take(line);
        encoder.Append(line, block.bytes);
        block.bytes.append("\r\n", 2);
    };
    for (qsizetype row = first; row < end; ++row) {
        const TParsedTransaction* t = rowAt(row);
        if (!t)
            continue;
        // Faults give the row 1-based, so row 0 of the source is reported as row 1.
        check.StartRow(static_cast<int>(row + 1));
        writer.Write(lines, *t);
    }
    block.fault = check.Fault();
}

} // namespace ledrook
