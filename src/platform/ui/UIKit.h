// UIKit: the widget kit's shared state. One interface runs at a time (the current scene's), so the state
// is process-wide: the control scheme, the selected widget for key / pad navigation, the widget under
// the pointer, the toggle or slider that raised the operation being called, the controller
// pseudo-touch, and the layout scale.
//
// Widgets are components (Widget.h); UICamera runs the pointer input once per frame, and a game may
// install a custom input routine (SetCustomInput) that the kit runs after it, e.g. to feed its own
// actions into navigation. Nothing here draws: widgets draw in the interface pass (Gui), and headless
// the kit works the same without any drawing.
#pragma once

#include "platform/scene/Object.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace ff
{
class GameObject;
class Widget;
class UIToggle;
class UISlider;

enum class ControlScheme
{
    Mouse,
    Touch,
    Controller
};

// A touch as the kit sees it: the object it presses, and the scheme it stands for. The controller
// pseudo-touch lets an action drive a widget as if a finger pressed it.
struct UITouch
{
    Ref<GameObject> m_Current;
    ControlScheme m_Scheme = ControlScheme::Mouse;
};

class UIKit
{
  public:
    // ---- control scheme
    static ControlScheme CurrentScheme() { return s_Scheme; }
    static void SetScheme(ControlScheme a_Scheme) { s_Scheme = a_Scheme; }
    static const char* SchemeName(ControlScheme a_Scheme);

    // ---- key / pad navigation
    static GameObject* Selected() { return s_Selected.Get(); }
    static void SetSelected(GameObject* a_Object);

    // ---- the pointer (mouse, or the first finger), in interface pixels (top-left origin)
    static glm::vec2 PointerPosition();
    // The topmost interactive widget under the pointer this frame, or none.
    // (The first call in a frame also updates the scheme from the devices used.)
    static Widget* HoveredWidget();
    static GameObject* HoveredObject();
    static bool IsPointerOverWidget() { return HoveredWidget() != nullptr; }
    // The topmost interactive widget at a point of the interface, or none.
    static Widget* WidgetAt(glm::vec2 a_Point);

    // ---- what raised the operation being called (none outside such a call)
    static UIToggle* CurrentToggle() { return s_CurrentToggle; }
    static UISlider* CurrentSlider() { return s_CurrentSlider; }
    struct RaisedBy // sets the current toggle / slider for the life of the call
    {
        explicit RaisedBy(UIToggle* a_Toggle);
        explicit RaisedBy(UISlider* a_Slider);
        ~RaisedBy();
        UIToggle* m_PrevToggle;
        UISlider* m_PrevSlider;
    };

    // ---- touches
    static UITouch& ControllerTouch() { return s_ControllerTouch; }
    static UITouch* CurrentTouch() { return s_CurrentTouch; }
    static void SetCurrentTouch(UITouch* a_Touch) { s_CurrentTouch = a_Touch; }

    // ---- the custom input routine the kit runs every frame after its own pointer input
    static void SetCustomInput(std::function<void()> a_Routine) { s_CustomInput = std::move(a_Routine); }
    static void RunCustomInput();

    // ---- broadcast: the message to every object of the current scene (no receiver required)
    static void Broadcast(std::string_view a_Message);

    // ---- layout: interface pixels per layout unit (layouts are written for 1280 x 720 at 96 dpi)
    static float Scale();

    // Every widget of the current scene that is active and enabled, in drawing order (bottom first).
    static std::vector<Widget*> WidgetsInDrawOrder();

    // Back to the start state (scheme mouse, nothing selected); tests call it.
    static void Reset();

  private:
    static void UpdateScheme();
    static inline ControlScheme s_Scheme = ControlScheme::Mouse;
    static inline Ref<GameObject> s_Selected;
    static inline UIToggle* s_CurrentToggle = nullptr;
    static inline UISlider* s_CurrentSlider = nullptr;
    static inline UITouch s_ControllerTouch;
    static inline UITouch* s_CurrentTouch = nullptr;
    static inline std::function<void()> s_CustomInput;
};
} // namespace ff
