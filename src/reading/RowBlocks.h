#pragma once

// The rows of a table body read a block of lines at a time: each block is split into fields
// and its transactions are filled from their own cells (`TRowFiller::FillCells`), then its rows
// are handed over in line order on the calling thread. When the lines are let go as they are
// read, the blocks are read on the calling thread and a helper thread.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ledrook {

class TParsedTransaction;
class TRowFiller;

/// Rows handed over: the 0-based line index, the row's fields (at least `columns` of them) and
/// its transaction, filled by `FillCells` (null without a filler). False stops the reading.
using RowTaker = std::function<bool(qsizetype line, const QStringList& row, std::unique_ptr<TParsedTransaction> t)>;
/// Each line once it has been read, a row or not, in order; also the line a taker stopped at.
using LineRead = std::function<void(qsizetype line)>;

/// Lines read from their own cells ahead of the rows handed over, in blocks of this many.
inline constexpr qsizetype kLinesPerRowBlock = 4096;

struct RowBlockReading {
    QChar separator;
    qsizetype columns = 0;
    /// Null when no transactions are read.
    const TRowFiller* filler = nullptr;
    /// The lines are let go as they are read and the transactions copy their texts out of them
    /// (`TCompactText::CopyingParts`, in force on the calling thread): the blocks may be read
    /// on two threads.
    bool lettingGo = false;
    qsizetype linesPerBlock = kLinesPerRowBlock;
};

/// Reads the lines of `lines` from `first` on. Lines without the separator and rows of empty
/// fields only are no rows. The reading state in force, with the regional settings in force,
/// is the helper's too: it reads amounts but no dates. No other thread may touch `lines`
/// meanwhile; `read` may empty the lines handed to it.
void ReadRowBlocks(QStringList& lines, qsizetype first, const RowBlockReading& how, const RowTaker& take,
    const LineRead& read);

} // namespace ledrook
