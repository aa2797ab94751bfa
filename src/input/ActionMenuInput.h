// Menus driven by the game's actions instead of the mouse.
//
// ActionMenuInput      installs the kit's custom input routine: while a widget is selected, "Accept"
//                      clicks it ("OnClick") and each move direction pressed this frame (up, down, right,
//                      left) switches the kit to the controller scheme and sends "OnKey" with that arrow
//                      key, so the selection follows the widgets' navigation links.
// ActionButtonMapping  lets a named action drive the button on its object: pressed this frame is
//                      "OnPress" true, released is "OnPress" false and then "OnClick" (the menu button
//                      answers "Menu": Escape, pad Start).
// ActionNavigation     SetSelected(): makes its widget the selected one, in the controller scheme.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class Action;

class ActionMenuInput : public Component
{
  public:
    void Start() override;
    void OnDestroy() override;
    // The routine itself (what the kit runs every frame).
    static void RunMenuInput();

  private:
    bool m_Installed = false;
};

class ActionButtonMapping : public Component
{
  public:
    std::string m_ActionName;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_ActionName", &ActionButtonMapping::m_ActionName);
    }

    void Start() override;
    void Update() override;

  private:
    Action* m_Action = nullptr;
    bool m_SawPress = false;
};

class ActionNavigation : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("SetSelected", &ActionNavigation::SetSelected);
    }
    void SetSelected();
};
} // namespace ff
