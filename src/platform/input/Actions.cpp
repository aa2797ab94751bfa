/*
 * Turns device input into action states: a value plus held, pressed and released flags. A Binding
 * reads one input as a strength from 0 to 1 and as a press; Action::Update merges its bindings,
 * applies the dead zones and passes the result to ActionState::Step, which works out the flags by
 * comparing with the frame before. The one- and two-axis actions combine the raw values of other
 * actions, so those must be updated earlier in the same frame. Raw values stay free of dead zones
 * so that an axis can apply its own. Suppression hides the results but not the tracking
 * underneath.
 */
#include "platform/input/Actions.h"

#include "platform/input/ActionSet.h"

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
// These words are part of the saved bindings text: changing one makes existing texts fail to load
// those bindings.
constexpr std::string_view kKeyPrefix = "Key:";
constexpr std::string_view kMousePrefix = "Mouse:";
constexpr std::string_view kPadPrefix = "Pad:";
constexpr std::string_view kWheelUp = "WheelUp";
constexpr std::string_view kWheelDown = "WheelDown";

bool IsTrigger(GamepadAxis a_Axis)
{
    return a_Axis == GamepadAxis::LeftTrigger || a_Axis == GamepadAxis::RightTrigger;
}

bool IsDigital(const Binding& a_Binding)
{
    return a_Binding.m_Source == BindingSource::Key || a_Binding.m_Source == BindingSource::MouseButton ||
           a_Binding.m_Source == BindingSource::GamepadButton;
}

// Gives the strength on one side of a signed value. With sign -1, -0.7 becomes 0.7 and 0.7 becomes
// 0; a wheel delta of 3 with sign +1 is cut to 1.
float Sided(float a_Value, int a_Sign)
{
    return std::clamp(a_Value * static_cast<float>(a_Sign), 0.0f, 1.0f);
}
} // namespace

// ---- Binding

Binding Binding::FromKey(Key a_Key)
{
    return {BindingSource::Key, static_cast<std::uint16_t>(a_Key), 0};
}
Binding Binding::FromMouse(MouseButton a_Button)
{
    return {BindingSource::MouseButton, static_cast<std::uint16_t>(a_Button), 0};
}
Binding Binding::FromWheel(int a_Sign)
{
    // Zero counts as up, so a wheel binding always carries a sign of -1 or +1, never the 0 that
    // would make Sided return nothing.
    return {BindingSource::MouseWheel, 0, static_cast<std::int8_t>(a_Sign < 0 ? -1 : 1)};
}
Binding Binding::FromGamepadButton(GamepadButton a_Button)
{
    return {BindingSource::GamepadButton, static_cast<std::uint16_t>(a_Button), 0};
}
Binding Binding::FromGamepadAxis(GamepadAxis a_Axis, int a_Sign)
{
    return {BindingSource::GamepadAxis, static_cast<std::uint16_t>(a_Axis),
            static_cast<std::int8_t>(a_Sign < 0 ? -1 : 1)};
}

// Writes the form that FromName reads back, so the two have to change together.
std::string Binding::Name() const
{
    std::string name;
    switch (m_Source)
    {
    case BindingSource::Key:
        name = std::string(kKeyPrefix) + std::string(KeyName(static_cast<Key>(m_Code)));
        break;
    case BindingSource::MouseButton:
        name = std::string(kMousePrefix) + std::string(MouseButtonName(static_cast<MouseButton>(m_Code)));
        break;
    case BindingSource::MouseWheel:
        name = std::string(kMousePrefix) + std::string(m_Sign < 0 ? kWheelDown : kWheelUp);
        break;
    case BindingSource::GamepadButton:
        name = std::string(kPadPrefix) + std::string(GamepadButtonName(static_cast<GamepadButton>(m_Code)));
        break;
    case BindingSource::GamepadAxis:
        name = std::string(kPadPrefix) + std::string(GamepadAxisName(static_cast<GamepadAxis>(m_Code))) +
               (m_Sign < 0 ? "-" : "+");
        break;
    }
    return name;
}

std::optional<Binding> Binding::FromName(std::string_view a_Name)
{
    if (a_Name.starts_with(kKeyPrefix))
    {
        const auto key = KeyFromName(a_Name.substr(kKeyPrefix.size()));
        if (!key || *key == Key::None) return std::nullopt;
        return FromKey(*key);
    }
    if (a_Name.starts_with(kMousePrefix))
    {
        const std::string_view rest = a_Name.substr(kMousePrefix.size());
        // The wheel shares its prefix with the mouse buttons, so its two words are tried before
        // the button names.
        if (rest == kWheelUp) return FromWheel(+1);
        if (rest == kWheelDown) return FromWheel(-1);
        const auto button = MouseButtonFromName(rest);
        if (!button) return std::nullopt;
        return FromMouse(*button);
    }
    if (a_Name.starts_with(kPadPrefix))
    {
        const std::string_view rest = a_Name.substr(kPadPrefix.size());
        // Buttons and axes share a prefix. Only an axis needs a trailing sign: "LeftX-" is looked
        // up as "LeftX" with sign -1.
        if (const auto button = GamepadButtonFromName(rest)) return FromGamepadButton(*button);
        // At least two characters, so that a name is left once the sign is cut off.
        if (rest.size() < 2 || (rest.back() != '+' && rest.back() != '-')) return std::nullopt;
        const auto axis = GamepadAxisFromName(rest.substr(0, rest.size() - 1));
        if (!axis) return std::nullopt;
        const int sign = rest.back() == '-' ? -1 : 1;
        if (IsTrigger(*axis) && sign < 0) return std::nullopt; // a trigger has no negative side
        return FromGamepadAxis(*axis, sign);
    }
    return std::nullopt;
}

// The strength of the input now, from 0 to 1. Pad bindings name no particular pad: every connected
// one is read and the strongest counts, so with no pad connected the value is 0.
float Binding::Value(const Input& a_Input) const
{
    switch (m_Source)
    {
    case BindingSource::Key:
        return a_Input.KeyHeld(static_cast<Key>(m_Code)) ? 1.0f : 0.0f;
    case BindingSource::MouseButton:
        return a_Input.MouseHeld(static_cast<MouseButton>(m_Code)) ? 1.0f : 0.0f;
    case BindingSource::MouseWheel:
        return Sided(a_Input.WheelDelta(), m_Sign);
    case BindingSource::GamepadButton:
        for (int pad : a_Input.ConnectedGamepads())
            if (a_Input.GamepadHeld(pad, static_cast<GamepadButton>(m_Code))) return 1.0f;
        return 0.0f;
    case BindingSource::GamepadAxis:
    {
        float best = 0.0f;
        for (int pad : a_Input.ConnectedGamepads())
            best = std::max(best,
                            Sided(a_Input.GamepadAxisValue(pad, static_cast<GamepadAxis>(m_Code)), m_Sign));
        return best;
    }
    }
    return 0.0f;
}

// Whether the input was pressed in this frame. Buttons have their own press query, whereas an axis
// has to cross the threshold between the previous frame and this one.
bool Binding::WentDown(const Input& a_Input) const
{
    switch (m_Source)
    {
    case BindingSource::Key:
        return a_Input.KeyPressed(static_cast<Key>(m_Code));
    case BindingSource::MouseButton:
        return a_Input.MousePressed(static_cast<MouseButton>(m_Code));
    case BindingSource::MouseWheel:
        // No earlier value is compared for the wheel: each frame with enough movement counts as a
        // fresh press.
        return Sided(a_Input.WheelDelta(), m_Sign) >= kActionPressThreshold;
    case BindingSource::GamepadButton:
        for (int pad : a_Input.ConnectedGamepads())
            if (a_Input.GamepadPressed(pad, static_cast<GamepadButton>(m_Code))) return true;
        return false;
    case BindingSource::GamepadAxis:
        for (int pad : a_Input.ConnectedGamepads())
        {
            const auto axis = static_cast<GamepadAxis>(m_Code);
            // The crossing is tested pad by pad, so pushing the stick of a second pad counts even
            // while the first is held over.
            if (Sided(a_Input.GamepadAxisValue(pad, axis), m_Sign) >= kActionPressThreshold &&
                Sided(a_Input.GamepadAxisPrevious(pad, axis), m_Sign) < kActionPressThreshold)
                return true;
        }
        return false;
    }
    return false;
}

// ---- ActionState and dead zones

void ActionState::Step(float a_Value, bool a_WentDown, bool a_Suppressed)
{
    // Compares with m_RawHeld, not m_Held, which is false during suppression. Otherwise a key kept
    // down through listening would look like a new press in the first frame afterwards.
    const bool wasHeld = m_RawHeld;
    m_RawHeld = a_Value >= kActionPressThreshold;
    // a_WentDown adds the presses that were over before the value was read. While the input was
    // already held it has no effect, so letting go and pressing again within one frame is not a
    // second press.
    const bool pressed = !wasHeld && (m_RawHeld || a_WentDown);
    // A tap within one frame sets pressed and released together, since the next frame starts from
    // not held.
    const bool released = (wasHeld || pressed) && !m_RawHeld;
    // A press that came and went within the frame reads as a full press for that frame, so that
    // whoever asks for the value (the move direction) sees it.
    const bool tapped = pressed && !m_RawHeld;
    m_Value = a_Suppressed ? 0.0f : (tapped ? 1.0f : a_Value);
    m_Held = !a_Suppressed && m_RawHeld;
    m_Pressed = !a_Suppressed && pressed;
    m_Released = !a_Suppressed && released;
}

// Stretches the range between the zones over 0 to 1, so the value grows from 0 at the lower edge
// instead of jumping. With zones 0.2 and 0.9, 0.55 gives 0.35 / 0.7 = 0.5.
float ApplyDeadZones(float a_Magnitude, float a_Lower, float a_Upper)
{
    if (!(a_Magnitude > a_Lower)) return 0.0f; // also NaN
    // Also covers equal zones: a value above the lower one is then at or above the upper one, so
    // the division by zero below is not reached.
    if (a_Magnitude >= a_Upper) return 1.0f;
    return std::clamp((a_Magnitude - a_Lower) / (a_Upper - a_Lower), 0.0f, 1.0f);
}

namespace
{
void ClampDeadZones(float& a_Lower, float& a_Upper)
{
    a_Lower = std::clamp(a_Lower, 0.0f, 1.0f);
    // Uses the lower zone already clamped above, so the pair is always in order: 0.6 and 0.4
    // become 0.6 and 0.6, which acts as a plain switch.
    a_Upper = std::clamp(a_Upper, a_Lower, 1.0f);
}
} // namespace

// ---- Action

bool Action::HasBinding(const Binding& a_Binding) const
{
    return std::find(m_Bindings.begin(), m_Bindings.end(), a_Binding) != m_Bindings.end();
}

bool Action::AddBinding(const Binding& a_Binding)
{
    if (HasBinding(a_Binding)) return false;
    const int max = m_Set->MaxBindingsPerAction();
    if (max > 0 && static_cast<int>(m_Bindings.size()) >= max) return false;
    m_Bindings.push_back(a_Binding);
    return true;
}

bool Action::RemoveBinding(const Binding& a_Binding)
{
    return std::erase(m_Bindings, a_Binding) > 0;
}

void Action::SetDeadZones(float a_Lower, float a_Upper)
{
    ClampDeadZones(a_Lower, a_Upper);
    m_LowerDeadZone = a_Lower;
    m_UpperDeadZone = a_Upper;
}

void Action::ListenForBinding()
{
    m_Set->BeginListening(*this);
}

void Action::StopListeningForBinding()
{
    if (IsListeningForBinding()) m_Set->EndListening(*this);
}

bool Action::IsListeningForBinding() const
{
    return m_Set->ListeningAction() == this;
}

void Action::Update(const Input& a_Input, bool a_Suppressed)
{
    m_RawValue = 0.0f;
    m_RawWentDown = false;
    for (const Binding& binding : m_Bindings)
    {
        // The strongest binding wins and values are not added up, so a stick at 0.6 together with
        // a held key gives 1.
        m_RawValue = std::max(m_RawValue, binding.Value(a_Input));
        // Analog inputs press through their value; only buttons can come and go within one frame.
        if (IsDigital(binding) && binding.WentDown(a_Input)) m_RawWentDown = true;
    }
    // The press flag bypasses the dead zones, so a quick button tap counts even though the value
    // is already back at 0.
    m_State.Step(ApplyDeadZones(m_RawValue, m_LowerDeadZone, m_UpperDeadZone), m_RawWentDown, a_Suppressed);
}

// ---- OneAxisAction

void OneAxisAction::SetDeadZones(float a_Lower, float a_Upper)
{
    ClampDeadZones(a_Lower, a_Upper);
    m_LowerDeadZone = a_Lower;
    m_UpperDeadZone = a_Upper;
}

void OneAxisAction::Update(bool a_Suppressed)
{
    // Opposite sides cancel: both keys held give 1 - 1 = 0, while 1 against 0.3 leaves 0.7.
    const float raw = std::clamp(m_Positive->RawValue() - m_Negative->RawValue(), -1.0f, 1.0f);
    const float magnitude = ApplyDeadZones(std::fabs(raw), m_LowerDeadZone, m_UpperDeadZone);
    // A side was tapped when its action was pressed this frame but is not held now. m_Pressed is
    // false under suppression, so no direction leaks out then.
    const bool negativeTapped = m_Negative->m_State.m_Pressed && !m_Negative->m_State.m_RawHeld;
    const bool positiveTapped = m_Positive->m_State.m_Pressed && !m_Positive->m_State.m_RawHeld;
    // Step compares with a positive threshold, so it gets the size alone; the sign is put back on
    // its result below.
    m_State.Step(magnitude, m_Negative->m_RawWentDown || m_Positive->m_RawWentDown, a_Suppressed);
    if (raw < 0.0f) m_State.m_Value = -m_State.m_Value;
    // A quick tap of one side (down and up within the frame) points that way for the frame.
    if (magnitude == 0.0f && m_State.m_Pressed && negativeTapped != positiveTapped)
        m_State.m_Value = positiveTapped ? 1.0f : -1.0f;
}

// ---- TwoAxisAction

void TwoAxisAction::SetDeadZones(float a_Lower, float a_Upper)
{
    ClampDeadZones(a_Lower, a_Upper);
    m_LowerDeadZone = a_Lower;
    m_UpperDeadZone = a_Upper;
}

// The stick is read in addition to the four actions and is not a binding of theirs, so it does not
// appear in the saved text.
void TwoAxisAction::SetStick(GamepadAxis a_X, GamepadAxis a_Y)
{
    m_HasStick = true;
    m_StickX = a_X;
    m_StickY = a_Y;
}

void TwoAxisAction::Update(const Input& a_Input, bool a_Suppressed)
{
    // Each direction reads the larger of its action and its side of the stick.
    float sources[4];
    // Index order throughout this method is left, right, down, up; the stick sides below must keep
    // to it.
    for (int i = 0; i < 4; ++i)
        sources[i] = m_Sources[i]->RawValue();
    if (m_HasStick)
    {
        const float stickSides[4] = {Binding::FromGamepadAxis(m_StickX, -1).Value(a_Input),
                                     Binding::FromGamepadAxis(m_StickX, +1).Value(a_Input),
                                     Binding::FromGamepadAxis(m_StickY, -1).Value(a_Input),
                                     Binding::FromGamepadAxis(m_StickY, +1).Value(a_Input)};
        for (int i = 0; i < 4; ++i)
            sources[i] = std::max(sources[i], stickSides[i]);
    }
    // Dead zones apply to x and y separately, not to the length of the vector, so a full diagonal
    // stays (1, 1), with a length of about 1.41.
    auto axis = [&](int a_Negative, int a_Positive)
    {
        const float raw = std::clamp(sources[a_Positive] - sources[a_Negative], -1.0f, 1.0f);
        const float magnitude = ApplyDeadZones(std::fabs(raw), m_LowerDeadZone, m_UpperDeadZone);
        return raw < 0.0f ? -magnitude : magnitude;
    };
    float x = axis(0, 1);
    float y = axis(2, 3);
    // Each direction gets only its own half of the axis: x = -0.8 gives left 0.8 and right 0.
    m_Left.Step(std::max(0.0f, -x), m_Sources[0]->m_RawWentDown, a_Suppressed);
    m_Right.Step(std::max(0.0f, x), m_Sources[1]->m_RawWentDown, a_Suppressed);
    m_Down.Step(std::max(0.0f, -y), m_Sources[2]->m_RawWentDown, a_Suppressed);
    m_Up.Step(std::max(0.0f, y), m_Sources[3]->m_RawWentDown, a_Suppressed);
    const bool anyWentDown = m_Sources[0]->m_RawWentDown || m_Sources[1]->m_RawWentDown ||
                             m_Sources[2]->m_RawWentDown || m_Sources[3]->m_RawWentDown;
    // The combined state follows the stronger axis, so rolling from right to up without letting go
    // stays one long hold and is not pressed again.
    m_State.Step(std::max(std::fabs(x), std::fabs(y)), anyWentDown, a_Suppressed);
    // A direction tapped within the frame (down and up before the frame saw it held) is one press
    // of that direction: the frame's value points that way, so the move goes somewhere.
    auto tapped = [](const ActionState& a_State)
    { return a_State.m_Pressed && !a_State.m_Held ? 1.0f : 0.0f; };
    // Only an axis at rest takes a tapped direction, so a tap does not override one that is being
    // pushed. Left and right tapped together give 1 - 1 = 0.
    if (x == 0.0f) x = tapped(m_Right) - tapped(m_Left);
    if (y == 0.0f) y = tapped(m_Up) - tapped(m_Down);
    // x and y come from the raw sources and can be nonzero while listening, so suppression has to
    // be applied here as well.
    m_Value = a_Suppressed ? glm::vec2(0.0f) : glm::vec2(x, y);
}
} // namespace ff
