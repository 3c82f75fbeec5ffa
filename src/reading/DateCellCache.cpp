#include "reading/DateCellCache.h"

#include "reading/DateHelper.h"
#include "reading/ReadingContext.h"

namespace ledrook {

bool TDateCellCache::Convert(const QString& cell, const QString& format, TDate& date, QString& shared)
{
    TDateReading& state = ReadingInForce().dates;
    const Inputs inputs { format, state.preferred, state.dotIsSeparator, state.currentYear, state.defaultYear };
    if (!(inputs == m_inputs)) {
        m_readings.clear();
        m_inputs = inputs;
    }
    const auto known = m_readings.constFind(cell);
    if (known != m_readings.constEnd()) {
        const Reading& reading = *known;
        if (reading.confirmed >= 0) {
            TDateHelper::SetConfirmedDateFormat(TDateHelper::GetDefaultDateFormats()[reading.confirmed]);
            ++state.confirmations[static_cast<size_t>(reading.confirmed)];
        }
        date = reading.date;
        shared = reading.text;
        return reading.read;
    }
    const std::array<int, 3> countsBefore = state.confirmations;
    const bool read = TDateHelper::ConvertDate(cell, date, format, 0);
    shared = cell;
    if (m_readings.size() >= m_capacity)
        return read;
    int confirmed = -1;
    for (size_t k = 0; k < countsBefore.size(); ++k) {
        if (state.confirmations[k] != countsBefore[k])
            confirmed = static_cast<int>(k);
    }
    m_readings.insert(cell, { cell, date, read, confirmed });
    return read;
}

} // namespace ledrook
