/*
 * Handles clicks and drawing for the push button and the two-state toggle. Both refuse clicks
 * while not interactable or not active, and update their own count or value before calling the
 * attached operations, so handlers see the new state. Drawing starts with the Widget base and lays
 * picture, tick or text over it.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/Gui.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISkin.h"

#include <algorithm>
#include <cmath>

namespace ff
{
void UIButton::OnClick()
{
    if (!m_Interactable || !IsActiveAndEnabled()) return;
    ++m_Clicks;
    CallOperations(m_OnClick);
}

void UIButton::Draw(const Rect& a_Rect)
{
    Widget::Draw(a_Rect);
    if (m_Icon)
    {
        // The picture fits the box with a margin, keeping its proportions.
        const float margin = std::min(a_Rect.width, a_Rect.height) * 0.16f;
        const float bw = a_Rect.width - 2 * margin, bh = a_Rect.height - 2 * margin;
        // The smaller ratio wins so that neither side overflows: a 64 x 32 icon on a 200 x 100
        // button has 168 x 68 available, so k is 2.125 and the icon is drawn at 136 x 68.
        const float k = std::min(bw / m_Icon->Width(), bh / m_Icon->Height());
        const float w = m_Icon->Width() * k, h = m_Icon->Height() * k;
        const Color before = Gui::GetColor();
        Gui::SetColor(m_Interactable ? m_TextColor
                                     : Color{m_TextColor.r, m_TextColor.g, m_TextColor.b, 0.4f});
        Gui::DrawTexture({a_Rect.x + (a_Rect.width - w) * 0.5f, a_Rect.y + (a_Rect.height - h) * 0.5f, w, h},
                         m_Icon);
        Gui::SetColor(before);
    }
    if (!m_Text.empty()) UISkin::DrawText(a_Rect, m_Text, m_FontSize, m_TextColor);
}

void UIToggle::OnClick()
{
    if (!m_Interactable || !IsActiveAndEnabled()) return;
    m_Value = !m_Value;
    // Lives until the function returns, then puts back the previous toggle and slider, so nested
    // changes unwind correctly.
    UIKit::RaisedBy raised(this);
    CallOperations(m_OnChange);
}

void UIToggle::Draw(const Rect& a_Rect)
{
    Widget::Draw(a_Rect);
    // A tick box at the left, the caption beside it.
    const float box = a_Rect.height * 0.62f, pad = (a_Rect.height - box) * 0.5f;
    const Rect tick{a_Rect.x + pad, a_Rect.y + pad, box, box};
    UISkin::DrawBox(tick, m_Value ? Color{0.45f, 0.78f, 0.35f, 1.0f} : Color{0.85f, 0.82f, 0.76f, 1.0f});
    if (m_Value)
    {
        const Color before = Gui::GetColor();
        Gui::SetColor(Color{1, 1, 1, 1});
        Gui::DrawTexture(tick, UISkin::Check(std::max(8, static_cast<int>(std::lround(box)))));
        Gui::SetColor(before);
    }
    // One pad each goes left of the box, between box and caption, and at the right edge: at height
    // 100 the box is 62 and the pad 19, so the caption starts 100 in and is 119 narrower than the
    // widget.
    const Rect caption{tick.x + box + pad, a_Rect.y, a_Rect.width - box - 3 * pad, a_Rect.height};
    UISkin::DrawText(caption, m_Text, m_FontSize, m_TextColor, 3);
}
} // namespace ff
