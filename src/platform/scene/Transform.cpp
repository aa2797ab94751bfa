/*
 * Derives world placement by walking up the owner's parents and combining their local values.
 * Nothing is cached, so a query costs one step per ancestor and sees a parent's change at once.
 * The world setters convert their argument into the parent's space and store just the local value.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace ff
{
glm::vec3 Transform::LocalEulerAngles() const
{
    return glm::degrees(glm::eulerAngles(m_LocalRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& a_Degrees)
{
    m_LocalRotation = glm::quat(glm::radians(a_Degrees));
}

glm::mat4 Transform::LocalToWorld() const
{
    // Read right to left: a point is scaled, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::toMat4(m_LocalRotation) *
                      glm::scale(glm::mat4(1.0f), m_LocalScale);
    GameObject* parent = m_Owner.Parent();
    return parent != nullptr ? parent->GetTransform().LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

glm::vec3 Transform::Position() const
{
    return glm::vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& a_World)
{
    GameObject* parent = m_Owner.Parent();
    // For a parent at (10,0,0) with scale 2, world (14,0,0) is stored as local (2,0,0).
    m_LocalPosition = parent != nullptr ? parent->GetTransform().InverseTransformPoint(a_World) : a_World;
}

glm::quat Transform::Rotation() const
{
    GameObject* parent = m_Owner.Parent();
    return parent != nullptr ? parent->GetTransform().Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& a_World)
{
    GameObject* parent = m_Owner.Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    m_LocalRotation = parent != nullptr ? glm::inverse(parent->GetTransform().Rotation()) * a_World : a_World;
}

glm::vec3 Transform::LossyScale() const
{
    GameObject* parent = m_Owner.Parent();
    // A componentwise product that leaves out the rotations between levels.
    return parent != nullptr ? parent->GetTransform().LossyScale() * m_LocalScale : m_LocalScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& a_Local) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(a_Local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& a_World) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(a_World, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& a_Local) const
{
    // Rotation alone: position and scale have no effect.
    return Rotation() * a_Local;
}
} // namespace ff
