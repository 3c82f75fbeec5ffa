/*
 * Caches date readings per cell text for the reading state in force. When a cached text once
 * confirmed a date order, the confirmation is replayed, so the state moves as it would under a
 * fresh reading.
 */
#include "reading/DateCellCache.h"

#include "common/SharedText.h"
#include "reading/DateHelper.h"
#include "reading/ReadingContext.h"

namespace ledrook {

bool TDateCellCache::Convert(const QString& cell, const QString& format, TDate& date, QString& shared)
{
    TDateReading& state = ReadingInForce().dates;
    // Compared in place: copying the texts of the inputs for every cell costs more than the
    // lookup.
    if (format != m_inputs.format || state.preferred != m_inputs.preferred
        || state.dotIsSeparator != m_inputs.dotIsSeparator || state.currentYear != m_inputs.currentYear
        || state.defaultYear != m_inputs.defaultYear) {
        // Clearing also drops m_last, which would otherwise point into the emptied hash.
        m_readings.clear();
        m_last = nullptr;
        m_inputs = { format, state.preferred, state.dotIsSeparator, state.currentYear, state.defaultYear };
    }
    // Rows in date order repeat the previous row's date: compare with it before hashing.
    const Reading* known = m_last && m_last->text == cell ? m_last : nullptr;
    if (!known) {
        const auto found = m_readings.constFind(cell);
        if (found != m_readings.constEnd())
            known = &*found;
    }
    if (known) {
        if (known->confirmed >= 0) {
            // Replays the confirmation that the first reading of this text made, so the
            // confirmation counts keep growing row by row.
            TDateHelper::SetConfirmedDateFormat(TDateHelper::GetDefaultDateFormats()[known->confirmed]);
            ++state.confirmations[static_cast<size_t>(known->confirmed)];
        }
        m_last = known;
        date = known->date;
        shared = known->text;
        return known->read;
    }
    const std::array<int, 3> countsBefore = state.confirmations;
    const bool read = TDateHelper::ConvertDate(cell, date, format, 0);
    // When the cache is full the text is read but not kept, and m_last stays on the older reading.
    if (m_readings.size() >= m_capacity) {
        shared = cell;
        return read;
    }
    shared = WithoutSpareStorage(cell);
    int confirmed = -1;
    // The confirmed order is the one whose count the reading changed; if several changed, the
    // highest index is kept.
    for (size_t k = 0; k < countsBefore.size(); ++k) {
        if (state.confirmations[k] != countsBefore[k])
            confirmed = static_cast<int>(k);
    }
    m_last = &*m_readings.insert(shared, { shared, date, read, confirmed });
    return read;
}

} // namespace ledrook
