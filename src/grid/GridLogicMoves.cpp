// GridLogic: moves, pushes and the low-level registry updates.
//
// Every change of a piece's position or shape goes through the updates at the end of this file, so
// that the registry stays true: a piece at p with shape S occurs in the cell list of p + o once per
// listing of o in S. The cell watchers are called in a fixed order that pieces rely on (a portal or a
// goal may look at the registry from inside its watcher).
#include "grid/GridLogic.h"

#include "grid/IOccupier.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace ff
{
namespace
{
bool Contains(const std::vector<GameObject*>& a_List, const GameObject* a_GO)
{
    return std::find(a_List.begin(), a_List.end(), a_GO) != a_List.end();
}

// Takes one occurrence of a_GO out of a cell list (a shape may cover one cell twice).
void RemoveOne(std::vector<Ref<GameObject>>& a_GOs, const GameObject* a_GO)
{
    auto it =
        std::find_if(a_GOs.begin(), a_GOs.end(), [&](const Ref<GameObject>& r) { return r.Get() == a_GO; });
    if (it != a_GOs.end()) a_GOs.erase(it);
}
bool MoverMayEnter(GameObject* a_Piece, GameObject* a_Mover)
{
    IEnterableByMover* enterable = a_Piece->GetComponent<IEnterableByMover>();
    return enterable != nullptr && enterable->MoverMayEnter(a_Mover);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The push check

bool GridLogic::FindSupporting(GameObject* a_Pusher, GameObject* a_GO,
                               std::vector<GameObject*>& a_NotSupporting, Point2DI a_Dir, Point2DI a_From,
                               const std::vector<Point2DI>& a_Shape)
{
    for (Point2DI offset : a_Shape)
    {
        auto cell = m_Grid.find(a_From + offset + a_Dir);
        if (cell == m_Grid.end()) continue;
        for (const Ref<GameObject>& ref : cell->second.GOs)
        {
            GameObject* other = ref.Get();
            if (other == nullptr || other == a_Pusher) continue;
            IOccupier* occupier = other->GetComponent<IOccupier>();
            if (occupier == nullptr) continue;
            // The mover itself may step onto fruit; a pushed piece may not.
            if (a_GO == a_Pusher && MoverMayEnter(other, a_Pusher)) continue;
            switch (occupier->Type())
            {
            case IOccupier::EType::Dynamic:
                if (!occupier->m_Pushable) return true;
                if (!Contains(a_NotSupporting, other)) a_NotSupporting.push_back(other);
                break;
            case IOccupier::EType::Static:
                return true;
            case IOccupier::EType::StaticTransparent:
                break;
            }
        }
    }
    return false;
}

std::vector<GameObject*> GridLogic::MayMoveToCellNewShapeImpl(GameObject* a_Object, Point2DI a_From,
                                                              Point2DI a_Direction,
                                                              const std::vector<Point2DI>& a_Shape)
{
    std::vector<GameObject*> group{a_Object};
    if (FindSupporting(a_Object, a_Object, group, a_Direction, a_From, a_Shape)) return {};
    std::vector<GameObject*> done{a_Object};

    // Each pushed piece may push further pieces; the chain has no length limit. Pieces join the group
    // at its end and are checked in the order they joined, so `done` ends up in the order of `group`.
    for (;;)
    {
        auto next =
            std::find_if(group.begin(), group.end(), [&](GameObject* p) { return !Contains(done, p); });
        if (next == group.end()) break;
        GameObject* pushed = *next;
        if (FindSupporting(a_Object, pushed, group, a_Direction, GetPosition(pushed),
                           IOccupier::GetShape(pushed)))
            return {};
        done.push_back(pushed);
    }

    // No two cells of the moved group may coincide afterwards, within one shape included (a snake that
    // would bite itself is refused here too).
    std::unordered_set<Point2DI, Point2DICompare> cells;
    for (GameObject* member : done)
    {
        bool isMover = member == a_Object;
        Point2DI to = (isMover ? a_From : GetPosition(member)) + a_Direction;
        const std::vector<Point2DI> shape = isMover ? a_Shape : IOccupier::GetShape(member);
        for (Point2DI offset : shape)
            if (!cells.insert(to + offset).second) return {};
    }
    return group;
}

bool GridLogic::MayMoveToCell(GameObject* a_Object, Point2DI a_From, Point2DI a_Direction)
{
    return !MayMoveToCellNewShapeImpl(a_Object, a_From, a_Direction, IOccupier::GetShape(a_Object)).empty();
}

bool GridLogic::TryMoveNewShape(GameObject* a_Object, Point2DI a_From, Point2DI a_Direction,
                                const std::vector<Point2DI>& a_Shape)
{
    // Only the mover's new position is tested against the death line, not the rest of its shape.
    Point2DI to = a_From + a_Direction;
    if (m_DeathY >= static_cast<float>(to.Y)) return false;
    std::vector<GameObject*> group = MayMoveToCellNewShapeImpl(a_Object, a_From, a_Direction, a_Shape);
    if (group.empty()) return false;
    const std::vector<Point2DI> shape = a_Shape; // a_Shape may be the mover's own shape list

    // Every member has its new position before any cell list changes: watchers called below see the
    // positions final and the cells moving piece by piece.
    BoardChanged();
    for (GameObject* member : group)
    {
        auto it = m_Positions.find(member->GetInstanceID());
        assert(it != m_Positions.end() && "a piece of a move is not registered");
        if (it != m_Positions.end()) it->second.second = it->second.second + a_Direction;
    }
    for (size_t i = 1; i < group.size(); ++i)
    {
        GameObject* pushed = group[i];
        Point2DI at = GetPosition(pushed);
        UpdateMove(pushed, at - a_Direction, at);
        pushed->BroadcastMessage("PushedTo", at.ToIVec2(), SendOptions::DontRequireReceiver);
    }
    UpdateMoveShape(a_Object, a_From, to, shape);
    a_Object->BroadcastMessage("MovedTo", to.ToIVec2(), SendOptions::DontRequireReceiver);
    MoverMoved.Invoke(a_Object, a_Direction);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Free-cell tests

bool GridLogic::CheckCellOnlyOccupy(GameObject* a_Object, Point2DI a_Point)
{
    auto cell = m_Grid.find(a_Point);
    if (cell == m_Grid.end()) return true;
    for (const Ref<GameObject>& ref : cell->second.GOs)
    {
        GameObject* other = ref.Get();
        if (other == nullptr || other == a_Object) continue;
        if (IOccupier* occupier = other->GetComponent<IOccupier>())
            if (occupier->Type() != IOccupier::EType::StaticTransparent) return false;
    }
    return true;
}

bool GridLogic::MayOccupyShape(GameObject* a_Object, Point2DI a_Point, const std::vector<Point2DI>& a_Shape)
{
    return std::all_of(a_Shape.begin(), a_Shape.end(),
                       [&](Point2DI offset) { return CheckCellOnlyOccupy(a_Object, a_Point + offset); });
}

bool GridLogic::MayOccupy(GameObject* a_Object, Point2DI a_Point)
{
    return MayOccupyShape(a_Object, a_Point, IOccupier::GetShape(a_Object));
}

// ---------------------------------------------------------------------------------------------------------
// Registry updates

void GridLogic::MoveObjectToCell(GameObject* a_Object, Point2DI a_NewPosition)
{
    auto it = m_Positions.find(a_Object->GetInstanceID());
    assert(it != m_Positions.end() && "MoveObjectToCell of a piece that is not registered");
    if (it == m_Positions.end()) return;
    BoardChanged();
    Point2DI from = it->second.second;
    const std::vector<Point2DI> shape = IOccupier::GetShape(a_Object);
    it->second.second = a_NewPosition;
    a_Object->BroadcastMessage("MovedTo", a_NewPosition.ToIVec2(), SendOptions::DontRequireReceiver);

    // Unlike a step, a jump calls its watchers only once the whole shape has moved, so every watcher
    // sees the registry in its final state.
    std::vector<PointPairCell> left;
    std::vector<PointPairCell> entered;
    for (Point2DI offset : shape)
    {
        GridEntry& source = m_Grid[from + offset];
        RemoveOne(source.GOs, a_Object);
        if (source.CellLeft.HasHandlers())
            left.emplace_back(from + offset, offset + a_NewPosition, &source.CellLeft);
        GridEntry& target = m_Grid[a_NewPosition + offset];
        target.GOs.emplace_back(a_Object);
        if (target.CellEntered.HasHandlers())
            entered.emplace_back(offset + from, a_NewPosition + offset, &target.CellEntered);
    }
    // Cell entries are never removed from the ordered map, so the pointers stay valid.
    for (const PointPairCell& record : left)
        record.Changed->Invoke(record.First, record.Second, a_Object);
    for (const PointPairCell& record : entered)
        record.Changed->Invoke(record.First, record.Second, a_Object);
}

void GridLogic::UpdateMove(GameObject* a_Object, Point2DI a_From, Point2DI a_To)
{
    BoardChanged();
    for (Point2DI offset : IOccupier::GetShape(a_Object))
    {
        Point2DI from = a_From + offset;
        Point2DI to = a_To + offset;
        GridEntry& source = m_Grid[from];
        RemoveOne(source.GOs, a_Object);
        if (source.CellLeft.HasHandlers()) source.CellLeft.Invoke(from, to, a_Object);
        GridEntry& target = m_Grid[to];
        target.GOs.emplace_back(a_Object);
        if (target.CellEntered.HasHandlers()) target.CellEntered.Invoke(from, to, a_Object);
    }
}

void GridLogic::UpdateMoveShape(GameObject* a_Object, Point2DI a_From, Point2DI a_To,
                                const std::vector<Point2DI>& a_Shape)
{
    BoardChanged();
    const std::vector<Point2DI> newShape = a_Shape; // a_Shape may alias the occupier's own list
    const std::vector<Point2DI> oldShape = IOccupier::GetShape(a_Object);
    if (IOccupier* occupier = a_Object->GetComponent<IOccupier>()) occupier->SetShapeNoUpdate(newShape);

    // Entry k of the old and of the new shape are the same part of the piece (a snake's k-th segment
    // keeps its index as the body follows the head).
    size_t count = std::max(oldShape.size(), newShape.size());
    for (size_t k = 0; k < count; ++k)
    {
        OptPoint oldCell = k < oldShape.size() ? OptPoint(a_From + oldShape[k]) : std::nullopt;
        OptPoint newCell = k < newShape.size() ? OptPoint(a_To + newShape[k]) : std::nullopt;
        if (oldCell)
        {
            GridEntry& source = m_Grid[*oldCell];
            RemoveOne(source.GOs, a_Object);
            if (source.CellLeft.HasHandlers()) source.CellLeft.Invoke(oldCell, newCell, a_Object);
        }
        if (newCell)
        {
            GridEntry& target = m_Grid[*newCell];
            target.GOs.emplace_back(a_Object);
            if (target.CellEntered.HasHandlers()) target.CellEntered.Invoke(oldCell, newCell, a_Object);
        }
    }
}

void GridLogic::UpdateShape(GameObject* a_GO, const std::vector<Point2DI>& a_To)
{
    assert(IsRegistered(a_GO) && "UpdateShape of a piece that is not registered");
    Point2DI at = GetPosition(a_GO);
    UpdateMoveShape(a_GO, at, at, a_To);
}
} // namespace ff
