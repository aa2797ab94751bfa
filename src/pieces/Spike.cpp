/*
 * Holds whatever enters the spike's cell until the kill is sent in Update. AddedGrid subscribes
 * Entered to the cell, Entered stores the object in m_ToKill, and Update sends "Kill" and clears
 * the reference; in between, IsResolved reports false. RemovedGrid ends the subscription and
 * relies on the cell that AddedGrid stored.
 */
#include "pieces/Spike.h"

#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/scene/GameObject.h"

namespace ff
{
GridLogic* Spike::Grid() const
{
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponent<GridLogic>() : nullptr;
}

bool Spike::Blocks(GameObject* a_GO)
{
    return a_GO == nullptr || a_GO->GetComponent<Snake>() == nullptr;
}

void Spike::AddedGrid()
{
    if (GridLogic* grid = Grid())
    {
        // The cell is kept because unsubscribing needs the one subscribed to, wherever the spike
        // stands by then.
        m_WatchedCell = grid->GetPosition(&GetGameObject());
        grid->SubCellEntered(m_WatchedCell, this, &Spike::Entered);
    }
}

void Spike::RemovedGrid()
{
    if (GridLogic* grid = Grid()) grid->UnSubCellEntered(m_WatchedCell, this, &Spike::Entered);
}

void Spike::Entered(OptPoint, OptPoint a_To, GameObject* a_Object)
{
    GridLogic* grid = Grid();
    if (!a_To || grid == nullptr || *a_To != grid->GetPosition(&GetGameObject())) return;
    m_ToKill = a_Object;
    if (Snake* snake = a_Object->GetComponent<Snake>())
    {
        // Marked before the kill, so that a portal holding the snake lets go of it.
        snake->m_Killed = true;
        snake->TriggerKilled();
    }
}

void Spike::Update()
{
    GameObject* victim = m_ToKill.Get();
    if (victim == nullptr) return;
    GridLogic* grid = Grid();
    // A victim no longer on the grid gets no message, yet is still forgotten below, so IsResolved
    // can turn true again.
    if (grid != nullptr && grid->ContainsObject(victim))
        victim->SendMessage("Kill", Ref<GameObject>(&GetGameObject()), SendOptions::RequireReceiver);
    m_ToKill = nullptr;
}
} // namespace ff
