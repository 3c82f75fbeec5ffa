#pragma once

// The date cells of a table read once per distinct text: a statement repeats each date on many
// rows, and reading one costs more than looking it up.

#include "common/DateUtils.h"

#include <QHash>
#include <QString>

#include <array>

namespace ledrook {

class TDateCellCache {
public:
    /// Holds at most `capacity` distinct texts; later new texts are read every time.
    explicit TDateCellCache(qsizetype capacity = 8192)
        : m_capacity(capacity)
    {
    }
    TDateCellCache(const TDateCellCache&) = delete;
    TDateCellCache& operator=(const TDateCellCache&) = delete;

    /// `TDateHelper::ConvertDate(cell, date, format, 0)` on the reading state in force, with the
    /// same effect on it: a text that confirmed a date order confirms it again each time.
    /// `shared` receives an equal text that shares the copy kept for the first such cell.
    bool Convert(const QString& cell, const QString& format, TDate& date, QString& shared);

private:
    struct Reading {
        QString text;
        TDate date = kNoDate;
        bool read = false;
        /// The default order the text confirmed (see `TDateHelper::GetDefaultDateFormats`), or -1.
        int confirmed = -1;
    };
    /// What the readings depend on besides the text; the cache is emptied when it changes.
    struct Inputs {
        QString format;
        QString preferred;
        bool dotIsSeparator = true;
        int currentYear = 0;
        int defaultYear = 0;
    };

    QHash<QString, Reading> m_readings;
    /// The reading of the previous cell, within `m_readings`: an insertion may move the
    /// readings, so it is set again after every insertion.
    const Reading* m_last = nullptr;
    Inputs m_inputs;
    qsizetype m_capacity;
};

} // namespace ledrook
