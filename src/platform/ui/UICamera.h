// UICamera: the widget kit's interface camera, on an object that also carries a Camera (orthographic
// size 1, drawn after the scene's cameras, only the interface layer). Things that belong in front of
// the whole screen, such as the transition's clouds, are placed in its view.
//
// Each frame it runs the kit's pointer input for the current scene's widgets, then the custom input
// routine (UIKit::SetCustomInput):
//   - the scheme follows the device last used: a finger going down is the touch scheme, a mouse click
//     or movement the mouse scheme (key and pad navigation switch to the controller scheme)
//   - a press on a widget holds it ("OnPress" true); while held, pointer movement drags it; letting go
//     over the same widget clicks it ("OnPress" false, then "OnClick")
//   - the wheel over a scroll panel scrolls it
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

namespace ff
{
class Widget;

class UICamera : public Component
{
  public:
    static constexpr int kInterfaceLayer = 5;

    // The enabled interface camera of the running scenes, or none.
    static UICamera* Current();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The pointer input of one frame (what Update does first; tests may call it alone).
    void ProcessPointer();

  private:
    Ref<Widget> m_Pressed;
    static inline Ref<UICamera> s_Current;
};
} // namespace ff
