// UILabel: a text on the interface, settable at run time (SetText); drawn with the game's font.
// m_Alignment is a TextAnchor number (0 upper left ... 4 middle centre ... 8 lower right).
#pragma once

#include "platform/ui/Widget.h"

#include <string>

namespace ff
{
class UILabel : public Widget
{
  public:
    std::string m_Text;
    float m_FontSize = 22.0f; // layout units
    Color m_TextColor{0.22f, 0.17f, 0.14f, 1.0f};
    int m_Alignment = 4;
    bool m_WordWrap = false;

    UILabel()
    {
        m_Interactable = false;
        m_DrawBackground = false;
    }

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_Text", &UILabel::m_Text);
        b.Field("m_FontSize", &UILabel::m_FontSize);
        b.Field("m_TextColor", &UILabel::m_TextColor);
        b.Field("m_Alignment", &UILabel::m_Alignment);
        b.Field("m_WordWrap", &UILabel::m_WordWrap);
    }

    const std::string& Text() const { return m_Text; }
    void SetText(std::string a_Text) { m_Text = std::move(a_Text); }

  protected:
    void Draw(const Rect& a_Rect) override;
};
} // namespace ff
