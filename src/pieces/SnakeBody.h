// SnakeBody: on every part of a snake (head, body, tail). Plays the part's vertex animations by the
// names the snake computes ("straight_to_left" and the like) and picks the part's colour from the
// snake's gradient texture: the column is the selection shade, the row the stripe (even and odd part
// indices alternate).
//
// The gradient's size comes from m_GradientWidth / m_GradientHeight until the part's material hands
// over its "_GradientTex"; the chosen texture coordinate is kept in m_UV and written as "_ColorIdx"
// into the material blocks of the part's hierarchy where a renderer has installed them.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>
#include <string>

namespace ff
{
class SnakeBody : public Component
{
  public:
    float m_Speed = 1.0f;           // vertex animation playback speed (the snake sends its m_AnimSpeed)
    float m_InvHalfTexWidth = 0.0f; // 0.5 / width of the gradient texture in texels
    float m_InvTexHeight = 0.0f;    // 1 / height of the gradient texture in texels
    glm::vec4 m_UV{0.0f};           // "_ColorIdx": x the column, y the row
    int m_GradientWidth = 2;        // texels of the gradient texture
    int m_GradientHeight = 2;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Speed", &SnakeBody::m_Speed);
        b.Field("m_GradientWidth", &SnakeBody::m_GradientWidth);
        b.Field("m_GradientHeight", &SnakeBody::m_GradientHeight);
        b.Message("SetSpeed", &SnakeBody::SetSpeed);
        b.Message("Setup", &SnakeBody::Setup);
        b.Message("PlayAnim", &SnakeBody::PlayAnim);
        b.Message("Pose", &SnakeBody::Pose);
        b.Message("SetColor", &SnakeBody::SetColor);
        b.Message("UpdateSelected", &SnakeBody::UpdateSelected);
    }

    void SetSpeed(float a_Val) { m_Speed = a_Val; }
    void Setup();
    void PlayAnim(std::string a_Anim); // once to its end
    void Pose(std::string a_Anim);     // the animation's last frame at once
    void SetColor(int a_Val);          // a_Val: the part's index
    void UpdateSelected(float a_X);    // 0: unselected shade, 1: selected shade
    void UpdateColorIdx(GameObject* a_Current);
};
} // namespace ff
