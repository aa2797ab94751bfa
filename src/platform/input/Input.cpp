/*
 * Keeps the per-frame state of keys, mouse, touches and pads, and translates device codes to and
 * from their text names. The Feed methods write held bits together with pressed and released
 * edges; edges pile up until EndFrame clears them, while held bits last until an opposite event
 * arrives. Queued taps and the finger that drives the mouse go through the same Feed methods as
 * real devices, so they obey the same edge rules. The queries only read this state. The name
 * tables are indexed by enum value and serve both directions of lookup.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace ff
{
namespace
{
// clang-format off
constexpr std::string_view kKeyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Left", "Right", "Up", "Down",
    "Enter", "Escape", "Tab", "Space", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "LeftSuper", "RightSuper",
    "CapsLock",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe", "Comma",
    "Period", "Slash", "Grave",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9",
    "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadEnter", "KeypadPeriod",
};
// The check compares only the number of names. The order must follow the enum by hand: two swapped
// entries would still compile but give both keys the wrong name.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

constexpr std::string_view kMouseNames[] = {"Left", "Right", "Middle", "X1", "X2"};
static_assert(std::size(kMouseNames) == static_cast<std::size_t>(MouseButton::Count));

constexpr std::string_view kPadButtonNames[] = {
    "A", "B", "X", "Y", "LeftShoulder", "RightShoulder", "LeftStick", "RightStick",
    "Start", "Back", "Guide", "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(GamepadButton::Count));

constexpr std::string_view kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger",
                                              "RightTrigger"};
static_assert(std::size(kPadAxisNames) == static_cast<std::size_t>(GamepadAxis::Count));
// clang-format on

template <typename E, std::size_t N> std::string_view NameOf(const std::string_view (&a_Names)[N], E a_Code)
{
    // The bounds test makes Count, or any value past it, yield an empty name instead of a read
    // beyond the table.
    const auto index = static_cast<std::size_t>(a_Code);
    return index < N ? a_Names[index] : std::string_view{};
}

// E appears only in the return type, so callers must spell it out. The match is exact and the
// position in the table becomes the code. "None" is in the key table, so it gives a filled
// optional holding Key::None, not an empty one.
template <typename E, std::size_t N>
std::optional<E> FromName(const std::string_view (&a_Names)[N], std::string_view a_Name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (a_Names[i] == a_Name) return static_cast<E>(i);
    return std::nullopt;
}

bool IsTrigger(GamepadAxis a_Axis)
{
    return a_Axis == GamepadAxis::LeftTrigger || a_Axis == GamepadAxis::RightTrigger;
}
} // namespace

std::string_view KeyName(Key a_Key)
{
    return NameOf(kKeyNames, a_Key);
}
std::optional<Key> KeyFromName(std::string_view a_Name)
{
    return FromName<Key>(kKeyNames, a_Name);
}
std::string_view MouseButtonName(MouseButton a_Button)
{
    return NameOf(kMouseNames, a_Button);
}
std::optional<MouseButton> MouseButtonFromName(std::string_view a_Name)
{
    return FromName<MouseButton>(kMouseNames, a_Name);
}
std::string_view GamepadButtonName(GamepadButton a_Button)
{
    return NameOf(kPadButtonNames, a_Button);
}
std::optional<GamepadButton> GamepadButtonFromName(std::string_view a_Name)
{
    return FromName<GamepadButton>(kPadButtonNames, a_Name);
}
std::string_view GamepadAxisName(GamepadAxis a_Axis)
{
    return NameOf(kPadAxisNames, a_Axis);
}
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view a_Name)
{
    return FromName<GamepadAxis>(kPadAxisNames, a_Name);
}

Input& Input::Instance()
{
    // Built at the first call and shared by every later one.
    static Input s_Input;
    return s_Input;
}

// ---- frame protocol

void Input::BeginFrame()
{
    ++m_Frame;
    // Releases come before the new taps. For a key tapped in two frames running, the second frame
    // then sees a release and a fresh press; in the opposite order the press would be dropped as a
    // repeat of a held key, and the release would then end the tap.
    for (Key key : m_TapsToRelease)
        FeedKey(key, false);
    m_TapsToRelease.clear();
    // A key queued twice for the same frame is still one tap, because the second press and later
    // the second release change nothing in SetBit.
    for (Key key : m_TapsQueued)
    {
        FeedKey(key, true);
        m_TapsToRelease.push_back(key);
    }
    m_TapsQueued.clear();
}

void Input::EndFrame()
{
    m_Keys.m_Pressed.reset();
    m_Keys.m_Released.reset();
    m_Mouse.m_Pressed.reset();
    m_Mouse.m_Released.reset();
    m_Wheel = 0.0f;
    // Finished touches must go before the loop below, which would otherwise turn them into
    // Stationary touches that stay in the list.
    std::erase_if(m_Touches, [](const Touch& t)
                  { return t.m_Phase == TouchPhase::Ended || t.m_Phase == TouchPhase::Canceled; });
    for (Touch& touch : m_Touches)
    {
        touch.m_Phase = TouchPhase::Stationary;
        touch.m_DeltaPosition = glm::vec2(0.0f);
    }
    for (Pad& pad : m_Pads)
    {
        pad.m_Pressed.reset();
        pad.m_Released.reset();
        // Saved here and not in BeginFrame, since events for the next frame may arrive before
        // BeginFrame and would already have overwritten the old values.
        pad.m_PrevAxes = pad.m_Axes;
    }
}

void Input::Reset()
{
    // These three settings outlive the reset; everything else returns to its default, including
    // the visible cursor and any queued taps. Held keys vanish without a released edge.
    const bool mouseFromTouches = m_MouseFromTouches;
    const float dpi = m_Dpi;
    const std::uint64_t frame = m_Frame;
    *this = Input();
    m_MouseFromTouches = mouseFromTouches;
    m_Dpi = dpi;
    m_Frame = frame;
}

// ---- backend feed

void Input::SetBit(ButtonBits& a_Bits, std::size_t a_Index, bool a_Down)
{
    if (a_Bits.m_Held[a_Index] == a_Down) return; // repeats from the window system are not edges
    // Down and up within one frame leave the held bit false but both edge bits true, so a quick
    // press is still visible to the queries.
    a_Bits.m_Held[a_Index] = a_Down;
    (a_Down ? a_Bits.m_Pressed : a_Bits.m_Released)[a_Index] = true;
}

void Input::FeedKey(Key a_Key, bool a_Down)
{
    const auto index = static_cast<std::size_t>(a_Key);
    // The index is checked here because bitset's operator[] does no range check. Dropping None
    // keeps its bit clear, so KeyHeld(Key::None) reads false.
    if (a_Key == Key::None || index >= static_cast<std::size_t>(Key::Count)) return;
    SetBit(m_Keys, index, a_Down);
}

void Input::FeedMouseMove(glm::vec2 a_Position)
{
    m_MousePosition = a_Position;
}

void Input::FeedMouseButton(MouseButton a_Button, bool a_Down)
{
    const auto index = static_cast<std::size_t>(a_Button);
    if (index >= static_cast<std::size_t>(MouseButton::Count)) return;
    SetBit(m_Mouse, index, a_Down);
}

void Input::FeedWheel(float a_Delta)
{
    // Adds up, so events of 1 and 0.5 within one frame read as 1.5.
    m_Wheel += a_Delta;
}

void Input::FeedTouch(int a_Id, TouchPhase a_Phase, glm::vec2 a_Position)
{
    auto it =
        std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& t) { return t.m_Id == a_Id; });
    if (a_Phase == TouchPhase::Began)
    {
        // A finger id that comes back before its old touch was cleared starts afresh.
        if (it != m_Touches.end()) m_Touches.erase(it);
        m_Touches.push_back(Touch{a_Id, TouchPhase::Began, a_Position, glm::vec2(0.0f)});
        // Only a touch that begins while no finger drives the mouse takes over. When the driving
        // finger lifts, others already down do not inherit the role. Since -1 means no finger, ids
        // are expected to be zero or more.
        if (m_MouseFromTouches && m_MouseTouchId < 0)
        {
            m_MouseTouchId = a_Id;
            FeedMouseMove(a_Position);
            FeedMouseButton(MouseButton::Left, true);
        }
        return;
    }
    if (it == m_Touches.end()) return; // a finger we never saw begin
    // A finished touch stays listed until EndFrame, and further events for it are ignored until
    // its id begins again.
    if (it->m_Phase == TouchPhase::Ended || it->m_Phase == TouchPhase::Canceled) return;
    // Sums all moves of the frame and must run before the position is overwritten: x going from 10
    // to 13 to 18 gives a delta of 8.
    it->m_DeltaPosition += a_Position - it->m_Position;
    it->m_Position = a_Position;
    // A touch that began this frame reads Began until the frame ends, even if it moved already.
    if (a_Phase == TouchPhase::Ended || a_Phase == TouchPhase::Canceled || it->m_Phase != TouchPhase::Began)
        it->m_Phase = a_Phase;
    // Tests the finger, not the setting, so switching mouse-from-touches off in the middle of a
    // touch still lets this finger release the left button.
    if (a_Id == m_MouseTouchId)
    {
        FeedMouseMove(a_Position);
        if (a_Phase == TouchPhase::Ended || a_Phase == TouchPhase::Canceled)
        {
            FeedMouseButton(MouseButton::Left, false);
            m_MouseTouchId = -1;
        }
    }
}

void Input::FeedGamepadConnected(int a_Pad, bool a_Connected, GamepadKind a_Kind)
{
    if (a_Connected)
    {
        // The pads stay in the order they were connected: the last one names the buttons.
        if (FindPad(a_Pad) == nullptr)
        {
            Pad pad;
            pad.m_Id = a_Pad;
            pad.m_Kind = a_Kind;
            m_Pads.push_back(pad);
        }
        return;
    }
    // The pad's whole state goes with it, so held buttons end without a released edge. On
    // reconnecting it starts from rest at the end of the list.
    std::erase_if(m_Pads, [&](const Pad& p) { return p.m_Id == a_Pad; });
}

void Input::FeedGamepadButton(int a_Pad, GamepadButton a_Button, bool a_Down)
{
    Pad* pad = FindPad(a_Pad);
    const auto index = static_cast<std::size_t>(a_Button);
    if (pad == nullptr || index >= static_cast<std::size_t>(GamepadButton::Count)) return;
    // Same edge rule as SetBit, which cannot be used here because it takes ButtonBits and a pad
    // has bitsets of its own size.
    if (pad->m_Held[index] == a_Down) return;
    pad->m_Held[index] = a_Down;
    (a_Down ? pad->m_Pressed : pad->m_Released)[index] = true;
}

void Input::FeedGamepadAxis(int a_Pad, GamepadAxis a_Axis, float a_Value)
{
    Pad* pad = FindPad(a_Pad);
    const auto index = static_cast<std::size_t>(a_Axis);
    if (pad == nullptr || index >= static_cast<std::size_t>(GamepadAxis::Count)) return;
    if (!(a_Value == a_Value)) a_Value = 0.0f; // a NaN from a broken driver reads as rest
    // A trigger fed -0.2 becomes 0, a stick fed -1.2 becomes -1. The NaN test has to come first,
    // because clamp would pass a NaN through.
    pad->m_Axes[index] = std::clamp(a_Value, IsTrigger(a_Axis) ? 0.0f : -1.0f, 1.0f);
}

void Input::SetScreenDpi(float a_Dpi)
{
    // Zero, negative and NaN values fail this test and leave the previous DPI in place.
    if (a_Dpi > 0.0f) m_Dpi = a_Dpi;
}

void Input::TapKey(Key a_Key)
{
    // Nothing changes until the next BeginFrame, so a tap queued while the game reads a frame
    // shows up in the following one.
    if (a_Key != Key::None && a_Key < Key::Count) m_TapsQueued.push_back(a_Key);
}

// ---- queries

bool Input::KeyHeld(Key a_Key) const
{
    return a_Key < Key::Count && m_Keys.m_Held[static_cast<std::size_t>(a_Key)];
}
bool Input::KeyPressed(Key a_Key) const
{
    return a_Key < Key::Count && m_Keys.m_Pressed[static_cast<std::size_t>(a_Key)];
}
bool Input::KeyReleased(Key a_Key) const
{
    return a_Key < Key::Count && m_Keys.m_Released[static_cast<std::size_t>(a_Key)];
}
bool Input::AnyKeyPressed() const
{
    return m_Keys.m_Pressed.any();
}

bool Input::MouseHeld(MouseButton a_Button) const
{
    return a_Button < MouseButton::Count && m_Mouse.m_Held[static_cast<std::size_t>(a_Button)];
}
bool Input::MousePressed(MouseButton a_Button) const
{
    return a_Button < MouseButton::Count && m_Mouse.m_Pressed[static_cast<std::size_t>(a_Button)];
}
bool Input::MouseReleased(MouseButton a_Button) const
{
    return a_Button < MouseButton::Count && m_Mouse.m_Released[static_cast<std::size_t>(a_Button)];
}

int Input::GamepadCount() const
{
    return static_cast<int>(m_Pads.size());
}

std::vector<int> Input::ConnectedGamepads() const
{
    std::vector<int> ids;
    for (const Pad& pad : m_Pads)
        ids.push_back(pad.m_Id);
    return ids;
}

GamepadKind Input::CurrentGamepadKind() const
{
    // Pads are kept in connection order, so when the newest one leaves, the one connected before
    // it decides the kind again.
    return m_Pads.empty() ? GamepadKind::Generic : m_Pads.back().m_Kind;
}

// The pointer aims into m_Pads and holds only until a pad is added or removed; use it at once and
// do not store it.
Input::Pad* Input::FindPad(int a_Pad)
{
    for (Pad& pad : m_Pads)
        if (pad.m_Id == a_Pad) return &pad;
    return nullptr;
}

const Input::Pad* Input::FindPad(int a_Pad) const
{
    // Casting const away is harmless as long as the other overload only searches; the result is
    // const again for the caller.
    return const_cast<Input*>(this)->FindPad(a_Pad);
}

bool Input::GamepadHeld(int a_Pad, GamepadButton a_Button) const
{
    const Pad* pad = FindPad(a_Pad);
    return pad != nullptr && a_Button < GamepadButton::Count &&
           pad->m_Held[static_cast<std::size_t>(a_Button)];
}
bool Input::GamepadPressed(int a_Pad, GamepadButton a_Button) const
{
    const Pad* pad = FindPad(a_Pad);
    return pad != nullptr && a_Button < GamepadButton::Count &&
           pad->m_Pressed[static_cast<std::size_t>(a_Button)];
}
bool Input::GamepadReleased(int a_Pad, GamepadButton a_Button) const
{
    const Pad* pad = FindPad(a_Pad);
    return pad != nullptr && a_Button < GamepadButton::Count &&
           pad->m_Released[static_cast<std::size_t>(a_Button)];
}
float Input::GamepadAxisValue(int a_Pad, GamepadAxis a_Axis) const
{
    const Pad* pad = FindPad(a_Pad);
    return pad != nullptr && a_Axis < GamepadAxis::Count ? pad->m_Axes[static_cast<std::size_t>(a_Axis)]
                                                         : 0.0f;
}
float Input::GamepadAxisPrevious(int a_Pad, GamepadAxis a_Axis) const
{
    const Pad* pad = FindPad(a_Pad);
    // A newly connected pad starts with zeros here, so a stick first reported at 0.8 reads as
    // having risen from rest.
    return pad != nullptr && a_Axis < GamepadAxis::Count ? pad->m_PrevAxes[static_cast<std::size_t>(a_Axis)]
                                                         : 0.0f;
}
} // namespace ff
