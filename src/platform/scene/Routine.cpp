/*
 * Stores each wait in the routine's promise: the due time, the clock it is measured on and the
 * frame in which it began.
 */
#include "platform/scene/Routine.h"

#include "platform/scene/Time.h"

namespace ff
{
void WaitForSeconds::await_suspend(Routine::Handle a_Handle) const noexcept
{
    a_Handle.promise().ResumeAt = Time::Now() + Seconds;
    a_Handle.promise().WaitUnscaled = false;
    a_Handle.promise().WaitFrame = Time::FrameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle a_Handle) const noexcept
{
    a_Handle.promise().ResumeAt = Time::UnscaledNow() + Seconds;
    a_Handle.promise().WaitUnscaled = true;
    a_Handle.promise().WaitFrame = Time::FrameCount();
}

void NextFrame::await_suspend(Routine::Handle a_Handle) const noexcept
{
    // Zero is no real due time; WaitFrame alone is meant to hold the routine back.
    a_Handle.promise().ResumeAt = 0.0;
    a_Handle.promise().WaitFrame = Time::FrameCount();
}
} // namespace ff
