/*
 * Looks the goal up once and copies only its x and y, so a goal that moves later is not followed.
 */
#include "pieces/LevelDoneBurst.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ff
{
void LevelDoneBurst::Start()
{
    GameObject* goal = Engine::Instance().Find("Goal");
    if (goal == nullptr) return;
    const glm::vec3 goalAt = goal->GetTransform().Position();
    Transform& own = GetTransform();
    own.SetPosition({goalAt.x, goalAt.y, own.Position().z});
}
} // namespace ff
