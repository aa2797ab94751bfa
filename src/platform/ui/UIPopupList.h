// UIPopupList: a button that shows its selected item and, when clicked, opens its items as a list
// below it (a drop-down) or above it (m_OpenUpwards, a pop-up). A click on an item, or Enter on the
// highlighted one while the list is open and selected, makes it the selection and calls m_OnChange;
// Up / Down move the highlight while it is open. A click elsewhere closes the list unchanged.
#pragma once

#include "platform/ui/Widget.h"

#include <string>
#include <vector>

namespace ff
{
class UIPopupList : public Widget
{
  public:
    std::vector<std::string> m_Items;
    std::string m_Selection;
    bool m_OpenUpwards = false;
    float m_FontSize = 22.0f;
    std::vector<UIOperation> m_OnChange;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_Items", &UIPopupList::m_Items);
        b.Field("m_Selection", &UIPopupList::m_Selection);
        b.Field("m_OpenUpwards", &UIPopupList::m_OpenUpwards);
        b.Field("m_FontSize", &UIPopupList::m_FontSize);
        b.Field("m_OnChange", &UIPopupList::m_OnChange);
    }

    bool IsOpen() const { return m_Open; }
    void Open();
    void Close() { m_Open = false; }
    // Selects an item by text (no call when it is already selected or not an item).
    void Select(const std::string& a_Item, bool a_Notify);
    int Highlighted() const { return m_Highlight; }

    void OnClick() override;
    bool OnKey(int a_Key) override;
    bool HitTest(glm::vec2 a_Point) const override;
    int EffectiveDepth() const override { return m_Open ? m_Depth - 50 : m_Depth; }
    void OnDisable() override;
    // The rectangle of item i while open.
    Rect ItemRect(int a_Index) const;

  protected:
    void Draw(const Rect& a_Rect) override;

  private:
    bool m_Open = false;
    int m_Highlight = 0;
};
} // namespace ff
