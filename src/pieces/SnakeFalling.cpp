// Snake: falling and landing, death and the automatic take-back, suction into the goal, the squash
// poses of beak and tail, and the per-frame step that drives them.
#include "pieces/Snake.h"

#include "grid/DynamicOccupier.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "pieces/Food.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
// AngleOf works in degrees and CheckBeakTail turns the sum back into radians.
constexpr float kRadToDeg = 57.29578f;
constexpr float kSuckFrontDepth = -0.3f;

// The angle is counter-clockwise from the positive x axis: (1,0) gives 0, (0,1) gives 90 and
// (-1,0) gives 180 degrees.
float AngleOf(Point2DI a_Dir)
{
    return std::atan2(static_cast<float>(a_Dir.Y), static_cast<float>(a_Dir.X)) * kRadToDeg;
}

// Tells whether the parts have finished what they are doing; one unresolved component on a child
// is enough for false. A missing container counts as resolved, so a snake without parts does not
// hold up whoever waits on it.
bool PartsResolved(GameObject* a_Container)
{
    if (a_Container == nullptr) return true;
    for (size_t i = 0; i < a_Container->ChildCount(); ++i)
        if (!a_Container->Child(i)->AllComponents<IIsResolved>([](IIsResolved& r) { return r.IsResolved(); }))
            return false;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Falling and landing

void Snake::AboutToFall(glm::ivec2 /*a_Dir*/)
{
    Utility::RecurseApplyBool(true, "Falling", &GetGameObject());
}

// Clears the pose set by AboutToFall, then puts an impact effect at the cells that came to rest on
// something.
void Snake::StoppedFalling()
{
    GameObject& self = GetGameObject();
    Utility::RecurseApplyBool(false, "Falling", &self);
    SpawnEffect(m_FallImpactSoundEffect);
    GridLogic* grid = ParentGrid();
    if (grid == nullptr || m_FallImpactEffect.empty()) return;
    Point2DI at = grid->GetPosition(&self);
    for (Point2DI c : GetShape())
    {
        // A cell with nothing below it, or with another part of this snake below it, bears no
        // weight and gets no dust. For a snake standing upright on the ground, just its lowest
        // cell passes.
        if (grid->CheckCellOnlyOccupy(&self, at + c - Point2DI(0, 1))) continue;
        Point2DI cell(GetTransform().Position() + glm::vec3(c));
        if (GameObject* dust = Resources::Instantiate(m_FallImpactEffect))
        {
            dust->GetTransform().SetPosition(glm::vec3(cell));
            dust->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Death

void Snake::KillMessage(const MessageArg& a_Killer)
{
    // A message without an argument is a death without a killer. A reference that no longer
    // resolves yields null and so ends up in the same case; an argument of another type is
    // reported and kills nothing.
    if (std::holds_alternative<std::monostate>(a_Killer))
        Kill();
    else if (const auto* killer = std::get_if<Ref<GameObject>>(&a_Killer))
        Kill(killer->Get());
    else
        detail::ReportMessageMismatch("Snake", "Kill", a_Killer);
}

void Snake::Kill()
{
    Kill(nullptr);
}

// Starts the death but does not end the snake: the parts are hidden at once, while the object
// lives on until Update has counted m_CurDeathDelay down and destroys it. The killer just decides
// which effect is shown.
void Snake::Kill(GameObject* a_Killer)
{
    GameObject& self = GetGameObject();
    m_CurDeathDelay = m_DeathDelay;
    SpawnEffect(a_Killer != nullptr ? m_SpikedEffect : m_FellOffLevelEffect);
    if (GameObject* container = PartsContainer())
        for (GameObject* part : container->Children())
        {
            if (!m_SegmentDeathEffect.empty())
                if (GameObject* fx = Resources::Instantiate(m_SegmentDeathEffect))
                {
                    fx->GetTransform().SetPosition(part->GetTransform().Position());
                    fx->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                    ApplyParticleColor(fx, m_SnakeColor);
                }
            part->SetActive(false);
        }
    if (auto* occupier = self.GetComponent<DynamicOccupier>()) occupier->SetEnabled(false);
    // If a snapshot is loaded while the countdown runs, the player has already gone back, so the
    // handler cancels the automatic take-back that Update would do at the end of the delay.
    if (GridLogic* grid = FindGL(&self)) grid->FinnishedLoad.Add(this, &Snake::SkipExtraUndo);
}

void Snake::TriggerKilled()
{
    if (m_GotKilled.HasHandlers()) m_GotKilled.Invoke(&GetGameObject());
}

// Runs once per death: it takes itself off the event again, which is why Update removes the
// handler just in the branch where this flag is not set.
void Snake::SkipExtraUndo()
{
    m_SkipExtraUndo = true;
    if (GridLogic* grid = FindGL(&GetGameObject())) grid->FinnishedLoad.Remove(this, &Snake::SkipExtraUndo);
    if (ISnakeColorHolder* camera = FindSnakeColorHolder()) camera->SetCurColor(m_SnakeColor);
}

void Snake::ApplyParticleColor(GameObject* a_Current, const Color& a_Color)
{
    if (a_Current == nullptr) return;
    // The particle effect is reached through its declared start colour, so that effects of any
    // particle class that declares one are tinted.
    for (Component* c : a_Current->Components())
        if (c->ClassName() == "ParticleSystem")
            if (const FieldInfo* field = c->Class().FindField("m_StartColor"))
            {
                LoadContext ctx;
                ctx.Root = a_Current;
                field->Load(*c, nlohmann::json(a_Color), ctx);
            }
    for (GameObject* child : a_Current->Children())
        ApplyParticleColor(child, a_Color);
}

// ---------------------------------------------------------------------------------------------------------
// Suction into the goal

void Snake::GetSucked()
{
    // From here on IsResolved is false, and Update stops checking beak and tail and advances the
    // suction instead.
    m_GettingSucked = Sucking::Start;
    if (!m_BodyParts.empty()) Utility::RecurseApplyBool(true, "SquashBeak", m_BodyParts[0].Get());
}

// One step of the suction: the front part shrinks away at the head's cell and the others move up
// one cell. The shape is not changed; Update drops the front part before the next step, so part i
// + 1 stands on cell i + 1 whenever this begins.
void Snake::ContinueSuck()
{
    const std::vector<Point2DI> cells = GetShape();
    if (m_BodyParts.empty() || cells.size() < 2) return;
    if (GameObject* front = m_BodyParts[0].Get())
    {
        front->GetTransform().SetLocalPosition({0.0f, 0.0f, kSuckFrontDepth});
        front->SendMessage("PlayAnim", std::string("straight_to_nothing"));
    }
    for (size_t i = 0; i + 1 < m_BodyParts.size() && i < cells.size(); ++i)
    {
        GameObject* part = m_BodyParts[i + 1].Get();
        if (part == nullptr) continue;
        // The head's cell is (0,0), so -cells[1] is the direction from the neck to the head: a
        // neck at (-1,0) gives (1,0). Further back a part faces the cell ahead of it.
        Point2DI facing = i == 0 ? -cells[1] : cells[i - 1] - cells[i];
        PlacePart(part, cells[i], static_cast<float>(i) * m_ZOffset + m_SnakeZOffset, facing);
        // m_PreviousConfig is read by cell, not by part, and stays as it was through the suction.
        // A part leaving a "left" cell for a "straight" one plays "left_to_straight"; the head's
        // cell counts as straight.
        std::string from = i + 1 < m_PreviousConfig.size() ? m_PreviousConfig[i + 1] : "straight";
        std::string to = i == 0 || i >= m_PreviousConfig.size() ? "straight" : m_PreviousConfig[i];
        part->BroadcastMessage("PlayAnim", from + "_to_" + to);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Beak and tail

void Snake::CheckBeakTail()
{
    // Runs in each frame in which the snake is neither dying nor being sucked in. Without a neck
    // the head has no direction, and without a trail there is no cell behind the tail to test, so
    // both are required.
    const std::vector<Point2DI> shape = GetShape();
    if (shape.size() < 2 || m_BodyParts.empty() || m_LastBehindTailLocal.empty()) return;
    GameObject& self = GetGameObject();
    GridLogic* grid = ParentGrid();
    if (grid == nullptr || !grid->IsRegistered(&self)) return;
    Point2DI head = grid->GetPosition(&self);

    // m_BeakDirection is relative to the head's facing, so the two angles add up. A head facing up
    // (90) with the beak direction (1,0) (0) looks at the cell above it.
    float angle = glm::radians(AngleOf(-shape[1]) + AngleOf(m_BeakDirection));
    Point2DI beak = head + Point2DI(std::cos(angle), std::sin(angle));
    bool squash = false;
    std::vector<GameObject*> there = grid->WhatOccupies(beak);
    bool fruit = std::any_of(there.begin(), there.end(),
                             [](GameObject* o) { return o->GetComponent<Food>() != nullptr; });
    // Food in front does not squash the beak, since the snake can eat it. The snake's own cells
    // need the search through the shape, because CheckCellOnlyOccupy accepts a cell that the snake
    // itself holds.
    if (!fruit)
        squash = std::find(shape.begin(), shape.end(), beak - head) != shape.end() ||
                 !grid->CheckCellOnlyOccupy(&self, beak);
    Utility::RecurseApplyBool(squash, "SquashBeak", m_BodyParts[0].Get());

    // The newest trail cell is the one the tail left last, stored relative to the head like the
    // shape.
    bool tailBlocked = !grid->CheckCellOnlyOccupy(&self, head + m_LastBehindTailLocal.back());
    Utility::RecurseApplyBool(tailBlocked, "SquashTail", m_BodyParts.back().Get());
}

// ---------------------------------------------------------------------------------------------------------
// Resolution and the per-frame step

bool Snake::IsResolved()
{
    return PartsResolved(PartsContainer()) && m_GettingSucked == Sucking::Not && m_CurDeathDelay == kNotDying;
}

// Death comes first and shuts out everything else, then the idle case, then the suction, which
// takes one step whenever the parts have finished their animations.
void Snake::Update()
{
    GameObject& self = GetGameObject();
    if (IsDead())
    {
        m_CurDeathDelay -= Time::DeltaTime();
        if (m_CurDeathDelay > 0.0f) return;
        GridLogic* grid = FindGL(&self);
        // A snapshot load earlier in this frame may have taken the snake off the grid already.
        if (grid != nullptr && grid->IsRegistered(&self)) grid->Remove(&self);
        if (!m_SkipExtraUndo)
        {
            if (Engine::Exists())
                if (GameObject* ui = Engine::Instance().Find("GameUIRootJr"))
                    ui->SendMessage("UndoEffect", {}, SendOptions::DontRequireReceiver);
            // Setting the step that is already current is the automatic take-back: the grid goes
            // back to it without the player asking.
            if (grid != nullptr) grid->SetCurrentStep(grid->CurrentStep());
            if (ISnakeColorHolder* camera = FindSnakeColorHolder()) camera->SetCurColor(m_SnakeColor);
            // The handler holds a pointer to this snake, so it has to be off the event before the
            // object is destroyed.
            if (grid != nullptr) grid->FinnishedLoad.Remove(this, &Snake::SkipExtraUndo);
        }
        GameObject::Destroy(&self);
        return;
    }
    if (m_GettingSucked == Sucking::Not)
    {
        CheckBeakTail();
        return;
    }

    if (!PartsResolved(PartsContainer())) return;
    // In the first step the state is still Start and no part has shrunk yet, so nothing is
    // dropped. Later the front part has played "straight_to_nothing" and can go.
    if (m_GettingSucked == Sucking::Doing && !m_BodyParts.empty())
    {
        if (GameObject* front = m_BodyParts[0].Get())
        {
            // Detached first, so that it is no longer among the container's children that
            // PartsResolved asks.
            front->SetParent(nullptr);
            GameObject::Destroy(front);
        }
        m_BodyParts.erase(m_BodyParts.begin());
    }
    // Listeners get the number of parts left: a snake of three parts reports 3, 2, 1 and then 0,
    // and with 0 it leaves the grid and is destroyed.
    if (m_Sucking.HasHandlers()) m_Sucking.Invoke(static_cast<int32_t>(m_BodyParts.size()));
    if (!m_BodyParts.empty())
        ContinueSuck();
    else
    {
        if (GridLogic* grid = ParentGrid(); grid != nullptr && grid->IsRegistered(&self)) grid->Remove(&self);
        GameObject::Destroy(&self);
    }
    m_GettingSucked = Sucking::Doing;
}
} // namespace ff
