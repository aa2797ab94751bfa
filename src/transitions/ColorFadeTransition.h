// ColorFadeTransition: blends the main colour of its own renderer's material from m_StartColor to
// m_EndColor over m_TimeToFade seconds after BeginFade(), then reports completion once.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "transitions/IScreenTransition.h"

#include <glm/vec4.hpp>

namespace ff
{
class ColorFadeTransition : public IScreenTransition
{
  public:
    glm::vec4 m_StartColor{0.0f};
    glm::vec4 m_EndColor{1.0f};
    float m_TimeToFade = 1.0f;
    float m_CurTime = -1.0f; // -1: idle

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_StartColor", &ColorFadeTransition::m_StartColor);
        b.Field("m_EndColor", &ColorFadeTransition::m_EndColor);
        b.Field("m_TimeToFade", &ColorFadeTransition::m_TimeToFade);
        b.Message("BeginFade", &ColorFadeTransition::BeginFade);
    }

    void BeginFade() override { m_CurTime = m_TimeToFade; }
    void Update() override;
};
} // namespace ff
