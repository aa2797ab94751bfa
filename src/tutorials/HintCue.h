// HintCue: how a hint picture answers the tutorials' cues with its clip player. "SpawnDelayed"
// (seconds) and "Spawn" play the in clip and then the idle clip; "Despawn" plays the out clip, which
// ends hidden. The clip player starts on the hidden clip, so nothing shows before the first cue. A hint
// with m_ShowFor above 0 goes again by itself that many seconds after it came.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class HintCue : public Component
{
  public:
    std::string m_InClip = "Hint_in";
    std::string m_IdleClip = "Hint_idle";
    std::string m_OutClip = "Hint_out";
    float m_ShowFor = 0.0f;  // seconds it stays up; 0: until it is cued away
    float m_SpawnIn = -1.0f; // seconds until a delayed spawn; below 0: none waiting
    float m_ShownFor = 0.0f; // seconds since it came
    bool m_Shown = false;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_InClip", &HintCue::m_InClip);
        b.Field("m_IdleClip", &HintCue::m_IdleClip);
        b.Field("m_OutClip", &HintCue::m_OutClip);
        b.Field("m_ShowFor", &HintCue::m_ShowFor);
        b.Message("SpawnDelayed", &HintCue::SpawnDelayed);
        b.Message("Spawn", &HintCue::Spawn);
        b.Message("Despawn", &HintCue::Despawn);
    }

    void Update() override;

    void SpawnDelayed(float a_Delay);
    void Spawn();
    void Despawn();

    // Shown, or coming up (a delayed spawn is waiting).
    bool IsUp() const { return m_Shown || m_SpawnIn >= 0.0f; }
};
} // namespace ff
