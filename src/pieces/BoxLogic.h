// BoxLogic: a box, a pushable piece that falls. Its object also carries a pushable DynamicOccupier
// (the rules) and a TransformSaver (undo); this component answers the grid's messages with the box's
// moves, landing dust and its end below the level.
//
// The effect fields are template paths (data/templates/<path>.json); an empty one spawns nothing.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <string>

namespace ff
{
class BoxLogic : public Component
{
  public:
    std::string m_FallImpactEffect;   // under each part that lands on something
    std::string m_PushedEffectGround; // pushed sideways
    std::string m_PushedUpEffect;     // pushed upward
    std::string m_GibTemplate;        // debris when the box falls below the level

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_FallImpactEffect", &BoxLogic::m_FallImpactEffect);
        b.Field("m_PushedEffectGround", &BoxLogic::m_PushedEffectGround);
        b.Field("m_PushedUpEffect", &BoxLogic::m_PushedUpEffect);
        b.Field("m_GibTemplate", &BoxLogic::m_GibTemplate);
        b.Message("PushedTo", &BoxLogic::PushedTo);
        b.Message("MovedTo", &BoxLogic::MovedTo);
        b.Message("StoppedFalling", &BoxLogic::StoppedFalling);
        b.Message("Kill", &BoxLogic::Kill);
    }

    // ---- messages from the grid
    void PushedTo(glm::ivec2 a_Position);
    void MovedTo(glm::ivec2 a_Position);
    void StoppedFalling();
    void Kill();
};
} // namespace ff
