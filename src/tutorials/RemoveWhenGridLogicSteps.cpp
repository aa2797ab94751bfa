/*
 * Ends a hint picture in step with the grid by moving from one event subscription to the next.
 * WaitOnNextStep uses up the first resolved step and sets m_Resub, Update then subscribes
 * RemoveOnStep, and that handler or a finished load calls End. End destroys the picture through
 * RemoveOnDone, or leaves that call to the "end" animation.
 */
#include "tutorials/RemoveWhenGridLogicSteps.h"

#include "grid/GridLogic.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"
#include "tutorials/HintSupport.h"

namespace ff
{
void RemoveWhenGridLogicSteps::Awake()
{
    GridLogic* grid = HintSupport::SceneGrid();
    m_GL = grid;
    // Without a grid nothing is subscribed, so m_Resub stays false and Update has nothing to do.
    if (grid == nullptr) return;
    if (m_OnMove) grid->ResolvedStep.Add(this, &RemoveWhenGridLogicSteps::WaitOnNextStep);
    if (m_OnLoadStep) grid->FinnishedLoad.Add(this, &RemoveWhenGridLogicSteps::RemoveOnFinnishedLoad);
}

void RemoveWhenGridLogicSteps::Update()
{
    if (!m_Resub) return;
    m_Resub = false;
    // Subscribing here, not in WaitOnNextStep, keeps the step being announced from also counting
    // as the second one. A step resolved before this Update goes uncounted.
    if (GridLogic* grid = m_GL.Get()) grid->ResolvedStep.Add(this, &RemoveWhenGridLogicSteps::RemoveOnStep);
}

void RemoveWhenGridLogicSteps::OnDestroy()
{
    if (GridLogic* grid = m_GL.Get())
    {
        // Removes all three handlers whatever stage was reached, since the grid may outlive this
        // component and would still hold its address.
        grid->ResolvedStep.Remove(this, &RemoveWhenGridLogicSteps::WaitOnNextStep);
        grid->ResolvedStep.Remove(this, &RemoveWhenGridLogicSteps::RemoveOnStep);
        grid->FinnishedLoad.Remove(this, &RemoveWhenGridLogicSteps::RemoveOnFinnishedLoad);
    }
}

void RemoveWhenGridLogicSteps::WaitOnNextStep(bool&)
{
    if (GridLogic* grid = m_GL.Get())
        grid->ResolvedStep.Remove(this, &RemoveWhenGridLogicSteps::WaitOnNextStep);
    m_Resub = true;
}

void RemoveWhenGridLogicSteps::RemoveOnStep(bool&)
{
    if (GridLogic* grid = m_GL.Get())
        grid->ResolvedStep.Remove(this, &RemoveWhenGridLogicSteps::RemoveOnStep);
    End();
}

void RemoveWhenGridLogicSteps::RemoveOnFinnishedLoad()
{
    if (GridLogic* grid = m_GL.Get())
        grid->FinnishedLoad.Remove(this, &RemoveWhenGridLogicSteps::RemoveOnFinnishedLoad);
    End();
}

void RemoveWhenGridLogicSteps::End()
{
    m_Ending = true;
    GameObject& self = GetGameObject();
    bool ending = false;
    if (m_UseTrigger)
        for (Animator* animator : self.GetComponentsInChildren<Animator>(true))
            ending = ending || animator->HasParameter("end");
    // With nobody to play "end", RemoveOnDone would not be called from an animation, so it is
    // called directly.
    if (!ending)
    {
        RemoveOnDone();
        return;
    }
    Utility::RecurseTrigger("end", &self);
}

void RemoveWhenGridLogicSteps::RemoveOnDone()
{
    if (GridLogic* grid = m_GL.Get())
    {
        if (m_OnMove) grid->ResolvedStep.Remove(this, &RemoveWhenGridLogicSteps::RemoveOnStep);
        if (m_OnLoadStep) grid->FinnishedLoad.Remove(this, &RemoveWhenGridLogicSteps::RemoveOnFinnishedLoad);
    }
    GameObject::Destroy(&GetGameObject());
}
} // namespace ff
