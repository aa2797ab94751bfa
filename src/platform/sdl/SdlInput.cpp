/*
 * Turns SDL events into calls on the engine's Input. Feed switches on the event type, and the free
 * functions map SDL's codes to the engine's enums; a code without a match is dropped. Mouse and
 * touch positions use the sizes last given to SetWindowSize, so that has to run again whenever the
 * window changes size. Two maps carry state from event to event: SDL's finger ids to small
 * numbers, and joystick instance ids to opened controllers. The controllers have to be closed
 * while SDL is still running.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace ff::sdl
{
// Scancodes stand for positions on the keyboard, so a key gives the same result under another
// layout. The runs are mapped by offset, which needs Key to declare A to Z, Digit1 to Digit9, F1
// to F12 and Keypad1 to Keypad9 unbroken and in SDL's order: SDL_SCANCODE_C lies two past
// SDL_SCANCODE_A and gives Key::A plus 2.
std::optional<Key> KeyFromScancode(SDL_Scancode a_Code)
{
    if (a_Code >= SDL_SCANCODE_A && a_Code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (a_Code - SDL_SCANCODE_A));
    if (a_Code >= SDL_SCANCODE_1 && a_Code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (a_Code - SDL_SCANCODE_1));
    if (a_Code >= SDL_SCANCODE_F1 && a_Code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (a_Code - SDL_SCANCODE_F1));
    if (a_Code >= SDL_SCANCODE_KP_1 && a_Code <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (a_Code - SDL_SCANCODE_KP_1));
    switch (a_Code)
    {
    // SDL places 0 after 9, in the number row and on the keypad, so both zeros fall outside the
    // runs above.
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_KP_0:
        return Key::Keypad0;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_LGUI:
        return Key::LeftSuper;
    case SDL_SCANCODE_RGUI:
        return Key::RightSuper;
    case SDL_SCANCODE_CAPSLOCK:
        return Key::CapsLock;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
        return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
        return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH:
        return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON:
        return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
        return Key::Apostrophe;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_GRAVE:
        return Key::Grave;
    case SDL_SCANCODE_KP_PLUS:
        return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
        return Key::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
        return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
        return Key::KeypadDivide;
    case SDL_SCANCODE_KP_ENTER:
        return Key::KeypadEnter;
    case SDL_SCANCODE_KP_PERIOD:
        return Key::KeypadPeriod;
    default:
        return std::nullopt;
    }
}

// Buttons outside the list, such as paddles, give nothing, and Feed then leaves Input alone. The
// triggers are missing here because SDL reports them as axes.
std::optional<GamepadButton> ButtonFromSdl(int a_Button)
{
    switch (a_Button)
    {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DPadRight;
    default:
        return std::nullopt;
    }
}

// Only picks the axis; Feed scales the value and turns the y of the sticks.
std::optional<GamepadAxis> AxisFromSdl(int a_Axis)
{
    switch (a_Axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

// The owner should have called CloseControllers before SDL_Quit, as WindowApp::Destroy does; the
// map is then empty and nothing is closed here.
SdlInput::~SdlInput()
{
    CloseControllers();
}

void SdlInput::PrepareHints()
{
    // With emulation on, one touch would come in twice, as a finger event and as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Face buttons are read by position on every pad; only their names follow the pad's labels.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
}

// Controller types not listed, unknown and virtual pads among them, count as Generic.
GamepadKind PadKindFromSdl(SDL_GameControllerType a_Type)
{
    switch (a_Type)
    {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
    case SDL_CONTROLLER_TYPE_AMAZON_LUNA:
    case SDL_CONTROLLER_TYPE_GOOGLE_STADIA:
    case SDL_CONTROLLER_TYPE_NVIDIA_SHIELD:
        return GamepadKind::LetterFace;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return GamepadKind::SymbolFace;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return GamepadKind::SwappedLetters;
    default:
        return GamepadKind::Generic;
    }
}

// SDL reports the mouse in window units, which differ from pixels on a high density display: a
// window of 1280x720 units with a drawable of 2560x1440 gives a scale of 2 on both axes. Sizes
// below 1 are raised to 1, so neither division can be by zero.
void SdlInput::SetWindowSize(int a_WindowWidth, int a_WindowHeight, int a_DrawableWidth, int a_DrawableHeight)
{
    m_DrawableWidth = std::max(1, a_DrawableWidth);
    m_DrawableHeight = std::max(1, a_DrawableHeight);
    m_ScaleX = static_cast<float>(m_DrawableWidth) / static_cast<float>(std::max(1, a_WindowWidth));
    m_ScaleY = static_cast<float>(m_DrawableHeight) / static_cast<float>(std::max(1, a_WindowHeight));
}

// Scales first, then flips, because m_DrawableHeight is already in pixels. With a height of 1440
// and a scale of 2, y = 100 from the top becomes 1440 - 200 = 1240 from the bottom.
glm::vec2 SdlInput::MouseToPixels(int a_X, int a_Y) const
{
    return {static_cast<float>(a_X) * m_ScaleX,
            static_cast<float>(m_DrawableHeight) - static_cast<float>(a_Y) * m_ScaleY};
}

// Looks up a finger's number and hands out a new one only when a_Begin is set. A move or release
// of a finger that was not seen going down gives -1, which Feed ignores. A second down for a
// finger still in the map gets the number it already has.
int SdlInput::FingerId(SDL_FingerID a_Finger, bool a_Begin)
{
    if (auto it = m_Fingers.find(a_Finger); it != m_Fingers.end()) return it->second;
    if (!a_Begin) return -1;
    // The smallest number no finger holds, so ids stay small and come back like a device's.
    int id = 0;
    // Each collision restarts the search with the next number, because the map is sorted by SDL's
    // id and not by ours. With 0 and 2 held, 0 collides, then 1 gets through a whole round and is
    // taken.
    for (bool taken = true; taken;)
    {
        taken = false;
        for (const auto& [finger, n] : m_Fingers)
            if (n == id)
            {
                taken = true;
                ++id;
                break;
            }
    }
    m_Fingers[a_Finger] = id;
    return id;
}

// True means that the event type belongs to input, even if nothing reached Input: a repeated key,
// an unmapped button or an unknown finger also gives true.
bool SdlInput::Feed(const SDL_Event& a_Event, Input& a_Input)
{
    switch (a_Event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (a_Event.key.repeat != 0) return true; // held keys do not press again
        if (auto key = KeyFromScancode(a_Event.key.keysym.scancode))
            a_Input.FeedKey(*key, a_Event.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEMOTION:
        // Mouse events that SDL makes from touches carry this id; the finger events already report
        // the same touch.
        if (a_Event.motion.which == SDL_TOUCH_MOUSEID) return true;
        a_Input.FeedMouseMove(MouseToPixels(a_Event.motion.x, a_Event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (a_Event.button.which == SDL_TOUCH_MOUSEID) return true;
        // The position goes in before the button, so that a press counts at the place of the click
        // even when no motion event came first.
        a_Input.FeedMouseMove(MouseToPixels(a_Event.button.x, a_Event.button.y));
        // Stays empty for a button beyond these five; the pointer has moved by then, but no press
        // is fed.
        std::optional<MouseButton> b;
        switch (a_Event.button.button)
        {
        case SDL_BUTTON_LEFT:
            b = MouseButton::Left;
            break;
        case SDL_BUTTON_RIGHT:
            b = MouseButton::Right;
            break;
        case SDL_BUTTON_MIDDLE:
            b = MouseButton::Middle;
            break;
        case SDL_BUTTON_X1:
            b = MouseButton::X1;
            break;
        case SDL_BUTTON_X2:
            b = MouseButton::X2;
            break;
        default:
            break;
        }
        if (b) a_Input.FeedMouseButton(*b, a_Event.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_MOUSEWHEEL:
    {
        if (a_Event.wheel.which == SDL_TOUCH_MOUSEID) return true;
        // The precise value keeps the fractions of a notch that smooth wheels and touchpads send.
        // SDL reverses the sign when the system scrolls the flipped way, so it is turned back here
        // and rolling away from the user is positive in both settings.
        float y = a_Event.wheel.preciseY;
        if (a_Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        a_Input.FeedWheel(y);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const bool down = a_Event.type == SDL_FINGERDOWN;
        const int id = FingerId(a_Event.tfinger.fingerId, down);
        if (id < 0) return true;
        // SDL gives a touch as fractions of the window from 0 to 1, so the drawable size is the
        // only factor and the mouse scale plays no part. At a height of 1440, y = 0.25 becomes
        // 0.75 * 1440 = 1080.
        glm::vec2 at{a_Event.tfinger.x * static_cast<float>(m_DrawableWidth),
                     (1.0f - a_Event.tfinger.y) * static_cast<float>(m_DrawableHeight)};
        TouchPhase phase = down                           ? TouchPhase::Began
                           : a_Event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        a_Input.FeedTouch(id, phase, at);
        // Released only after the Ended phase was fed under this number; the next finger to go
        // down may then get it.
        if (a_Event.type == SDL_FINGERUP) m_Fingers.erase(a_Event.tfinger.fingerId);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
    {
        // In this event the number is a device index, while the other controller events carry the
        // instance id. Indexes shift as pads come and go, so the map is keyed by the instance id
        // of the opened pad.
        SDL_GameController* c = SDL_GameControllerOpen(a_Event.cdevice.which);
        if (c == nullptr) return true;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // SDL counts how often a controller is opened, so the close below only undoes the second
        // open and the handle in the map stays valid.
        if (m_Controllers.contains(id))
        {
            SDL_GameControllerClose(c); // already open: SDL reports pads present at start-up too
            return true;
        }
        m_Controllers[id] = c;
        a_Input.FeedGamepadConnected(id, true, PadKindFromSdl(SDL_GameControllerGetType(c)));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
    {
        auto it = m_Controllers.find(a_Event.cdevice.which);
        if (it != m_Controllers.end())
        {
            SDL_GameControllerClose(it->second);
            m_Controllers.erase(it);
        }
        // Input is told even when the pad is not in the map, as after a failed open.
        a_Input.FeedGamepadConnected(a_Event.cdevice.which, false);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto b = ButtonFromSdl(a_Event.cbutton.button))
            a_Input.FeedGamepadButton(a_Event.cbutton.which, *b, a_Event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (auto axis = AxisFromSdl(a_Event.caxis.axis))
        {
            // SDL's values run from -32768 to 32767, so the lowest would come out just under -1
            // and is cut off there. A value of 16384 gives about 0.5. Triggers start at 0 and so
            // stay between 0 and 1.
            float v = std::max(-1.0f, static_cast<float>(a_Event.caxis.value) / 32767.0f);
            if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY) v = -v; // SDL's y points down
            a_Input.FeedGamepadAxis(a_Event.caxis.which, *axis, v);
        }
        return true;
    default:
        return false;
    }
}

// Clearing the map drops the closed handles, so that a later call, such as the destructor's, does
// not close them again. Input is not told about the pads.
void SdlInput::CloseControllers()
{
    for (auto& [id, c] : m_Controllers)
        SDL_GameControllerClose(c);
    m_Controllers.clear();
}
} // namespace ff::sdl
