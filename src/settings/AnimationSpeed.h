// Animation speed: how many fixed 1/60 s logic frames the game runs for each frame it shows. Fast runs
// three; Instant runs frames until the board is at rest (bounded, so a board that never settles still
// shows a frame now and then). The frame time itself never grows, since several rules count frames.
// The choice is kept in the progress store's value map under "AnimationSpeed".
#pragma once

#include <string>

namespace ff
{
enum class AnimationSpeed
{
    Normal,
    Fast,
    Instant,
};

inline constexpr int kFastFramesPerShownFrame = 3;
inline constexpr int kInstantFrameLimit = 600; // ten seconds of play per shown frame at most

const char* AnimationSpeedName(AnimationSpeed a_Speed);
// "Normal" for an unknown text.
AnimationSpeed ParseAnimationSpeed(const std::string& a_Text);
// The stored choice (the entry is created as "Normal" when missing).
AnimationSpeed StoredAnimationSpeed();
void StoreAnimationSpeed(AnimationSpeed a_Speed);
} // namespace ff
