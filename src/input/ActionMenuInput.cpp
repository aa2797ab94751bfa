#include "input/ActionMenuInput.h"

#include "input/MappedInput.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/UIKit.h"

#include <utility>

namespace ff
{
void ActionMenuInput::Start()
{
    UIKit::SetCustomInput(&ActionMenuInput::RunMenuInput);
    m_Installed = true;
}

void ActionMenuInput::OnDestroy()
{
    if (m_Installed) UIKit::SetCustomInput(nullptr);
}

void ActionMenuInput::RunMenuInput()
{
    GameObject* selected = UIKit::Selected();
    if (selected == nullptr || !selected->ActiveInHierarchy()) return;
    MappedInput& actions = MappedInput::Instance();
    if (actions.m_Accept->WasPressed())
    {
        selected->SendMessage("OnClick", {}, SendOptions::DontRequireReceiver);
        return; // the click may have closed the menu; the selection is not ours any more this frame
    }
    // The move action's directions: its keys, the d-pad and its stick.
    const TwoAxisAction& move = *actions.m_Move;
    const struct
    {
        const ActionState& Direction;
        Key Arrow;
    } moves[] = {
        {move.Up(), Key::Up}, {move.Down(), Key::Down}, {move.Right(), Key::Right}, {move.Left(), Key::Left}};
    for (const auto& m : moves)
    {
        if (!m.Direction.m_Pressed) continue;
        UIKit::SetScheme(ControlScheme::Controller);
        if (GameObject* now = UIKit::Selected())
            now->SendMessage("OnKey", static_cast<int>(m.Arrow), SendOptions::DontRequireReceiver);
    }
}

void ActionButtonMapping::Start()
{
    m_Action = MappedInput::Instance().FindAction(m_ActionName);
    if (m_Action == nullptr) EngineLog("ActionButtonMapping: there is no action \"" + m_ActionName + "\"");
}

void ActionButtonMapping::Update()
{
    if (m_Action == nullptr) return;
    UITouch& touch = UIKit::ControllerTouch();
    touch.m_Current = &GetGameObject();
    touch.m_Scheme = ControlScheme::Mouse;
    UIKit::SetCurrentTouch(&touch);
    if (m_Action->WasPressed())
    {
        m_SawPress = true;
        GetGameObject().SendMessage("OnPress", true, SendOptions::DontRequireReceiver);
    }
    // A quick tap goes down and up within one frame: it is a whole click, pressed and released. A
    // release without its press (the press went to a remapping row listening for a new binding,
    // Escape cancelling it) clicks nothing.
    if (m_Action->WasReleased() && std::exchange(m_SawPress, false))
    {
        GetGameObject().SendMessage("OnPress", false, SendOptions::DontRequireReceiver);
        GetGameObject().SendMessage("OnClick", {}, SendOptions::DontRequireReceiver);
    }
    touch.m_Current = nullptr;
    UIKit::SetCurrentTouch(nullptr);
}

void ActionNavigation::SetSelected()
{
    UIKit::SetScheme(ControlScheme::Controller);
    UIKit::SetSelected(&GetGameObject());
}
} // namespace ff
