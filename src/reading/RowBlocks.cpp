#include "reading/RowBlocks.h"

#include "common/CompactText.h"
#include "common/OrderedBlocks.h"
#include "common/RegionalSettings.h"
#include "common/SharedText.h"
#include "model/ParsedTransaction.h"
#include "model/RecordPool.h"
#include "reading/CSVSplitter.h"
#include "reading/ReadingContext.h"
#include "reading/RowFiller.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace ledrook {

namespace {

bool AllEmpty(const QStringList& row)
{
    for (const QString& field : row) {
        if (!field.isEmpty())
            return false;
    }
    return true;
}

/// The rows of a block of lines, split and filled from their own cells.
struct RowBlock {
    /// The rows read, `used` of them.
    qsizetype used = 0;
    std::vector<qsizetype> lines;
    /// Reused from block to block: their storage outlives the rows.
    std::vector<QStringList> rows;
    /// The rows' transactions; null when none are read.
    std::vector<std::unique_ptr<TParsedTransaction>> transactions;
    /// A copy of the block's lines, which the fields share instead of the file's text.
    QString text;
    std::vector<QString> lineCopies;

    /// Copies the lines [from, to) into `text`, each of `lineCopies` sharing its part.
    void CopyLines(const QString* from, const QString* to)
    {
        qsizetype size = 0;
        for (const QString* line = from; line != to; ++line)
            size += line->size();
        text = QString(size, Qt::Uninitialized);
        lineCopies.resize(static_cast<std::size_t>(to - from));
        QChar* out = text.data();
        for (const QString* line = from; line != to; ++line) {
            std::copy(line->cbegin(), line->cend(), out);
            lineCopies[static_cast<std::size_t>(line - from)] = SharedPart(text, QStringView(out, line->size()));
            out += line->size();
        }
    }

    QStringList& NextRow(qsizetype line)
    {
        if (static_cast<std::size_t>(used) == rows.size()) {
            rows.emplace_back();
            lines.push_back(line);
            transactions.emplace_back();
        }
        lines[static_cast<std::size_t>(used)] = line;
        return rows[static_cast<std::size_t>(used)];
    }
};

class BlockReader {
public:
    /// Blocks read and not yet taken, at most.
    static constexpr int kSlots = 4;

    BlockReader(QStringList& lines, qsizetype first, const RowBlockReading& how)
        : m_how(how)
        , m_first(first)
        , m_end(std::max(first, lines.size()))
        , m_blockLines(std::max<qsizetype>(how.linesPerBlock, 1))
        // Other threads read the lines the caller empties: no copy of the list may be made
        // meanwhile.
        , m_text(lines.data())
    {
        // The helper reads amounts with the table's settings.
        m_helperReading.regional = Regional();
    }

    qsizetype BlockCount() const { return (m_end - m_first + m_blockLines - 1) / m_blockLines; }

    void Read(BlockThread thread, qsizetype block, int slot)
    {
        std::optional<TReadingContext::Use> reading;
        std::optional<TCompactText::CopyingParts> copying;
        // A helper runs only while the lines are let go, when the texts are copied out of them.
        if (thread == BlockThread::Helper) {
            reading.emplace(m_helperReading);
            copying.emplace();
        }
        const TRecordPool::ThreadRuns records;
        TRowFiller::CellPools& pools = m_pools[thread == BlockThread::Helper ? 1 : 0];
        RowBlock& rows = m_blocks[static_cast<std::size_t>(slot)];
        rows.used = 0;
        const qsizetype begin = m_first + block * m_blockLines;
        const qsizetype end = std::min(m_end, begin + m_blockLines);
        // Fields sharing the file's text would have both threads count references to one
        // storage, slower than one thread alone.
        if (m_how.lettingGo)
            rows.CopyLines(m_text + begin, m_text + end);
        for (qsizetype i = begin; i < end; ++i) {
            if (!m_text[i].contains(m_how.separator))
                continue;
            QStringList& row = rows.NextRow(i);
            const QString& line = m_how.lettingGo ? rows.lineCopies[static_cast<std::size_t>(i - begin)] : m_text[i];
            SplitCSVLine(line, row, m_how.separator);
            while (row.size() < m_how.columns)
                row.append(QString());
            if (AllEmpty(row))
                continue;
            std::unique_ptr<TParsedTransaction>& t = rows.transactions[static_cast<std::size_t>(rows.used)];
            t.reset();
            if (m_how.filler) {
                t = std::make_unique<TParsedTransaction>();
                m_how.filler->FillCells(row, *t, pools);
            }
            ++rows.used;
        }
    }

    bool Take(qsizetype block, int slot, const RowTaker& take, const LineRead& read)
    {
        RowBlock& rows = m_blocks[static_cast<std::size_t>(slot)];
        const qsizetype begin = m_first + block * m_blockLines;
        const qsizetype end = std::min(m_end, begin + m_blockLines);
        qsizetype next = 0;
        for (qsizetype i = begin; i < end; ++i) {
            bool goOn = true;
            if (next < rows.used && rows.lines[static_cast<std::size_t>(next)] == i) {
                const auto at = static_cast<std::size_t>(next++);
                goOn = take(i, rows.rows[at], std::move(rows.transactions[at]));
            }
            read(i);
            if (!goOn)
                return false;
        }
        return true;
    }

private:
    const RowBlockReading& m_how;
    const qsizetype m_first;
    const qsizetype m_end;
    const qsizetype m_blockLines;
    QString* const m_text;
    TReadingContext m_helperReading = ReadingInForce();
    std::array<TRowFiller::CellPools, 2> m_pools;
    std::array<RowBlock, kSlots> m_blocks;
};

} // namespace

void ReadRowBlocks(QStringList& lines, qsizetype first, const RowBlockReading& how, const RowTaker& take,
    const LineRead& read)
{
    BlockReader reader(lines, first, how);
    const auto make = [&reader](BlockThread thread, qsizetype block, int slot) { reader.Read(thread, block, slot); };
    const auto taken = [&](qsizetype block, int slot) { return reader.Take(block, slot, take, read); };
    // Only when the transactions copy their texts out of the lines anyway: the copies of the
    // lines that two threads need would otherwise double the text kept.
    if (how.lettingGo) {
        RunOrderedBlocks(reader.BlockCount(), BlockReader::kSlots, make, taken);
        return;
    }
    for (qsizetype block = 0; block < reader.BlockCount(); ++block) {
        make(BlockThread::Calling, block, 0);
        if (!taken(block, 0))
            return;
    }
}

} // namespace ledrook
