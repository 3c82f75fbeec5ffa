#pragma once

// What reading statement texts depends on besides the texts: the regional settings, the date
// reading state and the "Parse as is" switch. Whoever reads owns one: a conversion session
// keeps one across its loads, so the date order one statement confirms carries to the next; a
// preview works on a copy and leaves the session's as it was.
//
// The recognisers (dates, amounts, layout detection, row loading) work on the context in force
// on the calling thread, which `TReadingContext::Use` puts in force for a scope. A thread that
// reads outside any `Use` (a test, a tool) works on a context of its own.

#include "common/RegionalSettings.h"
#include "reading/DateHelper.h"

namespace ledrook {

class TReadingContext {
public:
    /// The start-up state under `regional` (see `TDateHelper::StartingState`).
    explicit TReadingContext(const RegionalSettings& regional = Regional());

    RegionalSettings regional;
    TDateReading dates;
    /// Layout detection takes the first line as data and looks for no header.
    bool parseAsIs = false;
    /// The user chose the day/month order: no evidence of the file overrides it.
    bool dateOrderChosen = false;

    /// Puts a context in force on this thread, with its regional settings, for its lifetime.
    class Use {
    public:
        explicit Use(TReadingContext& context);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        TReadingContext* m_previous;
        RegionalInForce m_regional;
    };
};

/// The context in force on this thread.
TReadingContext& ReadingInForce();

} // namespace ledrook
