/*
 * Turns weighted clip samples into values on an object tree, keeping one channel per curve binding
 * that records the target object, its rest value and running sums. Begin sets the root that path
 * lookups need and returns the channels to rest. Add gathers sums for the current layer, EndLayer
 * folds them into the result and clears them for the next layer, and Apply writes the results out.
 * Because blending starts from the stored rest value and not from the object, one frame's output
 * does not feed into the next.
 */
#include "platform/anim/AnimationPose.h"

#include "platform/render/MaterialParams.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace ff
{
namespace
{
// Walks one name per step: "Eyes/Left" finds "Eyes", then "Left" below it. An empty path never
// enters the loop and gives the root, and a missing name ends the walk with nullptr.
GameObject* FindByPath(GameObject& a_Root, const std::string& a_Path)
{
    GameObject* cur = &a_Root;
    size_t start = 0;
    while (cur != nullptr && start < a_Path.size())
    {
        size_t slash = a_Path.find('/', start);
        // The last name has no slash after it, so the end of the text stands in; start then lands
        // past the end and stops the loop.
        if (slash == std::string::npos) slash = a_Path.size();
        cur = cur->FindChild(std::string_view(a_Path).substr(start, slash - start));
        start = slash + 1;
    }
    return cur;
}

// Supplies the rest value of a new channel. Without material parameters a colour channel rests at
// 1, a float or vector channel at 0, and Write then does nothing.
float Read(GameObject& a_Target, const CurveBinding& a_Binding)
{
    Transform& t = a_Target.GetTransform();
    const int c = a_Binding.m_Channel;
    switch (a_Binding.m_Property)
    {
    case AnimatedProperty::LocalPosition:
        return t.LocalPosition()[c];
    case AnimatedProperty::LocalEulerAngles:
        return t.LocalEulerAngles()[c];
    case AnimatedProperty::LocalScale:
        return t.LocalScale()[c];
    case AnimatedProperty::MaterialFloat:
        if (MaterialParams* m = FindMaterialParams(a_Target)) return m->GetFloat(a_Binding.m_Parameter);
        return 0.0f;
    case AnimatedProperty::MaterialColor:
        if (MaterialParams* m = FindMaterialParams(a_Target))
        {
            const Color col = m->GetColor(a_Binding.m_Parameter);
            const float channels[] = {col.r, col.g, col.b, col.a};
            return channels[c];
        }
        return 1.0f;
    case AnimatedProperty::MaterialVector:
        if (MaterialParams* m = FindMaterialParams(a_Target)) return m->GetVector(a_Binding.m_Parameter)[c];
        return 0.0f;
    }
    return 0.0f;
}

void Write(GameObject& a_Target, const CurveBinding& a_Binding, float a_Value)
{
    Transform& t = a_Target.GetTransform();
    const int c = a_Binding.m_Channel;
    switch (a_Binding.m_Property)
    {
    case AnimatedProperty::LocalPosition:
    {
        // The setter takes a whole vector while a channel holds one component, so the other two
        // are read back first to survive the write.
        glm::vec3 p = t.LocalPosition();
        p[c] = a_Value;
        t.SetLocalPosition(p);
        return;
    }
    case AnimatedProperty::LocalEulerAngles:
    {
        glm::vec3 e = t.LocalEulerAngles();
        e[c] = a_Value;
        t.SetLocalEulerAngles(e);
        return;
    }
    case AnimatedProperty::LocalScale:
    {
        glm::vec3 s = t.LocalScale();
        s[c] = a_Value;
        t.SetLocalScale(s);
        return;
    }
    case AnimatedProperty::MaterialFloat:
        if (MaterialParams* m = FindMaterialParams(a_Target)) m->SetFloat(a_Binding.m_Parameter, a_Value);
        return;
    case AnimatedProperty::MaterialColor:
        if (MaterialParams* m = FindMaterialParams(a_Target))
        {
            Color col = m->GetColor(a_Binding.m_Parameter);
            float* channels[] = {&col.r, &col.g, &col.b, &col.a};
            *channels[c] = a_Value;
            m->SetColor(a_Binding.m_Parameter, col);
        }
        return;
    case AnimatedProperty::MaterialVector:
        if (MaterialParams* m = FindMaterialParams(a_Target))
        {
            glm::vec4 v = m->GetVector(a_Binding.m_Parameter);
            v[c] = a_Value;
            m->SetVector(a_Binding.m_Parameter, v);
        }
        return;
    }
}
} // namespace

void AnimationPose::Begin(GameObject& a_Root)
{
    // Targets and rest values belong to the old tree, so a change of root drops them all.
    if (m_Root != &a_Root) m_Channels.clear();
    m_Root = &a_Root;
    for (auto& [binding, ch] : m_Channels)
    {
        ch.m_Result = ch.m_Rest;
        // Unless a clip marks it again, Apply skips the channel and the object keeps what was last
        // written.
        ch.m_Touched = false;
    }
}

void AnimationPose::BeginLayer(float a_Weight)
{
    m_CurrentLayerWeight = std::clamp(a_Weight, 0.0f, 1.0f);
}

// The returned pointer stays valid while other channels are added, since map entries do not move.
AnimationPose::Channel* AnimationPose::ChannelFor(const CurveBinding& a_Binding)
{
    auto it = m_Channels.find(a_Binding);
    if (it != m_Channels.end() && !it->second.m_Target.IsNone()) return &it->second;
    // New, or its object is gone (a path may name a new object of the same name): look it up again.
    GameObject* target = FindByPath(*m_Root, a_Binding.m_Path);
    if (target == nullptr)
    {
        if (it != m_Channels.end()) m_Channels.erase(it);
        return nullptr;
    }
    Channel ch;
    ch.m_Target = target;
    // This happens before Apply writes, so the rest is the object's own value. The result must
    // start there too, because Begin ran before this channel existed.
    ch.m_Rest = ch.m_Result = Read(*target, a_Binding);
    return &m_Channels.insert_or_assign(a_Binding, ch).first->second;
}

void AnimationPose::Add(const AnimationClip& a_Clip, float a_LocalTime, float a_Weight, bool a_Additive)
{
    // A clip of zero weight must not mark its channels, or EndLayer would count them as touched.
    if (m_Root == nullptr || a_Weight <= 0.0f) return;
    for (const ClipCurve& curve : a_Clip.m_Curves)
    {
        Channel* ch = ChannelFor(curve.m_Binding);
        if (ch == nullptr) continue; // a path the object tree does not have: nothing to drive
        const float v = curve.m_Curve.Evaluate(a_LocalTime);
        if (a_Additive)
            ch->m_LayerAdditive += a_Weight * (v - curve.m_Curve.m_Keys.front().m_Value);
        else
        {
            ch->m_LayerSum += a_Weight * v;
            ch->m_LayerWeight += a_Weight;
        }
        ch->m_InLayer = true;
    }
}

void AnimationPose::EndLayer()
{
    for (auto& [binding, ch] : m_Channels)
    {
        if (!ch.m_InLayer) continue;
        if (ch.m_LayerWeight > 0.0f)
        {
            // With layer weight 1, rest 1 and clips giving 3 and 5 at weight 0.25 each, the sum is
            // 2, the average 4 and w 0.5, so the result is 2.5. Totals above 1 are still averaged
            // but cannot overshoot.
            const float value = ch.m_LayerSum / ch.m_LayerWeight;
            const float w = m_CurrentLayerWeight * std::min(1.0f, ch.m_LayerWeight);
            ch.m_Result += (value - ch.m_Result) * w;
        }
        // Comes after the override, so the additive change lands on top of it and is scaled by the
        // layer weight alone.
        ch.m_Result += m_CurrentLayerWeight * ch.m_LayerAdditive;
        ch.m_Touched = true;
        ch.m_LayerSum = ch.m_LayerWeight = ch.m_LayerAdditive = 0.0f;
        ch.m_InLayer = false;
    }
}

void AnimationPose::Apply()
{
    for (auto& [binding, ch] : m_Channels)
        if (ch.m_Touched)
            if (GameObject* target = ch.m_Target.Get()) Write(*target, binding, ch.m_Result);
}
} // namespace ff
