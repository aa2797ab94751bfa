// LevelGrid: the world map, on the map's root object. Its direct children carrying a LevelNode are the
// levels, placed on whole cells; the map registers them by cell, places the selection marker, runs
// the unlocking pass and keeps the progress store informed.
//
// Map start (first frame):
//   1. the focus level is the store's last level loaded (unless empty or the map itself), else
//      m_StartLevel
//   2. every node is started and registered under its cell; the node of the focus level is selected,
//      else the first node that is not Locked
//   3. the map camera looks at the selected node at once; the marker m_Selector is created there
//   4. the final level: Locked in the store and every level of m_FinalRequiresCompleted completed
//      (an empty list counts as done) -> store JustUnlocked for m_FinalLevel
//   5. "DoUnlocks", then "ApplyGraphics", to every child
//   6. the store drops the kept history of an interrupted level
// Quitting, pausing or resuming on the map saves the store.
//
// Unlocking: a JustCompleted node opens its Locked (or JustUnlocked) neighbours in the order right,
// down, left, up, except those with m_SpecialUnlock. Each newly unlocked node appears after
// m_UnlockOffset seconds, which grows by m_UnlockOffsetIncrease per node (0.5, 0.8, 1.1 ... s).
#pragma once

#include "camera/ILevelMap.h"
#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ff
{
class LevelNode;

class LevelGrid : public Component, public ILevelMap
{
  public:
    // ---- fields, in declared order (templates are resource paths)
    std::map<Point2DI, Ref<GameObject>, Point2DILess> m_Grid; // node of each cell
    std::string m_Selector;                                   // the selection marker
    Ref<GameObject> m_InstSelector;
    bool m_AppliedGraphics = false;
    std::string m_FinalLevel;
    std::string m_StartLevel = "Start_02"; // selected when no level was played last
    float m_UnlockOffset = 0.5f;
    float m_UnlockOffsetIncrease = 0.3f;
    std::vector<std::string> m_FinalRequiresCompleted;
    std::string sfx_selectorMove; // the sound effect of a selection move

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Selector", &LevelGrid::m_Selector);
        b.Field("m_AppliedGraphics", &LevelGrid::m_AppliedGraphics);
        b.Field("m_FinalLevel", &LevelGrid::m_FinalLevel);
        b.Field("m_StartLevel", &LevelGrid::m_StartLevel);
        b.Field("m_UnlockOffset", &LevelGrid::m_UnlockOffset);
        b.Field("m_UnlockOffsetIncrease", &LevelGrid::m_UnlockOffsetIncrease);
        b.Field("m_FinalRequiresCompleted", &LevelGrid::m_FinalRequiresCompleted);
        b.Field("sfx_selectorMove", &LevelGrid::sfx_selectorMove);
    }

    // ---- engine callbacks
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool a_Paused) override;

    // ---- ILevelMap
    Point2DI GetSelected() const override { return m_Selected; }
    void SetSelected(Point2DI a_Cell) override;
    GameObject* GetCell(Point2DI a_Cell) const override;
    LevelState NodeState(const GameObject& a_Node) const override;
    std::string NodeLevel(const GameObject& a_Node) const override;
    bool UnlocksRunning() const override;

    // ---- for the nodes
    // The delay of the next node unlocked in this visit; each call moves the next one later.
    float TakeUnlockDelay();
    bool Started() const { return m_MapStarted; }
    // The selected node, or nullptr before the start (or on a map without playable nodes).
    LevelNode* SelectedNode() const;
    // The node components of the map, in child order (active ones only unless asked).
    std::vector<LevelNode*> Nodes(bool a_IncludeInactive = false) const;

  private:
    void UnlockFinalLevel();

    Point2DI m_Selected{0, 0};
    bool m_HasSelection = false;
    bool m_MapStarted = false;
};
} // namespace ff
