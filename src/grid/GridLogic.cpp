// GridLogic: the registry of pieces and cells, its queries and its cell watchers.
#include "grid/GridLogic.h"

#include "grid/DynamicOccupier.h"
#include "grid/IOccupier.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace ff
{
namespace
{
bool SavesState(const GameObject* a_GO)
{
    for (size_t i = 0; i < a_GO->ComponentCount(); ++i)
        if (detail::CachedCast<ISavesState>(a_GO->GetComponentAt(i)) != nullptr) return true;
    return false;
}

template <class T> void EraseRef(std::vector<Ref<T>>& a_List, const T* a_Thing)
{
    auto it = std::find_if(a_List.begin(), a_List.end(), [&](const Ref<T>& r) { return r.Get() == a_Thing; });
    if (it != a_List.end()) a_List.erase(it);
}
} // namespace

int GridLogic::GOComporarer::Compare(const GameObject* a_LHS, const GameObject* a_RHS)
{
    int64_t l = a_LHS->GetInstanceID(), r = a_RHS->GetInstanceID();
    return l == r ? 0 : (l < r ? -1 : 1);
}

bool GridLogic::InField(Point2DI a_Point) const
{
    return a_Point.X >= 0 && static_cast<float>(a_Point.X) < m_Width && a_Point.Y >= 0 &&
           static_cast<float>(a_Point.Y) < m_Height;
}

// ---------------------------------------------------------------------------------------------------------
// Registration

void GridLogic::Add(GameObject* a_GO, Point2DI a_Position)
{
    AddGrid(a_GO, a_Position);
    if (SavesState(a_GO) && !ContainsObject(a_GO)) m_CurrentTransient.emplace_back(a_GO);
}

void GridLogic::_Add(GameObject* a_GO)
{
    Add(a_GO, Point2DI(a_GO->GetTransform().LocalPosition()));
}

void GridLogic::AddGrid(GameObject* a_GO, Point2DI a_Position)
{
    BoardChanged();
    std::vector<Point2DI> shape = IOccupier::GetShape(a_GO);
    const bool wasRegistered = IsRegistered(a_GO);
    m_Positions[a_GO->GetInstanceID()] = {Ref<GameObject>(a_GO), a_Position};
    for (Point2DI offset : shape)
    {
        GridEntry& entry = m_Grid[a_Position + offset];
        entry.GOs.emplace_back(a_GO);
        // Watchers get the offset, not the absolute cell: a piece merely registered on a watched cell
        // (a snapshot load, say) does not count as having walked into it.
        if (entry.CellEntered.HasHandlers()) entry.CellEntered.Invoke(std::nullopt, offset, a_GO);
    }
    a_GO->SetActive(true);
    for (Component* c : a_GO->Components())
    {
        if (auto* notified = detail::CachedCast<IGridEntryNotified>(c)) notified->AddedGrid();
        if (auto* resolved = detail::CachedCast<IIsResolved>(c)) m_ToResolve.emplace_back(resolved);
    }
    // A piece that was not registered is in no list yet (leaving the grid takes it out of all).
    if (a_GO->GetComponent<DynamicOccupier>() != nullptr)
        if (!wasRegistered ||
            std::none_of(m_Falling.begin(), m_Falling.end(), [&](const auto& r) { return r.Get() == a_GO; }))
            m_Falling.emplace_back(a_GO);
}

void GridLogic::Remove(GameObject* a_GO)
{
    RemoveGrid(a_GO);
    if (auto* spawns = a_GO->GetComponent<ISpawnsAtStart>()) EraseRef(m_SpawningFood, spawns);
    if (SavesState(a_GO)) EraseRef(m_CurrentTransient, a_GO);
}

void GridLogic::RemoveGrid(GameObject* a_GO)
{
    RemovePiecesFromGrid({a_GO});
}

bool GridLogic::TakeOffCells(GameObject* a_GO, std::unordered_set<Handle>& a_Gone)
{
    auto pos = m_Positions.find(a_GO->GetInstanceID());
    assert(pos != m_Positions.end() && "RemoveGrid of a piece that is not registered");
    if (pos == m_Positions.end()) return false;
    BoardChanged();
    Point2DI position = pos->second.second;
    for (Point2DI offset : IOccupier::GetShape(a_GO))
    {
        Point2DI cell = position + offset;
        GridEntry& entry = m_Grid[cell];
        auto it =
            std::find_if(entry.GOs.begin(), entry.GOs.end(), [&](const auto& r) { return r.Get() == a_GO; });
        if (it != entry.GOs.end()) entry.GOs.erase(it);
        if (entry.CellLeft.HasHandlers()) entry.CellLeft.Invoke(cell, std::nullopt, a_GO);
    }
    a_GO->SetActive(false);
    a_Gone.insert(a_GO->GetHandle());
    for (Component* c : a_GO->Components())
    {
        if (auto* notified = detail::CachedCast<IGridEntryNotified>(c)) notified->RemovedGrid();
        if (detail::CachedCast<IIsResolved>(c) != nullptr) a_Gone.insert(c->GetHandle());
    }
    m_Positions.erase(a_GO->GetInstanceID());
    return true;
}

void GridLogic::RemovePiecesFromGrid(const std::vector<GameObject*>& a_Pieces)
{
    // Each piece leaves its cells and hears of it in turn; the lists of pieces to ask are cleaned of
    // all of them in one go afterwards (one by one, a whole board's load would scan them per piece).
    std::unordered_set<Handle> gone;
    for (GameObject* piece : a_Pieces)
        TakeOffCells(piece, gone);
    if (gone.empty()) return;
    std::erase_if(m_ToResolve, [&](const Ref<IIsResolved>& r) { return gone.count(r.GetHandle()) != 0; });
    std::erase_if(m_Falling, [&](const Ref<GameObject>& r) { return gone.count(r.GetHandle()) != 0; });
    std::erase_if(m_LastResolve, [&](const ResolveGravData& r) { return gone.count(r.GO.GetHandle()) != 0; });
}

// ---------------------------------------------------------------------------------------------------------
// Queries

std::vector<GameObject*> GridLogic::WhatOccupies(Point2DI a_Point) const
{
    std::vector<GameObject*> out;
    if (!InField(a_Point))
    {
        // The border reads as occupied by the grid itself.
        out.push_back(&GetGameObject());
        return out;
    }
    auto it = m_Grid.find(a_Point);
    if (it == m_Grid.end()) return out;
    for (const auto& r : it->second.GOs)
        if (GameObject* o = r.Get()) out.push_back(o);
    return out;
}

bool GridLogic::ContainsObject(const GameObject* a_GO) const
{
    return std::any_of(m_CurrentTransient.begin(), m_CurrentTransient.end(),
                       [&](const auto& r) { return r.Get() == a_GO; });
}

Point2DI GridLogic::GetPosition(const GameObject* a_GO) const
{
    if (a_GO == nullptr) return {};
    auto it = m_Positions.find(a_GO->GetInstanceID());
    return it != m_Positions.end() ? it->second.second : Point2DI();
}

bool GridLogic::IsRegistered(const GameObject* a_GO) const
{
    return a_GO != nullptr && m_Positions.count(a_GO->GetInstanceID()) != 0;
}
} // namespace ff
