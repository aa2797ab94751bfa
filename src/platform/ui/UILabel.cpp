/*
 * Draws the text over the Widget base, passing its style to UISkin.
 */
#include "platform/ui/UILabel.h"

#include "platform/ui/UISkin.h"

namespace ff
{
void UILabel::Draw(const Rect& a_Rect)
{
    Widget::Draw(a_Rect);
    UISkin::DrawText(a_Rect, m_Text, m_FontSize, m_TextColor, m_Alignment, m_WordWrap);
}
} // namespace ff
