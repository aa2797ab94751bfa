/*
 * Turns widget messages into changes of the board, the scene, the stored settings and the sound.
 * The grid and the camera are looked up by object name when a handler needs them, and a missing
 * one turns the command into a no-op. Start copies the stored flags into the toggles and the audio
 * and hooks the grid's completion event; the toggle handlers write to the same value map.
 * m_LevelComplete blocks the board commands, and m_Played lets Play or BackToMap act once.
 */
#include "camera/GUICallbacks.h"

#include "camera/LevelHud.h"
#include "camera/SolutionRecorder.h"

#include "camera/GameCameraMovement.h"
#include "camera/MouseCursorSetup.h"
#include "grid/GridLogic.h"
#include "persistence/SaveStateManager.h"
#include "platform/audio/Audio.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "transitions/ScreenTransitionHandler.h"

namespace ff
{
namespace
{
const char* Flag(bool a_Value)
{
    return a_Value ? "True" : "False";
}

bool ReadFlag(const std::string& a_Key, const char* a_Default)
{
    // Flags are read without regard to case: the boot writes "true", the menu "True".
    return SaveStateManager::Instance().GetFlag(a_Key, a_Default);
}

GameObject* AudioRoot()
{
    return Engine::Exists() ? Engine::Instance().Find("AudioRoot") : nullptr;
}
} // namespace

ScreenTransitionHandler* GUICallbacks::Transition()
{
    GameObject* camera = Engine::Exists() ? Engine::Instance().Find("GameCamera") : nullptr;
    return camera != nullptr ? camera->GetComponent<ScreenTransitionHandler>() : nullptr;
}

GridLogic* GUICallbacks::Grid()
{
    GameObject* grid = Engine::Exists() ? Engine::Instance().Find("GridLogic") : nullptr;
    return grid != nullptr ? grid->GetComponent<GridLogic>() : nullptr;
}

void GUICallbacks::Awake()
{
    UIKit::Broadcast("Refresh");
}

void GUICallbacks::Start()
{
    // Every interface brings the software cursor; the first one made stays for the whole run.
    bool haveCursor = false;
    // Both scenes are searched because a cursor kept from an earlier interface may sit in the
    // persistent one; missing it would create a second cursor.
    for (Scene* scene : {&Engine::Instance().CurrentScene(), &Engine::Instance().PersistentScene()})
        for (GameObject* root : scene->Roots())
            haveCursor = haveCursor || root->GetComponentInChildren<MouseCursorSetup>() != nullptr;
    if (!haveCursor && Resources::Exists("UI/MouseCursor")) Resources::Instantiate("UI/MouseCursor");

    if (GridLogic* grid = Grid())
    {
        grid->FinnishedLevel.Add(this, &GUICallbacks::LevelCompleted);
        // Kept so that OnDestroy unsubscribes from this very grid, not from whatever a lookup by
        // name finds by then.
        m_SubscribedGrid = grid;
    }
    // The one flag "HQ" selects 4 or 0 for anti-aliasing; ToggleAA below shows the same flag.
    QualitySettings::SetAntiAliasing(ReadFlag("HQ", "False") ? 4 : 0);

    GameObject* self = &GetGameObject();
    auto setToggles = [self](const char* a_Name, bool a_Value)
    {
        for (GameObject* o : Utility::RecurseFindAll(a_Name, self))
            for (UIToggle* t : o->GetComponents<UIToggle>())
                t->SetValue(a_Value);
    };
    // Music and sound default to on, grid and anti-aliasing to off. The audio is set together with
    // its toggle so that the two agree from the start.
    const bool music = ReadFlag("Music", "True");
    setToggles("Music", music);
    SetMusicState(music);
    const bool sfx = ReadFlag("SFX", "True");
    setToggles("Sound", sfx);
    SetSFXState(sfx);
    setToggles("ToggleGrid", ReadFlag("Grid", "False"));
    setToggles("ToggleAA", ReadFlag("HQ", "False"));
    setToggles("ToggleFullscreen", Screen::FullScreen());
    const Resolution r = Screen::CurrentResolution();
    const std::string resolution = std::to_string(r.m_Width) + " x " + std::to_string(r.m_Height) + " " +
                                   std::to_string(r.m_RefreshRate) + "hz";
    for (GameObject* o : Utility::RecurseFindAll("DropDownList_Label", self))
        for (UILabel* l : o->GetComponents<UILabel>())
            l->SetText(resolution);
    UIKit::Broadcast("Refresh");
}

void GUICallbacks::OnDestroy()
{
    if (GridLogic* grid = m_SubscribedGrid.Get())
        grid->FinnishedLevel.Remove(this, &GUICallbacks::LevelCompleted);
}

void GUICallbacks::CopySolution()
{
    std::string message = "There is nothing to copy";
    if (SolutionRecorder* recorder = SolutionRecorder::InScene()) recorder->CopyToClipboard(message);
    if (auto* hud = GetComponent<LevelHud>()) hud->ShowNote(message);
}

// Once the tutorial is completed, a stored last level "A" gives "A" and an empty one gives the
// map. A name the engine cannot load also falls back to the map; without an engine the name is
// returned unchecked.
std::string GUICallbacks::PlayTarget()
{
    SaveStateManager& store = SaveStateManager::Instance();
    const LevelState tutorial = store.GetLevelState("Tutorial");
    std::string target = "Tutorial";
    if (tutorial == LevelState::Completed || tutorial == LevelState::JustCompleted)
        target = !store.m_LastLevelLoaded.empty() ? store.m_LastLevelLoaded : "LevelSelector";
    if (Engine::Exists() && !Engine::Instance().CanLoadScene(target)) target = "LevelSelector";
    return target;
}

void GUICallbacks::Play()
{
    if (m_Played) return;
    // Set before the fade starts, so a second click during the fade does not request another
    // scene.
    m_Played = true;
    if (ScreenTransitionHandler* t = Transition()) t->FadeOut(PlayTarget(), 0.1f);
}

void GUICallbacks::BackToMap()
{
    // A completed level is left through the fade that the camera's FinnishedLevel starts, so this
    // button must not ask for a different scene.
    if (m_LevelComplete || m_Played) return;
    m_Played = true;
    if (ScreenTransitionHandler* t = Transition()) t->FadeOut("LevelSelector", 0.1f);
}

void GUICallbacks::GoToCredits()
{
    if (ScreenTransitionHandler* t = Transition()) t->FadeOut("CreditsFromMenu", 0.1f);
}

void GUICallbacks::QuitGame()
{
    if (Engine::Exists()) Engine::Instance().RequestQuit();
}

void GUICallbacks::Undo()
{
    if (m_LevelComplete) return;
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    GetGameObject().SendMessage("UndoEffect");
    grid->SetCurrentStep(grid->CurrentStep() - 1);
}

void GUICallbacks::Redo()
{
    if (m_LevelComplete) return;
    GridLogic* grid = Grid();
    // With 5 as the newest step, a call at step 3 goes to 4 and a call at step 5 does nothing.
    if (grid != nullptr && grid->CurrentStep() != grid->MaxStep())
        grid->SetCurrentStep(grid->CurrentStep() + 1);
}

void GUICallbacks::Restart()
{
    if (m_LevelComplete) return;
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    // The effect is optional: without a camera, an effect name or an instance it is skipped, and
    // the board still returns to step 0.
    if (GameObject* camera = Engine::Instance().Find("GameCamera"))
        if (auto* movement = camera->GetComponent<GameCameraMovement>();
            movement != nullptr && !movement->m_RestartLevel.empty())
            if (GameObject* effect = Resources::Instantiate(movement->m_RestartLevel))
            {
                effect->GetTransform().SetPosition(camera->GetTransform().Position());
                effect->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
    grid->SetCurrentStep(0);
}

// The four arrow buttons meet here with a unit step. The camera's Move hands it to the selected
// snake, or drops it while the grid is not resolved.
void GUICallbacks::MoveBy(float a_X, float a_Y)
{
    if (m_LevelComplete) return;
    GameObject* camera = Engine::Exists() ? Engine::Instance().Find("GameCamera") : nullptr;
    if (auto* movement = camera != nullptr ? camera->GetComponent<GameCameraMovement>() : nullptr)
        movement->Move({a_X, a_Y, 0.0f});
}

void GUICallbacks::MoveLeft()
{
    MoveBy(-1, 0);
}
void GUICallbacks::MoveRight()
{
    MoveBy(1, 0);
}
void GUICallbacks::MoveUp()
{
    MoveBy(0, 1);
}
void GUICallbacks::MoveDown()
{
    MoveBy(0, -1);
}

void GUICallbacks::MusicState()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    // Without the audio object or a current toggle, neither the stored flag nor the sound changes,
    // which keeps them in step.
    if (AudioRoot() == nullptr || toggle == nullptr) return;
    SaveStateManager::Instance().m_Values["Music"] = Flag(toggle->Value());
    SetMusicState(toggle->Value());
}

void GUICallbacks::SFXState()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    if (AudioRoot() == nullptr || toggle == nullptr) return;
    SaveStateManager::Instance().m_Values["SFX"] = Flag(toggle->Value());
    SetSFXState(toggle->Value());
}

void GUICallbacks::GridPaintChanged()
{
    if (UIToggle* toggle = UIKit::CurrentToggle())
        SaveStateManager::Instance().m_Values["Grid"] = Flag(toggle->Value());
}

void GUICallbacks::GUIVisibleChanged()
{
    // With no handlers the search through the descendants is saved. A missing container is
    // reported as hidden.
    if (!m_ActiveChanged.HasHandlers()) return;
    GameObject* container = Utility::RecurseFind("Container", &GetGameObject());
    m_ActiveChanged.Invoke(container != nullptr && container->ActiveInHierarchy());
}

void GUICallbacks::SetMusicState(bool a_Val)
{
    // The flag means audible but the call takes muted, hence the negation. Both playlists follow
    // the one setting.
    Audio::Instance().SetPlaylistMuted("PlaylistController", !a_Val);
    Audio::Instance().SetPlaylistMuted("PlaylistController_Ambience", !a_Val);
}

void GUICallbacks::SetSFXState(bool a_Val)
{
    Audio::Instance().SetBusMuted("SFX", !a_Val);
}
} // namespace ff
