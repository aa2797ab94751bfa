#include "pieces/FruitFXToGoal.h"

#include "pieces/PieceAnimation.h"
#include "pieces/PieceEffects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ff
{
glm::vec3 FruitFXToGoal::Slerp(const glm::vec3& a_From, const glm::vec3& a_To, float a_T)
{
    float t = std::clamp(a_T, 0.0f, 1.0f);
    float lengthFrom = glm::length(a_From), lengthTo = glm::length(a_To);
    if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return a_From + (a_To - a_From) * t;
    glm::vec3 from = a_From / lengthFrom, to = a_To / lengthTo;
    float cosAngle = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    float length = lengthFrom + (lengthTo - lengthFrom) * t;
    if (angle < 1e-5f) return glm::normalize(from + (to - from) * t) * length;
    glm::vec3 axis;
    if (std::fabs(cosAngle + 1.0f) < 1e-6f)
    {
        // Opposite directions: any perpendicular plane will do.
        axis = glm::cross(from, std::fabs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        axis = glm::normalize(axis);
    }
    else
    {
        // Nearly the same direction (a fruit and a goal in line with the origin): no axis to turn
        // about, and none needed.
        const glm::vec3 cross = glm::cross(from, to);
        if (glm::length(cross) < 1e-6f) return glm::normalize(from + (to - from) * t) * length;
        axis = cross / glm::length(cross);
    }
    // Rodrigues' rotation of `from` about `axis` by angle * t.
    float a = angle * t;
    glm::vec3 turned = from * std::cos(a) + glm::cross(axis, from) * std::sin(a) +
                       axis * glm::dot(axis, from) * (1.0f - std::cos(a));
    return turned * length;
}

void FruitFXToGoal::Awake()
{
    GameObject* goalObject = Engine::Instance().Find("Goal");
    goal = goalObject;
    goalAnimator = PieceAnimation::FirstAnimatorIn(goalObject);
    pSystem.clear();
    for (ParticleSystem* particles : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        pSystem.emplace_back(particles);
    StopParticles(); // they play once the flight begins
}

void FruitFXToGoal::Start()
{
    StopParticles(); // again: effects that play on creation woke after this component
    startPos = GetTransform().Position();
    // Without a goal in the scene the trail stays where it is and ends there.
    GameObject* goalObject = goal.Get();
    goalPos = goalObject != nullptr ? goalObject->GetTransform().Position() : startPos;
}

void FruitFXToGoal::PlayParticles()
{
    for (const auto& ref : pSystem)
        if (ParticleSystem* particles = ref.Get(); particles != nullptr && particles->IsStopped())
            particles->Play();
}

void FruitFXToGoal::StopParticles()
{
    for (const auto& ref : pSystem)
        if (ParticleSystem* particles = ref.Get()) particles->Stop();
}

void FruitFXToGoal::Update()
{
    float dt = Time::DeltaTime();
    if (delayTimer <= delay)
    {
        delayTimer += speed * dt;
        return;
    }
    glm::vec3 at = Slerp(startPos, goalPos, timer);
    at.z = startPos.z;
    GetTransform().SetPosition(at);
    if (timer < 1.0f)
    {
        PlayParticles();
        timer += speed * dt;
        return;
    }
    if (!m_DestroyAsked) StopParticles(); // the particles already out fade where they are
    if (GameObject* animator = goalAnimator.Get(); animator != nullptr && !goalTriggerHasFired)
    {
        PieceAnimation::SetTrigger(animator, "clicked");
        goalTriggerHasFired = true;
    }
    if (!m_DestroyAsked)
    {
        m_DestroyAsked = true;
        PieceEffects::DestroyLater(&GetGameObject(), kLingerAfterArrival);
    }
}

void FruitFXToGoal::ResetAtUndo()
{
    delayTimer = 0.0f;
    timer = 0.0f;
    goalTriggerHasFired = false;
    PlayParticles();
}
} // namespace ff
