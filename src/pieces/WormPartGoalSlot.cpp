/*
 * Keeps m_Completed in step with what stands on the slot's cells. AddedGrid subscribes to entering
 * and leaving for each cell, both handlers go through Changed, and a snake's move leads to
 * UpdateCompleted and then UpdateGraphics. The state is worked out from the grid each time rather
 * than counted up and down, so no balance of events has to be kept.
 */
#include "pieces/WormPartGoalSlot.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "pieces/PieceAnimation.h"
#include "pieces/Snake.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace ff
{
GridLogic* WormPartGoalSlot::Grid() const
{
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponent<GridLogic>() : nullptr;
}

void WormPartGoalSlot::Awake()
{
    if (PieceAnimation::HasAnimator(&GetGameObject())) animator = &GetGameObject();
}

void WormPartGoalSlot::Setup()
{
    // Shows m_Completed as it stands; the cells are not looked at here.
    UpdateGraphics();
}

void WormPartGoalSlot::AddedGrid()
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    // Every cell of the slot is watched: a slot of several cells may be filled last at any of them.
    m_WatchedCells.clear();
    Point2DI at = grid->GetPosition(&GetGameObject());
    for (Point2DI part : IOccupier::GetShape(&GetGameObject()))
    {
        Point2DI cell = at + part;
        // A cell that the shape lists twice is subscribed once, so one move does not trigger the
        // same handler twice.
        if (std::find(m_WatchedCells.begin(), m_WatchedCells.end(), cell) != m_WatchedCells.end()) continue;
        m_WatchedCells.push_back(cell);
        grid->SubCellEntered(cell, this, &WormPartGoalSlot::Entered);
        grid->SubCellLeft(cell, this, &WormPartGoalSlot::Left);
    }
}

void WormPartGoalSlot::RemovedGrid()
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    // The stored cells are used, not the present position and shape, because the subscriptions
    // were made with them.
    for (Point2DI cell : m_WatchedCells)
    {
        grid->UnSubCellEntered(cell, this, &WormPartGoalSlot::Entered);
        grid->UnSubCellLeft(cell, this, &WormPartGoalSlot::Left);
    }
    m_WatchedCells.clear();
}

void WormPartGoalSlot::Entered(OptPoint, OptPoint, GameObject* a_Object)
{
    Changed(a_Object);
}

void WormPartGoalSlot::Left(OptPoint, OptPoint, GameObject* a_Object)
{
    Changed(a_Object);
}

void WormPartGoalSlot::Changed(GameObject* a_Object)
{
    if (a_Object == nullptr || a_Object->GetComponent<Snake>() == nullptr) return;
    UpdateCompleted();
    UpdateGraphics();
}

void WormPartGoalSlot::UpdateCompleted()
{
    GridLogic* grid = Grid();
    // Starts true when there is a grid, and the first cell without a tagged object turns it false.
    // An empty cell counts as unfilled, since none_of is true for an empty list.
    m_Completed = grid != nullptr;
    if (grid == nullptr) return;
    Point2DI at = grid->GetPosition(&GetGameObject());
    for (Point2DI part : IOccupier::GetShape(&GetGameObject()))
    {
        std::vector<GameObject*> there = grid->WhatOccupies(at + part);
        if (std::none_of(there.begin(), there.end(), [&](GameObject* o) { return o->CompareTag(m_Tag); }))
        {
            m_Completed = false;
            return;
        }
    }
}

void WormPartGoalSlot::UpdateGraphics()
{
    GameObject* look = animator.Get();
    // The opposite trigger is reset before the new one is set, so that the two are not left set
    // together after a quick change.
    PieceAnimation::ResetTrigger(look, m_Completed ? "GoalLeft" : "GoalEntered");
    PieceAnimation::SetTrigger(look, m_Completed ? "GoalEntered" : "GoalLeft");
}
} // namespace ff
