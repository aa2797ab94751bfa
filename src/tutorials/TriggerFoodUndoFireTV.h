// TriggerFoodUndoFireTV: the stuck-fruit hint for a television remote, drawn by the children of its
// own object. They are cued "Spawn" when a snake eats the fruit on m_FruitCell with exactly the shape
// m_SnakeShapeToTrigger, and "Despawn" at the next load of the board (the undo that the hint asks for).
#pragma once

#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <vector>

namespace ff
{
class GridLogic;

class TriggerFoodUndoFireTV : public Component
{
  public:
    // ---- fields, in declared order
    Point2DI m_FruitCell;
    std::vector<Point2DI> m_SnakeShapeToTrigger;
    bool m_Visible = false;
    Ref<GridLogic> m_GL;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_FruitCell", &TriggerFoodUndoFireTV::m_FruitCell);
        b.Field("m_SnakeShapeToTrigger", &TriggerFoodUndoFireTV::m_SnakeShapeToTrigger);
        b.Field("m_Visible", &TriggerFoodUndoFireTV::m_Visible);
    }

    void Awake() override;
    void OnDestroy() override;

    void Despawnit();                // the grid's FinnishedLoad
    void Eaten(GameObject* a_Snake); // the fruit's m_EatCallback
};
} // namespace ff
