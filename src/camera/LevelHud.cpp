/*
 * Keeps a set of labels, found by name below this object, in step with the grid, and freezes the
 * result when the grid reports the end. Start fills the fixed texts, hides the panel and
 * subscribes to the grid's event. LevelFinished stores the step total that Update shows from then
 * on instead of the running count. Update rewrites its texts each frame.
 */
#include "camera/LevelHud.h"

#include "camera/GameCameraMovement.h"

#include "grid/GridLogic.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "transitions/ScreenTransitionHandler.h"

namespace ff
{
// A missing object, or one without a UILabel, is passed over silently, so a layout may leave out
// labels.
void LevelHud::SetLabel(const char* a_Name, const std::string& a_Text)
{
    if (GameObject* o = Utility::RecurseFind(a_Name, &GetGameObject()))
        if (auto* label = o->GetComponent<UILabel>()) label->SetText(a_Text);
}

void LevelHud::Start()
{
    SetLabel("LevelNumber", m_LevelNumber > 0 ? std::to_string(m_LevelNumber) : "");
    SetLabel("LevelTitle", m_LevelTitle);
    if (GameObject* panel = Utility::RecurseFind("LevelComplete", &GetGameObject())) panel->SetActive(false);
    GameObject* gridObject = Engine::Instance().Find("GridLogic");
    if (GridLogic* grid = gridObject != nullptr ? gridObject->GetComponent<GridLogic>() : nullptr)
    {
        m_Grid = grid;
        grid->FinnishedLevel.Add(this, &LevelHud::LevelFinished);
    }
}

void LevelHud::OnDestroy()
{
    // The subscription is removed only while the grid can still be reached; if it went first,
    // there is nothing to unsubscribe from.
    if (GridLogic* grid = m_Grid.Get()) grid->FinnishedLevel.Remove(this, &LevelHud::LevelFinished);
}

void LevelHud::LevelFinished()
{
    m_Finished = true;
    // A positive StepsToFinish wins over the recorded step: with CurrentStep 11 and StepsToFinish
    // 12 the panel says 12, and with StepsToFinish 0 it says 11.
    GridLogic* grid = m_Grid.Get();
    // A step that finishes the level is not recorded, but the player took it.
    m_StepsAtEnd = grid == nullptr             ? 0
                   : grid->StepsToFinish() > 0 ? grid->StepsToFinish()
                                               : grid->CurrentStep();
    if (GameObject* buttons = Utility::RecurseFind("Buttons", &GetGameObject()))
        for (Widget* w : buttons->GetComponentsInChildren<Widget>(true))
        {
            w->m_Interactable = false;
            // The alpha is scaled, not set, so widgets keep their relative strength: 0.8 becomes
            // 0.44.
            w->m_Color.a *= 0.55f; // they show that they do nothing now
        }
    if (GameObject* panel = Utility::RecurseFind("LevelComplete", &GetGameObject())) panel->SetActive(true);
}

void LevelHud::ShowNote(const std::string& a_Text)
{
    // A second note replaces the first and gets the full time again.
    SetLabel("LevelCompleteNote", a_Text);
    m_NoteLeft = kNoteSeconds;
}

void LevelHud::Update()
{
    // The countdown comes before the grid test below, so a note is cleared even when there is no
    // grid.
    if (m_NoteLeft > 0.0f)
    {
        m_NoteLeft -= Time::UnscaledDeltaTime();
        if (m_NoteLeft <= 0.0f) SetLabel("LevelCompleteNote", "");
    }
    GridLogic* grid = m_Grid.Get();
    if (grid == nullptr) return;
    const int steps = m_Finished ? m_StepsAtEnd : grid->CurrentStep();
    SetLabel("StepCount", std::to_string(steps) + (steps == 1 ? " step" : " steps"));
    if (!m_Finished) return;
    std::string text =
        "Level complete!\n" + std::to_string(m_StepsAtEnd) + (m_StepsAtEnd == 1 ? " step" : " steps");
    // The transition is looked up each frame because it reaches Done some time after the level
    // ends; the extra line appears in the first frame that finds it there.
    GameObject* camera = Engine::Instance().Find("GameCamera");
    auto* transition = camera != nullptr ? camera->GetComponent<ScreenTransitionHandler>() : nullptr;
    // Only a camera that takes keys to go on plays the level again on one (a level played on its own
    // says its own keys).
    auto* controls = camera != nullptr ? camera->GetComponent<GameCameraMovement>() : nullptr;
    if (transition != nullptr && transition->GetState() == ScreenTransitionHandler::State::Done &&
        (controls == nullptr || controls->m_SupportHurry))
        text += "\nPress any key to play again";
    SetLabel("LevelCompleteText", text);
}
} // namespace ff
