// Animator: the state-machine animator of an object. It plays an AnimatorController (see
// AnimatorController.h for the file format): float, int, bool and trigger parameters, layers with
// weights, named and tagged states with lengths and speeds, transitions on conditions and exit times,
// and clip curves and events on the object tree below it.
//
// Each frame (after every Update, so that parameters set this frame count at once) the animator
// advances by the frame time; Advance(a_DeltaTime) advances it at once by any time (the engine's
// "update the animator by a time"). One advance, per
// layer: the current state's time moves on by a_DeltaTime x its speed, the events it passed are
// collected, then the first transition whose conditions hold is taken (any-state ones first) and the
// triggers it tested are used up. Then the layers' clips are blended onto the objects and the collected
// events are sent as messages to this object.
//
// A taken transition makes its target the current state at once (state information reports it from
// then on); during its duration the state left behind still blends out. A trigger stays set until a
// transition uses it or ResetTrigger clears it. Normalized time counts rounds: 1.5 is half way into the
// second round of a looping state, and a state that does not loop goes past 1 while holding its end pose.
//
// Parameters or layers that the controller does not have are misuse: the call does nothing and says so
// on the engine log, unless warnings are switched off (m_LogWarnings).
#pragma once

#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
// What a layer plays now.
struct AnimatorStateInfo
{
    std::string m_Name; // empty when the layer does not exist
    std::string m_Tag;
    int m_NameHash = 0;
    int m_TagHash = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f; // seconds of one round at speed 1
    float m_Speed = 1.0f;
    bool m_Loop = false;

    bool IsName(std::string_view a_Name) const { return !m_Name.empty() && m_Name == a_Name; }
    bool IsTag(std::string_view a_Tag) const { return !m_Name.empty() && m_Tag == a_Tag; }
};

class Animator : public Component
{
  public:
    // ---- fields (level data)
    std::string m_Controller;  // path under animators/, e.g. "SnakeHead"
    bool m_LogWarnings = true; // report parameters and layers that do not exist

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Controller", &Animator::m_Controller);
        b.Field("m_LogWarnings", &Animator::m_LogWarnings);
    }

    // ---- the controller
    // Uses a controller made in code instead of m_Controller (tests, tools); parameters and layers
    // start again from their defaults.
    void SetController(std::shared_ptr<const AnimatorController> a_Controller);
    const AnimatorController* Controller();
    bool HasParameter(std::string_view a_Name);

    // ---- parameters
    void SetFloat(std::string_view a_Name, float a_Value);
    float GetFloat(std::string_view a_Name);
    void SetInteger(std::string_view a_Name, int a_Value);
    int GetInteger(std::string_view a_Name);
    void SetBool(std::string_view a_Name, bool a_Value);
    bool GetBool(std::string_view a_Name);
    void SetTrigger(std::string_view a_Name);
    void ResetTrigger(std::string_view a_Name);
    bool IsTriggerSet(std::string_view a_Name);

    // ---- layers
    int LayerCount();
    float GetLayerWeight(int a_Layer);
    void SetLayerWeight(int a_Layer, float a_Weight);
    int GetLayerIndex(std::string_view a_Name); // -1 when there is none

    // ---- states
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int a_Layer);
    bool IsInTransition(int a_Layer);
    // Makes a_State current on a_Layer (-1: the first layer that has it) at a_NormalizedTime, at once
    // and without blending; its pose shows at the next advance.
    void Play(std::string_view a_State, int a_Layer = -1, float a_NormalizedTime = 0.0f);
    // The same with a cross-fade of a_Duration seconds from the state playing now.
    void CrossFade(std::string_view a_State, float a_Duration, int a_Layer = -1,
                   float a_NormalizedTime = 0.0f);

    // ---- time
    // Advances by a_DeltaTime seconds (see the top of this file); LateUpdate does it every frame.
    void Advance(float a_DeltaTime);
    void LateUpdate() override;

  private:
    struct ParameterValue
    {
        float m_Float = 0.0f;
        int m_Int = 0;
        bool m_Bool = false;
    };
    struct LayerRun
    {
        float m_Weight = 0.0f;
        int m_State = 0;
        float m_Time = 0.0f; // seconds into the state, counting rounds
        bool m_Fresh = true; // just entered: an event at its start time is still to come
        int m_FadeFrom = -1; // the state blending out, if any
        float m_FadeFromTime = 0.0f;
        float m_FadeElapsed = 0.0f;
        float m_FadeDuration = 0.0f;
    };

    bool EnsureLoaded();
    void Reset();
    int Parameter(std::string_view a_Name, AnimatorParameterType a_Type, const char* a_Call);
    void Warn(const std::string& a_Text) const;
    const AnimationClip* ClipOf(const AnimatorState& a_State) const;
    float LengthOf(const AnimatorState& a_State) const;
    bool LoopsOf(const AnimatorState& a_State) const;
    bool ConditionsHold(const AnimatorTransition& a_Transition, int a_From, bool a_FromAnyState) const;
    void Take(const AnimatorTransition& a_Transition, size_t a_Layer);
    void Enter(size_t a_Layer, int a_State, float a_NormalizedTime, float a_Fade);
    int FindLayerWithState(std::string_view a_State, int a_Layer, const char* a_Call);

    std::shared_ptr<const AnimatorController> m_Loaded;
    std::string m_LoadedPath;
    bool m_SetInCode = false;
    std::vector<ParameterValue> m_Values;
    std::vector<LayerRun> m_Runs;
    AnimationPose m_Pose;
};
} // namespace ff
