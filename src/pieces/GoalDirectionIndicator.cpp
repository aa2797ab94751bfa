/*
 * Steps a stored spin angle each frame, and turns a real change of visibility into a transition
 * clip followed by the matching idle clip.
 */
#include "pieces/GoalDirectionIndicator.h"

#include "pieces/PieceAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace ff
{
void GoalDirectionIndicator::Update()
{
    float z = std::fmod(fgRot.z - kSpinDegreesPerSecond * Time::DeltaTime(), 360.0f);
    // fmod keeps the sign: from 1 degree a step of 4 gives -3, stored as 357.
    if (z < 0.0f) z += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
    if (z >= 360.0f) z -= 360.0f;
    fgRot.z = z;
    if (GameObject* fg = foreGround.Get()) fg->GetTransform().SetLocalEulerAngles(fgRot);
}

void GoalDirectionIndicator::Visible(bool a_Visible)
{
    isVisible = a_Visible;
    if (isVisible != prevIsVisible)
    {
        // An idle wait left from the previous change would otherwise cut into the new transition.
        StopAllRoutines();
        const std::string& transition = isVisible ? goalArrowIn : goalArrowOut;
        m_LastTransition = transition;
        PieceAnimation::Play(&GetGameObject(), transition);
        StartRoutine(IdleAfter(PieceAnimation::Length(&GetGameObject(), transition),
                               isVisible ? goalArrowIdle : goalArrowIdleHidden));
    }
    prevIsVisible = isVisible;
}

Routine GoalDirectionIndicator::IdleAfter(float a_Seconds, std::string a_Clip)
{
    co_await WaitForSeconds{a_Seconds};
    PieceAnimation::Play(&GetGameObject(), a_Clip);
}
} // namespace ff
