// EffectLifetime: an effect that removes itself m_Lifetime seconds after it appeared, so that the
// effects spawned by moves, landings and deaths do not pile up in the scene.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class EffectLifetime : public Component
{
  public:
    float m_Lifetime = 1.0f; // seconds
    float m_Age = 0.0f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Lifetime", &EffectLifetime::m_Lifetime);
    }

    void Update() override;
};
} // namespace ff
