// ScreenTransitionHandler: the transition between a level and the scene that follows it, on the camera
// object "GameCamera".
//
// INTERIM: the cloud transition and the full-screen fade are not built yet. Until they are, this
// handler keeps only their timing and their two entry points:
//   FadeOut(level, delay)  after `delay` seconds, loads `level` when that scene exists; otherwise the
//                          finished level stays on screen, "level done" is logged, and the next Hurry()
//                          plays the level again from its start (the current scene is loaded anew)
//   Hurry()                cuts a waiting FadeOut short; once the level shows as done, plays it again
// Every step is logged, so scripted play and tests can follow it.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class ScreenTransitionHandler : public Component
{
  public:
    enum class State
    {
        Idle,    // no transition asked for
        Waiting, // FadeOut asked for, its delay still running
        Done,    // the delay is over and there was no scene to go to: the level shows as done
        Leaving, // a scene load has been asked for
    };

    void Update() override;

    void FadeOut(const std::string& a_Level, float a_TransitionOutDelay);
    void Hurry();

    State GetState() const { return m_State; }
    const std::string& Target() const { return m_Target; }

  private:
    void DelayOver();
    void Leave(const std::string& a_Scene);

    State m_State = State::Idle;
    std::string m_Target;
    float m_Remaining = 0.0f;
};
} // namespace ff
