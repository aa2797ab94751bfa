/*
 * Places, draws and navigates widgets. ScreenRect works up the tree, each widget placing itself in
 * the rectangle of its nearest ancestor widget, so moving or scrolling an ancestor carries its
 * descendants along. OnGUI draws a widget only when IsShown passes, which narrows IsAvailable by
 * the scroll panel's window; key navigation uses the looser IsAvailable and scrolls its target
 * into view. Selection and hover are asked of UIKit, while the held flag belongs to the widget.
 */
#include "platform/ui/Widget.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISkin.h"

namespace ff
{
void CallOperations(const std::vector<UIOperation>& a_Operations)
{
    for (const UIOperation& op : a_Operations)
    {
        GameObject* target = op.m_Target.Get();
        // An operation that can't be sent is logged and skipped; the ones after it still run.
        if (target == nullptr || op.m_Method.empty())
        {
            EngineLog("UI: an operation '" + op.m_Method + "' has no target");
            continue;
        }
        target->SendMessage(op.m_Method);
    }
}

namespace
{
// Ancestors without a widget are passed over, so plain grouping objects don't affect the layout.
Widget* ParentWidget(const GameObject& a_Object)
{
    for (GameObject* p = a_Object.Parent(); p != nullptr; p = p->Parent())
        if (Widget* w = p->GetComponent<Widget>()) return w;
    return nullptr;
}
} // namespace

Rect Widget::ScreenRect() const
{
    Rect parent{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    glm::vec2 scroll{0.0f};
    if (const Widget* p = ParentWidget(GetGameObject()))
    {
        parent = p->ScreenRect();
        // Only the nearest ancestor widget's scroll is added here. Widgets deeper down get it
        // through their parent's rectangle, and adding it again would move them twice.
        if (const auto* panel = dynamic_cast<const UIScrollPanel*>(p)) scroll = panel->ContentOffset();
    }
    if (m_Stretch) return {parent.x + scroll.x, parent.y + scroll.y, parent.width, parent.height};
    const float s = UIKit::Scale();
    const glm::vec2 size = m_Size * s;
    // Anchor and pivot are fractions, of the parent and of the widget. With both at 0.5, a width
    // of 100 at scale 1 in a 1280 wide parent starts at 640 - 50 = 590.
    const glm::vec2 pos = glm::vec2(parent.x, parent.y) + m_Anchor * glm::vec2(parent.width, parent.height) +
                          m_Offset * s - m_Pivot * size + scroll;
    return {pos.x, pos.y, size.x, size.y};
}

UIScrollPanel* Widget::ScrollPanel() const
{
    for (GameObject* p = GetGameObject().Parent(); p != nullptr; p = p->Parent())
        if (auto* panel = p->GetComponent<UIScrollPanel>()) return panel;
    return nullptr;
}

bool Widget::IsAvailable() const
{
    return IsActiveAndEnabled() && (!m_TouchOnly || UIKit::CurrentScheme() == ControlScheme::Touch);
}

bool Widget::IsShown() const
{
    if (!IsAvailable()) return false;
    if (const UIScrollPanel* panel = ScrollPanel())
    {
        // Half a pixel of slack keeps rounding from hiding a child that lies flush with the
        // window's edge. Only the vertical extent is checked.
        const Rect clip = panel->ScreenRect(), r = ScreenRect();
        // Only what lies wholly inside the panel's window is shown (our Gui has no clipping).
        if (r.y < clip.y - 0.5f || r.y + r.height > clip.y + clip.height + 0.5f) return false;
    }
    return true;
}

bool Widget::HitTest(glm::vec2 a_Point) const
{
    return ScreenRect().Contains(a_Point.x, a_Point.y);
}

bool Widget::IsSelected() const
{
    // Selection is held by object, not by widget, so it is the objects that are compared.
    return UIKit::Selected() == &GetGameObject();
}

bool Widget::IsHovered() const
{
    return UIKit::HoveredWidget() == this;
}

bool Widget::OnKey(int a_Key)
{
    const Ref<GameObject>* link = nullptr;
    switch (static_cast<Key>(a_Key))
    {
    case Key::Up:
        link = &m_Up;
        break;
    case Key::Down:
        link = &m_Down;
        break;
    case Key::Left:
        link = &m_Left;
        break;
    case Key::Right:
        link = &m_Right;
        break;
    default:
        return false;
    }
    // Skip over links that are hidden now (a touch-only button, say), at most a few in a row.
    GameObject* next = link->Get();
    // The limit also ends the walk when hidden widgets link to each other in a ring.
    for (int hops = 0; next != nullptr && hops < 8; ++hops)
    {
        Widget* w = next->GetComponent<Widget>();
        // IsAvailable rather than IsShown: a widget scrolled out of the window must be reachable,
        // and is scrolled into view below.
        if (w != nullptr && w->IsAvailable() && w->m_Interactable)
        {
            UIKit::SetSelected(next);
            if (UIScrollPanel* panel = w->ScrollPanel()) panel->ScrollIntoView(*w);
            return true;
        }
        if (w == nullptr) break;
        // Goes on in the same direction from the hidden widget, so pressing Down past it lands on
        // what its own Down link names.
        const Ref<GameObject>& onward = a_Key == static_cast<int>(Key::Up)     ? w->m_Up
                                        : a_Key == static_cast<int>(Key::Down) ? w->m_Down
                                        : a_Key == static_cast<int>(Key::Left) ? w->m_Left
                                                                               : w->m_Right;
        next = onward.Get();
    }
    return false;
}

Color Widget::StateColor() const
{
    Color c = m_Color;
    if (!m_Interactable) return c;
    // Held wins over hovered, since a pressed widget usually has the pointer over it too.
    const float k = m_Held ? 0.82f : IsHovered() ? 1.06f : 1.0f;
    return Color{std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

void Widget::Draw(const Rect& a_Rect)
{
    if (m_DrawBackground && m_Stretch)
    {
        // A backdrop over the whole parent: a plain veil, no rim.
        const Color before = Gui::GetColor();
        Gui::SetColor(StateColor());
        Gui::DrawTexture(a_Rect, nullptr);
        Gui::SetColor(before);
    }
    else if (m_DrawBackground)
        UISkin::DrawBox(a_Rect, StateColor());
    if (IsSelected() && UIKit::CurrentScheme() != ControlScheme::Touch)
    {
        // The ring lies 4 layout units outside the widget on each side, clear of its box.
        const float g = 4.0f * UIKit::Scale();
        UISkin::DrawRing({a_Rect.x - g, a_Rect.y - g, a_Rect.width + 2 * g, a_Rect.height + 2 * g},
                         UISkin::kFocus, std::max(2, static_cast<int>(3.0f * UIKit::Scale())));
    }
}

void Widget::OnGUI()
{
    if (!IsShown()) return;
    // The depth is shared Gui state, so it is restored for whatever draws next.
    const int depthBefore = Gui::Depth();
    Gui::SetDepth(m_Depth);
    Draw(ScreenRect());
    Gui::SetDepth(depthBefore);
}

void Widget::OnDisable()
{
    // A widget disabled while pressed would otherwise still look held when it is enabled again.
    // The selection is dropped too, so keys don't go to a disabled widget.
    m_Held = false;
    if (IsSelected()) UIKit::SetSelected(nullptr);
}
} // namespace ff
