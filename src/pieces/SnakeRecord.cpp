// Snake: the snapshot record (see Snake.h for its layout) and the search for points of interest.
#include "pieces/Snake.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/ValueSerialize.h"
#include "pieces/PointOfInterest.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ff
{
namespace
{
// The same limit that PerformMove keeps the trail to.
constexpr int32_t kMaxTrail = 3;
// No level holds a snake this long; a count beyond it is a damaged record, not a snake.
constexpr int32_t kMaxParts = 4096;

// The record holds no tags, so Save and Load both rely on this component order to match the data
// to the savers.
std::vector<ISavesState*> SaversOf(GameObject* a_Part)
{
    std::vector<ISavesState*> out;
    for (Component* c : a_Part->Components())
        if (auto* saver = detail::CachedCast<ISavesState>(c)) out.push_back(saver);
    return out;
}

// A restored part position that can stand for a cell (finite and well inside the cell range).
bool CellOf(const glm::vec3& a_Local, Point2DI& a_Cell)
{
    constexpr float kLimit = 1.0e9f;
    // NaN compares false with everything and would slip past the limit, so finiteness is tested on
    // its own.
    if (!std::isfinite(a_Local.x) || !std::isfinite(a_Local.y) || std::fabs(a_Local.x) > kLimit ||
        std::fabs(a_Local.y) > kLimit)
        return false;
    a_Cell = Point2DI(a_Local);
    return true;
}

// The head at (0,0), then a chain of distinct, orthogonally adjacent cells.
bool IsChain(const std::vector<Point2DI>& a_Shape)
{
    if (a_Shape.empty() || a_Shape[0] != Point2DI(0, 0)) return false;
    for (size_t i = 1; i < a_Shape.size(); ++i)
        if (a_Shape[i] == a_Shape[i - 1] || !a_Shape[i].Neighbors(a_Shape[i - 1])) return false;
    for (size_t i = 0; i < a_Shape.size(); ++i)
        for (size_t j = i + 1; j < a_Shape.size(); ++j)
            if (a_Shape[i] == a_Shape[j]) return false;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The snapshot record

void Snake::Save(BinaryWriter& a_Sink)
{
    ValueSerialize::Save(a_Sink, m_SnakeColor);
    a_Sink.WriteInt32(static_cast<int32_t>(m_LastBehindTailLocal.size()));
    for (Point2DI cell : m_LastBehindTailLocal)
        cell.Save(a_Sink);
    // Dead references are left out before counting, so the count agrees with the parts that
    // follow.
    std::vector<GameObject*> parts;
    for (const Ref<GameObject>& ref : m_BodyParts)
        if (GameObject* part = ref.Get()) parts.push_back(part);
    a_Sink.WriteInt32(static_cast<int32_t>(parts.size()));
    for (GameObject* part : parts)
        for (ISavesState* saver : SaversOf(part))
            saver->Save(a_Sink);
}

// Reads into locals and builds the parts under a new container; the snake's own fields are set
// once the whole record has been accepted. After a failure they keep their old values, but the
// reader is not wound back.
bool Snake::Load(BinaryReader& a_Source)
{
    Color color;
    int32_t trailCount = 0;
    if (!ValueSerialize::Load(a_Source, color) || !a_Source.ReadInt32(trailCount)) return false;
    if (trailCount < 0 || trailCount > kMaxTrail) return false;
    std::vector<Point2DI> trail(static_cast<size_t>(trailCount));
    for (Point2DI& cell : trail)
        if (!cell.Load(a_Source)) return false;
    int32_t partCount = 0;
    if (!a_Source.ReadInt32(partCount)) return false;
    // A snake has two parts or more, and then a cell behind its tail; a snake that never got its parts
    // (a broken level) records none.
    if (partCount < 0 || partCount == 1 || partCount > kMaxParts || (partCount >= 2 && trailCount == 0))
        return false;

    GameObject& self = GetGameObject();
    GameObject* container = nullptr;
    std::vector<Ref<GameObject>> parts;
    std::vector<Point2DI> shape;
    auto fail = [&]
    {
        if (container != nullptr)
        {
            // Switched off and detached before being destroyed, so the half-built parts are no
            // longer found under the snake.
            container->SetActive(false);
            container->SetParent(nullptr);
            GameObject::Destroy(container);
        }
        return false;
    };
    if (partCount > 0)
    {
        container = m_BodyPartsGroup.empty() ? nullptr : Resources::Instantiate(m_BodyPartsGroup, &self);
        if (container == nullptr) return false;
    }
    for (int32_t j = 0; j < partCount; ++j)
    {
        // The place in the row decides the kind of part. A count of one was refused above, so head
        // and tail are different parts.
        const std::string& name = j == 0 ? m_Head : (j == partCount - 1 ? m_Tail : m_Body);
        GameObject* part = SpawnPart(name, container);
        if (part == nullptr) return fail();
        parts.emplace_back(part);
        // Has to come before the position is read below, since the cell is taken from the restored
        // part.
        for (ISavesState* saver : SaversOf(part))
            if (!saver->Load(a_Source)) return fail();
        part->BroadcastMessage("SetSpeed", m_AnimSpeed, SendOptions::DontRequireReceiver);
        part->SendMessage("Setup", {}, SendOptions::DontRequireReceiver);
        Point2DI cell;
        if (!CellOf(part->GetTransform().LocalPosition(), cell)) return fail();
        shape.push_back(cell);
    }
    // A snake without parts has an empty shape, which IsChain would reject, so it is let through
    // here.
    if (partCount > 0 && !IsChain(shape)) return fail();

    m_SnakeColor = color;
    m_LastBehindTailLocal = std::move(trail);
    m_BodyParts = std::move(parts);
    // The old configuration describes the replaced parts and would give wrong names for the next
    // animations.
    m_PreviousConfig.clear();
    if (IOccupier* occupier = Occupier()) occupier->SetShapeNoUpdate(shape);
    ClassifyCurrentShape();
    ApplyColor();
    AdjustZ();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Points of interest

std::vector<Point2DI> Snake::POISearchOrder(int32_t a_Radius)
{
    static constexpr Point2DI kWalk[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    std::vector<Point2DI> examined;
    std::vector<Point2DI> rings;
    Point2DI cursor(0, 0);
    for (int32_t r = 1; r <= a_Radius; ++r)
    {
        // Steps out to the upper left corner of the next ring. Four sides of 2 * r steps lead back
        // to that corner, so ring 1 adds 9 entries, the corner twice.
        cursor = cursor + Point2DI(-1, 1);
        rings.push_back(cursor);
        for (Point2DI dir : kWalk)
            for (int32_t s = 0; s < 2 * r; ++s)
            {
                cursor = cursor + dir;
                rings.push_back(cursor);
            }
        // Equal lengths keep the order of the walk, clockwise from the upper left, so (0,1) comes
        // before (1,0). The rings are not emptied between radii, so radius 2 appends the 9 old
        // entries with its 17 new ones.
        std::stable_sort(rings.begin(), rings.end(),
                         [](Point2DI a, Point2DI b) { return a.Length() < b.Length(); });
        examined.insert(examined.end(), rings.begin(), rings.end());
    }
    return examined;
}

// The order of m_POI is the priority: an earlier entry wins even if a later one has an object
// closer by. If no entry finds anything, the current interest is dropped.
void Snake::DetectPOI(bool& /*a_Unresolved*/)
{
    GameObject& self = GetGameObject();
    GridLogic* grid = FindGL(self.Parent());
    if (grid == nullptr || !grid->IsSetup()) return;
    Point2DI head = grid->GetPosition(&self);
    for (size_t i = 0; i < m_POI.size(); ++i)
    {
        const POIEntry entry = m_POI[i]; // a copy: the list may not change under the search
        for (Point2DI offset : POISearchOrder(entry.m_SearchRadius))
            if (CheckPOICell(grid, head + offset, entry, static_cast<int32_t>(i + 1))) return;
    }
    ClearPOI();
}

void Snake::ClearPOI()
{
    GameObject& self = GetGameObject();
    if (m_CurrentPOI && !m_CurrentPOI->m_AnimBool.empty())
    {
        Utility::RecurseApplyBool(false, m_CurrentPOI->m_AnimBool, &self);
        RecurseApplyFloat(0.0f, "mood", &self);
    }
    // The head stops looking at its target and fades its look layer out.
    self.BroadcastMessage("ResetLookAt");
    m_CurPOIGO = nullptr;
    m_CurrentPOI.reset();
}

void Snake::DetectPOILoad()
{
    bool unresolved = false;
    DetectPOI(unresolved);
}

// Returns true when the cell ends the search, and switches the snake's interest to the object
// found there if it is a new one.
bool Snake::CheckPOICell(GridLogic* a_GL, Point2DI a_Cell, const POIEntry& a_Cur, int32_t a_Idx)
{
    GameObject* found = nullptr;
    PointOfInterest* poi = nullptr;
    // The first object with a PointOfInterest stands for the cell; if its ID does not match,
    // others in the same cell are not asked.
    for (GameObject* o : a_GL->WhatOccupies(a_Cell))
        if ((poi = o->GetComponent<PointOfInterest>()) != nullptr)
        {
            found = o;
            break;
        }
    if (found == nullptr || poi->m_ID != a_Cur.m_ID) return false;
    // The same object as before ends the search without setting the animation or sending the
    // messages again.
    if (m_CurPOIGO.Get() == found) return true;
    GameObject& self = GetGameObject();
    // The old bool is cleared before the new one is set, so if two entries share a name it ends up
    // true.
    if (m_CurrentPOI && *m_CurrentPOI != a_Cur && !m_CurrentPOI->m_AnimBool.empty())
        Utility::RecurseApplyBool(false, m_CurrentPOI->m_AnimBool, &self);
    if (!a_Cur.m_AnimBool.empty()) Utility::RecurseApplyBool(true, a_Cur.m_AnimBool, &self);
    // The mood is the entry's place in the list counted from 1, which leaves 0 for no interest.
    RecurseApplyFloat(static_cast<float>(a_Idx), "mood", &self);
    m_CurPOIGO = found;
    m_CurrentPOI = a_Cur;
    self.BroadcastMessage("LookAt", Ref<GameObject>(found));
    return true;
}
} // namespace ff
