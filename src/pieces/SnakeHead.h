// SnakeHead: on a snake's head part. Drives the head's state-machine animator: the movement state by
// the name the snake plays, the look toward a point of interest, the idle variations and the sleep.
//
// The animator has at least five layers: layer 0 holds "Idles", layer 3 "LookAround", layer 4
// "MovementState"; layers 0.. carry the look variants, of which layer playerIndex - 1 is shown.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <map>
#include <string>

namespace ff
{
class Animator;

class SnakeHead : public Component
{
  public:
    float m_Speed = 1.0f;       // set by "SetSpeed"; not otherwise used by the head
    float m_BlendSpeed = 1.0f;  // per second, how fast the look layer's weight changes
    float m_LookAtSpeed = 0.2f; // smoothing of the look direction
    float playerIndex = 1.0f;   // the look variant (from the level); 0-based after creation
    int playerIndexInt = 0;
    float randomIdle = 0.0f;
    float prevRandomIdle = 0.0f;
    Ref<GameObject> m_LookAt; // the object of interest
    int idleStateTag = 0;     // hash of "Idles"
    Ref<Animator> animator;
    bool startAsleep = true;

    // Movement name -> the animator float "direction".
    static const std::map<std::string, float, std::less<>>& mappings();

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_BlendSpeed", &SnakeHead::m_BlendSpeed);
        b.Field("m_LookAtSpeed", &SnakeHead::m_LookAtSpeed);
        b.Field("playerIndex", &SnakeHead::playerIndex);
        b.Field("startAsleep", &SnakeHead::startAsleep);
        b.Message("SetSpeed", &SnakeHead::SetSpeed);
        b.Message("PlayAnim", &SnakeHead::PlayAnim);
        b.Message("Pose", &SnakeHead::Pose);
        b.Message("LookAt", &SnakeHead::LookAt);
        b.Message("ResetLookAt", &SnakeHead::ResetLookAt);
    }

    void Awake() override;
    void Update() override;

    void SetSpeed(float a_Val) { m_Speed = a_Val; }
    void PlayAnim(std::string a_Anim);
    void Pose(std::string a_Anim);
    void LookAt(Ref<GameObject> a_GO) { m_LookAt = a_GO; }
    void ResetLookAt() { m_LookAt = nullptr; }
    // The nearest object at or above a_Cur that carries a Snake, or none.
    static GameObject* LocateSnake(GameObject* a_Cur);

  private:
    bool PlayMovement(Animator* a_Animator, const std::string& a_Anim, float a_NormalizedTime,
                      const char* a_What);
};
} // namespace ff
