/*
 * Sets when a suspended routine is due: the wait is added to scaled or unscaled time, and
 * WaitUnscaled records which clock ResumeAt belongs to.
 */
#include "platform/Routine.h"

#include "platform/Time.h"

namespace ff
{
void WaitForSeconds::await_suspend(Routine::Handle a_Handle) const noexcept
{
    a_Handle.promise().ResumeAt = Time::Now() + Seconds;
    a_Handle.promise().WaitUnscaled = false;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle a_Handle) const noexcept
{
    a_Handle.promise().ResumeAt = Time::UnscaledNow() + Seconds;
    a_Handle.promise().WaitUnscaled = true;
}
} // namespace ff
