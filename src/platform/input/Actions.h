// Named, rebindable actions: what a binding is, and the one-, one-axis and two-axis actions built
// from bindings. Actions live in an `ActionSet` (ActionSet.h), which updates them once per frame from
// `Input` and owns listening for new bindings and the text form of all bindings.
//
// Values: a binding reads 0 ... 1 (a key or button is 0 or 1; a pad axis counts only on its side, so
// "Pad:LeftX-" reads 0.7 for a stick held 70% to the left). An action reads the largest value of its
// bindings, after its dead zones. An action is held while its value is at least `kActionPressThreshold`;
// "pressed this frame" is the change from not held to held, and a key that goes down and up within one
// frame still counts as pressed (and released) in that frame, with the full value 1 for that frame (a
// quick tap of "Left" moves left, it is no press of nothing).
#pragma once

#include "platform/input/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class ActionSet;

constexpr float kActionPressThreshold = 0.5f;

// ---------------------------------------------------------------------------------------------------
// Binding: one input that can drive an action
// ---------------------------------------------------------------------------------------------------

enum class BindingSource : std::uint8_t
{
    Key,
    MouseButton,
    MouseWheel,    // m_Sign +1 = wheel up, -1 = wheel down
    GamepadButton, // any connected pad
    GamepadAxis    // any connected pad; m_Sign picks the side
};

struct Binding
{
    BindingSource m_Source = BindingSource::Key;
    std::uint16_t m_Code = 0; // the Key, MouseButton, GamepadButton or GamepadAxis value
    std::int8_t m_Sign = 0;   // +1 or -1 for axes and the wheel, 0 otherwise

    static Binding FromKey(Key a_Key);
    static Binding FromMouse(MouseButton a_Button);
    static Binding FromWheel(int a_Sign);
    static Binding FromGamepadButton(GamepadButton a_Button);
    static Binding FromGamepadAxis(GamepadAxis a_Axis, int a_Sign);

    // The binding's name, also its form in bindings texts: "Key:Z", "Mouse:Right", "Mouse:WheelUp",
    // "Pad:A", "Pad:LeftX-", "Pad:RightTrigger+".
    std::string Name() const;
    static std::optional<Binding> FromName(std::string_view a_Name); // nothing for unknown or damaged names

    float Value(const Input& a_Input) const; // 0 ... 1, this frame
    // A digital down edge this frame, or an axis (or the wheel) that reached the press threshold this
    // frame from below it.
    bool WentDown(const Input& a_Input) const;

    friend bool operator==(const Binding&, const Binding&) = default;
};

// ---------------------------------------------------------------------------------------------------
// Per-frame state shared by every kind of action
// ---------------------------------------------------------------------------------------------------

struct ActionState
{
    float m_Value = 0.0f;
    bool m_Held = false;
    bool m_Pressed = false;  // this frame
    bool m_Released = false; // this frame
    bool m_RawHeld = false;  // held, even in frames in which the set reports nothing (listening)

    // One frame: a_WentDown catches a press that came and went within the frame. A suppressed frame
    // reports nothing but still tracks the held state, so the input that ends listening does not fire
    // the action in the next frame.
    void Step(float a_Value, bool a_WentDown, bool a_Suppressed);
};

// Rescales a magnitude: at or below a_Lower it is 0, at or above a_Upper it is 1, linear in between.
// Equal dead zones make a step: anything past a_Lower counts in full.
float ApplyDeadZones(float a_Magnitude, float a_Lower, float a_Upper);

// ---------------------------------------------------------------------------------------------------
// Action: one named action with its bindings
// ---------------------------------------------------------------------------------------------------

class Action
{
  public:
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    const std::string& Name() const { return m_Name; }
    ActionSet& Set() const { return *m_Set; }

    // ---- bindings, in the order they were added
    const std::vector<Binding>& Bindings() const { return m_Bindings; }
    bool HasBinding(const Binding& a_Binding) const;
    // Adds at the end; refused (false) when the action already has it or holds the set's maximum.
    bool AddBinding(const Binding& a_Binding);
    bool RemoveBinding(const Binding& a_Binding);
    void ClearBindings() { m_Bindings.clear(); }

    // ---- this frame's state (as of the set's last Update)
    float Value() const { return m_State.m_Value; }
    float RawValue() const { return m_RawValue; } // before dead zones and listening
    bool IsPressed() const { return m_State.m_Held; }
    bool WasPressed() const { return m_State.m_Pressed; }
    bool WasReleased() const { return m_State.m_Released; }

    void SetDeadZones(float a_Lower, float a_Upper);
    float LowerDeadZone() const { return m_LowerDeadZone; }
    float UpperDeadZone() const { return m_UpperDeadZone; }

    // ---- listening for a new binding (one action of a set at a time; the set's ListenOptions apply)
    void ListenForBinding();
    void StopListeningForBinding();
    bool IsListeningForBinding() const;

  private:
    friend class ActionSet;
    friend class OneAxisAction;
    friend class TwoAxisAction;
    Action(ActionSet& a_Set, std::string a_Name) : m_Set(&a_Set), m_Name(std::move(a_Name)) {}
    void Update(const Input& a_Input, bool a_Suppressed);

    ActionSet* m_Set;
    std::string m_Name;
    std::vector<Binding> m_Bindings;
    float m_LowerDeadZone = 0.0f;
    float m_UpperDeadZone = 1.0f;
    float m_RawValue = 0.0f;
    bool m_RawWentDown = false;
    ActionState m_State;
};

// ---------------------------------------------------------------------------------------------------
// OneAxisAction: -1 ... 1 from a negative and a positive action
// ---------------------------------------------------------------------------------------------------

class OneAxisAction
{
  public:
    OneAxisAction(const OneAxisAction&) = delete;
    OneAxisAction& operator=(const OneAxisAction&) = delete;

    Action& Negative() const { return *m_Negative; }
    Action& Positive() const { return *m_Positive; }

    float Value() const { return m_State.m_Value; } // positive minus negative, after the dead zones
    bool IsPressed() const { return m_State.m_Held; }
    bool WasPressed() const { return m_State.m_Pressed; }
    bool WasReleased() const { return m_State.m_Released; }

    void SetDeadZones(float a_Lower, float a_Upper);

  private:
    friend class ActionSet;
    OneAxisAction(Action& a_Negative, Action& a_Positive) : m_Negative(&a_Negative), m_Positive(&a_Positive)
    {
    }
    void Update(bool a_Suppressed);

    Action* m_Negative;
    Action* m_Positive;
    float m_LowerDeadZone = 0.0f;
    float m_UpperDeadZone = 1.0f;
    ActionState m_State; // m_Value keeps its sign; held while |value| reaches the threshold
};

// ---------------------------------------------------------------------------------------------------
// TwoAxisAction: a vector from four direction actions
// ---------------------------------------------------------------------------------------------------

// x = right - left, y = up - down. The dead zones apply to each axis on its own, so a stick held at
// (0.6, 0.6) with dead zones of 0.5 reads (1, 1). Each direction is also a button of its own.
class TwoAxisAction
{
  public:
    TwoAxisAction(const TwoAxisAction&) = delete;
    TwoAxisAction& operator=(const TwoAxisAction&) = delete;

    glm::vec2 Value() const { return m_Value; }
    float X() const { return m_Value.x; }
    float Y() const { return m_Value.y; }
    bool IsPressed() const { return m_State.m_Held; } // any direction held
    bool WasPressed() const { return m_State.m_Pressed; }
    bool WasReleased() const { return m_State.m_Released; }

    // The directions after the dead zones, as buttons (value 0 ... 1).
    const ActionState& Left() const { return m_Left; }
    const ActionState& Right() const { return m_Right; }
    const ActionState& Down() const { return m_Down; }
    const ActionState& Up() const { return m_Up; }

    // The actions it is built from.
    Action& LeftAction() const { return *m_Sources[0]; }
    Action& RightAction() const { return *m_Sources[1]; }
    Action& DownAction() const { return *m_Sources[2]; }
    Action& UpAction() const { return *m_Sources[3]; }

    void SetDeadZones(float a_Lower, float a_Upper);
    float LowerDeadZone() const { return m_LowerDeadZone; }
    float UpperDeadZone() const { return m_UpperDeadZone; }

    // A stick of any connected pad that drives the whole vector besides the four actions' own bindings
    // (x right, y up), so that the directions' bindings stay free for keys and the d-pad.
    void SetStick(GamepadAxis a_X, GamepadAxis a_Y);
    bool HasStick() const { return m_HasStick; }
    GamepadAxis StickX() const { return m_StickX; }
    GamepadAxis StickY() const { return m_StickY; }

  private:
    friend class ActionSet;
    TwoAxisAction(Action& a_Left, Action& a_Right, Action& a_Down, Action& a_Up)
        : m_Sources{&a_Left, &a_Right, &a_Down, &a_Up}
    {
    }
    void Update(const Input& a_Input, bool a_Suppressed);

    Action* m_Sources[4];
    bool m_HasStick = false;
    GamepadAxis m_StickX = GamepadAxis::LeftX;
    GamepadAxis m_StickY = GamepadAxis::LeftY;
    float m_LowerDeadZone = 0.0f;
    float m_UpperDeadZone = 1.0f;
    glm::vec2 m_Value{0.0f};
    ActionState m_State;
    ActionState m_Left, m_Right, m_Down, m_Up;
};
} // namespace ff
