// Spawning the effects of the level pieces: an effect is an object template instantiated as a root
// of the scene at a world position, so that it outlives the piece that spawned it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace ff
{
class GameObject;

namespace PieceEffects
{
// The instance, or nullptr when a_Template is empty or cannot be built (logged by the loader).
GameObject* Spawn(const std::string& a_Template, const glm::vec3& a_Position,
                  const glm::quat& a_Rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
// Destroys a_Object a_Seconds from now, through its EffectLifetime (the sooner of two ends wins).
void DestroyLater(GameObject* a_Object, float a_Seconds);
} // namespace PieceEffects
} // namespace ff
