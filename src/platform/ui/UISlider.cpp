/*
 * Turns pointer positions and arrow keys into a value from 0 to 1. Presses, drags and key steps
 * all go through SetValue, which clamps and reports changes; Draw uses the same inset as OnDrag,
 * so the knob's centre follows the pointer.
 */
#include "platform/ui/UISlider.h"

#include "platform/input/Input.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISkin.h"

#include <algorithm>

namespace ff
{
void UISlider::SetValue(float a_Value, bool a_Notify)
{
    const float v = std::clamp(a_Value, 0.0f, 1.0f);
    // Compared after clamping, so pushing on at either end raises no further calls.
    if (v == m_Value) return;
    m_Value = v;
    if (!a_Notify) return;
    // Stays in scope while the operations run, so that they can ask UIKit which slider raised
    // them.
    UIKit::RaisedBy raised(this);
    CallOperations(m_OnChange);
}

bool UISlider::OnKey(int a_Key)
{
    if (a_Key == static_cast<int>(Key::Left) || a_Key == static_cast<int>(Key::Right))
    {
        SetValue(m_Value + (a_Key == static_cast<int>(Key::Right) ? m_Step : -m_Step), true);
        return true;
    }
    return Widget::OnKey(a_Key);
}

void UISlider::OnDrag(glm::vec2 a_Point)
{
    const Rect r = ScreenRect();
    const float inset = r.height * 0.5f;
    // The inset leaves half the height free at each end. For a slider 200 x 20, a pointer 100 from
    // the left gives (100 - 10) / 180 = 0.5.
    SetValue((a_Point.x - r.x - inset) / std::max(1.0f, r.width - 2 * inset), true);
}

void UISlider::OnPress(bool a_Down)
{
    if (a_Down) OnDrag(UIKit::PointerPosition());
}

void UISlider::Draw(const Rect& a_Rect)
{
    Widget::Draw(a_Rect);
    const float inset = a_Rect.height * 0.5f, track = a_Rect.height * 0.22f;
    const float usable = a_Rect.width - 2 * inset;
    UISkin::DrawBox({a_Rect.x + inset, a_Rect.y + (a_Rect.height - track) * 0.5f, usable, track},
                    Color{0.55f, 0.47f, 0.40f, 1.0f});
    UISkin::DrawBox({a_Rect.x + inset, a_Rect.y + (a_Rect.height - track) * 0.5f, usable * m_Value, track},
                    Color{0.45f, 0.78f, 0.35f, 1.0f});
    const float knob = a_Rect.height * 0.8f;
    UISkin::DrawBox({a_Rect.x + inset + usable * m_Value - knob * 0.5f,
                     a_Rect.y + (a_Rect.height - knob) * 0.5f, knob, knob},
                    Color{1.0f, 0.97f, 0.9f, 1.0f});
}
} // namespace ff
