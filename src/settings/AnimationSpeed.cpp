#include "settings/AnimationSpeed.h"

#include "persistence/SaveStateManager.h"

namespace ff
{
const char* AnimationSpeedName(AnimationSpeed a_Speed)
{
    switch (a_Speed)
    {
    case AnimationSpeed::Fast: return "Fast";
    case AnimationSpeed::Instant: return "Instant";
    case AnimationSpeed::Normal: break;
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
    return ParseAnimationSpeed(SaveStateManager::Instance().GetOrCreateValue("AnimationSpeed", "Normal"));
}

void StoreAnimationSpeed(AnimationSpeed a_Speed)
{
    SaveStateManager::Instance().GetOrCreateValue("AnimationSpeed", "Normal") = AnimationSpeedName(a_Speed);
}
} // namespace ff
