/*
 * Keeps the scroll position in layout units, clamped by ScrollTo, and hands it to the children's
 * layout as a pixel offset; drags and ScrollIntoView both end in ScrollTo.
 */
#include "platform/ui/UIScrollPanel.h"

#include "platform/ui/UIKit.h"

#include <algorithm>

namespace ff
{
float UIScrollPanel::MaxScroll() const
{
    return std::max(0.0f, m_ContentHeight - m_Size.y);
}

void UIScrollPanel::ScrollTo(float a_Scroll)
{
    m_Scroll = std::clamp(a_Scroll, 0.0f, MaxScroll());
}

glm::vec2 UIScrollPanel::ContentOffset() const
{
    return {0.0f, -m_Scroll * UIKit::Scale()};
}

void UIScrollPanel::ScrollIntoView(const Widget& a_Child)
{
    // In layout units, relative to the content's top (the child's offset from the panel's top).
    const Rect panel = ScreenRect(), child = a_Child.ScreenRect();
    const float s = UIKit::Scale();
    // The child's rectangle already includes the scroll, so m_Scroll is added back: a child 30
    // units above the window at scroll 100 has top 70, and the panel scrolls to 70.
    const float top = (child.y - panel.y) / s + m_Scroll, bottom = top + child.height / s;
    if (top < m_Scroll)
        ScrollTo(top);
    else if (bottom > m_Scroll + m_Size.y)
        ScrollTo(bottom - m_Size.y);
}

void UIScrollPanel::OnPress(bool a_Down)
{
    if (!a_Down) return;
    m_DragStartY = UIKit::PointerPosition().y;
    m_DragStartScroll = m_Scroll;
}

void UIScrollPanel::OnDrag(glm::vec2 a_Point)
{
    // Measured from the press rather than the last move, so a drag past the end loses nothing when
    // it comes back.
    ScrollTo(m_DragStartScroll - (a_Point.y - m_DragStartY) / UIKit::Scale());
}
} // namespace ff
