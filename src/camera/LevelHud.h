// LevelHud: the level's own part of the in-level interface. It shows the level's number and title
// (set by the level loader) and the step count, and when the grid reports the level finished it shows
// the "level complete" panel with the steps taken and dims the board's buttons, which do nothing from
// then on. If the transition finds nowhere to go (a level played on its own), the panel says that a
// key plays the level again.
//
// Children it fills, by name: "LevelNumber", "LevelTitle", "StepCount" (labels), "LevelComplete" (a
// panel, hidden until the end) with the labels "LevelCompleteText" and "LevelCompleteNote" (a short
// note, such as that the solution was copied, shown for a few seconds), and the buttons below "Buttons".
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class GridLogic;

class LevelHud : public Component
{
  public:
    int m_LevelNumber = 0;
    std::string m_LevelTitle;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_LevelNumber", &LevelHud::m_LevelNumber);
        b.Field("m_LevelTitle", &LevelHud::m_LevelTitle);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void LevelFinished();
    // Shows a_Text on the level-complete panel for kNoteSeconds.
    void ShowNote(const std::string& a_Text);
    static constexpr float kNoteSeconds = 2.5f;

    bool Finished() const { return m_Finished; }

  private:
    void SetLabel(const char* a_Name, const std::string& a_Text);
    Ref<GridLogic> m_Grid;
    bool m_Finished = false;
    int m_StepsAtEnd = 0;
    float m_NoteLeft = 0.0f; // seconds the note stays
};
} // namespace ff
