// TriggerStuckFoodUndo: in a level where eating one fruit in one particular shape leaves the level
// unsolvable, it points the player at undo. After every load of the board it listens to the fruit on
// m_FruitCell; when a snake eats it with exactly the shape m_SnakeShapeToTrigger (offsets from the
// head, before the snake grows), it shows m_Effect on the interface's "Undo" button. A snake of the
// same length bent another way shows nothing.
#pragma once

#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
class GridLogic;

class TriggerStuckFoodUndo : public Component
{
  public:
    // ---- fields, in declared order
    Point2DI m_FruitCell;
    Ref<GameObject> m_Camera; // the in-level interface (the first active GUICallbacks' object)
    std::string m_Effect;     // template of the hint shown at "Undo"
    std::vector<Point2DI> m_SnakeShapeToTrigger;
    Ref<GridLogic> m_GL;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_FruitCell", &TriggerStuckFoodUndo::m_FruitCell);
        b.Field("m_Camera", &TriggerStuckFoodUndo::m_Camera);
        b.Field("m_Effect", &TriggerStuckFoodUndo::m_Effect);
        b.Field("m_SnakeShapeToTrigger", &TriggerStuckFoodUndo::m_SnakeShapeToTrigger);
    }

    void Awake() override;
    void OnDestroy() override;

    void LoadDone();                 // the grid's FinnishedLoad
    void Eaten(GameObject* a_Snake); // the fruit's m_EatCallback
};
} // namespace ff
