#include "platform/anim/ClipPlayer.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ff
{
void ClipState::SetEnabled(bool a_Enabled)
{
    if (a_Enabled && !m_Enabled) m_Fresh = true;
    m_Enabled = a_Enabled;
}

namespace
{
// Default plays once, as Once does.
bool StopsAtEnd(WrapMode a_Mode)
{
    return a_Mode == WrapMode::Default || a_Mode == WrapMode::Once;
}
} // namespace

void ClipPlayer::Halt(ClipState& a_State)
{
    a_State.m_Enabled = false;
    a_State.m_Time = 0.0f;
    a_State.m_Weight = a_State.m_TargetWeight = a_State.m_FadeSpeed = 0.0f;
    a_State.m_StopWhenFaded = false;
}

// ---------------------------------------------------------------------------------------------------------
// Clips

void ClipPlayer::EnsureLoaded()
{
    if (m_Loaded && m_LoadedClips == m_Clips) return;
    const bool first = !m_Loaded;
    m_Loaded = true;
    m_LoadedClips = m_Clips;
    for (const std::string& path : m_Clips)
        if (auto clip = AnimationClip::Load(path)) AddClip(clip);
    if (first && m_PlayAutomatically && !m_DefaultClip.empty()) Play(m_DefaultClip);
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> a_Clip, std::string a_Name)
{
    if (a_Clip == nullptr) return;
    if (a_Name.empty()) a_Name = a_Clip->m_Name;
    ClipState* state = nullptr;
    for (auto& s : m_States)
        if (s->m_Name == a_Name) state = s.get();
    if (state == nullptr)
    {
        m_States.push_back(std::make_unique<ClipState>());
        state = m_States.back().get();
        state->m_Name = a_Name;
    }
    state->m_Clip = std::move(a_Clip);
    state->m_WrapMode = state->m_Clip->m_WrapMode;
}

void ClipPlayer::RemoveClip(std::string_view a_Name)
{
    EnsureLoaded();
    auto it =
        std::find_if(m_States.begin(), m_States.end(), [&](const auto& s) { return s->m_Name == a_Name; });
    if (it == m_States.end()) return;
    const ClipState* gone = it->get();
    std::erase_if(m_Queue, [gone](const Queued& q) { return q.m_State == gone; });
    m_States.erase(it);
}

int ClipPlayer::ClipCount()
{
    EnsureLoaded();
    return static_cast<int>(m_States.size());
}

ClipState* ClipPlayer::GetState(std::string_view a_Name)
{
    EnsureLoaded();
    for (auto& s : m_States)
        if (s->m_Name == a_Name) return s.get();
    return nullptr;
}

ClipState* ClipPlayer::Find(std::string_view a_Name, const char* a_Call)
{
    ClipState* state = GetState(a_Name);
    if (state == nullptr)
        EngineLog("ClipPlayer on '" + GetGameObject().Name() + "': " + a_Call + ": no clip named '" +
                  std::string(a_Name) + "'");
    return state;
}

// ---------------------------------------------------------------------------------------------------------
// Playing

void ClipPlayer::StopOthers(const ClipState& a_Keep, ClipPlayMode a_Mode, float a_Fade)
{
    for (auto& s : m_States)
    {
        if (s.get() == &a_Keep || !s->m_Enabled) continue;
        if (a_Mode == ClipPlayMode::StopSameLayer && s->m_Layer != a_Keep.m_Layer) continue;
        if (a_Fade > 0.0f)
        {
            s->m_TargetWeight = 0.0f;
            s->m_FadeSpeed = 1.0f / a_Fade;
            s->m_StopWhenFaded = true;
        }
        else
        {
            Halt(*s);
        }
    }
}

void ClipPlayer::Begin(ClipState& a_State, float a_Fade, ClipPlayMode a_Mode, bool a_Rewind)
{
    if (!a_State.m_Enabled || a_Rewind)
    {
        a_State.m_Time = 0.0f;
        a_State.m_Fresh = true;
    }
    if (!a_State.m_Enabled) a_State.m_Weight = a_Fade > 0.0f ? 0.0f : 1.0f;
    a_State.m_Enabled = true;
    a_State.m_StopWhenFaded = false;
    a_State.m_TargetWeight = 1.0f;
    if (a_Fade > 0.0f)
        a_State.m_FadeSpeed = 1.0f / a_Fade;
    else
    {
        a_State.m_Weight = 1.0f;
        a_State.m_FadeSpeed = 0.0f;
    }
    StopOthers(a_State, a_Mode, a_Fade);
}

bool ClipPlayer::Play()
{
    EnsureLoaded();
    if (m_DefaultClip.empty()) return false;
    return Play(m_DefaultClip);
}

bool ClipPlayer::Play(std::string_view a_Name, ClipPlayMode a_Mode)
{
    ClipState* state = Find(a_Name, "Play");
    if (state == nullptr) return false;
    Begin(*state, 0.0f, a_Mode, false);
    return true;
}

void ClipPlayer::CrossFade(std::string_view a_Name, float a_FadeLength, ClipPlayMode a_Mode)
{
    if (ClipState* state = Find(a_Name, "CrossFade"))
        Begin(*state, std::max(0.0f, a_FadeLength), a_Mode, false);
}

ClipState* ClipPlayer::PlayQueued(std::string_view a_Name, ClipQueueMode a_Queue, ClipPlayMode a_Mode)
{
    return CrossFadeQueued(a_Name, 0.0f, a_Queue, a_Mode);
}

ClipState* ClipPlayer::CrossFadeQueued(std::string_view a_Name, float a_FadeLength, ClipQueueMode a_Queue,
                                       ClipPlayMode a_Mode)
{
    ClipState* state = Find(a_Name, a_FadeLength > 0.0f ? "CrossFadeQueued" : "PlayQueued");
    if (state == nullptr) return nullptr;
    if (a_Queue == ClipQueueMode::PlayNow)
        Begin(*state, std::max(0.0f, a_FadeLength), a_Mode, true); // does not wait behind the queue
    else
    {
        m_Queue.push_back({state, std::max(0.0f, a_FadeLength), a_Mode});
        StartDueQueued();
    }
    return state;
}

void ClipPlayer::StartDueQueued()
{
    while (!m_Queue.empty())
    {
        const Queued q = m_Queue.front();
        if (IsPlaying()) return;
        m_Queue.pop_front();
        Begin(*q.m_State, q.m_Fade, q.m_Mode, true);
    }
}

void ClipPlayer::Stop()
{
    EnsureLoaded();
    m_Queue.clear();
    for (auto& s : m_States)
    {
        Halt(*s);
    }
}

void ClipPlayer::Stop(std::string_view a_Name)
{
    if (ClipState* s = Find(a_Name, "Stop"))
    {
        Halt(*s);
    }
}

bool ClipPlayer::IsPlaying(std::string_view a_Name)
{
    const ClipState* s = GetState(a_Name);
    return s != nullptr && s->m_Enabled;
}

bool ClipPlayer::IsPlaying()
{
    EnsureLoaded();
    return std::any_of(m_States.begin(), m_States.end(), [](const auto& s) { return s->m_Enabled; });
}

// ---------------------------------------------------------------------------------------------------------
// Time

void ClipPlayer::ApplyPose()
{
    std::set<int> layers;
    for (const auto& s : m_States)
        if (s->m_Enabled) layers.insert(s->m_Layer);
    if (layers.empty()) return;
    m_Pose.Begin(GetGameObject());
    for (int layer : layers)
    {
        m_Pose.BeginLayer(1.0f);
        for (const auto& s : m_States)
        {
            if (!s->m_Enabled || s->m_Layer != layer) continue;
            const WrapMode wrap = StopsAtEnd(s->m_WrapMode) ? WrapMode::Once : s->m_WrapMode;
            m_Pose.Add(*s->m_Clip, s->m_Clip->LocalTime(s->m_Time, wrap), s->m_Weight,
                       s->m_BlendMode == ClipBlendMode::Additive);
        }
        m_Pose.EndLayer();
    }
    m_Pose.Apply();
}

void ClipPlayer::Sample()
{
    EnsureLoaded();
    ApplyPose();
}

void ClipPlayer::Advance(float a_DeltaTime)
{
    EnsureLoaded();
    if (!(a_DeltaTime >= 0.0f) || !std::isfinite(a_DeltaTime)) a_DeltaTime = 0.0f;
    StartDueQueued();
    std::vector<ClipEvent> events;
    std::vector<ClipState*> finished;
    for (auto& owned : m_States)
    {
        ClipState& s = *owned;
        if (!s.m_Enabled) continue;
        const float before = s.m_Time;
        s.m_Time += a_DeltaTime * s.m_Speed;
        if (s.m_FadeSpeed > 0.0f)
        {
            const float step = s.m_FadeSpeed * a_DeltaTime;
            if (std::abs(s.m_TargetWeight - s.m_Weight) <= step)
            {
                s.m_Weight = s.m_TargetWeight;
                s.m_FadeSpeed = 0.0f;
                if (s.m_StopWhenFaded && s.m_Weight <= 0.0f) finished.push_back(&s);
            }
            else
                s.m_Weight += s.m_TargetWeight > s.m_Weight ? step : -step;
        }
        const WrapMode wrap = StopsAtEnd(s.m_WrapMode) ? WrapMode::Once : s.m_WrapMode;
        if (wrap == WrapMode::Once && s.m_Time >= s.Length())
        {
            s.m_Time = s.Length();
            finished.push_back(&s);
        }
        s.m_Clip->CollectEvents(before, s.m_Time, s.m_Fresh, wrap, events);
        s.m_Fresh = false;
    }
    ApplyPose(); // a state that has just ended shows its end pose before it stops
    for (ClipState* s : finished)
    {
        Halt(*s);
    }
    AnimationClip::SendEvents(GetGameObject(), events);
}

void ClipPlayer::LateUpdate()
{
    Advance(Time::DeltaTime());
}
} // namespace ff
