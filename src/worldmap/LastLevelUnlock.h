// LastLevelUnlock: on the final level's node (a direct child of the map's root, so it receives the
// map's "DoUnlocks"). It shows which of the required levels are done by the state-machine animator
// on the first child of its object:
//   - a required level (index i) already Completed sets "<i+1>Skip"; one JustCompleted starts the
//     m_UnlockDelay countdown, after which "<i+1>Done" is set for each level completed in this visit
//   - when all are completed: "allSkip" at once, or, when one of them was completed in this visit,
//     "allCompleted" after m_UnlockAllDelay
// Clip events of the node's animation call trailStart() and trailStop(): a trail effect from the
// joint of the level last completed, and a splash where it ends.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
class Animator;

class LastLevelUnlock : public Component
{
  public:
    std::vector<Ref<GameObject>> m_Levels;       // the required levels' nodes, in a fixed order
    std::vector<Ref<GameObject>> m_AttachJoints; // one per required level
    float m_UnlockDelay = 1.0f;
    float m_UnlockAllDelay = 2.0f;
    float m_CurUnlockDelay = 0.0f;
    float m_CurUnlockAll = 0.0f;
    std::vector<int> m_JustCompleted; // indexes into m_Levels
    std::string trailFX;
    std::string splashFX;
    Ref<GameObject> trailFXInst;
    int index = 0; // the last level completed in this visit

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Levels", &LastLevelUnlock::m_Levels);
        b.Field("m_AttachJoints", &LastLevelUnlock::m_AttachJoints);
        b.Field("m_UnlockDelay", &LastLevelUnlock::m_UnlockDelay);
        b.Field("m_UnlockAllDelay", &LastLevelUnlock::m_UnlockAllDelay);
        b.Field("trailFX", &LastLevelUnlock::trailFX);
        b.Field("splashFX", &LastLevelUnlock::splashFX);
        b.Message("DoUnlocks", &LastLevelUnlock::DoUnlocks);
        b.Message("trailStart", &LastLevelUnlock::trailStart);
        b.Message("trailStop", &LastLevelUnlock::trailStop);
    }

    void Update() override;

    void DoUnlocks();
    void trailStart();
    void trailStop();

  private:
    Animator* NodeAnimator() const;
    void SetParameter(const std::string& a_Name);
};
} // namespace ff
