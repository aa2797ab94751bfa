// UIButton and UIToggle: the clickable widgets.
//
// A button calls its operations (m_OnClick) when clicked; its caption is m_Text, or a picture m_Icon
// registered by name. A toggle holds a value, flips it when clicked and then calls m_OnChange; while
// those run, UIKit::CurrentToggle() names it, so that a handler can read "the toggle that raised this".
// SetValue changes the value without calling anything (what a screen does to show a stored setting).
#pragma once

#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace ff
{
class UIButton : public Widget
{
  public:
    std::string m_Text;
    std::shared_ptr<Texture> m_Icon;
    float m_FontSize = 24.0f;
    Color m_TextColor{0.22f, 0.17f, 0.14f, 1.0f};
    std::vector<UIOperation> m_OnClick;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_Text", &UIButton::m_Text);
        b.Field("m_Icon", &UIButton::m_Icon);
        b.Field("m_FontSize", &UIButton::m_FontSize);
        b.Field("m_TextColor", &UIButton::m_TextColor);
        b.Field("m_OnClick", &UIButton::m_OnClick);
    }

    void OnClick() override;
    int ClickCount() const { return m_Clicks; }

  protected:
    void Draw(const Rect& a_Rect) override;

  private:
    int m_Clicks = 0;
};

class UIToggle : public Widget
{
  public:
    std::string m_Text;
    float m_FontSize = 22.0f;
    Color m_TextColor{0.22f, 0.17f, 0.14f, 1.0f};
    bool m_Value = false;
    std::vector<UIOperation> m_OnChange;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_Text", &UIToggle::m_Text);
        b.Field("m_FontSize", &UIToggle::m_FontSize);
        b.Field("m_TextColor", &UIToggle::m_TextColor);
        b.Field("m_Value", &UIToggle::m_Value);
        b.Field("m_OnChange", &UIToggle::m_OnChange);
    }

    bool Value() const { return m_Value; }
    void SetValue(bool a_Value) { m_Value = a_Value; }
    void OnClick() override; // flips the value, then calls m_OnChange

  protected:
    void Draw(const Rect& a_Rect) override;
};
} // namespace ff
