// GridLogic: gravity passes.
//
// A pass sorts every dynamic piece into held and unheld. A piece is held by a static piece below it
// (when that one's Blocks says so) or by a dynamic piece below it that is itself held; the support
// spreads upward until nothing changes. Every piece left unheld falls one cell, all in the same pass,
// so a stack resting on itself falls as a whole.
#include "grid/GridLogic.h"

#include "grid/DynamicOccupier.h"
#include "grid/IOccupier.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <unordered_set>

namespace ff
{
namespace
{
constexpr Point2DI kDown{0, -1};

bool HasRecordOf(const std::vector<GridLogic::ResolveGravData>& a_Records, const GameObject* a_GO)
{
    return std::any_of(a_Records.begin(), a_Records.end(),
                       [&](const GridLogic::ResolveGravData& r) { return r.GO.Get() == a_GO; });
}
} // namespace

bool GridLogic::FindSupportingFall(GameObject* a_GO, std::vector<GameObject*>& a_NotSupporting,
                                   Point2DI a_From, const std::vector<Point2DI>& a_Shape)
{
    // A piece in whose cell the faller's position lies may hold it there (an open goal holds the snake
    // whose head is in it), whatever is below; only the first such piece is asked.
    if (auto head = m_Grid.find(a_From); head != m_Grid.end())
        for (const Ref<GameObject>& ref : head->second.GOs)
            if (GameObject* other = ref.Get(); other != nullptr && other != a_GO)
                if (IHoldsFaller* holder = other->GetComponent<IHoldsFaller>())
                {
                    if (holder->HoldsFaller(a_GO))
                    {
                        m_PassHeldByPiece = true;
                        return true;
                    }
                    break;
                }

    for (Point2DI offset : a_Shape)
    {
        // A part standing on another part of the same piece rests on itself.
        if (std::find(a_Shape.begin(), a_Shape.end(), offset + kDown) != a_Shape.end()) continue;
        auto below = m_Grid.find(a_From + offset + kDown);
        if (below == m_Grid.end()) continue;
        for (const Ref<GameObject>& ref : below->second.GOs)
        {
            GameObject* other = ref.Get();
            if (other == nullptr) continue;
            IOccupier* occupier = other->GetComponent<IOccupier>();
            if (occupier == nullptr) continue;
            switch (occupier->Type())
            {
            case IOccupier::EType::Static:
                if (occupier->Blocks(a_GO)) return true;
                break;
            case IOccupier::EType::Dynamic:
                if (std::find(a_NotSupporting.begin(), a_NotSupporting.end(), other) == a_NotSupporting.end())
                    a_NotSupporting.push_back(other);
                break;
            case IOccupier::EType::StaticTransparent:
                break;
            }
        }
    }
    return false;
}

bool GridLogic::RestsAsLastPassFound() const
{
    return m_Resting.Known && m_LastResolve.empty() && m_Resting.Board == m_BoardVersion &&
           m_Resting.Tree == GameObject::TreeVersion() && m_Resting.Shapes == IOccupier::ShapeVersion();
}

bool GridLogic::ApplyGravity()
{
    m_PassHeldByPiece = false;
    m_Resting.Known = false;
    // 1. Classify: held by something static, or a candidate standing on dynamic pieces (maybe none).
    std::unordered_set<const GameObject*> held;
    std::vector<ResolveGravData> falling;
    const std::vector<Ref<GameObject>> candidates = m_Falling;
    for (const Ref<GameObject>& ref : candidates)
    {
        GameObject* piece = ref.Get();
        if (piece == nullptr) continue;
        std::vector<GameObject*> standingOn;
        if (FindSupportingFall(piece, standingOn, GetPosition(piece), IOccupier::GetShape(piece)))
        {
            held.insert(piece);
            continue;
        }
        ResolveGravData record;
        record.GO = piece;
        record.StandingOn.assign(standingOn.begin(), standingOn.end());
        falling.push_back(std::move(record));
    }

    // 2. Spread the support upward until a whole pass changes nothing. Loops of pieces standing only on
    // each other stay unheld.
    for (bool changed = true; changed;)
    {
        changed = false;
        for (auto it = falling.begin(); it != falling.end();)
        {
            bool supported = std::any_of(it->StandingOn.begin(), it->StandingOn.end(),
                                         [&](const Ref<GameObject>& r) { return held.count(r.Get()) != 0; });
            if (!supported)
            {
                ++it;
                continue;
            }
            held.insert(it->GO.Get());
            it = falling.erase(it);
            changed = true;
        }
    }

    // 3. Fall one more cell; a piece that covers a cell on or below the death line dies there. Message
    // handlers may remove pieces (a killed box leaves the grid), hence the checks on every record.
    std::vector<ResolveGravData> fallingOn;
    for (const ResolveGravData& record : falling)
    {
        GameObject* piece = record.GO.Get();
        if (piece == nullptr) continue;
        if (DynamicOccupier* occupier = piece->GetComponent<DynamicOccupier>()) occupier->Fall(kDown);
        bool killed = false;
        Point2DI at = GetPosition(piece);
        for (Point2DI offset : IOccupier::GetShape(piece))
            if (m_DeathY >= static_cast<float>((at + offset).Y))
            {
                piece->SendMessage("Kill");
                killed = true;
                break;
            }
        if (!killed) fallingOn.push_back(record);
    }

    // 4. Pieces that fell in the last pass and fall no more have landed.
    const std::vector<ResolveGravData> previous = m_LastResolve;
    for (const ResolveGravData& record : previous)
    {
        GameObject* piece = record.GO.Get();
        if (piece != nullptr && !HasRecordOf(fallingOn, piece))
            piece->BroadcastMessage("StoppedFalling", {}, SendOptions::DontRequireReceiver);
    }

    m_PassQuiet = falling.empty() && previous.empty();
    m_LastResolve = std::move(fallingOn);

    // What a pass finds depends on the registry, on which pieces carry which components (a spike holds
    // boxes, not snakes) and on the shapes; a piece's own hold (an open goal's) may change any frame,
    // so a pass that relied on one is never taken as settled.
    if (m_PassQuiet && !m_PassHeldByPiece)
        m_Resting = {true, m_BoardVersion, GameObject::TreeVersion(), IOccupier::ShapeVersion()};
    return !m_LastResolve.empty();
}
} // namespace ff
