#pragma once

// A last look at the lines of an IIF file before it is committed: a transaction that does not
// balance is refused by the importing program, so a file holding one is not written at all.

#include <QString>
#include <QStringView>

#include <vector>

namespace ledrook {

/// What is wrong with the first faulty transaction block.
struct IIFBlockFault {
    enum class Kind { None, Unbalanced, InvalidDate, EmptyAccount };
    Kind kind = Kind::None;
    /// The preview row of the block.
    int row = 0;
    /// Unbalanced: what the lines add up to, in cents.
    qint64 offCents = 0;
};

/// Checks each block (TRNS, its SPL lines, ENDTRNS) as its lines are written: the amounts add
/// up to zero to the cent, every date reads as a calendar day with the file's date pattern,
/// and every line names an account. The columns come from the header lines ("!TRNS", "!SPL").
class IIFBlockCheck {
public:
    explicit IIFBlockCheck(QString datePattern);

    /// The preview row whose lines follow.
    void StartRow(int row) { m_row = row; }
    void Take(QStringView line);
    /// The first fault found; `Kind::None` while every block passed.
    const IIFBlockFault& Fault() const { return m_fault; }

private:
    struct Columns {
        qsizetype date = -1;
        qsizetype account = -1;
        qsizetype amount = -1;
    };
    void Note(IIFBlockFault::Kind kind, qint64 offCents = 0);
    void CheckLine(QStringView line, const Columns& columns);
    bool IsCalendarDay(QStringView text);

    QString m_datePattern;
    Columns m_trns;
    Columns m_spl;
    int m_row = 0;
    bool m_inBlock = false;
    qint64 m_sum = 0;
    IIFBlockFault m_fault;
    /// The fields of a header line.
    std::vector<QStringView> m_fields;
    /// The last date text read and whether it is a calendar day: the lines of a block, and
    /// the blocks of one day, repeat it.
    QString m_lastDate;
    bool m_lastDateRead = false;
    bool m_lastDateIsDay = false;
};

} // namespace ledrook
