/*
 * Implements a drop-down list: a click on the closed box opens it, and the next click picks an
 * item or just closes it. Drawing, hit testing and picking share ItemRect, so what is seen and
 * what is clicked agree. The highlight is separate from the selection: keys move the highlight,
 * and only Select changes the selection and can call the change operations.
 */
#include "platform/ui/UIPopupList.h"

#include "platform/input/Input.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISkin.h"

#include <algorithm>

namespace ff
{
void UIPopupList::Open()
{
    // An empty list stays closed. The highlight starts on the current selection, or on item 0 if
    // that is not among the items.
    m_Open = !m_Items.empty();
    auto it = std::find(m_Items.begin(), m_Items.end(), m_Selection);
    m_Highlight = it != m_Items.end() ? static_cast<int>(it - m_Items.begin()) : 0;
}

// Choosing the current selection or an unknown item does nothing, so m_OnChange is not called for
// it.
void UIPopupList::Select(const std::string& a_Item, bool a_Notify)
{
    if (a_Item == m_Selection || std::find(m_Items.begin(), m_Items.end(), a_Item) == m_Items.end()) return;
    m_Selection = a_Item;
    if (a_Notify) CallOperations(m_OnChange);
}

// Items are stacked from the box outwards: with the box at y 100 and height 30, item 0 lies at
// 130, or at 70 when opening upwards.
Rect UIPopupList::ItemRect(int a_Index) const
{
    const Rect r = ScreenRect();
    const float step = r.height * (m_OpenUpwards ? -1.0f : 1.0f);
    return {r.x, r.y + step * static_cast<float>(a_Index + 1), r.width, r.height};
}

// The items lie outside the widget's own rectangle, so an open list must claim them too, or the
// pointer would never find it there.
bool UIPopupList::HitTest(glm::vec2 a_Point) const
{
    if (Widget::HitTest(a_Point)) return true;
    if (!m_Open) return false;
    for (int i = 0; i < static_cast<int>(m_Items.size()); ++i)
        if (ItemRect(i).Contains(a_Point.x, a_Point.y)) return true;
    return false;
}

void UIPopupList::OnClick()
{
    if (!m_Interactable) return;
    if (!m_Open)
    {
        Open();
        return;
    }
    // A pointer click picks the item under it; the accept action picks the highlighted one.
    int picked = m_Highlight;
    if (UIKit::CurrentScheme() != ControlScheme::Controller)
    {
        // Stays -1 when the click lands on the box itself, which closes the list without choosing.
        picked = -1;
        const glm::vec2 p = UIKit::PointerPosition();
        for (int i = 0; i < static_cast<int>(m_Items.size()); ++i)
            if (ItemRect(i).Contains(p.x, p.y)) picked = i;
    }
    // Closed before Select, so that change handlers already see a closed list.
    m_Open = false;
    if (picked >= 0 && picked < static_cast<int>(m_Items.size()))
        Select(m_Items[static_cast<size_t>(picked)], true);
}

bool UIPopupList::OnKey(int a_Key)
{
    if (!m_Open) return Widget::OnKey(a_Key);
    const int n = static_cast<int>(m_Items.size());
    const bool down = a_Key == static_cast<int>(Key::Down), up = a_Key == static_cast<int>(Key::Up);
    // Indices grow away from the box, so in an upward list the Up key raises the highlight. It
    // stops at either end instead of wrapping.
    if ((down && !m_OpenUpwards) || (up && m_OpenUpwards)) m_Highlight = std::min(n - 1, m_Highlight + 1);
    if ((up && !m_OpenUpwards) || (down && m_OpenUpwards)) m_Highlight = std::max(0, m_Highlight - 1);
    return true; // an open list keeps the keys
}

void UIPopupList::OnDisable()
{
    Widget::OnDisable();
    m_Open = false;
}

void UIPopupList::Draw(const Rect& a_Rect)
{
    Widget::Draw(a_Rect);
    UISkin::DrawText({a_Rect.x + a_Rect.height * 0.3f, a_Rect.y, a_Rect.width - a_Rect.height, a_Rect.height},
                     m_Selection, m_FontSize, UISkin::kInk, 3);
    UISkin::DrawText({a_Rect.x + a_Rect.width - a_Rect.height, a_Rect.y, a_Rect.height, a_Rect.height},
                     m_Open ? "-" : "+", m_FontSize, UISkin::kInk);
    if (!m_Open) return;
    // The open list lies over everything else of the interface.
    const int depth = Gui::Depth();
    // Lower depths are drawn later, hence the subtraction; the previous depth is restored
    // afterwards so that widgets drawn next are unaffected.
    Gui::SetDepth(m_Depth - 50);
    for (int i = 0; i < static_cast<int>(m_Items.size()); ++i)
    {
        const Rect r = ItemRect(i);
        UISkin::DrawBox(r, i == m_Highlight ? UISkin::kFocus : Color{0.98f, 0.95f, 0.88f, 1.0f});
        UISkin::DrawText(r, m_Items[static_cast<size_t>(i)], m_FontSize, UISkin::kInk);
    }
    Gui::SetDepth(depth);
}
} // namespace ff
