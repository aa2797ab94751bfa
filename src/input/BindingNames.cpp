/*
 * Turns one binding, or a list of them, into display text by switching on the binding's source and
 * casting its shared code to the enum that source uses. The list form joins the single names, so
 * wording is decided in one place.
 */
#include "input/BindingNames.h"

#include "input/PadButtonNames.h"
#include "platform/input/Input.h"

namespace ff
{
std::string ReadableBindingName(const Binding& a_Binding)
{
    switch (a_Binding.m_Source)
    {
    case BindingSource::Key:
        return std::string(KeyName(static_cast<Key>(a_Binding.m_Code)));
    case BindingSource::MouseButton:
        return "Mouse " + std::string(MouseButtonName(static_cast<MouseButton>(a_Binding.m_Code)));
    case BindingSource::MouseWheel:
        // Only a negative sign reads as down; zero would count as up.
        return a_Binding.m_Sign < 0 ? "Wheel down" : "Wheel up";
    case BindingSource::GamepadButton:
        return "Pad " + PadButtonName(static_cast<GamepadButton>(a_Binding.m_Code),
                                      Input::Instance().CurrentGamepadKind());
    case BindingSource::GamepadAxis:
        return "Pad " + std::string(GamepadAxisName(static_cast<GamepadAxis>(a_Binding.m_Code))) +
               (a_Binding.m_Sign < 0 ? "-" : "+");
    }
    // Reached only when the source matches no case above.
    return a_Binding.Name();
}

std::string ReadableBindingList(const std::vector<Binding>& a_Bindings)
{
    if (a_Bindings.empty()) return "(none)";
    std::string text;
    for (const Binding& b : a_Bindings)
    {
        if (!text.empty()) text += ", ";
        text += ReadableBindingName(b);
    }
    return text;
}
} // namespace ff
