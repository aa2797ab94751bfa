// UISlider: a value 0 ... 1 set by dragging the knob or by Left / Right while selected (steps of
// m_Step). Each change calls m_OnChange with UIKit::CurrentSlider() naming the slider.
#pragma once

#include "platform/ui/Widget.h"

#include <string>
#include <vector>

namespace ff
{
class UISlider : public Widget
{
  public:
    float m_Value = 1.0f;
    float m_Step = 0.1f;
    std::vector<UIOperation> m_OnChange;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_Value", &UISlider::m_Value);
        b.Field("m_Step", &UISlider::m_Step);
        b.Field("m_OnChange", &UISlider::m_OnChange);
    }

    float Value() const { return m_Value; }
    // Sets the value (clamped); calls m_OnChange when it changed and a_Notify is set.
    void SetValue(float a_Value, bool a_Notify = false);

    bool OnKey(int a_Key) override; // Left / Right step the value; Up / Down navigate
    void OnDrag(glm::vec2 a_Point) override;
    void OnPress(bool a_Down) override;

  protected:
    void Draw(const Rect& a_Rect) override;
};
} // namespace ff
