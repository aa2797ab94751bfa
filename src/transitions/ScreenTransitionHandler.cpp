/*
 * Drives four cloud objects through an opening and a closing, both on one timer that runs from 0
 * to 1. Start spawns the clouds at the interface camera, and Update then moves, scales, hides or
 * shows them according to transitionOut. FadeOut rewinds the timer and starts the delay, and once
 * the closing has run, Update calls LoadLevel. If the scene cannot be loaded, LoadLevel sets up
 * another opening instead. GetState derives the phase from the same flags and timer, so a change
 * to Update's conditions has to be matched there.
 */
#include "transitions/ScreenTransitionHandler.h"

#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UICamera.h"

#include <algorithm>

namespace ff
{
namespace
{
float SmoothStep(float a_From, float a_To, float a_T)
{
    const float t = std::clamp(a_T, 0.0f, 1.0f);
    // Eases in and out with zero slope at both ends: a t of 0.25 gives about 0.156, and 0.5 gives
    // 0.5.
    const float b = t * t * (3.0f - 2.0f * t);
    return a_From + (a_To - a_From) * b;
}

void PlayGroup(const std::string& a_Name)
{
    Audio& audio = Audio::Instance();
    // A group takes precedence over a single sound of the same name; with neither, nothing plays.
    if (audio.HasGroup(a_Name))
        audio.PlayGroup(a_Name);
    else if (audio.HasSound(a_Name))
        audio.PlaySound(a_Name);
}
} // namespace

Camera* ScreenTransitionHandler::InterfaceCamera() const
{
    GameObject* o = guiCamera.Get();
    return o != nullptr ? o->GetComponent<Camera>() : nullptr;
}

glm::vec4 ScreenTransitionHandler::CameraBounds(const Camera& a_Camera)
{
    const glm::vec3 p = a_Camera.GetTransform().Position();
    const float size = a_Camera.m_OrthographicSize;
    // A zero screen height would divide by zero, so the view counts as square then. With size 5
    // and aspect 1.5, the half extents are 7.7 and 5.2.
    const float aspect = Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / Screen::Height() : 1.0f;
    const float hx = size * aspect + 0.2f, hy = size + 0.2f;
    return {p.x - hx, p.y - hy, p.x + hx, p.y + hy};
}

void ScreenTransitionHandler::Start()
{
    UICamera* ui = UICamera::Current();
    guiCamera = ui != nullptr ? &ui->GetGameObject() : &GetGameObject();
    const glm::vec3 g = guiCamera->GetTransform().Position();
    zDepth = g.z + 0.5f;
    curTransitionScale = initialTransitionScale;

    auto spawn = [&](const std::string& a_Template) -> GameObject*
    {
        // A missing template leaves its cloud null. The loops over Clouds() test for that, so the
        // transition runs with the clouds that exist.
        if (a_Template.empty() || !Resources::Exists(a_Template)) return nullptr;
        GameObject* cloud = Resources::Instantiate(a_Template);
        if (cloud == nullptr) return nullptr;
        cloud->GetTransform().SetPosition({g.x, g.y, zDepth});
        cloud->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return cloud;
    };
    cloudUL = spawn(m_CloudUL);
    cloudUR = spawn(m_CloudUR);
    cloudLR = spawn(m_CloudLR);
    cloudLL = spawn(m_CloudLL);
    const float size = InterfaceCamera() != nullptr ? InterfaceCamera()->m_OrthographicSize : 1.0f;
    for (GameObject* c : Clouds())
        if (c != nullptr) c->GetTransform().SetLocalScale(glm::vec3(curTransitionScale * size));
    if (Camera* cam = InterfaceCamera()) bounds = CameraBounds(*cam);
}

std::array<GameObject*, 4> ScreenTransitionHandler::Clouds() const
{
    return {cloudUL.Get(), cloudUR.Get(), cloudLR.Get(), cloudLL.Get()};
}

void ScreenTransitionHandler::SetCloudsActive(bool a_Active)
{
    for (GameObject* c : Clouds())
        if (c != nullptr) c->SetActive(a_Active);
}

void ScreenTransitionHandler::PlaceClouds(const glm::vec3& a_Centre,
                                          const std::array<glm::vec3, 4>& a_Corners, float a_Blend,
                                          bool a_TowardsCorners)
{
    const std::array<GameObject*, 4> clouds = Clouds();
    for (size_t i = 0; i < clouds.size(); ++i)
    {
        if (clouds[i] == nullptr) continue;
        // Both directions use a blend that grows from 0 to 1; only the end points are swapped.
        const glm::vec3 from = a_TowardsCorners ? a_Centre : a_Corners[i];
        const glm::vec3 to = a_TowardsCorners ? a_Corners[i] : a_Centre;
        clouds[i]->GetTransform().SetPosition(from + (to - from) * a_Blend);
    }
}

void ScreenTransitionHandler::Update()
{
    const float dt = Time::DeltaTime();
    Camera* cam = InterfaceCamera();
    const float camSize = cam != nullptr ? cam->m_OrthographicSize : 1.0f;
    // Taken afresh each frame, so the corners follow a change of window size or camera size.
    if (cam != nullptr) bounds = CameraBounds(*cam);
    const glm::vec3 camPos =
        guiCamera.Get() != nullptr ? guiCamera->GetTransform().Position() : glm::vec3(0.0f);
    const glm::vec3 centre{camPos.x, camPos.y, zDepth};
    // The order must match Clouds(): upper left, upper right, lower right, lower left. In bounds,
    // x and y are the minimum, z and w the maximum.
    const std::array<glm::vec3, 4> corners{
        glm::vec3{bounds.x, bounds.w, zDepth}, glm::vec3{bounds.z, bounds.w, zDepth},
        glm::vec3{bounds.z, bounds.y, zDepth}, glm::vec3{bounds.x, bounds.y, zDepth}};
    const float b = SmoothStep(0.0f, 1.0f, timer);

    if (!transitionOut)
    {
        if (firstUpdateDone)
        {
            if (!didPlaySound_In)
            {
                didPlaySound_In = true;
                PlayGroup("CloudTransition_In");
            }
            if (b < 1.0f)
            {
                // The clouds grow from 1.2 to 1.8 by default while they part, passing 1.5 at half
                // time.
                curTransitionScale = SmoothStep(initialTransitionScale, kOpenScale, timer);
                PlaceClouds(centre, corners, b, true);
                timer += dt * transitionTimeScale;
            }
            else
            {
                for (GameObject* c : Clouds())
                    if (c != nullptr && c->ActiveSelf()) c->SetActive(false);
            }
        }
    }
    else
    {
        if (firstUpdateDone && transitionOutDelay < 0.0f)
        {
            if (!didPlaySound_Out)
            {
                didPlaySound_Out = true;
                PlayGroup("CloudTransition_Out");
            }
            // The opening hid the clouds when it ended, so they have to be switched on again
            // before they can close.
            for (GameObject* c : Clouds())
                if (c != nullptr && !c->ActiveSelf()) c->SetActive(true);
            if (b < 1.0f)
            {
                curTransitionScale = SmoothStep(kOpenScale, initialTransitionScale, timer);
                PlaceClouds(centre, corners, b, false);
                timer += dt * transitionTimeScale;
            }
            else
            {
                LoadLevel();
            }
        }
        // The delay runs down even during the start wait. Since the test above needs a value below
        // zero, a delay of 0 lets the closing begin one frame later at the earliest.
        transitionOutDelay -= dt;
    }

    // Applied in every phase, because the camera's size may change while the clouds stand still.
    for (GameObject* c : Clouds())
        if (c != nullptr) c->GetTransform().SetLocalScale(glm::vec3(curTransitionScale * camSize));

    // The flag is set one frame after startTimer reaches kStartWait, and the clouds stay put until
    // then.
    if (startTimer < kStartWait)
        startTimer += dt;
    else
        firstUpdateDone = true;
}

void ScreenTransitionHandler::FadeOut(const std::string& a_Levelname, float a_TransitionOutDelay)
{
    transitionOut = true;
    levelToLoad = a_Levelname;
    // Both halves share this timer, so it must be rewound or the closing would count as finished
    // at once.
    timer = 0.0f;
    didPlaySound_In = false;
    didPlaySound_Out = false;
    transitionOutDelay = a_TransitionOutDelay;
    m_Done = false;
    Utility::Log("Transition: fade out to " + a_Levelname + " in " + std::to_string(a_TransitionOutDelay) +
                 " s");
}

void ScreenTransitionHandler::Hurry()
{
    if (m_Done)
    {
        // The level shows as done with nowhere to go: play it again.
        m_Done = false;
        m_Loading = true;
        Utility::Log("Transition: playing " + Engine::Instance().CurrentSceneName() + " again");
        Engine::Instance().LoadScene(Engine::Instance().CurrentSceneName());
        return;
    }
    // Only the first call gets past here. Later ones would keep putting the delay back to 0.1 and
    // hold the closing off.
    if (isHurrying) return;
    transitionOutDelay = 0.1f;
    // At this rate a full half takes 0.5 seconds.
    transitionTimeScale = 2.0f;
    isHurrying = true;
    Utility::Log("Transition: hurried");
}

void ScreenTransitionHandler::LoadLevel()
{
    Engine& engine = Engine::Instance();
    if (engine.CanLoadScene(levelToLoad))
    {
        // Update calls this each frame from the end of the closing until the scene is replaced, so
        // the flag keeps the log to one line.
        if (!m_Loading) Utility::Log("Transition: loading " + levelToLoad);
        m_Loading = true;
        engine.LoadScene(levelToLoad);
        return;
    }
    // Nowhere to go: open the clouds again on the finished scene rather than hang behind them.
    Utility::Log("Transition: level done (no scene " + levelToLoad + "); press a key to play it again");
    m_Done = true;
    // With transitionOut off and the timer at 0, Update runs the opening again. It starts at the
    // scale and position where the closing ended, so nothing jumps.
    transitionOut = false;
    timer = 0.0f;
    didPlaySound_In = false;
}

ScreenTransitionHandler::State ScreenTransitionHandler::GetState() const
{
    // Tested first, because transitionOut may still be set while a load is pending and would read
    // as Closing.
    if (m_Loading) return State::Loading;
    // The same test as the clock's own: the ease reaching 1 ends a half (the clock itself may stop a
    // hair below 1).
    const bool halfOver = SmoothStep(0.0f, 1.0f, timer) >= 1.0f;
    if (m_Done) return halfOver ? State::Done : State::Opening;
    // A FadeOut made during the start wait counts as Delayed until that wait is over, even if its
    // own delay has run out.
    if (transitionOut) return firstUpdateDone && transitionOutDelay < 0.0f ? State::Closing : State::Delayed;
    if (!firstUpdateDone) return State::Waiting;
    return halfOver ? State::Open : State::Opening;
}

bool ScreenTransitionHandler::IsBusy() const
{
    const State s = GetState();
    return s != State::Open && s != State::Done;
}
} // namespace ff
