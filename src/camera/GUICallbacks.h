// GUICallbacks: the handlers that the interface's buttons and toggles call, in every scene with an
// interface (title menu, world map, levels). No game code calls them; widgets do, by name ("Undo").
//
//   Play            the first level ("Tutorial") until it is completed, then the last level played,
//                   else the world map "LevelSelector"; through the "GameCamera" transition
//   BackToMap       the world map          GoToCredits   "CreditsFromMenu"          QuitGame
//   Undo, Redo, Restart, MoveLeft / Right / Up / Down   the board of the level ("GridLogic")
//   MusicState, SFXState, GridPaintChanged              the toggle that raised the call -> value map
//   GUIVisibleChanged   raises m_ActiveChanged with whether the descendant "Container" is shown
//   LevelCompleted      the grid's FinnishedLevel: from then on the board's buttons do nothing
//   CopySolution        the level's moves as a solution text to the clipboard (SolutionRecorder); the
//                       level-complete panel says whether it worked
//
// Play and BackToMap start at most one scene change from one interface (m_Played). At its first frame
// the interface shows the stored settings: the toggles "Music", "Sound", "ToggleGrid", "ToggleAA",
// "ToggleFullscreen" and the label "DropDownList_Label" (the current resolution).
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ff
{
class GridLogic;
class ScreenTransitionHandler;

class GUICallbacks : public Component
{
  public:
    using ActiveChanged = Event<bool>;

    bool m_LevelComplete = false;
    ActiveChanged m_ActiveChanged;
    bool m_Played = false;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Play", &GUICallbacks::Play);
        b.Message("BackToMap", &GUICallbacks::BackToMap);
        b.Message("GoToCredits", &GUICallbacks::GoToCredits);
        b.Message("QuitGame", &GUICallbacks::QuitGame);
        b.Message("Undo", &GUICallbacks::Undo);
        b.Message("Redo", &GUICallbacks::Redo);
        b.Message("Restart", &GUICallbacks::Restart);
        b.Message("MoveLeft", &GUICallbacks::MoveLeft);
        b.Message("MoveRight", &GUICallbacks::MoveRight);
        b.Message("MoveUp", &GUICallbacks::MoveUp);
        b.Message("MoveDown", &GUICallbacks::MoveDown);
        b.Message("MusicState", &GUICallbacks::MusicState);
        b.Message("SFXState", &GUICallbacks::SFXState);
        b.Message("GridPaintChanged", &GUICallbacks::GridPaintChanged);
        b.Message("GUIVisibleChanged", &GUICallbacks::GUIVisibleChanged);
        b.Message("LevelCompleted", &GUICallbacks::LevelCompleted);
        b.Message("CopySolution", &GUICallbacks::CopySolution);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- handlers
    void Play();
    void BackToMap();
    void GoToCredits();
    void QuitGame();
    void Undo();
    void Redo();
    void Restart();
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void MusicState();
    void SFXState();
    void GridPaintChanged();
    void GUIVisibleChanged();
    void LevelCompleted() { m_LevelComplete = true; }
    void CopySolution();

    static void SetMusicState(bool a_Val);
    static void SetSFXState(bool a_Val);

    // The scene Play leads to now (what Play would load).
    static std::string PlayTarget();

  private:
    static ScreenTransitionHandler* Transition();
    static GridLogic* Grid();
    void MoveBy(float a_X, float a_Y);
    Ref<GridLogic> m_SubscribedGrid;
};
} // namespace ff
