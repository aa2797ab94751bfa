// Placement of a scene object: local position, rotation and scale under its parent, and the world
// placement derived from the chain of parents.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace ff
{
class GameObject;

class Transform
{
  public:
    explicit Transform(GameObject& a_Owner) : m_Owner(a_Owner) {}

    // ---- local placement (relative to the parent object)
    const glm::vec3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& a_Position) { m_LocalPosition = a_Position; }
    const glm::quat& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& a_Rotation) { m_LocalRotation = a_Rotation; }
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& a_Scale) { m_LocalScale = a_Scale; }
    glm::vec3 LocalEulerAngles() const; // degrees
    void SetLocalEulerAngles(const glm::vec3& a_Degrees);

    // ---- world placement
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& a_World);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& a_World);
    glm::vec3 LossyScale() const;
    glm::vec3 TransformPoint(const glm::vec3& a_Local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& a_World) const;
    glm::vec3 TransformDirection(const glm::vec3& a_Local) const;

    GameObject& Owner() const { return m_Owner; }

  private:
    GameObject& m_Owner;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
};
} // namespace ff
