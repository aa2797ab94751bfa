// BoxVolume: an axis-aligned box in an object's local space, given by its centre and its size. It
// bounds things without drawing or colliding: the cameras keep their view inside the box on the
// level's grid object.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace ff
{
class BoxVolume : public Component
{
  public:
    glm::vec3 m_Center{0.0f}; // local
    glm::vec3 m_Size{1.0f};   // full extent along each local axis

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Center", &BoxVolume::m_Center);
        b.Field("m_Size", &BoxVolume::m_Size);
    }
};
} // namespace ff
