// MenuButtonHandler: the menu button. A click closes the open sub-panels (m_Flips) if any is shown;
// otherwise it opens the menu (m_Menu). With the menu itself among m_Flips the same button (and the
// menu action, Escape / Start) opens and closes it.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <vector>

namespace ff
{
class MenuButtonHandler : public Component
{
  public:
    std::vector<Ref<GameObject>> m_Flips;
    std::vector<Ref<GameObject>> m_Menu;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Flips", &MenuButtonHandler::m_Flips);
        b.Field("m_Menu", &MenuButtonHandler::m_Menu);
        b.Message("Clicked", &MenuButtonHandler::Clicked);
    }

    void Clicked();
};
} // namespace ff
