/*
 * Turns movement names, a target on the grid and finished idles into animator states. PlayAnim and
 * Pose share PlayMovement, which maps the name to the "direction" number and starts the movement
 * layer at its beginning or its end. Independently of them, Update fades the look layer in or out,
 * steers it toward m_LookAt and restarts the idles. All of it works on the animator of the head's
 * own object, and without one nothing is played.
 */
#include "pieces/SnakeHead.h"

#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
constexpr int kIdleLayer = 0;
constexpr int kLookLayer = 3;
constexpr int kMovementLayer = 4;
constexpr float kTwoPi = 6.28318530718f;
} // namespace

// Just "straight" has a way to "nothing", which is the one the suction plays; a name outside the
// table is logged and refused by PlayMovement.
const std::map<std::string, float, std::less<>>& SnakeHead::mappings()
{
    static const std::map<std::string, float, std::less<>> table = {
        {"straight_to_straight", 1}, {"left_to_straight", 2},  {"right_to_straight", 3},
        {"straight_to_left", 4},     {"straight_to_right", 5}, {"left_to_left", 6},
        {"left_to_right", 7},        {"right_to_left", 8},     {"right_to_right", 9},
        {"nothing_to_straight", 10}, {"nothing_to_left", 11},  {"nothing_to_right", 12},
        {"straight_to_nothing", 13}};
    return table;
}

void SnakeHead::Awake()
{
    idleStateTag = AnimatorStringToHash("Idles");
    animator = GetComponent<Animator>();
    // The level counts variants from 1 and layers count from 0, so the field is changed in place:
    // 1 becomes layer 0.
    playerIndex -= 1.0f;
    playerIndexInt = static_cast<int>(playerIndex);
    if (Animator* a = animator.Get())
    {
        a->SetLayerWeight(playerIndexInt, 1.0f);
        a->SetFloat("playerIndex", playerIndex);
        if (startAsleep) a->SetBool("sleeping", true);
    }
}

bool SnakeHead::PlayMovement(Animator* a_Animator, const std::string& a_Anim, float a_NormalizedTime,
                             const char* a_What)
{
    // The name is checked before the animator, so an unknown name is logged even when there is no
    // animator.
    auto it = mappings().find(a_Anim);
    if (it == mappings().end())
    {
        Utility::Log(std::string(a_What) + a_Anim + "\nMessage:" + "the movement is not in the head's table");
        return false;
    }
    if (a_Animator == nullptr) return false;
    a_Animator->SetFloat("direction", it->second);
    a_Animator->Play("MovementState", kMovementLayer, a_NormalizedTime);
    a_Animator->Advance(Time::DeltaTime());
    return true;
}

void SnakeHead::PlayAnim(std::string a_Anim)
{
    PlayMovement(animator.Get(), a_Anim, 0.0f, "Couldn't play anim: ");
}

// Starts at normalized time 1, so the head stands in the end pose without showing the movement.
// The animator is fetched afresh, so this does not depend on Awake having run.
void SnakeHead::Pose(std::string a_Anim)
{
    PlayMovement(GetComponent<Animator>(), a_Anim, 1.0f, "Couldn't pose anim: ");
}

GameObject* SnakeHead::LocateSnake(GameObject* a_Cur)
{
    for (GameObject* o = a_Cur; o != nullptr; o = o->Parent())
        if (o->GetComponent<Snake>() != nullptr) return o;
    return nullptr;
}

void SnakeHead::Update()
{
    Animator* a = animator.Get();
    if (a == nullptr) return;
    AnimatorStateInfo idle = a->GetCurrentAnimatorStateInfo(kIdleLayer);
    if (a->LayerCount() > 5)
    {
        float w = a->GetLayerWeight(kLookLayer);
        bool looking =
            !m_LookAt.IsNone() && !a->GetBool("sleeping") && !idle.IsTag("eating") && !idle.IsTag("clicked");
        GameObject* snakeObject = looking ? LocateSnake(&GetGameObject()) : nullptr;
        GridLogic* grid = snakeObject != nullptr ? Snake::FindGL(snakeObject) : nullptr;
        // If the head should look but has no snake or grid above it, neither branch runs and the
        // weight stays where it is.
        if (looking && grid != nullptr)
        {
            glm::vec3 p(grid->GetPosition(snakeObject));
            glm::vec3 q(grid->GetPosition(m_LookAt.Get()));
            a->SetLayerWeight(kLookLayer, std::min(1.0f, w + Time::DeltaTime() * m_BlendSpeed));
            std::vector<Point2DI> shape = snakeObject->GetComponent<Snake>()->GetShape();
            // The neck gives the facing, and a target on the head's own cell would leave a zero
            // vector that cannot be normalized.
            if (shape.size() > 1 && q != p)
            {
                Point2DI facing = -shape[1];
                float angle = std::atan2(static_cast<float>(facing.Y), static_cast<float>(facing.X));
                // Turns the offset into the head's own frame by rotating it back by the facing
                // angle. For a head facing up, a target two cells above becomes (2,0), straight
                // ahead, and one to its left becomes (0,1).
                glm::vec3 v = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, -1.0f)) * (q - p);
                v = glm::normalize(v);
                // The angle as a fraction of a full turn serves as the time within "LookAround":
                // ahead is 0, a quarter turn left 0.25, a quarter turn right 0.75. Adding a turn
                // before fmod keeps negative angles in range.
                float t = std::fmod(std::atan2(v.y, v.x) + kTwoPi, kTwoPi) / kTwoPi;
                float c = a->GetCurrentAnimatorStateInfo(kLookLayer).m_NormalizedTime;
                // Covers a share of the remaining way per frame: from 0 toward 0.25 at speed 0.2
                // it goes to 0.05. Below a difference of 0.01 it takes the target itself.
                if (std::fabs(t - c) >= 0.01f) t = c + (t - c) * m_LookAtSpeed;
                a->Play("LookAround", kLookLayer, t);
            }
        }
        else if (!looking && w != 0.0f)
            a->SetLayerWeight(kLookLayer, std::max(0.0f, w - Time::DeltaTime() * m_BlendSpeed));
    }
    if (idle.m_NormalizedTime >= 1.0f && idle.IsTag("Idles"))
    {
        float r = static_cast<float>(Random::Range(0, 2));
        // A repeated draw falls back to 0, so a variation other than 0 does not play twice in a
        // row.
        if (r == prevRandomIdle) r = 0.0f;
        randomIdle = r;
        a->SetFloat("randomIdle", randomIdle);
        a->Play("Idles", kIdleLayer, 0.0f);
        prevRandomIdle = randomIdle;
    }
}
} // namespace ff
