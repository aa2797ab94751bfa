// The small components that dress a snake:
//
//   SnakePaint          on each part: gives the part's snake-coloured materials the gradient of its
//                       snake's colour and the stripe/selection coordinate its SnakeBody chose, at once
//                       when "SetColor" or "UpdateSelected" arrives; colours the beak. In the colour-blind
//                       look (ColorBlindLooks.h) the gradient is that look's and the skin wears the
//                       snake's pattern; "RefreshLooks" paints the part again after the look changed.
//   SnakeHeadRig        on the head: keeps the beak and the eye's outline and lid on the head's ball as
//                       the vertex animation carries the ball along, turns the beak to the side the
//                       snake's m_BeakDirection names and closes the lid as the "Eyes" joint squashes.
//   SnakeSelectionGlow  on the snake: eases the selected snake's parts to the bright shade.
//   StayUpright         on an effect hung below a part: stays upright at an offset from its parent.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
class SnakePaint : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("SetColor", &SnakePaint::OnSetColor);
        b.Message("UpdateSelected", &SnakePaint::OnUpdateSelected);
        b.Message("RefreshLooks", &SnakePaint::Paint);
    }

    void Start() override { Paint(); }
    void OnSetColor(int) { Paint(); }
    void OnUpdateSelected(float) { Paint(); }
    void Paint();
};

class SnakeHeadRig : public Component
{
  public:
    float m_BallCentreU = 0.54f; // u of the ring through the middle of the head's ball
    float m_BeakReach = 0.30f;   // from the ball's middle to the beak's root
    float m_EyeFront = 0.47f;    // how far in front of the head's axis the eye outline lies
    float m_EyeRadius = 0.165f;  // the lid's radius

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_BallCentreU", &SnakeHeadRig::m_BallCentreU);
        b.Field("m_BeakReach", &SnakeHeadRig::m_BeakReach);
        b.Field("m_EyeFront", &SnakeHeadRig::m_EyeFront);
        b.Field("m_EyeRadius", &SnakeHeadRig::m_EyeRadius);
        b.Message("Pose", &SnakeHeadRig::OnPose);
    }

    void Start() override { Sync(0.0f); }
    void LateUpdate() override;
    void OnPose(std::string) { Sync(0.0f); }
    // Places the beak and the eye on the ball; a_DeltaTime moves the sleepy lid on.
    void Sync(float a_DeltaTime);

    float LidClosed() const { return m_LidClosed; }

  private:
    bool Index(const Mesh& a_Mesh);

    bool m_Indexed = false;
    size_t m_IndexedCount = 0;
    std::uint32_t m_EyeCentre = 0;
    std::uint32_t m_Tip = 0;
    std::vector<std::uint32_t> m_CentreRing;
    float m_RestReach = 1.0f;
    float m_LidClosed = -1.0f;
    float m_Sleep = 0.0f;
    bool m_FirstSync = true;
    std::shared_ptr<Mesh> m_LidMesh;
};

class SnakeSelectionGlow : public Component
{
  public:
    float m_Speed = 5.0f; // shade steps a second

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Speed", &SnakeSelectionGlow::m_Speed);
    }

    void Update() override;
    float Shade() const { return m_Shade; }

  private:
    float m_Shade = 0.0f;
    float m_Age = 0.0f;
};

class StayUpright : public Component
{
  public:
    glm::vec3 m_Offset{0.0f}; // from the parent's origin, in world units

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Offset", &StayUpright::m_Offset);
    }

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
    void Place();
};
} // namespace ff
