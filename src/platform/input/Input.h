// Raw input: keys, mouse, wheel, touches, screen DPI and gamepads, as one frame sees them.
//
// A backend (the headless script runner now, the window backend later) feeds device events into the
// process-wide `Input`; the game reads held states and this frame's edges from it. The frame protocol:
//
//     backend feeds events  ->  BeginFrame()  ->  game reads  ->  EndFrame()
//
// EndFrame() clears the edges (pressed / released this frame), the wheel delta and finished touches;
// BeginFrame() applies what scripts queued for the frame (TapKey). Events that arrive before
// BeginFrame() belong to the frame that follows it.
//
// Coordinates: the mouse and touch positions are in pixels with the origin at the bottom-left corner
// of the window and y pointing UP (the backend flips the window system's y-down coordinates).
// Gamepad sticks read -1 ... 1 with +x right and +y UP; triggers read 0 ... 1.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ff
{
// ---------------------------------------------------------------------------------------------------
// Device codes
// ---------------------------------------------------------------------------------------------------

// clang-format off
// Our own key codes: backends translate their scancodes into these.
enum class Key : std::uint16_t
{
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Enter, Escape, Tab, Space, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftSuper, RightSuper, CapsLock,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Comma, Period, Slash,
    Grave,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadEnter, KeypadPeriod,
    Count
};

enum class MouseButton : std::uint8_t
{
    Left,
    Right,
    Middle,
    X1, // the side buttons ("back" and "forward")
    X2,
    Count
};

// A standard pad layout: face buttons by position (A bottom, B right, X left, Y top).
enum class GamepadButton : std::uint8_t
{
    A, B, X, Y,
    LeftShoulder, RightShoulder,
    LeftStick, RightStick, // the sticks pressed in
    Start, Back, Guide,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

// How a pad labels its four face buttons, as the backend recognises the pad. The buttons themselves are
// always read by position; only their printed names differ.
enum class GamepadKind : std::uint8_t
{
    Generic,        // unknown pad: the buttons go by the standard layout's letters
    LetterFace,     // A bottom, B right, X left, Y top
    SymbolFace,     // Cross bottom, Circle right, Square left, Triangle top
    SwappedLetters, // the letters trade places: B bottom, A right, Y left, X top
};

enum class GamepadAxis : std::uint8_t
{
    LeftX, LeftY, RightX, RightY, // -1 ... 1, y up
    LeftTrigger, RightTrigger,    // 0 ... 1
    Count
};

enum class TouchPhase : std::uint8_t
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};
// clang-format on

struct Touch
{
    int m_Id = 0;
    TouchPhase m_Phase = TouchPhase::Began;
    glm::vec2 m_Position{0.0f};      // pixels, y up
    glm::vec2 m_DeltaPosition{0.0f}; // movement since the previous frame
};

// Stable names for codes ("Left", "KeypadEnter", "DPadUp", "LeftTrigger"), used by bindings texts and
// scripts. The lookups are exact (case-sensitive) and answer nothing for unknown names or `Count`.
std::string_view KeyName(Key a_Key);
std::optional<Key> KeyFromName(std::string_view a_Name);
std::string_view MouseButtonName(MouseButton a_Button);
std::optional<MouseButton> MouseButtonFromName(std::string_view a_Name);
std::string_view GamepadButtonName(GamepadButton a_Button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view a_Name);
std::string_view GamepadAxisName(GamepadAxis a_Axis);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view a_Name);

// ---------------------------------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------------------------------

class Input
{
  public:
    static Input& Instance(); // the process-wide input that the backend feeds and the game reads

    // ---- frame protocol
    void BeginFrame();
    void EndFrame();
    std::uint64_t FrameNumber() const { return m_Frame; } // counts BeginFrame() calls
    void Reset();                                         // everything released, no pads, no touches

    // ---- backend feed
    void FeedKey(Key a_Key, bool a_Down);
    void FeedMouseMove(glm::vec2 a_Position);
    void FeedMouseButton(MouseButton a_Button, bool a_Down);
    void FeedWheel(float a_Delta); // notches this frame, + away from the player
    // Touches: Began adds a touch, Moved updates it, Ended / Canceled finish it (it is listed with that
    // phase until EndFrame). A touch that did not move in a frame reads Stationary.
    void FeedTouch(int a_Id, TouchPhase a_Phase, glm::vec2 a_Position);
    void FeedGamepadConnected(int a_Pad, bool a_Connected, GamepadKind a_Kind = GamepadKind::Generic);
    void FeedGamepadButton(int a_Pad, GamepadButton a_Button, bool a_Down);
    void FeedGamepadAxis(int a_Pad, GamepadAxis a_Axis, float a_Value); // clamped to the axis range
    void SetScreenDpi(float a_Dpi);

    // ---- scripted input
    // Holds the key for exactly one frame: down at the next BeginFrame(), up at the one after.
    void TapKey(Key a_Key);

    // ---- keys
    bool KeyHeld(Key a_Key) const;
    bool KeyPressed(Key a_Key) const;  // went down this frame
    bool KeyReleased(Key a_Key) const; // went up this frame
    bool AnyKeyPressed() const;

    // ---- mouse
    glm::vec2 MousePosition() const { return m_MousePosition; } // pixels, origin bottom-left, y up
    bool MouseHeld(MouseButton a_Button) const;
    bool MousePressed(MouseButton a_Button) const;
    bool MouseReleased(MouseButton a_Button) const;
    float WheelDelta() const { return m_Wheel; }

    // ---- touches
    const std::vector<Touch>& Touches() const { return m_Touches; }
    int TouchCount() const { return static_cast<int>(m_Touches.size()); }
    // When on (the default), the first finger also drives the mouse position and the left button.
    void SetMouseFromTouches(bool a_On) { m_MouseFromTouches = a_On; }
    bool MouseFromTouches() const { return m_MouseFromTouches; }

    // ---- screen and cursor
    float ScreenDpi() const { return m_Dpi; }
    void SetCursorVisible(bool a_Visible) { m_CursorVisible = a_Visible; } // the backend applies it
    bool CursorVisible() const { return m_CursorVisible; }

    // ---- gamepads (addressed by the backend's pad number; the queries answer false / 0 for pads
    // that are not connected)
    int GamepadCount() const;
    std::vector<int> ConnectedGamepads() const;
    bool GamepadHeld(int a_Pad, GamepadButton a_Button) const;
    bool GamepadPressed(int a_Pad, GamepadButton a_Button) const;
    bool GamepadReleased(int a_Pad, GamepadButton a_Button) const;
    float GamepadAxisValue(int a_Pad, GamepadAxis a_Axis) const;
    float GamepadAxisPrevious(int a_Pad, GamepadAxis a_Axis) const; // its value in the previous frame
    // The kind of the pad connected last among those still connected (Generic without a pad): the pad
    // the player has just picked up names the buttons on screen.
    GamepadKind CurrentGamepadKind() const;

  private:
    struct ButtonBits
    {
        std::bitset<static_cast<std::size_t>(Key::Count)> m_Held, m_Pressed, m_Released;
    };
    struct Pad
    {
        int m_Id = 0;
        GamepadKind m_Kind = GamepadKind::Generic;
        std::bitset<static_cast<std::size_t>(GamepadButton::Count)> m_Held, m_Pressed, m_Released;
        std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> m_Axes{};
        std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> m_PrevAxes{};
    };

    static void SetBit(ButtonBits& a_Bits, std::size_t a_Index, bool a_Down);
    Pad* FindPad(int a_Pad);
    const Pad* FindPad(int a_Pad) const;

    std::uint64_t m_Frame = 0;
    ButtonBits m_Keys;
    ButtonBits m_Mouse; // indexed by MouseButton
    std::vector<Key> m_TapsQueued;
    std::vector<Key> m_TapsToRelease;
    glm::vec2 m_MousePosition{0.0f};
    float m_Wheel = 0.0f;
    std::vector<Touch> m_Touches;
    int m_MouseTouchId = -1; // the finger that drives the mouse, -1 when none
    bool m_MouseFromTouches = true;
    float m_Dpi = 96.0f;
    bool m_CursorVisible = true;
    std::vector<Pad> m_Pads;
};
} // namespace ff
