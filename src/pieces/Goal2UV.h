// Goal2UV: the look of the goal. It follows the goal's open state, pulses while a snake is drawn in
// (suckPulse, set by the goal on every suction step) and ends the pulse when the snake is in.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class Goal2UV : public Component
{
  public:
    bool suckPulse = false;
    bool open = false; // mirrors the goal's m_Open, refreshed every frame

    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Update() override;
    void EndPulse() { suckPulse = false; }
};
} // namespace ff
