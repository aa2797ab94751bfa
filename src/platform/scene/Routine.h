// Routines: functions that run over several frames, written as C++ coroutines.
//
//     Routine DieLater() { co_await WaitForSeconds(0.5f); Remove(); }
//     StartRoutine(DieLater());
//
// A routine belongs to the component that started it: it runs at once up to its first wait, is then
// resumed at most once per frame (after Update, never in the frame in which it began to wait), and is
// dropped when the component is destroyed or its object is deactivated.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace ff
{
class Routine
{
  public:
    struct promise_type
    {
        double ResumeAt = 0.0; // game time at which the routine wants to go on
        bool WaitUnscaled = false;
        long WaitFrame = -1; // the frame in which it began to wait: it goes on in a later one

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle a_Handle) : m_Handle(a_Handle) {}
    Routine(Routine&& a_Other) noexcept : m_Handle(std::exchange(a_Other.m_Handle, {})) {}
    Routine& operator=(Routine&& a_Other) noexcept
    {
        if (this != &a_Other)
        {
            Reset();
            m_Handle = std::exchange(a_Other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsDone() const { return !m_Handle || m_Handle.done(); }
    promise_type& Promise() const { return m_Handle.promise(); }
    void Resume()
    {
        if (!IsDone()) m_Handle.resume();
    }

  private:
    void Reset()
    {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// co_await WaitForSeconds(s): go on in the first later frame at which s seconds of game time have passed.
struct WaitForSeconds
{
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle a_Handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime(s): the same in unscaled time.
struct WaitForSecondsRealtime
{
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle a_Handle) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): go on in the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle a_Handle) const noexcept;
    void await_resume() const noexcept {}
};
} // namespace ff
