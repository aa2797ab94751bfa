// Animation speed: how many fixed 1/60 s logic frames the game runs for each frame it shows. Fast runs
// up to three; Instant runs frames until the board is at rest (bounded, so a board that never settles
// still shows a frame now and then). Extra frames run only while the board is moving: a board at rest
// waits for the next shown frame, so a key held for one shown frame makes one move, as at the normal
// speed. The frame time itself never grows, since several rules count frames.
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
// The stored choice; "Normal" when there is none.
AnimationSpeed StoredAnimationSpeed();
void StoreAnimationSpeed(AnimationSpeed a_Speed);

// How many more logic frames to run after the one each shown frame runs anyway, given whether the
// board is at rest now: none at rest; else Fast up to two more, Instant until at rest (at most
// kInstantFrameLimit in all). a_FramesRun counts the frames run for this shown frame so far (1 after the
// ordinary one).
bool WantsAnotherFrame(AnimationSpeed a_Speed, int a_FramesRun, bool a_BoardAtRest);
} // namespace ff
