// UIScrollPanel: a window onto a column of child widgets taller than itself. The wheel over it, or a
// drag that starts on it or on one of its children, scrolls the content; a child selected by key
// navigation is scrolled into view. Children lie in the content, which starts at the panel's top and
// is m_ContentHeight layout units tall; only children wholly inside the window are shown.
#pragma once

#include "platform/ui/Widget.h"

namespace ff
{
class UIScrollPanel : public Widget
{
  public:
    float m_ContentHeight = 0.0f; // layout units
    float m_Scroll = 0.0f;        // layout units scrolled down, 0 ... content - window height
    float m_WheelStep = 40.0f;

    UIScrollPanel() { m_Interactable = true; }

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_ContentHeight", &UIScrollPanel::m_ContentHeight);
        b.Field("m_Scroll", &UIScrollPanel::m_Scroll);
        b.Field("m_WheelStep", &UIScrollPanel::m_WheelStep);
    }

    float MaxScroll() const;
    void ScrollTo(float a_Scroll);
    void ScrollBy(float a_Delta) { ScrollTo(m_Scroll + a_Delta); }
    void ScrollIntoView(const Widget& a_Child);
    // Pixels the children are moved by (up, as the content scrolls down).
    glm::vec2 ContentOffset() const;

    void OnDrag(glm::vec2 a_Point) override;
    void OnPress(bool a_Down) override;

  private:
    float m_DragStartY = 0.0f;
    float m_DragStartScroll = 0.0f;
};
} // namespace ff
