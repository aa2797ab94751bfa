// DynamicOccupier: the occupier of a movable piece. Besides its kind it carries the falling motion:
// a gravity pass calls Fall, the piece glides down and moves one cell in the registry when it passes
// the middle of the next cell, and lands when the next pass finds it held up.
#pragma once

#include "grid/GridInterfaces.h"
#include "grid/IOccupier.h"

#include <glm/vec3.hpp>

namespace ff
{
class DynamicOccupier : public IOccupier, public IIsResolved
{
  public:
    enum class FallingState : int32_t
    {
        Falling = 0,  // moving down towards the next cell
        Last = 1,     // held up again: finishing the approach to its cell
        Complete = 2, // at rest
        Next = 3,     // has just moved one cell down in the registry; at rest until the next pass
    };

    float m_Acceleration = 2.0f; // speed gained per second
    float m_CurSpeed = 0.0f;     // a distance per frame
    glm::vec3 m_Direction{0.0f};
    FallingState m_State = FallingState::Complete;

    DynamicOccupier() : IOccupier(EType::Dynamic) {}

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        IOccupier::Describe(b);
        b.Field("m_Acceleration", &DynamicOccupier::m_Acceleration);
        b.Message("StoppedFalling", &DynamicOccupier::StoppedFalling);
    }

    void Fall(Point2DI a_Direction);
    bool IsResolved() override;
    void StoppedFalling();
    void Update() override;
};
} // namespace ff
