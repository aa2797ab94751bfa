/*
 * Converts the animation speed to and from its stored text and decides, after each logic frame,
 * whether another one runs before the next shown frame.
 */
#include "settings/AnimationSpeed.h"

#include "persistence/SaveStateManager.h"

namespace ff
{
// These texts are what StoreAnimationSpeed saves, so ParseAnimationSpeed must know the same
// spellings; one it doesn't know reads back as Normal.
const char* AnimationSpeedName(AnimationSpeed a_Speed)
{
    switch (a_Speed)
    {
    case AnimationSpeed::Fast:
        return "Fast";
    case AnimationSpeed::Instant:
        return "Instant";
    case AnimationSpeed::Normal:
        break;
    }
    return "Normal";
}

AnimationSpeed ParseAnimationSpeed(const std::string& a_Text)
{
    if (a_Text == "Fast") return AnimationSpeed::Fast;
    if (a_Text == "Instant") return AnimationSpeed::Instant;
    return AnimationSpeed::Normal;
}

AnimationSpeed StoredAnimationSpeed()
{
    // Read each frame: a missing entry is not created here, so a game that never chose keeps its file.
    const auto& values = SaveStateManager::Instance().m_ValMap;
    const auto it = values.find("AnimationSpeed");
    return it == values.end() ? AnimationSpeed::Normal : ParseAnimationSpeed(it->second);
}

void StoreAnimationSpeed(AnimationSpeed a_Speed)
{
    // Unlike reading, storing creates the entry when it is missing.
    SaveStateManager::Instance().GetOrCreateValue("AnimationSpeed", "Normal") = AnimationSpeedName(a_Speed);
}
bool WantsAnotherFrame(AnimationSpeed a_Speed, int a_FramesRun, bool a_BoardAtRest)
{
    switch (a_Speed)
    {
    case AnimationSpeed::Fast:
        // While the board moves, counts 1 and 2 allow another frame and count 3 stops, which makes
        // three in all.
        return !a_BoardAtRest && a_FramesRun < kFastFramesPerShownFrame;
    case AnimationSpeed::Instant:
        return !a_BoardAtRest && a_FramesRun < kInstantFrameLimit;
    case AnimationSpeed::Normal:
        break;
    }
    return false;
}
} // namespace ff
