// AnimationPose: blends the values of several clips, layer after layer, and writes the result onto an
// object tree. The animator and the clip player each keep one.
//
// Every animated number starts each frame from its rest value, the value it had when a clip first
// animated it. Within a layer the clips blend by their weights (a total weight below 1 leaves the rest
// showing through); a layer then overrides what lies below it by its own weight, and additive clips add
// their change from their first key. Numbers that no clip touches this frame are left alone.
#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Object.h"

#include <map>

namespace ff
{
class GameObject;

class AnimationPose
{
  public:
    // ---- one evaluation: Begin, then per layer BeginLayer / Add... / EndLayer, then Apply
    void Begin(GameObject& a_Root);
    void BeginLayer(float a_Weight);
    void Add(const AnimationClip& a_Clip, float a_LocalTime, float a_Weight, bool a_Additive = false);
    void EndLayer();
    void Apply();

    // Forgets the rest values (the next clip to touch a number takes its value then as the rest).
    void Reset() { m_Channels.clear(); }

  private:
    struct Channel
    {
        Ref<GameObject> m_Target;
        float m_Rest = 0.0f;
        float m_Result = 0.0f;
        bool m_Touched = false;
        float m_LayerSum = 0.0f;
        float m_LayerWeight = 0.0f;
        float m_LayerAdditive = 0.0f;
        bool m_InLayer = false;
    };
    Channel* ChannelFor(const CurveBinding& a_Binding);

    GameObject* m_Root = nullptr;
    float m_CurrentLayerWeight = 1.0f;
    std::map<CurveBinding, Channel> m_Channels;
};
} // namespace ff
