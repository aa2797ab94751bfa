#include "grid/DynamicOccupier.h"

#include "grid/GridLogic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

#include <glm/geometric.hpp>

namespace ff
{
void DynamicOccupier::Fall(Point2DI a_Direction)
{
    m_Direction = glm::vec3(static_cast<float>(a_Direction.X), static_cast<float>(a_Direction.Y), 0.0f);
    GetGameObject().BroadcastMessage("AboutToFall", a_Direction.ToIVec2(), SendOptions::DontRequireReceiver);
    m_State = FallingState::Falling;
}

bool DynamicOccupier::IsResolved()
{
    return m_State == FallingState::Complete || m_State == FallingState::Next;
}

void DynamicOccupier::StoppedFalling()
{
    m_State = FallingState::Last;
}

void DynamicOccupier::Update()
{
    if (m_State == FallingState::Complete || m_State == FallingState::Next) return;
    GameObject* parent = GetGameObject().Parent();
    GridLogic* grid = parent != nullptr ? parent->GetComponent<GridLogic>() : nullptr;
    if (grid == nullptr) return;

    m_CurSpeed += m_Acceleration * Time::DeltaTime();
    Transform& t = GetTransform();
    glm::vec3 target(grid->GetPosition(&GetGameObject()));
    if (m_State == FallingState::Last)
    {
        glm::vec3 step = m_Direction * m_CurSpeed;
        if (glm::length(step) > glm::length(target - t.LocalPosition()))
        {
            t.SetLocalPosition(target);
            m_CurSpeed = 0.0f;
            m_State = FallingState::Complete;
        }
        else
        {
            t.SetLocalPosition(t.LocalPosition() + step);
        }
        return;
    }
    // Falling: move on, and hop to the next cell in the registry once past the middle of it. The hop
    // is one cell, however fast the piece goes: the next gravity pass must see every cell on the way
    // (a fast piece would otherwise skip a floor). So the piece is also kept from running ahead of
    // that cell; after a slow frame it simply goes on from there.
    const Point2DI next = grid->GetPosition(&GetGameObject()) + Point2DI(Utility::Round(m_Direction));
    glm::vec3 moved = t.LocalPosition() + m_Direction * m_CurSpeed;
    const float beyond = glm::dot(moved - glm::vec3(next), m_Direction);
    if (beyond > 0.0f) moved -= m_Direction * beyond;
    t.SetLocalPosition(moved);
    Point2DI rounded(Utility::Round(moved));
    if (rounded != grid->GetPosition(&GetGameObject()))
    {
        glm::vec3 keep = t.LocalPosition();
        grid->MoveObjectToCell(&GetGameObject(), next);
        t.SetLocalPosition(keep);
        m_State = FallingState::Next;
    }
}
} // namespace ff
