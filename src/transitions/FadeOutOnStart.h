// FadeOutOnStart: sends "FadeOut" with m_Delay to its own object as it wakes, so that a fader
// made from a template (the final level's fade to white) starts clear the moment it is created.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class FadeOutOnStart : public Component
{
  public:
    float m_Delay = 0.0f; // seconds, counted from the fader's own start

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Delay", &FadeOutOnStart::m_Delay);
    }

    void Awake() override;
};
} // namespace ff
