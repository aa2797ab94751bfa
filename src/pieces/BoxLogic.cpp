#include "pieces/BoxLogic.h"

#include "pieces/PieceEffects.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "pieces/PieceAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"

namespace ff
{
namespace
{
GridLogic* GridOf(const GameObject& a_Box)
{
    GameObject* parent = a_Box.Parent();
    return parent != nullptr ? parent->GetComponent<GridLogic>() : nullptr;
}

// Effects and debris stand on their own in the scene, so they outlive the box.
using PieceEffects::Spawn;

glm::vec3 CellPoint(glm::ivec2 a_Cell)
{
    return {static_cast<float>(a_Cell.x), static_cast<float>(a_Cell.y), 0.0f};
}
} // namespace

void BoxLogic::PushedTo(glm::ivec2 a_Position)
{
    // A box without an animator is just moved; with one it plays the push of its direction and
    // raises its dust (none for a push downward).
    GameObject* box = &GetGameObject();
    if (PieceAnimation::HasAnimator(box))
    {
        glm::vec3 d = GetTransform().LocalPosition() - CellPoint(a_Position); // old minus new
        PieceAnimation::SetFloat(box, "x_push", d.x);
        PieceAnimation::SetFloat(box, "y_push", d.y);
        PieceAnimation::SetTrigger(box, "push");
        const char* trigger = nullptr;
        const std::string* effect = nullptr;
        if (d.x < -0.0001f)
        {
            trigger = "push_right";
            effect = &m_PushedEffectGround;
        }
        else if (d.x > 0.0001f)
        {
            trigger = "push_left";
            effect = &m_PushedEffectGround;
        }
        else if (d.y < -0.0001f)
        {
            trigger = "push_up";
            effect = &m_PushedUpEffect;
        }
        if (trigger != nullptr)
        {
            Spawn(*effect, GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            PieceAnimation::SetTrigger(box, trigger);
        }
        PieceAnimation::Advance(box, Time::DeltaTime());
    }
    GetTransform().SetLocalPosition(CellPoint(a_Position));
}

void BoxLogic::MovedTo(glm::ivec2 a_Position)
{
    GetTransform().SetLocalPosition(CellPoint(a_Position));
}

void BoxLogic::StoppedFalling()
{
    GridLogic* grid = GridOf(GetGameObject());
    if (grid == nullptr) return;
    GameObject& box = GetGameObject();
    Point2DI at = grid->GetPosition(&box);
    for (Point2DI part : IOccupier::GetShape(&box))
    {
        // Dust only under the parts that came down on something.
        if (grid->CheckCellOnlyOccupy(&box, at + part - Point2DI(0, 1))) continue;
        Point2DI cell(GetTransform().Position() + static_cast<glm::vec3>(part));
        Spawn(m_FallImpactEffect, static_cast<glm::vec3>(cell), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void BoxLogic::Kill()
{
    GameObject& box = GetGameObject();
    if (GridLogic* grid = GridOf(box); grid != nullptr && grid->IsRegistered(&box)) grid->Remove(&box);
    Spawn(m_GibTemplate, GetTransform().Position(), GetTransform().Rotation());
    GameObject::Destroy(&box);
}
} // namespace ff
