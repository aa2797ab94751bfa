// FoodArrow: a hint arrow registered in the grid in the cell above a fruit. After every load of the
// board it looks for the fruit below it (fruit objects are re-created by each snapshot load) and
// shows itself while there is one; it hides when that fruit is eaten.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class GridLogic;

class FoodArrow : public Component
{
  public:
    Ref<GridLogic> m_GL; // the level's grid, found by name at creation

    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Awake() override;
    void OnDestroy() override;

    void GetFruit();                 // the grid's FinnishedLoad
    void Eaten(GameObject* a_Snake); // the fruit's m_EatCallback
};
} // namespace ff
