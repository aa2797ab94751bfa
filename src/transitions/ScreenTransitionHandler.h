// ScreenTransitionHandler: the cloud transition that every scene change goes through, on the main
// camera object of each scene (the menu buttons find it on "GameCamera").
//
// Four cloud pictures stand stacked in the middle of the interface camera's view when a scene starts,
// so that they cover it. 0.6 s later they part towards the corners (the opening, 0.8 s) and hide.
// FadeOut(scene, delay) asks for the closing: after `delay` seconds the clouds come back from the
// corners to the middle (0.8 s) and the scene is loaded. Hurry() (the player pressed something while a
// level-end transition waits) shortens the wait to 0.1 s and doubles the clock once.
//
//   waiting (0.6 s) -> opening -> open (clouds hidden) -> closing asked (delay runs) -> closing -> load
//
// The clouds are placed in front of the kit's interface camera (UICamera) when the scene has one, else
// in front of this object's own camera; their scale is the transition scale times that camera's
// orthographic size, so that they cover any view.
//
// A closing whose scene cannot be loaded (a level played on its own has no world map to go back to)
// opens the clouds again and shows the level as done; the next Hurry() then plays the scene again.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace ff
{
class Camera;

class ScreenTransitionHandler : public Component
{
  public:
    enum class State
    {
        Waiting, // the first 0.6 s of the scene
        Opening,
        Open,    // clouds hidden, no closing asked for
        Delayed, // FadeOut asked for, its delay still running
        Closing,
        Loading, // the closing is over, the scene load has been asked for
        Done,    // the closing is over and there was no scene of that name to load
    };

    // ---- fields, in declared order
    std::string levelToLoad;
    Ref<GameObject> guiCamera;
    glm::vec4 bounds{0.0f}; // minX, minY, maxX, maxY in the interface camera's world units
    // The cloud templates of the lower-left, upper-left, upper-right and lower-right corners.
    std::string m_CloudLL = "UI/CloudLL", m_CloudUL = "UI/CloudUL", m_CloudUR = "UI/CloudUR",
                m_CloudLR = "UI/CloudLR";
    Ref<GameObject> cloudUL, cloudUR, cloudLR, cloudLL;
    float curTransitionScale = 1.2f;
    float initialTransitionScale = 1.2f;
    bool transitionOut = false;
    float transitionTimeScale = 1.25f;
    float timer = 0.0f;
    bool firstUpdateDone = false;
    float zDepth = 0.0f;
    float transitionOutDelay = 3.1f;
    bool isHurrying = false;
    float startTimer = 0.0f;
    bool didPlaySound_In = false;
    bool didPlaySound_Out = false;

    static constexpr float kStartWait = 0.6f;
    static constexpr float kOpenScale = 1.8f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_CloudLL", &ScreenTransitionHandler::m_CloudLL);
        b.Field("m_CloudUL", &ScreenTransitionHandler::m_CloudUL);
        b.Field("m_CloudUR", &ScreenTransitionHandler::m_CloudUR);
        b.Field("m_CloudLR", &ScreenTransitionHandler::m_CloudLR);
        b.Field("initialTransitionScale", &ScreenTransitionHandler::initialTransitionScale);
        b.Field("transitionTimeScale", &ScreenTransitionHandler::transitionTimeScale);
    }

    void Start() override;
    void Update() override;

    // ---- operations
    void FadeOut(const std::string& a_Levelname, float a_TransitionOutDelay);
    void Hurry();
    void LoadLevel();
    // (minX, minY, maxX, maxY): the camera's view grown by 0.2 on every side.
    static glm::vec4 CameraBounds(const Camera& a_Camera);

    // ---- state, for the dump, scripted play and tests
    State GetState() const;
    bool IsBusy() const; // anything but Open and Done: clouds moving or a load on its way
    // A FadeOut was asked for and is on its way: its delay, the closing, or the load.
    bool IsLeaving() const
    {
        const State state = GetState();
        return state == State::Delayed || state == State::Closing || state == State::Loading;
    }
    // The clouds are on the screen: before they part, while they part, and from the closing on.
    bool CloudsShown() const
    {
        const State state = GetState();
        return state == State::Waiting || state == State::Opening || state == State::Closing ||
               state == State::Loading;
    }
    const std::string& Target() const { return levelToLoad; }
    std::array<GameObject*, 4> Clouds() const; // UL, UR, LR, LL

  private:
    Camera* InterfaceCamera() const;
    void SetCloudsActive(bool a_Active);
    void PlaceClouds(const glm::vec3& a_From, const std::array<glm::vec3, 4>& a_Corners, float a_Blend,
                     bool a_TowardsCorners);

    bool m_Loading = false;
    bool m_Done = false;
};
} // namespace ff
