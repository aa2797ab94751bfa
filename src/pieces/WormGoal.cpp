#include "pieces/WormGoal.h"

#include "grid/GridLogic.h"
#include "pieces/AllSnakesInGoal.h"
#include "pieces/Food.h"
#include "pieces/Goal2UV.h"
#include "pieces/PieceAnimation.h"
#include "pieces/PieceEffects.h"
#include "pieces/Snake.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace ff
{
GridLogic* WormGoal::Grid() const
{
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponent<GridLogic>() : nullptr;
}

GameObject* WormGoal::Mask() const
{
    return GetGameObject().FindChild(kMaskName);
}

bool WormGoal::HoldsFaller(GameObject* a_Faller)
{
    return m_Open && a_Faller != nullptr && a_Faller->GetComponent<Snake>() != nullptr;
}

bool WormGoal::AnyFruitLeft() const
{
    // Fruit leave only by leaving the tree or going inactive (eaten), and come back only by a load: the
    // answer can change only when the tree does, so it is looked for again only then.
    if (m_FruitLookedAt != GameObject::TreeVersion())
    {
        m_FruitLookedAt = GameObject::TreeVersion();
        GameObject* parent = GetGameObject().Parent();
        m_FruitLeft = parent != nullptr && parent->GetComponentInChildren<Food>() != nullptr;
    }
    return m_FruitLeft;
}

void WormGoal::Awake()
{
    anim = PieceAnimation::FirstAnimatorIn(&GetGameObject());
    for (GameObject* child : GetGameObject().Children())
        if (Goal2UV* look = child->GetComponentInChildren<Goal2UV>(true))
        {
            m_Goal2UV = look;
            break;
        }
}

void WormGoal::Setup()
{
    if (GridLogic* grid = Grid()) grid->FinnishedLoad.Add(this, &WormGoal::FinnishedLoad);
}

void WormGoal::AddedGrid()
{
    m_Open = false;
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    m_WatchedCell = grid->GetPosition(&GetGameObject());
    grid->SubCellEntered(m_WatchedCell, this, &WormGoal::Entered);
}

void WormGoal::RemovedGrid()
{
    if (GridLogic* grid = Grid()) grid->UnSubCellEntered(m_WatchedCell, this, &WormGoal::Entered);
}

void WormGoal::Update()
{
    if (!m_Open && !AnyFruitLeft()) m_Open = true;
}

int32_t WormGoal::CountSnakesOutside(const GameObject* a_Except) const
{
    int32_t count = 0;
    if (GameObject* parent = GetGameObject().Parent())
        for (Snake* snake : parent->GetComponentsInChildren<Snake>())
            if (!snake->IsDead() && &snake->GetGameObject() != a_Except) ++count;
    return count;
}

void WormGoal::FinnishedLoad()
{
    m_SnakesLeft = CountSnakesOutside(nullptr);
    // A snake drawn in on a later step is back outside: the level is not done with it out there.
    if (m_SnakesLeft > 0)
        if (GameObject* parent = GetGameObject().Parent())
            if (AllSnakesInGoal* all = parent->GetComponent<AllSnakesInGoal>()) all->m_Completed = false;
    if (m_Open && AnyFruitLeft())
    {
        PieceAnimation::SetTrigger(anim.Get(), "lock");
        m_Open = false;
    }
}

void WormGoal::Entered(OptPoint a_From, OptPoint a_To, GameObject* a_Object)
{
    // Only a snake's head moving in counts, one snake at a time.
    if (!m_Open || !m_CurSucking.IsNone() || !a_From || !a_To) return;
    Snake* snake = a_Object->GetComponent<Snake>();
    GridLogic* grid = Grid();
    if (snake == nullptr || grid == nullptr || grid->GetPosition(a_Object) != *a_To) return;

    PieceAnimation::SetBoolInHierarchy(a_Object, "enterGoal", true);
    m_CurSucking = a_Object;
    if (GameObject* mask = Mask())
    {
        std::vector<Point2DI> shape = snake->GetShape();
        if (shape.size() > 1)
        {
            float degrees = std::atan2(static_cast<float>(shape[1].Y), static_cast<float>(shape[1].X)) *
                            180.0f / glm::pi<float>();
            mask->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
        }
    }
    // Coming in vertically (a step up or down, or a fall), the suction waits for the step to settle.
    if ((*a_From - *a_To).Y != 0)
    {
        grid->ResolvedStep.Add(this, &WormGoal::StartSuckingWorm);
    }
    else
    {
        bool unused = false;
        StartSuckingWorm(unused);
    }
    StartAnimateMask();
}

void WormGoal::StartSuckingWorm(bool& a_StillUnresolved)
{
    a_StillUnresolved = true;
    if (GridLogic* grid = Grid()) grid->ResolvedStep.Remove(this, &WormGoal::StartSuckingWorm);
    GameObject* snakeObject = m_CurSucking.Get();
    Snake* snake = snakeObject != nullptr ? snakeObject->GetComponent<Snake>() : nullptr;
    if (snake == nullptr)
    {
        // The snake is gone (a load replaced the board meanwhile): nothing to draw in.
        m_CurSucking = nullptr;
        return;
    }
    snake->m_Sucking.Add(this, &WormGoal::Sucking);
    snake->GetSucked();
    PieceEffects::Spawn(m_SuckingEffect, GetTransform().Position());
}

void WormGoal::StartAnimateMask()
{
    GameObject* mask = Mask();
    if (mask == nullptr) return;
    mask->SetActive(true);
    PieceAnimation::SetTrigger(mask, "Open");
}

void WormGoal::Sucking(int32_t a_Left)
{
    if (Goal2UV* look = m_Goal2UV.Get()) look->suckPulse = true;
    if (a_Left > 0) return;
    if (GameObject* mask = Mask())
    {
        mask->SetActive(false);
        PieceAnimation::SetTrigger(mask, "Close");
    }
    // Counted afresh rather than counted down: a snake may have died and left the grid since the last
    // load (one that dies at the first step is removed without a load), and must not be waited for.
    m_SnakesLeft = CountSnakesOutside(m_CurSucking.Get());
    if (m_SnakesLeft == 0)
        if (GameObject* parent = GetGameObject().Parent())
            if (AllSnakesInGoal* all = parent->GetComponent<AllSnakesInGoal>()) all->Complete();
    m_CurSucking = nullptr;
    if (Goal2UV* look = m_Goal2UV.Get()) look->EndPulse();
}
} // namespace ff
