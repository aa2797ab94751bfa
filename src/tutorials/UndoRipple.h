// UndoRipple: the picture of a step taken back, on the interface's "Undo" button: two rings that swell
// out of the button and fade, then the picture removes itself.
#pragma once

#include "platform/ui/Widget.h"

namespace ff
{
class UndoRipple : public Widget
{
  public:
    float m_Duration = 0.55f; // seconds
    float m_Age = 0.0f;
    Color m_RingColor{1.0f, 0.80f, 0.18f, 1.0f}; // the kit's focus colour

    UndoRipple()
    {
        m_Interactable = false;
        m_Stretch = true; // the button's own rectangle
        m_DrawBackground = false;
    }

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_Duration", &UndoRipple::m_Duration);
        b.Field("m_RingColor", &UndoRipple::m_RingColor);
    }

    void Update() override;

  protected:
    void Draw(const Rect& a_Rect) override;
};
} // namespace ff
