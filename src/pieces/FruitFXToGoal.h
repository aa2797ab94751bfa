// FruitFXToGoal: the trail a fruit leaves when it is eaten. It waits a moment, flies along an arc
// from the fruit to the scene object named "Goal" with its particle effects playing, pokes the goal's
// animator with "clicked" once on arrival, stops its particles and destroys itself a second later.
//
// The flight starts where the effect stands on its first frame: the spawner places it after it is
// built, so the place it was built at (the origin) is not the fruit's.
#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <vector>

namespace ff
{
class FruitFXToGoal : public Component
{
  public:
    static constexpr float kLingerAfterArrival = 1.0f; // seconds

    // ---- fields, in declared order
    Ref<GameObject> goal;
    Ref<GameObject> goalAnimator; // the object of the first animator in the goal's hierarchy
    bool goalTriggerHasFired = false;
    glm::vec3 goalPos{0.0f};
    glm::vec3 startPos{0.0f};
    float timer = 0.0f;
    float speed = 2.0f;
    float delay = 0.3f;
    float delayTimer = 0.0f;
    std::vector<Ref<ParticleSystem>> pSystem; // the particle effects of its own hierarchy

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("speed", &FruitFXToGoal::speed);
        b.Field("delay", &FruitFXToGoal::delay);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    void ResetAtUndo(); // starts the flight again

    // Interpolation between two points as between direction vectors: the direction turns evenly,
    // the length changes linearly. Falls back to a straight line when either point is the origin.
    static glm::vec3 Slerp(const glm::vec3& a_From, const glm::vec3& a_To, float a_T);

  private:
    void PlayParticles();
    void StopParticles();

    bool m_DestroyAsked = false;
};
} // namespace ff
