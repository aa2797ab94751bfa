/*
 * Start builds the map in a fixed order: node states, registration and selection, the final level,
 * the messages to the children, then the clearing of the store's session data. Afterwards the
 * selection is kept as a cell, and its node is looked up through m_Grid on each request. Nodes
 * that unlock share one growing delay, handed out by TakeUnlockDelay.
 */
#include "worldmap/LevelGrid.h"

#include "camera/LevelSelectorCamera.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"
#include "worldmap/LevelNode.h"

namespace ff
{
namespace
{
// Searches below the scene's roots in their order and takes the first match; null without an
// engine or such a camera.
LevelSelectorCamera* MapCamera()
{
    if (!Engine::Exists()) return nullptr;
    for (GameObject* root : Engine::Instance().CurrentScene().Roots())
        if (auto* camera = root->GetComponentInChildren<LevelSelectorCamera>()) return camera;
    return nullptr;
}
} // namespace

// Looks at direct children only, so a LevelNode deeper in the hierarchy is not part of the map.
std::vector<LevelNode*> LevelGrid::Nodes(bool a_IncludeInactive) const
{
    std::vector<LevelNode*> nodes;
    for (GameObject* child : GetGameObject().Children())
        if (a_IncludeInactive || child->ActiveInHierarchy())
            if (auto* node = child->GetComponent<LevelNode>()) nodes.push_back(node);
    return nodes;
}

void LevelGrid::Start()
{
    SaveStateManager& store = SaveStateManager::Instance();
    const std::string& last = store.m_LastLevelLoaded;
    // The focus is a copy, while "last" refers into the store and turns empty when Start clears
    // that field further down.
    const std::string focus = !last.empty() && last != "LevelSelector" ? last : m_StartLevel;

    // The nodes read their own states first, so that the choice below sees them.
    for (LevelNode* node : Nodes(true))
        node->StartNode();

    // The focus node replaces a fallback found earlier and is taken even when Locked. The fallback
    // is the first visible node that is not Locked, and it never replaces a choice already made.
    GameObject* selected = nullptr;
    m_Grid.clear();
    for (LevelNode* node : Nodes(true))
    {
        GameObject& object = node->GetGameObject();
        // A hidden node (its level does not exist) is on the map, so that a completed neighbour still
        // opens it in the store, but it is never selected.
        auto [it, added] = m_Grid.emplace(node->Cell(), &object);
        // The first node keeps the cell. A second one there is not selected either, even when it
        // is the focus level.
        if (!added)
            Utility::Log("LevelGrid: two nodes on the cell " + node->Cell().ToString() + "; " +
                         node->m_Level + " is not on the map");
        else if (!object.ActiveSelf())
            continue;
        else if (node->m_Level == focus)
            selected = &object;
        else if (selected == nullptr && node->m_State != LevelState::Locked)
            selected = &object;
    }
    if (selected != nullptr)
    {
        m_Selected = selected->GetComponent<LevelNode>()->Cell();
        m_HasSelection = true;
        if (LevelSelectorCamera* camera = MapCamera()) camera->SetLookAt(selected);
        if (!m_Selector.empty())
            if (GameObject* marker = Resources::Instantiate(m_Selector, &GetGameObject()))
            {
                // The marker and the nodes are children of the same object, so a local position
                // can be copied from one to the other.
                marker->GetTransform().SetLocalPosition(selected->GetTransform().LocalPosition());
                m_InstSelector = marker;
            }
    }

    // Comes before the messages, so that a handler asking the store finds the final level already
    // opened.
    UnlockFinalLevel();
    m_MapStarted = true;
    // Plain loops over the children as they are now: a node's handlers add children to itself only.
    const std::vector<GameObject*> children = GetGameObject().Children();
    // All unlocks finish before the first "ApplyGraphics", because a node may change the state of
    // a neighbour that comes earlier in the list.
    for (GameObject* child : children)
        child->SendMessage("DoUnlocks", {}, SendOptions::DontRequireReceiver);
    for (GameObject* child : children)
        child->SendMessage("ApplyGraphics", {}, SendOptions::DontRequireReceiver);

    // Back on the map, an interrupted level's history is no longer kept.
    store.m_LastLevelLoaded.clear();
    // A new list is assigned instead of emptying the old one, so another holder of the old pointer
    // keeps its contents.
    store.m_SavedStates = std::make_shared<SnapshotList>();
    store.m_Step = 0;
}

void LevelGrid::UnlockFinalLevel()
{
    if (m_FinalLevel.empty()) return;
    SaveStateManager& store = SaveStateManager::Instance();
    // Only a Locked level moves on; otherwise a later visit would set a completed final level back
    // to JustUnlocked.
    if (store.GetLevelState(m_FinalLevel) != LevelState::Locked) return;
    for (const std::string& level : m_FinalRequiresCompleted)
        if (!IsCompleted(store.GetLevelState(level))) return;
    store.SetLevelState(m_FinalLevel, LevelState::JustUnlocked);
}

void LevelGrid::OnApplicationQuit()
{
    SaveStateManager::Instance().Save();
}

void LevelGrid::OnApplicationPause(bool)
{
    SaveStateManager::Instance().Save();
}

void LevelGrid::SetSelected(Point2DI a_Cell)
{
    // Looked up before anything changes, so an unknown cell leaves the selection and the marker
    // where they were. Hidden nodes are registered too, and this lookup does not turn them down.
    GameObject* node = GetCell(a_Cell);
    if (node == nullptr)
    {
        Utility::Log("LevelGrid: no node to select at " + a_Cell.ToString());
        return;
    }
    m_Selected = a_Cell;
    m_HasSelection = true;
    if (GameObject* marker = m_InstSelector.Get())
        marker->GetTransform().SetLocalPosition(node->GetTransform().LocalPosition());
    if (!sfx_selectorMove.empty()) Resources::Instantiate(sfx_selectorMove);
}

GameObject* LevelGrid::GetCell(Point2DI a_Cell) const
{
    auto it = m_Grid.find(a_Cell);
    return it != m_Grid.end() ? it->second.Get() : nullptr;
}

LevelNode* LevelGrid::SelectedNode() const
{
    // The flag is needed because m_Selected starts as (0, 0), which can be a real cell.
    if (!m_HasSelection) return nullptr;
    GameObject* node = GetCell(m_Selected);
    return node != nullptr ? node->GetComponent<LevelNode>() : nullptr;
}

LevelState LevelGrid::NodeState(const GameObject& a_Node) const
{
    const LevelNode* node = a_Node.GetComponent<LevelNode>();
    // An object without a LevelNode reads as Locked, just as NodeLevel gives it an empty name.
    return node != nullptr ? node->m_State : LevelState::Locked;
}

std::string LevelGrid::NodeLevel(const GameObject& a_Node) const
{
    const LevelNode* node = a_Node.GetComponent<LevelNode>();
    return node != nullptr ? node->m_Level : std::string();
}

// Reads the offset of each active node, not the grid's own field of the same name; one node still
// above zero is enough.
bool LevelGrid::UnlocksRunning() const
{
    for (LevelNode* node : Nodes())
        if (node->m_UnlockOffset > 0.0f) return true;
    return false;
}

float LevelGrid::TakeUnlockDelay()
{
    // Read before the raise, so the first caller gets the starting value. Nothing in this class
    // sets the offset back, so the order of the calls decides how long each node waits.
    const float delay = m_UnlockOffset;
    m_UnlockOffset += m_UnlockOffsetIncrease;
    return delay;
}
} // namespace ff
