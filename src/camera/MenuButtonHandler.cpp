/*
 * One message either hides the objects in m_Flips or shows those in m_Menu, judged by their active
 * flags alone, so no open state is stored.
 */
#include "camera/MenuButtonHandler.h"

#include "platform/scene/GameObject.h"

namespace ff
{
void MenuButtonHandler::Clicked()
{
    bool anyOpen = false;
    for (const auto& f : m_Flips)
        if (GameObject* o = f.Get(); o != nullptr && o->ActiveSelf()) anyOpen = true;
    if (anyOpen)
    {
        for (const auto& f : m_Flips)
            if (GameObject* o = f.Get()) o->SetActive(false);
        return;
    }
    for (const auto& m : m_Menu)
        if (GameObject* o = m.Get()) o->SetActive(true);
}
} // namespace ff
