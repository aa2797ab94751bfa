#include "app/ActionScriptCommands.h"

#include "app/HeadlessPlay.h"
#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "pieces/Snake.h"
#include "platform/scene/GameObject.h"
#include "platform/input/Input.h"

#include <optional>
#include <string>
#include <vector>

namespace ff
{
namespace
{
// Taps the first key binding of the named action; false with a message when there is none.
bool TapAction(const std::string& a_Name, std::string& a_Error)
{
    for (const Action* action : MappedInput::Instance().Actions())
    {
        if (action->Name() != a_Name) continue;
        for (const Binding& b : action->Bindings())
            if (b.m_Source == BindingSource::Key)
            {
                Input::Instance().TapKey(static_cast<Key>(b.m_Code));
                return true;
            }
        a_Error = "the action \"" + a_Name + "\" has no key binding";
        return false;
    }
    a_Error = "there is no action \"" + a_Name + "\"";
    return false;
}
} // namespace

void DefineActionCommands(HeadlessPlay& a_Play)
{
    const struct
    {
        const char* Command;
        const char* Action;
    } presses[] = {{"left", "Left"},          {"right", "Right"},        {"up", "Up"},
                   {"down", "Down"},          {"switch", "Switch Bird"}, {"undo", "Undo"},
                   {"restart", "Reset Level"}};
    for (const auto& p : presses)
    {
        const std::string action = p.Action;
        a_Play.Define(p.Command,
                      [action, &a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                      {
                          if (!a_Args.empty())
                          {
                              a_Error = "takes no argument";
                              return false;
                          }
                          return TapAction(action, a_Error) && a_Play.Settle(a_Error);
                      });
    }
    a_Play.Define("press",
                  [&a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                  {
                      if (a_Args.empty())
                      {
                          a_Error = "press needs an action name, e.g. 'press Right' or 'press Reset Level'";
                          return false;
                      }
                      std::string name = a_Args.front();
                      for (size_t i = 1; i < a_Args.size(); ++i)
                          name += " " + a_Args[i];
                      if (!TapAction(name, a_Error)) return false;
                      // The key is down for the first frame and up for the second, so that a following press
                      // of the same key is a new press.
                      a_Play.RunFrames(2);
                      return true;
                  });

    a_Play.Define("key",
                  [&a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                  {
                      std::optional<Key> key = a_Args.size() == 1 ? KeyFromName(a_Args[0]) : std::nullopt;
                      if (!key)
                      {
                          a_Error = "key needs one key name, e.g. 'key Space' or 'key Escape'";
                          return false;
                      }
                      Input::Instance().TapKey(*key);
                      a_Play.RunFrames(2);
                      return true;
                  });

    a_Play.AddBusyCheck(
        [&a_Play]
        {
            GridLogic* grid = a_Play.Grid();
            if (grid == nullptr) return false;
            for (Snake* s : grid->GetGameObject().GetComponentsInChildren<Snake>())
                if (s->IsDead() || s->m_GettingSucked != Snake::Sucking::Not) return true;
            return false;
        });
}
} // namespace ff
