#include "reading/ReadingContext.h"

namespace ledrook {

namespace {

thread_local TReadingContext* t_inForce = nullptr;

} // namespace

TReadingContext::TReadingContext(const RegionalSettings& settings)
    : regional(settings)
{
    const RegionalInForce inForce(regional);
    dates = TDateHelper::StartingState();
}

TReadingContext::Use::Use(TReadingContext& context)
    : m_previous(t_inForce)
    , m_regional(context.regional)
{
    t_inForce = &context;
}

TReadingContext::Use::~Use()
{
    t_inForce = m_previous;
}

TReadingContext& ReadingInForce()
{
    if (t_inForce)
        return *t_inForce;
    // Outside any `Use` the thread's own context follows the regional settings in force.
    thread_local TReadingContext own;
    return own;
}

} // namespace ledrook
