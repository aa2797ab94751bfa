#include "transitions/ScreenTransitionHandler.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

namespace ff
{
void ScreenTransitionHandler::FadeOut(const std::string& a_Level, float a_TransitionOutDelay)
{
    if (m_State != State::Idle) return; // one transition per scene
    m_Target = a_Level;
    m_Remaining = a_TransitionOutDelay;
    m_State = State::Waiting;
    Utility::Log("Transition: fade out to " + a_Level + " in " + std::to_string(a_TransitionOutDelay) + " s");
}

void ScreenTransitionHandler::Update()
{
    if (m_State != State::Waiting) return;
    m_Remaining -= Time::DeltaTime();
    if (m_Remaining <= 0.0f) DelayOver();
}

void ScreenTransitionHandler::Hurry()
{
    if (m_State == State::Waiting)
    {
        Utility::Log("Transition: hurried");
        DelayOver();
    }
    else if (m_State == State::Done)
        Leave(Engine::Instance().CurrentSceneName());
}

void ScreenTransitionHandler::DelayOver()
{
    m_Remaining = 0.0f;
    if (Engine::Instance().CanLoadScene(m_Target))
    {
        Leave(m_Target);
        return;
    }
    m_State = State::Done;
    Utility::Log("Transition: level done (no scene " + m_Target + " yet); press a key to play it again");
}

void ScreenTransitionHandler::Leave(const std::string& a_Scene)
{
    m_State = State::Leaving;
    Utility::Log("Transition: loading " + a_Scene);
    Engine::Instance().LoadScene(a_Scene);
}
} // namespace ff
