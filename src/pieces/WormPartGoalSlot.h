// WormPartGoalSlot: a goal slot of one or more cells (its occupier's shape), registered in the grid
// without blocking them. It counts as filled while every one of its cells holds an object tagged
// m_Tag; the snake template carries that tag ("Snake"). It re-evaluates whenever a snake enters or
// leaves one of its cells and shows the result through the animator triggers "GoalEntered" and
// "GoalLeft".
#pragma once

#include "grid/GridInterfaces.h"
#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
class GridLogic;

class WormPartGoalSlot : public Component, public IGridEntryNotified
{
  public:
    // ---- fields, in declared order
    bool m_Completed = false;
    std::string m_Tag = "Snake"; // the tag of the objects that fill the slot
    Ref<GameObject> animator;    // its own animator's object

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Tag", &WormPartGoalSlot::m_Tag);
        b.Message("Setup", &WormPartGoalSlot::Setup);
    }

    void Awake() override;

    void Setup();
    void AddedGrid() override;
    void RemovedGrid() override;
    void Entered(OptPoint a_From, OptPoint a_To, GameObject* a_Object);
    void Left(OptPoint a_From, OptPoint a_To, GameObject* a_Object);
    bool IsComplete() const { return m_Completed; }
    void UpdateCompleted();
    void UpdateGraphics();

  private:
    GridLogic* Grid() const;
    void Changed(GameObject* a_Object);
    std::vector<Point2DI> m_WatchedCells;
};
} // namespace ff
