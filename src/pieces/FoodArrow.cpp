/*
 * Two subscriptions drive the arrow: the grid's load event, held from Awake to OnDestroy, and the
 * eaten callback of the fruit found by the latest search. Hiding the arrow leaves the load
 * subscription in place, so a later load can show it again.
 */
#include "pieces/FoodArrow.h"

#include "grid/GridLogic.h"
#include "pieces/Food.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ff
{
void FoodArrow::Awake()
{
    GameObject* gridObject = Engine::Instance().Find("GridLogic");
    GridLogic* grid = gridObject != nullptr ? gridObject->GetComponent<GridLogic>() : nullptr;
    m_GL = grid;
    if (grid != nullptr) grid->FinnishedLoad.Add(this, &FoodArrow::GetFruit);
}

void FoodArrow::OnDestroy()
{
    if (GridLogic* grid = m_GL.Get()) grid->FinnishedLoad.Remove(this, &FoodArrow::GetFruit);
}

void FoodArrow::GetFruit()
{
    GridLogic* grid = m_GL.Get();
    if (grid == nullptr) return;
    GameObject& self = GetGameObject();
    Food* fruit = nullptr;
    // An arrow at (3, 5) searches (3, 4). Occupants without a Food leave fruit null, and the first
    // one with it ends the search.
    for (GameObject* other : grid->WhatOccupies(grid->GetPosition(&self) + Point2DI(0, -1)))
        if ((fruit = other->GetComponent<Food>()) != nullptr) break;
    if (fruit != nullptr) fruit->m_EatCallback.Add(this, &FoodArrow::Eaten);
    self.SetActive(fruit != nullptr);
}

void FoodArrow::Eaten(GameObject*)
{
    GetGameObject().SetActive(false);
}
} // namespace ff
