/*
 * Turns the states of the required levels into animator flags in two stages. DoUnlocks reads the
 * states, sets the skip flags at once and starts the countdowns; Update runs these down and sets
 * the remaining flags. The trail handlers choose their joint by the index that DoUnlocks leaves
 * behind, so that pass has to come before the animation's events.
 */
#include "worldmap/LastLevelUnlock.h"

#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "worldmap/LevelNode.h"

namespace ff
{
Animator* LastLevelUnlock::NodeAnimator() const
{
    // Gives null without a child or without an Animator on the first one; SetParameter then does
    // nothing.
    GameObject& self = GetGameObject();
    return self.ChildCount() > 0 ? self.Child(0)->GetComponent<Animator>() : nullptr;
}

void LastLevelUnlock::SetParameter(const std::string& a_Name)
{
    if (Animator* animator = NodeAnimator()) animator->SetBool(a_Name, true);
}

void LastLevelUnlock::DoUnlocks()
{
    size_t completed = 0;
    bool anyJust = false;
    for (size_t i = 0; i < m_Levels.size(); ++i)
    {
        GameObject* object = m_Levels[i].Get();
        const LevelNode* node = object != nullptr ? object->GetComponent<LevelNode>() : nullptr;
        // A skipped entry still counts in m_Levels.size(), so one empty reference keeps "all"
        // false.
        if (node == nullptr) continue;
        if (node->m_State == LevelState::JustCompleted)
        {
            m_CurUnlockDelay = m_UnlockDelay;
            m_JustCompleted.push_back(static_cast<int>(i));
            index = static_cast<int>(i);
            ++completed;
            anyJust = true;
        }
        else if (node->m_State == LevelState::Completed)
        {
            // Parameter names count from 1: index 0 sets "1Skip".
            SetParameter(std::to_string(i + 1) + "Skip");
            ++completed;
        }
    }
    // An empty list gives 0 == 0, so "allSkip" is set at once.
    const bool all = completed == m_Levels.size();
    if (anyJust && all)
        m_CurUnlockAll = m_UnlockAllDelay;
    else if (all)
        SetParameter("allSkip");
}

void LastLevelUnlock::Update()
{
    const float dt = Time::DeltaTime();
    if (m_CurUnlockDelay > 0.0f)
    {
        m_CurUnlockDelay -= dt;
        // Fires in one frame only: with 0.01 s left and a step of 0.016 s the value falls to
        // -0.006, and the outer test fails from the next frame on.
        if (m_CurUnlockDelay <= 0.0f)
            for (int i : m_JustCompleted)
                SetParameter(std::to_string(i + 1) + "Done");
    }
    if (m_CurUnlockAll > 0.0f)
    {
        // Both countdowns start in the same pass, so with the default delays this flag follows the
        // "Done" flags by one second.
        m_CurUnlockAll -= dt;
        if (m_CurUnlockAll <= 0.0f) SetParameter("allCompleted");
    }
}

void LastLevelUnlock::trailStart()
{
    // An index without a joint gives no trail, so m_AttachJoints may be shorter than m_Levels.
    if (index < 0 || static_cast<size_t>(index) >= m_AttachJoints.size()) return;
    GameObject* joint = m_AttachJoints[static_cast<size_t>(index)].Get();
    if (joint == nullptr || trailFX.empty()) return;
    GameObject* trail = Resources::Instantiate(trailFX, joint);
    if (trail == nullptr) return;
    trail->GetTransform().SetPosition(joint->GetTransform().Position());
    // The identity rotation (w comes first) replaces whatever turn the trail had under its joint.
    trail->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    trailFXInst = trail;
    EngineLog("start trail on " + std::to_string(index));
}

void LastLevelUnlock::trailStop()
{
    EngineLog("stop trail");
    if (GameObject* trail = trailFXInst.Get())
        if (ParticleSystem* particles = trail->GetComponent<ParticleSystem>())
        {
            particles->m_Looping = false;
            particles->Stop();
        }
    if (index < 0 || static_cast<size_t>(index) >= m_AttachJoints.size() || splashFX.empty()) return;
    // Unlike the trail, the splash gets no parent: it takes the joint's present position and does
    // not follow it afterwards.
    if (GameObject* joint = m_AttachJoints[static_cast<size_t>(index)].Get())
        if (GameObject* splash = Resources::Instantiate(splashFX))
            splash->GetTransform().SetPosition(joint->GetTransform().Position());
}
} // namespace ff
