/*
 * Turns each frame's touches, mouse button and wheel into widget calls, then runs the custom input
 * routine. The pressed widget is kept in m_Pressed from press to release, which is how drags and
 * the final click reach the widget where the press began.
 */
#include "platform/ui/UICamera.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIPopupList.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/Widget.h"

#include <cmath>

namespace ff
{
UICamera* UICamera::Current()
{
    UICamera* c = s_Current.Get();
    return c != nullptr && c->IsActiveAndEnabled() ? c : nullptr;
}

void UICamera::OnEnable()
{
    s_Current = this;
}

void UICamera::OnDisable()
{
    // Another camera enabled later may already have taken over as current; it must not be cleared
    // here.
    if (s_Current.Get() == this) s_Current = nullptr;
}

void UICamera::Update()
{
    ProcessPointer();
    UIKit::RunCustomInput();
}

void UICamera::ProcessPointer()
{
    const Input& in = Input::Instance();
    bool began = false, ended = false;
    for (const Touch& t : in.Touches())
    {
        began = began || t.m_Phase == TouchPhase::Began;
        ended = ended || t.m_Phase == TouchPhase::Ended || t.m_Phase == TouchPhase::Canceled;
    }
    Widget* hovered = UIKit::HoveredWidget();
    const bool down = began || (in.TouchCount() == 0 && in.MousePressed(MouseButton::Left));
    const bool up = ended || in.MouseReleased(MouseButton::Left);

    // A press elsewhere closes open lists. The hovered widget was found beforehand, while their
    // items still counted as hits, so pressing an item leaves its own list open for the click.
    if (down)
        for (Widget* w : UIKit::WidgetsInDrawOrder())
            if (auto* list = dynamic_cast<UIPopupList*>(w); list != nullptr && list != hovered) list->Close();
    if (down && hovered != nullptr)
    {
        m_Pressed = hovered;
        hovered->m_Held = true;
        hovered->OnPress(true);
    }
    // Drags are skipped on the frames of the press and the release.
    if (Widget* held = m_Pressed.Get(); held != nullptr && !down && !up)
        held->OnDrag(UIKit::PointerPosition());
    if (up)
    {
        Widget* held = m_Pressed.Get();
        m_Pressed = nullptr;
        if (held != nullptr)
        {
            held->m_Held = false;
            held->OnPress(false);
            // The hit is tested afresh, since OnPress may have changed the widgets and
            // HoveredWidget is fixed for the frame. Letting go elsewhere ends the hold without a
            // click.
            if (UIKit::WidgetAt(UIKit::PointerPosition()) == held) held->OnClick();
        }
    }

    if (in.WheelDelta() != 0.0f && hovered != nullptr)
    {
        UIScrollPanel* panel = dynamic_cast<UIScrollPanel*>(hovered);
        if (panel == nullptr) panel = hovered->ScrollPanel();
        if (panel != nullptr) panel->ScrollBy(-in.WheelDelta() * panel->m_WheelStep);
    }
}
} // namespace ff
