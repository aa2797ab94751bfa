/*
 * Turns the snake's messages into vertex animation and a gradient coordinate. Setup derives the
 * texel steps first, SetColor and UpdateSelected each set one axis of m_UV, and UpdateColorIdx
 * pushes the result down the hierarchy.
 */
#include "pieces/SnakeBody.h"

#include "animation/VertexAnimator.h"
#include "platform/render/MaterialParams.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace ff
{
void SnakeBody::Setup()
{
    m_InvHalfTexWidth = 0.5f / static_cast<float>(std::max(1, m_GradientWidth));
    m_InvTexHeight = 1.0f / static_cast<float>(std::max(1, m_GradientHeight));
    m_UV.x = m_InvHalfTexWidth;
}

void SnakeBody::PlayAnim(std::string a_Anim)
{
    if (auto* vertex = GetComponent<VertexAnimator>())
        vertex->Play(a_Anim, VertexAnimator::PlayMode::ToEnd, m_Speed);
}

void SnakeBody::Pose(std::string a_Anim)
{
    if (auto* vertex = GetComponent<VertexAnimator>()) vertex->PoseAnim(a_Anim, vertex->GetLength(a_Anim));
}

void SnakeBody::SetColor(int a_Val)
{
    float h = m_InvTexHeight;
    // Aims at row centres and wraps after two rows: with height 2, indices 0, 1, 2 give 0.75,
    // 0.25, 0.75.
    m_UV.y = 1.0f - std::fmod(h * static_cast<float>(a_Val) + 0.5f * h, 2.0f * h);
    UpdateColorIdx(&GetGameObject());
}

void SnakeBody::UpdateSelected(float a_X)
{
    // Stays between the outer texel centres: width 2 maps 0 to 0.25 and 1 to 0.75.
    m_UV.x = m_InvHalfTexWidth + (1.0f - m_InvHalfTexWidth - m_InvHalfTexWidth) * a_X;
    UpdateColorIdx(&GetGameObject());
}

void SnakeBody::UpdateColorIdx(GameObject* a_Current)
{
    if (a_Current == nullptr) return;
    if (const MaterialParamsLookup& lookup = MaterialParamsLookupSlot())
        if (MaterialParams* params = lookup(*a_Current)) params->SetVector("_ColorIdx", m_UV);
    for (GameObject* child : a_Current->Children())
        UpdateColorIdx(child);
}
} // namespace ff
