// The raw input seam: edges per frame, scripted taps, touches, gamepads and code names.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ff;

namespace
{
// One frame as the game sees it: the events fed before it, then BeginFrame.
struct Frames
{
    // Every test builds its own Input instead of using the shared Input::Instance(), so a key left
    // held in one test cannot show up as held in the next.
    Input in;
    // Closes the running frame before opening the next one. The tests open their first frame with
    // a plain BeginFrame, so Next stands between two frames and is not how a test starts.
    void Next()
    {
        in.EndFrame();
        in.BeginFrame();
    }
};
} // namespace

TEST(InputRaw, KeyEdgesLastOneFrameAndRepeatsAreNoEdges)
{
    Frames f;
    f.in.BeginFrame();
    // Feeding after BeginFrame takes effect at once: held, pressed and any-key are all readable in
    // the same frame, without another BeginFrame.
    f.in.FeedKey(Key::Z, true);
    EXPECT_TRUE(f.in.KeyHeld(Key::Z));
    EXPECT_TRUE(f.in.KeyPressed(Key::Z));
    EXPECT_TRUE(f.in.AnyKeyPressed());
    f.Next();
    f.in.FeedKey(Key::Z, true); // auto-repeat from the window system
    EXPECT_TRUE(f.in.KeyHeld(Key::Z));
    EXPECT_FALSE(f.in.KeyPressed(Key::Z));
    // The release clears the held state and raises the released edge in the same frame. That edge
    // must be gone after the following Next.
    f.in.FeedKey(Key::Z, false);
    EXPECT_FALSE(f.in.KeyHeld(Key::Z));
    EXPECT_TRUE(f.in.KeyReleased(Key::Z));
    f.Next();
    EXPECT_FALSE(f.in.KeyReleased(Key::Z));
    f.in.FeedKey(Key::Count, true); // out of range codes are ignored, not a crash
    f.in.FeedKey(static_cast<Key>(9999), true);
    EXPECT_FALSE(f.in.KeyHeld(static_cast<Key>(9999)));
    EXPECT_FALSE(f.in.AnyKeyPressed());
}

TEST(InputRaw, TapHoldsAKeyForExactlyOneFrame)
{
    Frames f;
    // Unlike FeedKey, TapKey only queues. The next BeginFrame turns the queued tap into a press,
    // and the BeginFrame after that into a release.
    f.in.TapKey(Key::Left);
    EXPECT_FALSE(f.in.KeyHeld(Key::Left)); // not before the frame it was queued for
    f.in.BeginFrame();
    EXPECT_TRUE(f.in.KeyHeld(Key::Left));
    EXPECT_TRUE(f.in.KeyPressed(Key::Left));
    f.Next();
    EXPECT_FALSE(f.in.KeyHeld(Key::Left));
    EXPECT_TRUE(f.in.KeyReleased(Key::Left));
    f.Next();
    EXPECT_FALSE(f.in.KeyReleased(Key::Left));
    // One BeginFrame and two Next calls open three frames, so the first frame carries number 1.
    EXPECT_EQ(f.in.FrameNumber(), 3u);
}

TEST(InputRaw, MouseButtonsAndWheelArePerFrame)
{
    Frames f;
    f.in.BeginFrame();
    f.in.FeedMouseMove({10.0f, 20.0f});
    f.in.FeedMouseButton(MouseButton::Middle, true);
    // Wheel events within a frame add up, 1.0 + 0.5 = 1.5, and the sum starts again from zero in
    // the next frame. The mouse position and held buttons carry over.
    f.in.FeedWheel(1.0f);
    f.in.FeedWheel(0.5f);
    EXPECT_EQ(f.in.MousePosition(), glm::vec2(10.0f, 20.0f));
    EXPECT_TRUE(f.in.MousePressed(MouseButton::Middle));
    EXPECT_FLOAT_EQ(f.in.WheelDelta(), 1.5f);
    f.Next();
    EXPECT_TRUE(f.in.MouseHeld(MouseButton::Middle));
    EXPECT_FALSE(f.in.MousePressed(MouseButton::Middle));
    EXPECT_EQ(f.in.WheelDelta(), 0.0f);
    EXPECT_EQ(f.in.MousePosition(), glm::vec2(10.0f, 20.0f));
}

TEST(InputRaw, TouchPhasesRunBeganMovedStationaryEnded)
{
    Frames f;
    f.in.BeginFrame();
    f.in.FeedTouch(7, TouchPhase::Began, {5.0f, 5.0f});
    f.in.FeedTouch(7, TouchPhase::Moved, {6.0f, 5.0f}); // moved in the frame it began: still Began
    ASSERT_EQ(f.in.TouchCount(), 1);
    EXPECT_EQ(f.in.Touches()[0].m_Phase, TouchPhase::Began);
    EXPECT_TRUE(f.in.MousePressed(MouseButton::Left)); // the first finger drives the mouse
    // The position follows the move to (6, 5) even though the phase still reads Began.
    EXPECT_EQ(f.in.MousePosition(), glm::vec2(6.0f, 5.0f));

    f.Next();
    EXPECT_EQ(f.in.Touches()[0].m_Phase, TouchPhase::Stationary);
    f.in.FeedTouch(7, TouchPhase::Moved, {9.0f, 1.0f});
    f.in.FeedTouch(8, TouchPhase::Began, {50.0f, 50.0f}); // a second finger leaves the mouse alone
    EXPECT_EQ(f.in.Touches()[0].m_Phase, TouchPhase::Moved);
    // The delta is measured from the last known position, not from where the finger came down: (9,
    // 1) - (6, 5) = (3, -4).
    EXPECT_EQ(f.in.Touches()[0].m_DeltaPosition, glm::vec2(3.0f, -4.0f));
    EXPECT_EQ(f.in.MousePosition(), glm::vec2(9.0f, 1.0f));

    f.Next();
    f.in.FeedTouch(7, TouchPhase::Ended, {9.0f, 1.0f});
    f.in.FeedTouch(8, TouchPhase::Canceled, {50.0f, 50.0f});
    f.in.FeedTouch(99, TouchPhase::Moved, {0.0f, 0.0f}); // never began: ignored
    // A finger that ended or was canceled stays in the list for the rest of that frame, so the
    // game can see how it finished. The next frame drops it.
    EXPECT_EQ(f.in.TouchCount(), 2);
    EXPECT_EQ(f.in.Touches()[0].m_Phase, TouchPhase::Ended);
    EXPECT_EQ(f.in.Touches()[1].m_Phase, TouchPhase::Canceled);
    EXPECT_TRUE(f.in.MouseReleased(MouseButton::Left));
    f.Next();
    EXPECT_EQ(f.in.TouchCount(), 0);
}

TEST(InputRaw, MouseEmulationFromTouchesCanBeSwitchedOff)
{
    Frames f;
    f.in.SetMouseFromTouches(false);
    f.in.BeginFrame();
    f.in.FeedTouch(1, TouchPhase::Began, {5.0f, 5.0f});
    // The touch itself is still recorded; the switch affects just the mouse, which stays at its
    // starting position with no button down.
    EXPECT_EQ(f.in.TouchCount(), 1);
    EXPECT_FALSE(f.in.MouseHeld(MouseButton::Left));
    EXPECT_EQ(f.in.MousePosition(), glm::vec2(0.0f));
}

TEST(InputRaw, GamepadsReadOnlyWhileConnectedAndAxesStayInRange)
{
    Frames f;
    f.in.BeginFrame();
    f.in.FeedGamepadButton(0, GamepadButton::A, true); // not connected yet: ignored
    EXPECT_FALSE(f.in.GamepadHeld(0, GamepadButton::A));
    f.in.FeedGamepadConnected(0, true);
    f.in.FeedGamepadConnected(0, true); // twice is once
    EXPECT_EQ(f.in.GamepadCount(), 1);
    f.in.FeedGamepadButton(0, GamepadButton::A, true);
    // Sticks are clamped to -1 at the low end, so -3 becomes -1. A trigger has no negative half,
    // so -0.5 becomes 0, and NaN is stored as 0 rather than passed on to game code.
    f.in.FeedGamepadAxis(0, GamepadAxis::LeftX, -3.0f);
    f.in.FeedGamepadAxis(0, GamepadAxis::LeftTrigger, -0.5f);
    f.in.FeedGamepadAxis(0, GamepadAxis::RightY, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(f.in.GamepadPressed(0, GamepadButton::A));
    EXPECT_EQ(f.in.GamepadAxisValue(0, GamepadAxis::LeftX), -1.0f);
    EXPECT_EQ(f.in.GamepadAxisValue(0, GamepadAxis::LeftTrigger), 0.0f);
    EXPECT_EQ(f.in.GamepadAxisValue(0, GamepadAxis::RightY), 0.0f);
    f.Next();
    f.in.FeedGamepadAxis(0, GamepadAxis::LeftX, 0.25f);
    // The previous value is the one the axis had in the last frame, still -1 although the current
    // one has already been set to 0.25.
    EXPECT_EQ(f.in.GamepadAxisPrevious(0, GamepadAxis::LeftX), -1.0f);
    EXPECT_FALSE(f.in.GamepadPressed(0, GamepadButton::A));
    EXPECT_TRUE(f.in.GamepadHeld(0, GamepadButton::A));
    f.in.FeedGamepadConnected(0, false);
    EXPECT_EQ(f.in.GamepadCount(), 0);
    // Disconnecting also drops buttons that were down, although no release was fed.
    EXPECT_FALSE(f.in.GamepadHeld(0, GamepadButton::A));
}

TEST(InputRaw, ScreenAndCursorSettings)
{
    Input in;
    EXPECT_EQ(in.ScreenDpi(), 96.0f);
    in.SetScreenDpi(220.0f);
    in.SetScreenDpi(0.0f); // nonsense from a backend keeps the last good value
    EXPECT_EQ(in.ScreenDpi(), 220.0f);
    in.SetCursorVisible(false);
    EXPECT_FALSE(in.CursorVisible());
}

TEST(InputRaw, EveryCodeHasAUniqueNameThatReadsBack)
{
    // The round trip proves uniqueness too: if two codes shared a name, the lookup could return
    // just one of them and the other would fail here. Key::None is included, so it needs a
    // readable name as well, while Count is the exclusive bound.
    for (auto k = static_cast<int>(Key::None); k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k))
            << KeyName(static_cast<Key>(k));
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
        EXPECT_EQ(MouseButtonFromName(MouseButtonName(static_cast<MouseButton>(b))),
                  static_cast<MouseButton>(b));
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        EXPECT_EQ(GamepadButtonFromName(GamepadButtonName(static_cast<GamepadButton>(b))),
                  static_cast<GamepadButton>(b));
    for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        EXPECT_EQ(GamepadAxisFromName(GamepadAxisName(static_cast<GamepadAxis>(a))),
                  static_cast<GamepadAxis>(a));
    EXPECT_EQ(KeyName(Key::KeypadEnter), "KeypadEnter");
    // Text that names no key gives an empty result, distinct from a match with Key::None. In the
    // other direction, the bound Key::Count yields an empty name.
    EXPECT_FALSE(KeyFromName("enter"));
    EXPECT_FALSE(KeyFromName(""));
    EXPECT_TRUE(KeyName(Key::Count).empty());
}
