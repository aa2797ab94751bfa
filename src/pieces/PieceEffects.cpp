/*
 * Creates effect objects at a world pose and bounds how long an object lives by setting the end
 * age in its EffectLifetime.
 */
#include "pieces/PieceEffects.h"

#include "pieces/EffectLifetime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace ff::PieceEffects
{
GameObject* Spawn(const std::string& a_Template, const glm::vec3& a_Position, const glm::quat& a_Rotation)
{
    if (a_Template.empty()) return nullptr;
    GameObject* spawned = Resources::Instantiate(a_Template);
    if (spawned == nullptr) return nullptr;
    spawned->GetTransform().SetPosition(a_Position);
    spawned->GetTransform().SetRotation(a_Rotation);
    return spawned;
}

void DestroyLater(GameObject* a_Object, float a_Seconds)
{
    if (a_Object == nullptr) return;
    if (EffectLifetime* lifetime = a_Object->GetComponent<EffectLifetime>())
    {
        // Ends are compared as ages: at age 1 with lifetime 5, a request for 2 seconds shortens it
        // to 3, while one for 6 would end at 7 and is ignored.
        if (lifetime->m_Age + a_Seconds < lifetime->m_Lifetime)
            lifetime->m_Lifetime = lifetime->m_Age + a_Seconds;
        return;
    }
    a_Object->AddComponent<EffectLifetime>()->m_Lifetime = a_Seconds;
}
} // namespace ff::PieceEffects
