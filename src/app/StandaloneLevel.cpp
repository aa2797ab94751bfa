/*
 * Joins its callbacks through one flag: Start subscribes to the grid's FinnishedLevel event, whose
 * handler sets m_Completed. Until then Update and OnGUI return at once; afterwards one reads the
 * player's choice and the other draws the panel.
 */
#include "app/StandaloneLevel.h"

#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Gui.h"

#include <algorithm>

namespace ff
{
void StandaloneLevel::Start()
{
    // Without a grid there is no subscription, and the component stays idle.
    if (GameObject* gridObject = Engine::Instance().CurrentScene().Find("GridLogic"))
        if (GridLogic* grid = gridObject->GetComponent<GridLogic>())
            grid->FinnishedLevel.Add(this, &StandaloneLevel::LevelFinished);
}

void StandaloneLevel::Update()
{
    if (!m_Completed) return;
    const MappedInput& actions = MappedInput::Instance();
    Engine& engine = Engine::Instance();
    // Tested first, so a reset wins over a quit pressed in the same frame.
    if (actions.m_ResetLevel->WasPressed())
    {
        EngineLog("Level complete: playing " + engine.CurrentSceneName() + " again");
        engine.LoadScene(engine.CurrentSceneName());
    }
    else if (actions.m_Menu->WasPressed() || actions.m_Cancel->WasPressed())
    {
        engine.RequestQuit();
    }
}

void StandaloneLevel::OnGUI()
{
    if (!m_Completed) return;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Sizes are laid out for a height of 720. At 1920 by 1080 the unit is 1.5 and the panel 780 by
    // 270 at (570, 405); below a height of 360 the unit stays at 0.5.
    const float unit = std::max(0.5f, h / 720.0f);
    const Rect panel{w * 0.5f - 260.0f * unit, h * 0.5f - 90.0f * unit, 520.0f * unit, 180.0f * unit};
    Gui::SetColor(Color{0.13f, 0.09f, 0.18f, 0.78f});
    Gui::DrawTexture(panel, nullptr);
    Gui::SetColor(Color{1, 1, 1, 1});
    GuiStyle title;
    title.m_FontSize = static_cast<int>(44.0f * unit);
    title.m_Alignment = TextAnchor::MiddleCenter;
    title.m_Bold = true;
    Gui::Label(Rect{panel.x, panel.y + 20.0f * unit, panel.width, 70.0f * unit}, "level complete", title);
    GuiStyle hint = title;
    hint.m_FontSize = static_cast<int>(22.0f * unit);
    hint.m_Bold = false;
    Gui::Label(Rect{panel.x, panel.y + 105.0f * unit, panel.width, 50.0f * unit},
               "R: play again      Esc: quit", hint);
}
} // namespace ff
