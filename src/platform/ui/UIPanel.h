// UIPanel: a group of widgets shown and hidden together (a menu, a confirmation). While it is shown,
// key / pad navigation starts at m_FirstSelected; when it is hidden again, the selection goes back to
// what was selected before it opened.
#pragma once

#include "platform/ui/Widget.h"

namespace ff
{
class UIPanel : public Widget
{
  public:
    Ref<GameObject> m_FirstSelected;

    UIPanel()
    {
        m_Interactable = false;
        m_Color = Color{0.16f, 0.22f, 0.33f, 0.82f};
    }

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_FirstSelected", &UIPanel::m_FirstSelected);
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<GameObject> m_SelectedBefore;
};
} // namespace ff
