// SnakeHeadAnimatorControl: on a snake's head. Turns the animator bool "SquashBeak" (set by the snake)
// into the float "squashWeight" and the triggers "squashIn" / "squashOut" when it changes.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class Animator;

class SnakeHeadAnimatorControl : public Component
{
  public:
    Ref<Animator> anim; // own animator
    float squashWeight = 0.0f;
    float prevSquashWeight = 0.0f;

    void Awake() override;
    void Update() override;
};
} // namespace ff
