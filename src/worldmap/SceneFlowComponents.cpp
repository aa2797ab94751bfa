/*
 * Moves the game between scenes, each component reacting to its own trigger: a scene start, input,
 * a clip event or a change of focus. Targets come from the SceneFlow functions, a fixed scene or a
 * list position. The title screen named here follows the tile set that TitleScreenSaver last wrote
 * to the store.
 */
#include "worldmap/SceneFlowComponents.h"

#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "persistence/SaveStateManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"
#include "transitions/ScreenTransitionHandler.h"
#include "worldmap/SceneFlow.h"

namespace ff
{
ScreenTransitionHandler* FirstTransitionInScene()
{
    if (!Engine::Exists()) return nullptr;
    // Searches root by root, children included, and stops at the first hit.
    for (GameObject* root : Engine::Instance().CurrentScene().Roots())
        if (auto* t = root->GetComponentInChildren<ScreenTransitionHandler>()) return t;
    return nullptr;
}

void TitleScreenSaver::Start()
{
    SaveStateManager::Instance().m_LastTileSetLoaded = m_TileSet;
    if (!Engine::Exists()) return;
    if (GameObject* gridObject = Engine::Instance().CurrentScene().Find("GridLogic"))
        if (GridLogic* grid = gridObject->GetComponent<GridLogic>())
            grid->FinnishedLevel.Add(this, &TitleScreenSaver::LevelFinished);
}

void AnyKeyToScene::Update()
{
    const bool keyDown = Input::Instance().AnyKeyPressed();
    // Acts on the first frame without a press after one with a press, so a run of presses triggers
    // one fade at its end. m_AnyKey is updated last because this test needs the previous frame's
    // value.
    if (m_AnyKey && !keyDown)
    {
        GameObject* camera = Engine::Exists() ? Engine::Instance().Find(m_Camera) : nullptr;
        ScreenTransitionHandler* transition =
            camera != nullptr ? camera->GetComponent<ScreenTransitionHandler>() : nullptr;
        if (transition != nullptr)
            transition->FadeOut(m_ToPlay ? PlayTarget() : TitleScreenName(), 0.1f);
        else
            Utility::Log("AnyKeyToScene: no scene transition on " + m_Camera);
    }
    m_AnyKey = keyDown;
}

void SplashToWorldmap::Update()
{
    const Input& in = Input::Instance();
    if ((in.AnyKeyPressed() || in.TouchCount() > 0) && Engine::Exists()) Engine::Instance().LoadScene(1);
}

void CreditsDone::Update()
{
    // isDone latches, so Done starts the fade once however many inputs arrive in the same frame or
    // later.
    if (isDone) return;
    const Input& in = Input::Instance();
    for (const Touch& t : in.Touches())
        if (t.m_Phase == TouchPhase::Began) isDone = true;
    for (const Action* action : MappedInput::Instance().m_AllActions)
        if (action != nullptr && action->WasPressed()) isDone = true;
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        if (in.MousePressed(button)) isDone = true;
    if (isDone) Done();
}

void CreditsDone::Done()
{
    if (ScreenTransitionHandler* transition = FirstTransitionInScene())
        transition->FadeOut(TitleScreenName(), 0.1f);
    else
        Utility::Log("CreditsDone: the scene has no transition");
}

void EventRelay::Relay(const std::string& a_Message)
{
    GameObject& self = GetGameObject();
    if (sendToParent)
        self.SendMessageUpwards(a_Message, {}, SendOptions::DontRequireReceiver);
    else
        self.SendMessage(a_Message, {}, SendOptions::DontRequireReceiver);
}

void RetailDemoHandler::Start()
{
    GameObject* root = &GetGameObject();
    // Climbs to the top of the hierarchy, so the whole tree this object belongs to is kept across
    // loads.
    while (root->Parent() != nullptr)
        root = root->Parent();
    if (Engine::Exists()) Engine::Instance().DontDestroyOnLoad(root);
}

void RetailDemoHandler::OnApplicationFocus(bool a_Focused)
{
    if (!a_Focused) return;
    // Cleared before the boot scene is requested, so that the scene starts from the emptied
    // progress.
    SaveStateManager::Instance().Clear();
    if (Engine::Exists()) Engine::Instance().LoadScene(kBootScene);
}
} // namespace ff
