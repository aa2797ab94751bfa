// Snake: moves, growth after eating, and being pushed.
#include "pieces/Snake.h"

#include "animation/VertexAnimator.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "pieces/Food.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"

#include <algorithm>

namespace ff
{
namespace
{
// Snake::Load refuses a record with a longer trail, so its limit has to match this one.
constexpr size_t kMaxTrail = 3;
// Smaller differences count as no movement, so float noise in the position does not set off a push
// animation.
constexpr float kPushEpsilon = 0.0001f;

glm::vec3 CellVec(Point2DI a_Cell)
{
    return glm::vec3(a_Cell);
}
} // namespace

// Works out the shape after the step, refuses it if the snake would run into itself, and then lets
// the grid decide about everything else. On refusal the snake is left as it was.
bool Snake::Move(glm::vec3 a_Direction)
{
    GridLogic* grid = ParentGrid();
    GameObject& self = GetGameObject();
    Point2DI d(Utility::Round(a_Direction));
    const std::vector<Point2DI> s = GetShape();
    size_t n = s.size();
    // A snake that never got its parts (a level with a broken snake) cannot move.
    if (grid == nullptr || n < 2 || m_BodyParts.size() != n || !grid->IsRegistered(&self)) return false;

    std::vector<Point2DI> next(n);
    next[0] = Point2DI(0, 0);
    // A part takes the cell of the part ahead, and subtracting d makes it relative to the new
    // head. For (0,0), (-1,0), (-2,0) moving up by (0,1) the result is (0,0), (0,-1), (-1,-1).
    for (size_t k = n - 1; k >= 1; --k)
        next[k] = s[k - 1] - d;

    // Two equal cells mean that the head enters its own body. A zero direction is caught here too,
    // since the neck would then land on the head.
    bool refused = false;
    for (size_t i = 0; i < n && !refused; ++i)
        for (size_t j = i + 1; j < n && !refused; ++j)
            refused = next[i] == next[j];
    Point2DI position = grid->GetPosition(&self);
    if (!refused)
    {
        std::vector<GameObject*> target = grid->WhatOccupies(position + d);
        // The cell the tail is about to leave still belongs to the snake, so the head may not
        // follow into it; the comparison above does not see that case.
        refused = std::find(target.begin(), target.end(), &self) != target.end();
    }
    // Asked last, because on success the grid has made the move and GetShape returns the new
    // shape. PerformMove needs both shapes, hence the copy in s.
    if (!refused) refused = !grid->TryMoveNewShape(&self, position, d, next);
    if (refused)
    {
        SpawnEffect(m_InvalidMoveEffect);
        return false;
    }
    PerformMove(a_Direction, s);
    SpawnEffect(m_MoveEffect);
    return true;
}

// Brings trail, parts and animations in line with a move the grid has already accepted. a_OldShape
// is relative to the old head's cell, GetShape to the new one.
void Snake::PerformMove(glm::vec3 a_Direction, const std::vector<Point2DI>& a_OldShape)
{
    Point2DI d(Utility::Round(a_Direction));
    size_t n = a_OldShape.size();
    // The old tail cell joins the trail while both are still relative to the old head; then all
    // are shifted by d. A tail at (-2,0) moving by (1,0) leaves (-3,0), just behind the new tail
    // at (-2,0).
    m_LastBehindTailLocal.push_back(a_OldShape[n - 1]);
    if (m_LastBehindTailLocal.size() > kMaxTrail)
        m_LastBehindTailLocal.erase(m_LastBehindTailLocal.begin(),
                                    m_LastBehindTailLocal.end() - static_cast<std::ptrdiff_t>(kMaxTrail));
    for (Point2DI& t : m_LastBehindTailLocal)
        t = t - d;

    std::vector<Point2DI> x = GetShape();
    // The extra cell gives the tail a neighbour behind it, so x[k + 1] exists for the last part as
    // well.
    x.push_back(m_LastBehindTailLocal.back());
    m_PreviousConfig.resize(n, "straight");

    // The bend is judged around the head's old cell, with the step ahead and the old neck behind.
    // The head plays out of this bend into straight.
    std::string h = ClassifyPosition(a_Direction, glm::vec3(0.0f), CellVec(a_OldShape[1]));
    m_PreviousConfig[0] = h;
    if (GameObject* head = m_BodyParts[0].Get())
    {
        FacePart(head, d);
        head->BroadcastMessage("PlayAnim", h + "_to_straight");
    }
    for (size_t k = 1; k < n; ++k)
    {
        std::string p = k + 1 == n ? ClassifyTail(CellVec(x[k - 1]), CellVec(x[k]), CellVec(x[k + 1]))
                                   : ClassifyPosition(CellVec(x[k - 1]), CellVec(x[k]), CellVec(x[k + 1]));
        // Joins the form the part had with the one it takes now, so "straight" followed by "left"
        // plays "straight_to_left".
        std::string a = m_PreviousConfig[k] + "_to_" + p;
        m_PreviousConfig[k] = p;
        GameObject* part = m_BodyParts[k].Get();
        PlacePart(part, x[k], static_cast<float>(k) * m_ZOffset + m_SnakeZOffset, x[k - 1] - x[k]);
        if (part != nullptr) part->BroadcastMessage("PlayAnim", a);
    }
    AdjustZ();

    // Looked up after the move, so this is the head's new cell, and just the first food found
    // there is eaten. Growth comes later through Grow.
    if (GridLogic* grid = ParentGrid())
        for (GameObject* o : grid->WhatOccupies(grid->GetPosition(&GetGameObject())))
            if (Food* food = o->GetComponent<Food>())
            {
                food->Eat(&GetGameObject());
                RecurseApplyTrigger("eat", &GetGameObject());
                break;
            }
    SpawnEffect(m_MoveEffect);
}

// Adds a body part in the tail's cell and moves the tail to the newest trail cell. With the shape
// (0,0), (-1,0) and (-2,0) behind it, the new part stands at (-1,0) and the tail at (-2,0).
void Snake::Grow()
{
    std::vector<Point2DI> shape = GetShape();
    size_t n = shape.size();
    GameObject* container = PartsContainer();
    // The fruit calls this in a frame after the eating move, so the trail holds the cell the tail left
    // and the one before it; anything else is not a snake that has just eaten.
    if (n < 2 || m_BodyParts.size() != n || m_LastBehindTailLocal.size() < 2 || container == nullptr) return;
    Point2DI tail = shape[n - 1];
    Point2DI prev = shape[n - 2];
    Point2DI behind = m_LastBehindTailLocal[m_LastBehindTailLocal.size() - 1];
    Point2DI behind2 = m_LastBehindTailLocal[m_LastBehindTailLocal.size() - 2];
    // The tail steps back into the cell it has just left; if another piece has taken that cell since,
    // the snake does not grow rather than share a cell with it.
    if (GridLogic* grid = ParentGrid(); grid != nullptr && grid->IsRegistered(&GetGameObject()))
        if (!grid->CheckCellOnlyOccupy(&GetGameObject(), grid->GetPosition(&GetGameObject()) + behind))
        {
            Utility::Log("Snake: no room behind the tail to grow");
            return;
        }

    // Up to here nothing has been changed, so the returns above, and a failed spawn, leave the
    // snake whole.
    GameObject* part = SpawnPart(m_Body, container);
    if (part == nullptr) return;
    part->SendMessage("Setup", {}, SendOptions::DontRequireReceiver);
    part->BroadcastMessage("SetSpeed", m_AnimSpeed, SendOptions::DontRequireReceiver);

    std::string q = ClassifyPosition(CellVec(prev), CellVec(tail), CellVec(behind));
    m_PreviousConfig.resize(n, "straight");
    m_PreviousConfig.back() = q;
    m_PreviousConfig.push_back(q);

    // The depth of 0 is provisional; the loop at the end sets it for all parts once the new order
    // is known.
    PlacePart(part, tail, 0.0f, prev - tail);
    part->BroadcastMessage("PlayAnim", "nothing_to_" + q);
    if (auto* vertex = part->GetComponent<VertexAnimator>()) vertex->Update();

    if (GameObject* tailPart = m_BodyParts[n - 1].Get())
    {
        PlacePart(tailPart, behind, static_cast<float>(n - 1) * m_ZOffset + m_SnakeZOffset, tail - behind);
        tailPart->BroadcastMessage(
            "Pose", "straight_to_" + ClassifyTail(CellVec(tail), CellVec(behind), CellVec(behind2)));
    }
    // Goes in before the tail, so the parts stay in the order of the shape and equal in number to
    // it, which Move requires.
    m_BodyParts.insert(m_BodyParts.end() - 1, Ref<GameObject>(part));

    shape.push_back(behind);
    if (IOccupier* occupier = Occupier())
    {
        GridLogic* grid = ParentGrid();
        if (grid != nullptr && grid->IsRegistered(&GetGameObject()))
            occupier->SetShape(shape);
        else
            occupier->SetShapeNoUpdate(shape);
    }
    // The tail now stands on this cell. The check for two trail cells at the top guarantees that
    // one remains for CheckBeakTail and for the snapshot record.
    m_LastBehindTailLocal.pop_back();

    for (size_t k = 0; k < m_BodyParts.size(); ++k)
        if (GameObject* p = m_BodyParts[k].Get())
        {
            glm::vec3 at = p->GetTransform().LocalPosition();
            at.z = static_cast<float>(k) * m_ZOffset + m_SnakeZOffset;
            p->GetTransform().SetLocalPosition(at);
        }
    ApplyColor();
}

// The trigger is chosen from the old position, so it has to come before the position is set. A
// sideways difference wins over a vertical one, and a push downward sets no trigger.
void Snake::PushedTo(glm::ivec2 a_Position)
{
    Transform& t = GetTransform();
    GameObject* container = PartsContainer();
    if (container != nullptr)
        if (Animator* animator = container->GetComponent<Animator>())
        {
            glm::vec3 old = t.LocalPosition();
            auto x = static_cast<float>(a_Position.x);
            auto y = static_cast<float>(a_Position.y);
            if (x > old.x + kPushEpsilon)
                animator->SetTrigger("right");
            else if (x < old.x - kPushEpsilon)
                animator->SetTrigger("left");
            else if (y > old.y + kPushEpsilon)
                animator->SetTrigger("up");
        }
    t.SetLocalPosition({static_cast<float>(a_Position.x), static_cast<float>(a_Position.y), 0.0f});
}

// Places the snake without an animation, unlike PushedTo.
void Snake::MovedTo(glm::ivec2 a_Position)
{
    GetTransform().SetLocalPosition(
        {static_cast<float>(a_Position.x), static_cast<float>(a_Position.y), 0.0f});
}
} // namespace ff
