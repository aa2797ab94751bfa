// ClipPlayer: the clip player of an object (the simple, non-state-machine animation): named clips,
// each with a state (time, speed, weight, enabled, layer, wrap mode, blend mode), played, cross-faded,
// queued, stopped and sampled by name. Clips are the files of AnimationClip.h.
//
// Each frame (after every Update) the player advances by the frame time: queued clips whose turn has
// come start, every enabled state moves on by a_DeltaTime x its speed, fading weights move toward
// their targets, the states are blended onto the objects (layers from low to high; within a layer by
// weight, additive states adding their change) and the events the states passed are sent as messages
// to this object. A state whose clip does not loop or clamp (wrap Default or Once) shows its end pose
// and stops in the frame it reaches its end: it is disabled and rewound, and IsPlaying turns false.
//
// Play and CrossFade do not rewind a state that is already playing. Queued clips start their own state
// from the beginning when their turn comes: CompleteOthers waits until nothing else plays, PlayNow
// starts at once. A clip that is asked for by a name the player does not have is misuse: nothing
// happens and the engine log says so.
//
// Fields (level data): "m_Clips" lists clip paths under clips/ (the clip's own name is the key),
// "m_DefaultClip" the clip Play() plays, "m_PlayAutomatically" whether the default clip starts as soon
// as the clips are loaded.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/scene/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
enum class ClipPlayMode
{
    StopSameLayer,
    StopAll,
};

enum class ClipQueueMode
{
    CompleteOthers,
    PlayNow,
};

enum class ClipBlendMode
{
    Blend,
    Additive,
};

class ClipState
{
  public:
    const std::string& Name() const { return m_Name; }
    const AnimationClip& Clip() const { return *m_Clip; }
    float Length() const { return m_Clip->m_Length; }

    float Time() const { return m_Time; } // seconds, counting rounds of a looping clip
    void SetTime(float a_Time) { m_Time = a_Time; }
    float NormalizedTime() const { return m_Time / Length(); }
    void SetNormalizedTime(float a_Normalized) { m_Time = a_Normalized * Length(); }
    float Speed() const { return m_Speed; }
    void SetSpeed(float a_Speed) { m_Speed = a_Speed; }
    float Weight() const { return m_Weight; }
    void SetWeight(float a_Weight) { m_Weight = m_TargetWeight = a_Weight; }
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool a_Enabled);
    int Layer() const { return m_Layer; }
    void SetLayer(int a_Layer) { m_Layer = a_Layer; }
    WrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode a_Mode) { m_WrapMode = a_Mode; }
    ClipBlendMode BlendMode() const { return m_BlendMode; }
    void SetBlendMode(ClipBlendMode a_Mode) { m_BlendMode = a_Mode; }

  private:
    friend class ClipPlayer;
    std::string m_Name;
    std::shared_ptr<const AnimationClip> m_Clip;
    float m_Time = 0.0f;
    float m_Speed = 1.0f;
    float m_Weight = 0.0f;
    bool m_Enabled = false;
    int m_Layer = 0;
    WrapMode m_WrapMode = WrapMode::Default;
    ClipBlendMode m_BlendMode = ClipBlendMode::Blend;
    float m_TargetWeight = 0.0f;
    float m_FadeSpeed = 0.0f; // weight per second; 0: no fade running
    bool m_StopWhenFaded = false;
    bool m_Fresh = false; // just started: an event at its start time is still to come
};

class ClipPlayer : public Component
{
  public:
    // ---- fields (level data)
    std::vector<std::string> m_Clips;
    std::string m_DefaultClip;
    bool m_PlayAutomatically = true;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Clips", &ClipPlayer::m_Clips);
        b.Field("m_DefaultClip", &ClipPlayer::m_DefaultClip);
        b.Field("m_PlayAutomatically", &ClipPlayer::m_PlayAutomatically);
    }

    // ---- clips
    // Adds a clip under a_Name (default: its own name), replacing one of that name.
    void AddClip(std::shared_ptr<const AnimationClip> a_Clip, std::string a_Name = {});
    void RemoveClip(std::string_view a_Name);
    int ClipCount();
    // The state of a clip, or nullptr when there is none of that name.
    ClipState* GetState(std::string_view a_Name);

    // ---- playing
    bool Play(); // the default clip
    bool Play(std::string_view a_Name, ClipPlayMode a_Mode = ClipPlayMode::StopSameLayer);
    void CrossFade(std::string_view a_Name, float a_FadeLength = 0.3f,
                   ClipPlayMode a_Mode = ClipPlayMode::StopSameLayer);
    ClipState* PlayQueued(std::string_view a_Name, ClipQueueMode a_Queue = ClipQueueMode::CompleteOthers,
                          ClipPlayMode a_Mode = ClipPlayMode::StopSameLayer);
    ClipState* CrossFadeQueued(std::string_view a_Name, float a_FadeLength = 0.3f,
                               ClipQueueMode a_Queue = ClipQueueMode::CompleteOthers,
                               ClipPlayMode a_Mode = ClipPlayMode::StopSameLayer);
    void Stop(); // every clip, and the queue
    void Stop(std::string_view a_Name);
    bool IsPlaying(std::string_view a_Name);
    bool IsPlaying(); // any clip

    // ---- time
    // Shows the states at their current times at once, without advancing them or sending events.
    void Sample();
    // Advances by a_DeltaTime seconds (see the top of this file); LateUpdate does it every frame.
    void Advance(float a_DeltaTime);
    void LateUpdate() override;

  private:
    struct Queued
    {
        ClipState* m_State;
        float m_Fade;
        ClipPlayMode m_Mode;
    };

    void EnsureLoaded();
    ClipState* Find(std::string_view a_Name, const char* a_Call);
    static void Halt(ClipState& a_State); // disabled and rewound
    void StopOthers(const ClipState& a_Keep, ClipPlayMode a_Mode, float a_Fade);
    void Begin(ClipState& a_State, float a_Fade, ClipPlayMode a_Mode, bool a_Rewind);
    void StartDueQueued();
    void ApplyPose();

    std::vector<std::unique_ptr<ClipState>> m_States; // never shrinks but by RemoveClip: pointers stay valid
    std::deque<Queued> m_Queue;
    std::vector<std::string> m_LoadedClips;
    bool m_Loaded = false;
    AnimationPose m_Pose;
};
} // namespace ff
