#include "pieces/PieceEffects.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"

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
} // namespace ff::PieceEffects
