/*
 * Sends a shape change through the parent's GridLogic, which stores the new shape and updates its
 * cell lists together.
 */
#include "grid/IOccupier.h"

#include "grid/GridLogic.h"
#include "platform/scene/GameObject.h"

namespace ff
{
bool IOccupier::Blocks(GameObject*)
{
    return true;
}

void IOccupier::SetShape(const std::vector<Point2DI>& a_NewShape)
{
    // Without a parent carrying a GridLogic nothing happens, and m_Shape keeps its old value.
    GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) return;
    if (GridLogic* grid = parent->GetComponent<GridLogic>()) grid->UpdateShape(&GetGameObject(), a_NewShape);
}

std::vector<Point2DI> IOccupier::GetShape(const GameObject* a_Object)
{
    if (const IOccupier* o = a_Object->GetComponent<IOccupier>()) return o->m_Shape;
    return {Point2DI(0, 0)};
}
} // namespace ff
