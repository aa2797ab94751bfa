/*
 * Awake caches the animator, and Update compares squashWeight, which is exactly 0 or 1, with the
 * last frame's value, storing it last so that one change fires one trigger.
 */
#include "pieces/SnakeHeadAnimatorControl.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace ff
{
void SnakeHeadAnimatorControl::Awake()
{
    anim = GetComponent<Animator>();
}

void SnakeHeadAnimatorControl::Update()
{
    Animator* a = anim.Get();
    if (a == nullptr) return;
    squashWeight = a->GetBool("SquashBeak") ? 1.0f : 0.0f;
    a->SetFloat("squashWeight", squashWeight);
    if (squashWeight == 0.0f && squashWeight != prevSquashWeight) a->SetTrigger("squashOut");
    if (squashWeight == 1.0f && squashWeight != prevSquashWeight) a->SetTrigger("squashIn");
    prevSquashWeight = squashWeight;
}
} // namespace ff
