/*
 * Moves the navigation selection into the panel on enabling and hands it back on disabling.
 */
#include "platform/ui/UIPanel.h"

#include "platform/ui/UIKit.h"

namespace ff
{
void UIPanel::OnEnable()
{
    GameObject* before = UIKit::Selected();
    // A selection already inside the panel is not remembered, since it would be hidden along with
    // it.
    if (before != nullptr && !before->IsDescendantOf(&GetGameObject())) m_SelectedBefore = before;
    if (GameObject* first = m_FirstSelected.Get()) UIKit::SetSelected(first);
}

void UIPanel::OnDisable()
{
    Widget::OnDisable();
    GameObject* now = UIKit::Selected();
    // A selection since moved outside the panel is left alone.
    if (now == nullptr || now->IsDescendantOf(&GetGameObject()) || now == &GetGameObject())
        UIKit::SetSelected(m_SelectedBefore.Get());
    m_SelectedBefore = nullptr;
}
} // namespace ff
