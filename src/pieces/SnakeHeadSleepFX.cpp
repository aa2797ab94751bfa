/*
 * Keeps a spawned particle effect in step with the animator's "sleeping" bool: Awake creates it
 * stopped, and FixedUpdate polls the bool and starts or stops the systems that disagree with it.
 */
#include "pieces/SnakeHeadSleepFX.h"

#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <glm/gtc/quaternion.hpp>

namespace ff
{
void SnakeHeadSleepFX::Awake()
{
    // With an empty template sleepFX stays unset, and FixedUpdate then does no more than update
    // playFX.
    if (!sleepFXTemplate.empty())
        if (GameObject* fx = Resources::Instantiate(sleepFXTemplate, &GetGameObject()))
        {
            fx->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            fx->GetTransform().SetLocalPosition(localPosOffset);
            // Stopped until the first fixed step finds the head asleep.
            for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true))
                ps->Stop(true);
            sleepFX = fx;
        }
    anim = GetComponent<Animator>();
}

void SnakeHeadSleepFX::FixedUpdate()
{
    Animator* a = anim.Get();
    if (a == nullptr) return;
    playFX = a->GetBool("sleeping");
    GameObject* fx = sleepFX.Get();
    if (fx == nullptr) return;
    for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>(true))
    {
        // Asking IsPlaying first means a running system is not started again at every fixed step.
        if (playFX && !ps->IsPlaying())
            ps->Play();
        else if (!playFX && ps->IsPlaying())
            ps->Stop(true); // waking ends every "z" at once
    }
}
} // namespace ff
