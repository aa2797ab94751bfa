// LevelDoneBurst: on the effect that celebrates a finished level. The camera puts the effect where it
// looks; this moves it, on its first frame, to stand over the scene object named "Goal" (keeping its
// own depth, in front of the field), so that the confetti bursts from the goal the snakes went into.
// Without a goal the effect stays where the camera put it.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class LevelDoneBurst : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Start() override;
};
} // namespace ff
