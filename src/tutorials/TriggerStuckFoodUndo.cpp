/*
 * Works as a chain of subscriptions: Awake hooks the grid's load event, each load hooks the fruit
 * on the cell, and that fruit's callback spawns the effect. Nothing is remembered between meals,
 * so a later match asks for the effect again.
 */
#include "tutorials/TriggerStuckFoodUndo.h"

#include "camera/FindInScene.h"
#include "grid/GridLogic.h"
#include "pieces/Food.h"
#include "platform/scene/GameObject.h"
#include "tutorials/HintSupport.h"

namespace ff
{
void TriggerStuckFoodUndo::Awake()
{
    GridLogic* grid = HintSupport::SceneGrid();
    m_GL = grid;
    // A reference set in the level data wins; the search only fills an empty one.
    if (m_Camera.IsNone()) m_Camera = FirstActiveWith("GUICallbacks");
    if (grid != nullptr) grid->FinnishedLoad.Add(this, &TriggerStuckFoodUndo::LoadDone);
}

void TriggerStuckFoodUndo::OnDestroy()
{
    if (GridLogic* grid = m_GL.Get()) grid->FinnishedLoad.Remove(this, &TriggerStuckFoodUndo::LoadDone);
}

void TriggerStuckFoodUndo::LoadDone()
{
    GridLogic* grid = m_GL.Get();
    if (grid == nullptr) return;
    // With no fruit on the cell nothing is hooked until a later load.
    if (Food* fruit = HintSupport::FoodIn(*grid, m_FruitCell))
        fruit->m_EatCallback.Add(this, &TriggerStuckFoodUndo::Eaten);
}

void TriggerStuckFoodUndo::Eaten(GameObject* a_Snake)
{
    if (!HintSupport::SnakeHasShape(a_Snake, m_SnakeShapeToTrigger)) return;
    // The interface may have been built after this component woke.
    if (m_Camera.IsNone()) m_Camera = FirstActiveWith("GUICallbacks");
    HintSupport::SpawnUnderNamed(m_Effect, m_Camera.Get(), "Undo");
}
} // namespace ff
