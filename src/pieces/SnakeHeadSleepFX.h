// SnakeHeadSleepFX: on a snake's head. Shows the sleeping effect (a child spawned from
// sleepFXTemplate) while the head's animator has "sleeping" set, and takes it away at once when the
// snake wakes up.
//
// The effect plays while its object is active and stops, its live particles gone, when it is
// deactivated; playFX mirrors the state.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <string>

namespace ff
{
class Animator;

class SnakeHeadSleepFX : public Component
{
  public:
    std::string sleepFXTemplate; // the sleeping particle effect
    glm::vec3 localPosOffset{0.0f};
    Ref<GameObject> sleepFX; // its instance
    Ref<Animator> anim;      // own animator
    bool playFX = false;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("sleepFXTemplate", &SnakeHeadSleepFX::sleepFXTemplate);
        b.Field("localPosOffset", &SnakeHeadSleepFX::localPosOffset);
    }

    void Awake() override;
    void FixedUpdate() override;
};
} // namespace ff
