// RemoveWhenGridLogicSteps: on a hint picture spawned after the level has been set up, it takes the
// picture away again in step with the grid. The first step resolved after the hint appeared only arms
// it; the second resolved step, or any load of the board before that (undo, redo, restart), ends it.
//
// Ending either sets the trigger "end" on every state-machine animator of the picture, whose end state
// calls "RemoveOnDone" when it has played (m_UseTrigger), or removes the picture at once. A picture
// without any animator that knows "end" is removed at once too, so a hint can never stay for good.
// None of the handlers holds the step open.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class GridLogic;

class RemoveWhenGridLogicSteps : public Component
{
  public:
    // ---- fields, in declared order
    Ref<GridLogic> m_GL;      // the grid of "GridLogic", found at creation
    bool m_Resub = false;     // armed: listen for the next resolved step from the next frame on
    bool m_UseTrigger = true; // end through the animators' "end" instead of at once
    bool m_OnLoadStep = true; // a load of the board ends the hint
    bool m_OnMove = true;     // the second resolved step ends the hint

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_UseTrigger", &RemoveWhenGridLogicSteps::m_UseTrigger);
        b.Field("m_OnLoadStep", &RemoveWhenGridLogicSteps::m_OnLoadStep);
        b.Field("m_OnMove", &RemoveWhenGridLogicSteps::m_OnMove);
        b.Message("RemoveOnDone", &RemoveWhenGridLogicSteps::RemoveOnDone);
    }

    // ---- engine callbacks
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- grid handlers
    void WaitOnNextStep(bool& a_StillUnresolved);
    void RemoveOnStep(bool& a_StillUnresolved);
    void RemoveOnFinnishedLoad();
    // The end has played (or there is none): unsubscribe and destroy the picture.
    void RemoveOnDone();

    bool Ending() const { return m_Ending; }

  private:
    void End();
    bool m_Ending = false;
};
} // namespace ff
