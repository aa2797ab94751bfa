// LevelNode: one level on the world map, on a direct child of the map's root (the object carrying
// LevelGrid). Its cell is its local position under the root, rounded.
//
// It reads its state from the progress store on its first frame (the map starts its nodes before
// itself), answers the map's "DoUnlocks" and "ApplyGraphics" messages, and builds its look: one
// template per state, instantiated as a child at (0, 0, 0), with the level number shown on the look's
// "levelnode_root/levelnode_body". A node unlocked in this visit appears after its own delay.
//
// A node whose level scene cannot be loaded is deactivated and takes part in nothing.
#pragma once

#include "grid/Point2DI.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class LevelGrid;

class LevelNode : public Component
{
  public:
    // ---- fields, in declared order (looks are template paths; "" is no look)
    LevelState m_State = LevelState::Locked; // the state as shown
    std::string m_Level = "Unassigned";      // the level's scene name, its key in the store
    std::string m_Number;                    // digits and "*"
    std::string m_Unlocked;
    std::string m_Locked;
    std::string m_Completed; // may be empty: a completed node then shows nothing of its own
    std::string m_JustCompleted;
    std::string m_JustUnlocked;
    std::string m_NumberGO;         // the carrier of the number mesh
    bool m_DefaultUnlocked = false; // playable without a completed neighbour
    bool m_SpecialUnlock = false;   // neighbours never unlock it; only the store opens it
    float m_UnlockOffset = 0.0f;    // seconds until the unlocking look appears
    Ref<GameObject> numParent;      // where the number is attached

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_State", &LevelNode::m_State);
        b.Field("m_Level", &LevelNode::m_Level);
        b.Field("m_Number", &LevelNode::m_Number);
        b.Field("m_Unlocked", &LevelNode::m_Unlocked);
        b.Field("m_Locked", &LevelNode::m_Locked);
        b.Field("m_Completed", &LevelNode::m_Completed);
        b.Field("m_JustCompleted", &LevelNode::m_JustCompleted);
        b.Field("m_JustUnlocked", &LevelNode::m_JustUnlocked);
        b.Field("m_NumberGO", &LevelNode::m_NumberGO);
        b.Field("m_DefaultUnlocked", &LevelNode::m_DefaultUnlocked);
        b.Field("m_SpecialUnlock", &LevelNode::m_SpecialUnlock);
        b.Field("m_UnlockOffset", &LevelNode::m_UnlockOffset);
        b.Message("DoUnlocks", &LevelNode::DoUnlocks);
        b.Message("ApplyGraphics", &LevelNode::ApplyGraphics);
    }

    // ---- engine callbacks
    void Start() override;  // StartNode(), unless the map has already started it
    void Update() override; // the unlock countdown

    // ---- the map's calls
    // Reads the state from the store; deactivates the node when its level does not exist. Once only.
    void StartNode();
    void DoUnlocks();
    void ApplyGraphics();
    // Shows the number on numParent (nothing while inactive, without a number or a carrier).
    void ApplyNumber(bool a_Completed);

    // ---- properties
    const std::string& Level() const { return m_Level; }
    LevelState CurrentLevelState() const { return m_State; }
    // Sets the shown state and stores it: this is how a change becomes permanent.
    void SetCurrentLevelState(LevelState a_State);
    // The node's cell on the map: its local position, rounded.
    Point2DI Cell() const;

  private:
    LevelGrid* Map() const;
    void CreateLook(const std::string& a_Template);

    bool m_NodeStarted = false;
};
} // namespace ff
