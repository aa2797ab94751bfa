/*
 * Runs one state machine per controller layer, each with a current state and, during a fade, the
 * state it is leaving. Advance moves the play times, collects events, takes at most one transition
 * per layer, blends the poses and sends the events last. Parameter values and layer runs are lists
 * parallel to the controller's own, so one index serves both. Reset rebuilds them whenever the
 * controller changes, which is why the public calls go through EnsureLoaded before indexing
 * anything. Parameter setters only store values, which the next Advance tests.
 */
#include "platform/anim/Animator.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

#include <cmath>
#include <limits>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// The controller

void Animator::SetController(std::shared_ptr<const AnimatorController> a_Controller)
{
    m_Loaded = std::move(a_Controller);
    // From here on EnsureLoaded ignores the m_Controller path, so a controller set in code is not
    // replaced by a file.
    m_SetInCode = true;
    Reset();
}

// The pointer is borrowed from m_Loaded and may go stale once another controller takes its place.
const AnimatorController* Animator::Controller()
{
    return EnsureLoaded() ? m_Loaded.get() : nullptr;
}

bool Animator::HasParameter(std::string_view a_Name)
{
    return EnsureLoaded() && m_Loaded->FindParameter(a_Name) >= 0;
}

// Compares the path on each call, so a changed m_Controller takes effect at the next use of the
// animator. The switch goes through Reset and loses parameter values, layer weights and play
// positions.
bool Animator::EnsureLoaded()
{
    if (!m_SetInCode && m_LoadedPath != m_Controller)
    {
        // Stored before loading, so a path that fails to load is not tried again on every call,
        // only after it changes.
        m_LoadedPath = m_Controller;
        m_Loaded = m_Controller.empty() ? nullptr : AnimatorController::Load(m_Controller);
        Reset();
    }
    return m_Loaded != nullptr;
}

void Animator::Reset()
{
    m_Values.clear();
    m_Runs.clear();
    m_Pose.Reset();
    // Without a controller the lists stay empty and LayerCount gives 0.
    if (m_Loaded == nullptr) return;
    for (const AnimatorParameter& p : m_Loaded->m_Parameters)
        m_Values.push_back({p.m_DefaultFloat, p.m_DefaultInt, p.m_DefaultBool});
    for (const AnimatorLayer& l : m_Loaded->m_Layers)
    {
        LayerRun run;
        run.m_Weight = l.m_DefaultWeight;
        run.m_State = l.m_DefaultState;
        m_Runs.push_back(run);
    }
}

void Animator::Warn(const std::string& a_Text) const
{
    if (m_LogWarnings) EngineLog("Animator on '" + GetGameObject().Name() + "': " + a_Text);
}

// ---------------------------------------------------------------------------------------------------------
// Parameters

namespace
{
const char* TypeName(AnimatorParameterType a_Type)
{
    switch (a_Type)
    {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

// Shared lookup behind the typed getters and setters. It returns an index valid for m_Values, or
// -1 after a warning that names the calling method. The type must match exactly: SetFloat on an
// int parameter or SetBool on a trigger is refused.
int Animator::Parameter(std::string_view a_Name, AnimatorParameterType a_Type, const char* a_Call)
{
    if (!EnsureLoaded())
    {
        Warn(std::string(a_Call) + "(\"" + std::string(a_Name) + "\"): the animator has no controller");
        return -1;
    }
    const int index = m_Loaded->FindParameter(a_Name);
    if (index < 0)
    {
        Warn(std::string(a_Call) + ": parameter '" + std::string(a_Name) + "' does not exist");
        return -1;
    }
    if (m_Loaded->m_Parameters[static_cast<size_t>(index)].m_Type != a_Type)
    {
        Warn(std::string(a_Call) + ": parameter '" + std::string(a_Name) + "' is not a " + TypeName(a_Type));
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view a_Name, float a_Value)
{
    if (int i = Parameter(a_Name, AnimatorParameterType::Float, "SetFloat"); i >= 0)
        m_Values[static_cast<size_t>(i)].m_Float = a_Value;
}

// A failed lookup gives 0, the same as a parameter that really holds 0; only the warning tells
// them apart.
float Animator::GetFloat(std::string_view a_Name)
{
    const int i = Parameter(a_Name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? m_Values[static_cast<size_t>(i)].m_Float : 0.0f;
}

void Animator::SetInteger(std::string_view a_Name, int a_Value)
{
    if (int i = Parameter(a_Name, AnimatorParameterType::Int, "SetInteger"); i >= 0)
        m_Values[static_cast<size_t>(i)].m_Int = a_Value;
}

int Animator::GetInteger(std::string_view a_Name)
{
    const int i = Parameter(a_Name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? m_Values[static_cast<size_t>(i)].m_Int : 0;
}

void Animator::SetBool(std::string_view a_Name, bool a_Value)
{
    if (int i = Parameter(a_Name, AnimatorParameterType::Bool, "SetBool"); i >= 0)
        m_Values[static_cast<size_t>(i)].m_Bool = a_Value;
}

bool Animator::GetBool(std::string_view a_Name)
{
    const int i = Parameter(a_Name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && m_Values[static_cast<size_t>(i)].m_Bool;
}

// A trigger is kept in m_Bool and does not expire with the frame. It stays set until Take uses it
// up, ResetTrigger clears it or Reset restores the defaults.
void Animator::SetTrigger(std::string_view a_Name)
{
    if (int i = Parameter(a_Name, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
        m_Values[static_cast<size_t>(i)].m_Bool = true;
}

void Animator::ResetTrigger(std::string_view a_Name)
{
    if (int i = Parameter(a_Name, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
        m_Values[static_cast<size_t>(i)].m_Bool = false;
}

bool Animator::IsTriggerSet(std::string_view a_Name)
{
    const int i = Parameter(a_Name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && m_Values[static_cast<size_t>(i)].m_Bool;
}

// ---------------------------------------------------------------------------------------------------------
// Layers

int Animator::LayerCount()
{
    return EnsureLoaded() ? static_cast<int>(m_Runs.size()) : 0;
}

float Animator::GetLayerWeight(int a_Layer)
{
    if (a_Layer < 0 || a_Layer >= LayerCount())
    {
        Warn("GetLayerWeight: layer " + std::to_string(a_Layer) + " does not exist");
        return 0.0f;
    }
    // Layer 0 counts as full weight whatever is stored for it, matching what Advance passes to the
    // pose.
    return a_Layer == 0 ? 1.0f : m_Runs[static_cast<size_t>(a_Layer)].m_Weight;
}

void Animator::SetLayerWeight(int a_Layer, float a_Weight)
{
    if (a_Layer < 0 || a_Layer >= LayerCount())
    {
        Warn("SetLayerWeight: layer " + std::to_string(a_Layer) + " does not exist");
        return;
    }
    m_Runs[static_cast<size_t>(a_Layer)].m_Weight =
        a_Weight < 0.0f ? 0.0f : (a_Weight > 1.0f ? 1.0f : a_Weight);
}

int Animator::GetLayerIndex(std::string_view a_Name)
{
    if (!EnsureLoaded()) return -1;
    for (size_t i = 0; i < m_Loaded->m_Layers.size(); ++i)
        if (m_Loaded->m_Layers[i].m_Name == a_Name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------------------------------------
// States

const AnimationClip* Animator::ClipOf(const AnimatorState& a_State) const
{
    // A blend state plays the single motion whose threshold lies nearest the parameter, without
    // mixing neighbours. With thresholds 0 and 1, a value of 0.4 picks the first; at 0.5 the
    // strict comparison keeps the earlier one. The result may be nullptr, and callers check for
    // that.
    if (a_State.m_BlendParameter >= 0 && !a_State.m_Motions.empty())
    {
        const float value = m_Values[static_cast<size_t>(a_State.m_BlendParameter)].m_Float;
        const AnimatorMotion* best = &a_State.m_Motions.front();
        for (const AnimatorMotion& m : a_State.m_Motions)
            if (std::abs(m.m_Threshold - value) < std::abs(best->m_Threshold - value)) best = &m;
        return best->m_Clip.get();
    }
    return a_State.m_Clip.get();
}

// A state without a clip still has a length of its own, so normalized and exit times work for it.
// In a blend state the length can change with the parameter while the play time stays in seconds.
float Animator::LengthOf(const AnimatorState& a_State) const
{
    const AnimationClip* clip = ClipOf(a_State);
    return clip != nullptr ? clip->m_Length : a_State.m_Length;
}

bool Animator::LoopsOf(const AnimatorState& a_State) const
{
    // A negative m_Loop leaves the choice to the clip; 1 forces looping and any other value from 0
    // up forces a single pass.
    if (a_State.m_Loop >= 0) return a_State.m_Loop == 1;
    const AnimationClip* clip = ClipOf(a_State);
    return clip != nullptr && clip->Loops();
}

namespace
{
// The state's choice wins over the clip's wrap mode: a state that does not loop holds its last
// pose, and a looping one repeats even a Once clip. Only PingPong survives from the clip, and only
// when looping.
WrapMode StateWrap(const AnimationClip& a_Clip, bool a_Loops)
{
    if (!a_Loops) return WrapMode::ClampForever;
    return a_Clip.m_WrapMode == WrapMode::PingPong ? WrapMode::PingPong : WrapMode::Loop;
}
} // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int a_Layer)
{
    AnimatorStateInfo info;
    if (a_Layer < 0 || a_Layer >= LayerCount())
    {
        Warn("GetCurrentAnimatorStateInfo: layer " + std::to_string(a_Layer) + " does not exist");
        return info;
    }
    const LayerRun& run = m_Runs[static_cast<size_t>(a_Layer)];
    const AnimatorState& state =
        m_Loaded->m_Layers[static_cast<size_t>(a_Layer)].m_States[static_cast<size_t>(run.m_State)];
    info.m_Name = state.m_Name;
    info.m_Tag = state.m_Tag;
    info.m_NameHash = state.m_NameHash;
    info.m_TagHash = state.m_TagHash;
    info.m_Length = LengthOf(state);
    // Not wrapped, so whole rounds add up: 1.5 seconds into a 0.6 second loop reads 2.5. During a
    // fade this describes the state being entered, since Enter switches m_State at once.
    info.m_NormalizedTime = run.m_Time / info.m_Length;
    info.m_Speed = state.m_Speed;
    info.m_Loop = LoopsOf(state);
    return info;
}

bool Animator::IsInTransition(int a_Layer)
{
    // An index out of range is simply not in transition; unlike the other layer queries this logs
    // nothing.
    return a_Layer >= 0 && a_Layer < LayerCount() && m_Runs[static_cast<size_t>(a_Layer)].m_FadeFrom >= 0;
}

// A negative a_Layer searches the layers in order and takes the first that has the state;
// otherwise only the given layer counts. A result of 0 or more means FindState on that layer will
// succeed, which Play and CrossFade rely on.
int Animator::FindLayerWithState(std::string_view a_State, int a_Layer, const char* a_Call)
{
    if (!EnsureLoaded())
    {
        Warn(std::string(a_Call) + "(\"" + std::string(a_State) + "\"): the animator has no controller");
        return -1;
    }
    if (a_Layer >= 0)
    {
        if (a_Layer < LayerCount() &&
            m_Loaded->m_Layers[static_cast<size_t>(a_Layer)].FindState(a_State) >= 0)
            return a_Layer;
    }
    else
        for (size_t i = 0; i < m_Loaded->m_Layers.size(); ++i)
            if (m_Loaded->m_Layers[i].FindState(a_State) >= 0) return static_cast<int>(i);
    Warn(std::string(a_Call) + ": state '" + std::string(a_State) + "' could not be found" +
         (a_Layer >= 0 ? " on layer " + std::to_string(a_Layer) : std::string()));
    return -1;
}

// Makes a_State current at once; a fade only keeps the old state alongside it for blending. Both
// indices must be valid.
void Animator::Enter(size_t a_Layer, int a_State, float a_NormalizedTime, float a_Fade)
{
    LayerRun& run = m_Runs[a_Layer];
    const AnimatorLayer& layer = m_Loaded->m_Layers[a_Layer];
    // A run has room for one outgoing state, so a fade begun during another drops the older
    // source. Re-entering the current state, or a fade of 0 or less, is a hard cut.
    if (a_Fade > 0.0f && a_State != run.m_State)
    {
        // The old state and its time must be saved before the lines below overwrite them.
        run.m_FadeFrom = run.m_State;
        run.m_FadeFromTime = run.m_Time;
        run.m_FadeElapsed = 0.0f;
        run.m_FadeDuration = a_Fade;
    }
    else
        run.m_FadeFrom = -1;
    run.m_State = a_State;
    // Play time is kept in seconds: a normalized 0.5 in a clip of 0.6 seconds becomes 0.3.
    run.m_Time = a_NormalizedTime * LengthOf(layer.m_States[static_cast<size_t>(a_State)]);
    // Lets the next Advance include an event lying exactly at the start time, which the open start
    // of the interval would otherwise leave out.
    run.m_Fresh = true;
}

void Animator::Play(std::string_view a_State, int a_Layer, float a_NormalizedTime)
{
    const int layer = FindLayerWithState(a_State, a_Layer, "Play");
    if (layer < 0) return;
    Enter(static_cast<size_t>(layer), m_Loaded->m_Layers[static_cast<size_t>(layer)].FindState(a_State),
          std::isfinite(a_NormalizedTime) ? a_NormalizedTime : 0.0f, 0.0f);
}

// a_Duration is in seconds, while a_NormalizedTime is a fraction of the target state's length; a
// start time that is not finite counts as 0.
void Animator::CrossFade(std::string_view a_State, float a_Duration, int a_Layer, float a_NormalizedTime)
{
    const int layer = FindLayerWithState(a_State, a_Layer, "CrossFade");
    if (layer < 0) return;
    Enter(static_cast<size_t>(layer), m_Loaded->m_Layers[static_cast<size_t>(layer)].FindState(a_State),
          std::isfinite(a_NormalizedTime) ? a_NormalizedTime : 0.0f, a_Duration);
}

// ---------------------------------------------------------------------------------------------------------
// Time

bool Animator::ConditionsHold(const AnimatorTransition& a_Transition, int a_From, bool a_FromAnyState) const
{
    // A state's own transition may lead back to it; one from any state only when it says so.
    if (a_FromAnyState && a_Transition.m_To == a_From && !a_Transition.m_CanTransitionToSelf) return false;
    // All conditions must hold. An empty list holds too, leaving the decision to the exit time if
    // there is one.
    for (const AnimatorCondition& c : a_Transition.m_Conditions)
    {
        const ParameterValue& v = m_Values[static_cast<size_t>(c.m_Parameter)];
        const AnimatorParameterType type = m_Loaded->m_Parameters[static_cast<size_t>(c.m_Parameter)].m_Type;
        // Greater and Less compare as floats, so an int is converted first. Equals and NotEqual
        // read m_Int and round the threshold instead: 2.6 compares as 3.
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.m_Int) : v.m_Float;
        bool holds = false;
        switch (c.m_Mode)
        {
        case AnimatorConditionMode::If:
            holds = v.m_Bool;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !v.m_Bool;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > c.m_Threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < c.m_Threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = v.m_Int == static_cast<int>(std::lround(c.m_Threshold));
            break;
        case AnimatorConditionMode::NotEqual:
            holds = v.m_Int != static_cast<int>(std::lround(c.m_Threshold));
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& a_Transition, size_t a_Layer)
{
    // Only the triggers named by the taken transition are used up; others stay set. Layers advance
    // in order, so a trigger consumed on one layer is already gone for later layers in the same
    // Advance.
    for (const AnimatorCondition& c : a_Transition.m_Conditions)
        if (m_Loaded->m_Parameters[static_cast<size_t>(c.m_Parameter)].m_Type ==
            AnimatorParameterType::Trigger)
            m_Values[static_cast<size_t>(c.m_Parameter)].m_Bool = false;
    Enter(a_Layer, a_Transition.m_To, a_Transition.m_Offset, a_Transition.m_Duration);
}

void Animator::Advance(float a_DeltaTime)
{
    if (!EnsureLoaded()) return;
    // The negated comparison also catches NaN, which fails every ordering test. A zero step still
    // checks transitions and writes the pose.
    if (!(a_DeltaTime >= 0.0f) || !std::isfinite(a_DeltaTime)) a_DeltaTime = 0.0f;
    std::vector<ClipEvent> events;
    for (size_t i = 0; i < m_Runs.size(); ++i)
    {
        LayerRun& run = m_Runs[i];
        const AnimatorLayer& layer = m_Loaded->m_Layers[i];
        const AnimatorState& state = layer.m_States[static_cast<size_t>(run.m_State)];
        const float before = run.m_Time;
        run.m_Time += a_DeltaTime * state.m_Speed;
        // Events come from the current state alone; a state that is fading out keeps moving but
        // sends none. This runs before the transition check, so a state left in this step still
        // delivers the events it passed.
        if (const AnimationClip* clip = ClipOf(state))
            clip->CollectEvents(before, run.m_Time, run.m_Fresh, StateWrap(*clip, LoopsOf(state)), events);
        // Must be cleared before the transition check below, where Enter may set it again for a
        // new state.
        run.m_Fresh = false;
        if (run.m_FadeFrom >= 0)
        {
            run.m_FadeFromTime += a_DeltaTime * layer.m_States[static_cast<size_t>(run.m_FadeFrom)].m_Speed;
            run.m_FadeElapsed += a_DeltaTime;
            // Ending the fade here keeps elapsed below duration for any fade still running, so the
            // blend weight further down stays under 1.
            if (run.m_FadeElapsed >= run.m_FadeDuration) run.m_FadeFrom = -1;
        }

        // Whole rounds are included, so a looping state with exit time 0.75 is ready from 0.75 on
        // and stays ready in later rounds, not just in the last quarter of each.
        const float normalized = run.m_Time / LengthOf(state);
        auto ready = [&](const AnimatorTransition& t, bool a_Any)
        { return (!t.m_HasExitTime || normalized >= t.m_ExitTime) && ConditionsHold(t, run.m_State, a_Any); };
        const AnimatorTransition* taken = nullptr;
        // Transitions from any state go first, and within each list the first that is ready wins,
        // so their order in the controller is their priority.
        for (const AnimatorTransition& t : layer.m_AnyState)
            if (ready(t, true))
            {
                taken = &t;
                break;
            }
        if (taken == nullptr)
            for (const AnimatorTransition& t : state.m_Transitions)
                if (ready(t, false))
                {
                    taken = &t;
                    break;
                }
        // Done after the search because it changes run.m_State, which the checks read. The new
        // state is not advanced or tested again until the next step, so a chain of transitions
        // takes one Advance per link.
        if (taken != nullptr) Take(*taken, i);
    }

    m_Pose.Begin(GetGameObject());
    for (size_t i = 0; i < m_Runs.size(); ++i)
    {
        const LayerRun& run = m_Runs[i];
        const AnimatorLayer& layer = m_Loaded->m_Layers[i];
        m_Pose.BeginLayer(i == 0 ? 1.0f : run.m_Weight);
        float currentWeight = 1.0f;
        if (run.m_FadeFrom >= 0)
        {
            // At 0.1 seconds into a 0.4 second fade the new state weighs 0.25 and the old 0.75. In
            // the step that starts the fade the new weight is 0, so the pose is still the old
            // state's. A number that only one of the two clips animates has a total below 1 and
            // moves to or from its rest value.
            currentWeight = run.m_FadeElapsed / run.m_FadeDuration;
            const AnimatorState& from = layer.m_States[static_cast<size_t>(run.m_FadeFrom)];
            if (const AnimationClip* clip = ClipOf(from))
                m_Pose.Add(*clip, clip->LocalTime(run.m_FadeFromTime, StateWrap(*clip, LoopsOf(from))),
                           1.0f - currentWeight);
        }
        const AnimatorState& state = layer.m_States[static_cast<size_t>(run.m_State)];
        if (const AnimationClip* clip = ClipOf(state))
            m_Pose.Add(*clip, clip->LocalTime(run.m_Time, StateWrap(*clip, LoopsOf(state))), currentWeight);
        m_Pose.EndLayer();
    }
    m_Pose.Apply();
    // Sent last, from a list of their own, so a receiver that calls Play or swaps the controller
    // cannot disturb the loops above, and it sees the pose already applied. Its changes show in
    // the next Advance.
    AnimationClip::SendEvents(GetGameObject(), events);
}

void Animator::LateUpdate()
{
    Advance(Time::DeltaTime());
}
} // namespace ff
