/*
 * Turns command words into calls on a ScriptSnakeControl, then lets the play settle. The control
 * is found or added once, when the commands are defined, and each command keeps a handle to it.
 * The selection flows back to the play as a letter through m_OnSelected.
 */
#include "app/SnakeScriptCommands.h"

#include "app/BoardDump.h"
#include "app/HeadlessPlay.h"
#include "app/ScriptSnakeControl.h"
#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <string>
#include <vector>

namespace ff
{
namespace
{
ScriptSnakeControl* AttachControl(Engine& a_Engine, HeadlessPlay& a_Play)
{
    GameObject* camera = a_Engine.Find("GameCamera");
    if (camera == nullptr) return nullptr;
    // Must come before the loop below: a ScriptSnakeControl is itself an ISnakeColorHolder and
    // would be taken for the scene's own steering.
    if (auto* control = camera->GetComponent<ScriptSnakeControl>()) return control;
    for (Component* c : camera->Components())
        if (dynamic_cast<ISnakeColorHolder*>(c) != nullptr) return nullptr; // the scene steers its own snakes
    auto* control = camera->AddComponent<ScriptSnakeControl>();
    // The callback holds a_Play by reference, so the play must outlive the control's last
    // LateUpdate.
    control->m_OnSelected = [&a_Play](GameObject* a_Snake) {
        char letter = a_Snake != nullptr ? SnakeLetter(*a_Snake) : 0;
        a_Play.SetSelectedSnake(letter != 0 ? letter : '-');
    };
    return control;
}
} // namespace

void DefineSnakeCommands(HeadlessPlay& a_Play, Engine& a_Engine)
{
    Ref<ScriptSnakeControl> control = AttachControl(a_Engine, a_Play);
    auto withControl = [control, &a_Play](auto a_Action) {
        return [control, &a_Play, a_Action](const std::vector<std::string>& a_Args, std::string& a_Error) {
            if (!a_Args.empty())
            {
                a_Error = "takes no argument";
                return false;
            }
            // Resolved when the command runs, not when it is defined, so an empty handle ends in
            // an error text.
            ScriptSnakeControl* c = control.Get();
            if (c == nullptr)
            {
                a_Error = "this scene has no scriptable snake control (no \"GameCamera\", or one that steers "
                          "its own snakes)";
                return false;
            }
            a_Action(*c);
            return a_Play.Settle(a_Error);
        };
    };
    const struct
    {
        const char* Name;
        glm::vec3 Dir;
    } moves[] = {{"left", {-1, 0, 0}}, {"right", {1, 0, 0}}, {"up", {0, 1, 0}}, {"down", {0, -1, 0}}};
    for (const auto& m : moves)
    {
        // Copied by value into the command, because the moves table is gone by the time the
        // command runs.
        glm::vec3 dir = m.Dir;
        // Move's result is dropped: a blocked move still settles and is no script error.
        a_Play.Define(m.Name, withControl([dir](ScriptSnakeControl& c) { c.Move(dir); }));
    }
    a_Play.Define("switch", withControl([](ScriptSnakeControl& c) { c.SwitchBird(); }));

    a_Play.AddBusyCheck([&a_Play] {
        GridLogic* grid = a_Play.Grid();
        if (grid == nullptr) return false;
        for (Snake* s : grid->GetGameObject().GetComponentsInChildren<Snake>())
            if (s->IsDead() || s->m_GettingSucked != Snake::Sucking::Not) return true;
        return false;
    });
}
} // namespace ff
