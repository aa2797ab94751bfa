// GoalDirectionIndicator: the arrow the in-level camera shows at the screen edge towards a goal off
// screen. Its foreground spins at 200 degrees per second, clockwise as the camera sees it; the
// message "Visible" (bool) plays the arrow in or out on its clip player, then its idle clip.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/vec3.hpp>
#include <string>

namespace ff
{
class GoalDirectionIndicator : public Component
{
  public:
    static constexpr float kSpinDegreesPerSecond = 200.0f;

    // ---- fields, in declared order
    Ref<GameObject> foreGround; // the child that spins
    bool isVisible = false;
    bool prevIsVisible = false;
    glm::vec3 fgRot{0.0f}; // Euler angles, degrees
    std::string goalArrowIdleHidden = "GoalArror_idle_hidden";
    std::string goalArrowIdle = "GoalArror_idle";
    std::string goalArrowIn = "GoalArror_in";
    std::string goalArrowOut = "GoalArror_out";

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("foreGround", &GoalDirectionIndicator::foreGround);
        b.Field("goalArrowIdleHidden", &GoalDirectionIndicator::goalArrowIdleHidden);
        b.Field("goalArrowIdle", &GoalDirectionIndicator::goalArrowIdle);
        b.Field("goalArrowIn", &GoalDirectionIndicator::goalArrowIn);
        b.Field("goalArrowOut", &GoalDirectionIndicator::goalArrowOut);
        b.Message("Visible", &GoalDirectionIndicator::Visible);
    }

    void Awake() override { fgRot = glm::vec3(0.0f); }
    void Update() override;

    void Visible(bool a_Visible);
    // The clip last asked for, in or out ("" before the first change).
    const std::string& LastTransition() const { return m_LastTransition; }

  private:
    Routine IdleAfter(float a_Seconds, std::string a_Clip);
    std::string m_LastTransition;
};
} // namespace ff
