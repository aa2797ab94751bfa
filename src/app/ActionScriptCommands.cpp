/*
 * Adds script commands to a HeadlessPlay, most of which work by tapping a key and then running
 * frames so the game can react. A handler returns false with a_Error filled in when it cannot do
 * its work. Commands for moves end in Settle, which waits for the board, while press and key run a
 * fixed two frames and leave the board as it is. The busy check registered last adds snake states
 * to what counts as unrest. The handlers hold a_Play by reference, so it must outlive them.
 */
#include "app/ActionScriptCommands.h"

#include "app/HeadlessPlay.h"
#include "app/HintGiver.h"
#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "pieces/Snake.h"
#include "platform/Clipboard.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UILabel.h"

#include <chrono>
#include <ostream>
#include <thread>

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
    // Names must match exactly, including case and spaces. The first action with the name decides:
    // if it has no key binding the search ends with an error instead of going on to the others.
    for (const Action* action : MappedInput::Instance().Actions())
    {
        if (action->Name() != a_Name) continue;
        // Bindings from other sources are passed over, since only a key can be tapped here.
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
    // The hint searches on a worker thread: frames run on while it does, then the move settles.
    a_Play.Define("hint",
                  [&a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                  {
                      if (!a_Args.empty())
                      {
                          a_Error = "takes no argument";
                          return false;
                      }
                      // Looked up on every call, because a scene load in between may have replaced
                      // the object.
                      GameObject* object = Engine::Instance().Find("Hint");
                      HintGiver* giver = object != nullptr ? object->GetComponent<HintGiver>() : nullptr;
                      if (giver == nullptr)
                      {
                          a_Error = "the scene has no hint giver";
                          return false;
                      }
                      if (!TapAction("Hint", a_Error)) return false;
                      // Message and count are noted before a frame runs, so any difference seen
                      // later comes from this press.
                      const std::string before = giver->LastMessage();
                      const int given = giver->HintsGiven();
                      // The key may also end a finished level and load the scene again: the giver may go.
                      Ref<HintGiver> ref(giver);
                      a_Play.RunFrames(2); // key down, key up: the camera asks for the hint
                      giver = ref.Get();
                      // Kept for later, because Busy is false again once the loop below ends. A
                      // search can finish with the same text and count as before, and this flag
                      // still makes it count as an answer.
                      const bool searched = giver != nullptr && giver->Busy();
                      // A steady clock, so changing the system time can neither shorten nor
                      // stretch the limit.
                      const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
                      // The pointer is fetched anew in each round, since any frame may destroy the
                      // giver. The loop ends when it is gone or idle.
                      while ((giver = ref.Get()) != nullptr && giver->Busy())
                      {
                          if (std::chrono::steady_clock::now() > limit)
                          {
                              a_Error = "the hint's search did not end within two minutes";
                              return false;
                          }
                          // Leaves the worker thread some time and keeps this loop from racing
                          // through frames while the search runs.
                          std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          a_Play.RunFrames(1);
                      }
                      // Any one sign is enough: a search was seen, the count moved, or the text
                      // changed. A quick reply that never made the giver busy is caught by the
                      // last two. If the giver is gone, "none" is printed.
                      const bool said = giver != nullptr && (searched || giver->HintsGiven() != given ||
                                                             giver->LastMessage() != before);
                      a_Play.Out() << "hint: " << (said ? giver->LastMessage() : "none") << "\n";
                      // The result of the command depends on this too: a hint already printed
                      // still fails if the board does not come to rest.
                      return a_Play.Settle(a_Error);
                  });
    // Script words on the left, action names on the right. They differ in more than case for
    // "switch" and "restart", so renaming an action means changing its entry here.
    const struct
    {
        const char* Command;
        const char* Action;
    } presses[] = {{"left", "Left"},          {"right", "Right"},        {"up", "Up"},
                   {"down", "Down"},          {"switch", "Switch Bird"}, {"undo", "Undo"},
                   {"restart", "Reset Level"}};
    for (const auto& p : presses)
    {
        // The table is local and gone by the time a command runs, so each handler carries its own
        // copy of the name.
        const std::string action = p.Action;
        a_Play.Define(p.Command,
                      [action, &a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                      {
                          if (!a_Args.empty())
                          {
                              a_Error = "takes no argument";
                              return false;
                          }
                          // When the action cannot be tapped, Settle is skipped and the error from
                          // TapAction stands.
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
                      // Action names may contain spaces, but the script passes separate words:
                      // "Reset" and "Level" are joined to "Reset Level" before the lookup.
                      for (size_t i = 1; i < a_Args.size(); ++i)
                          name += " " + a_Args[i];
                      if (!TapAction(name, a_Error)) return false;
                      // The key is down for the first frame and up for the second, so that a following press
                      // of the same key is a new press.
                      a_Play.RunFrames(2);
                      return true;
                  });

    // The level-complete panel's "Copy solution", clicked; then what the clipboard holds.
    a_Play.Define("copy",
                  [&a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                  {
                      if (!a_Args.empty())
                      {
                          a_Error = "takes no argument";
                          return false;
                      }
                      GameObject* ui = Engine::Instance().Find("GameUIRootJr");
                      GameObject* button = ui != nullptr ? Utility::RecurseFind("CopySolution", ui) : nullptr;
                      // The button can exist while its panel is hidden, so being found is not
                      // enough; it and its parents must be active.
                      if (button == nullptr || !button->ActiveInHierarchy())
                      {
                          a_Error = "the level-complete panel with \"Copy solution\" is not shown";
                          return false;
                      }
                      // The click goes to the button as a message, without any pointer position or
                      // mouse input.
                      button->SendMessage("OnClick", {}, SendOptions::RequireReceiver);
                      // One frame for the panel to react before its note is read.
                      a_Play.RunFrames(1);
                      GameObject* note = Utility::RecurseFind("LevelCompleteNote", ui);
                      UILabel* label = note != nullptr ? note->GetComponent<UILabel>() : nullptr;
                      // A missing note or label prints an empty text and does not fail the
                      // command.
                      a_Play.Out() << "copy: " << (label != nullptr ? label->Text() : "") << "\n";
                      a_Play.Out() << "clipboard: " << Clipboard().Text() << "\n";
                      return true;
                  });
    a_Play.Define("clipboard",
                  [&a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                  {
                      if (!a_Args.empty())
                      {
                          a_Error = "takes no argument";
                          return false;
                      }
                      a_Play.Out() << "clipboard: " << Clipboard().Text() << "\n";
                      return true;
                  });

    a_Play.Define("key",
                  [&a_Play](const std::vector<std::string>& a_Args, std::string& a_Error)
                  {
                      // A wrong number of words and an unknown key name both end up as an empty
                      // optional, so one message covers both.
                      std::optional<Key> key = a_Args.size() == 1 ? KeyFromName(a_Args[0]) : std::nullopt;
                      if (!key)
                      {
                          a_Error = "key needs one key name, e.g. 'key Space' or 'key Escape'";
                          return false;
                      }
                      // Skips the action map lookup, so a key that no action uses can be tapped as
                      // well.
                      Input::Instance().TapKey(*key);
                      a_Play.RunFrames(2);
                      return true;
                  });

    // Asked afresh on each check, so it follows the grid across scene loads. Without a grid there
    // is nothing to wait for.
    a_Play.AddBusyCheck(
        [&a_Play]
        {
            GridLogic* grid = a_Play.Grid();
            if (grid == nullptr) return false;
            // One snake that is dead or being drawn in is enough to report busy.
            for (Snake* s : grid->GetGameObject().GetComponentsInChildren<Snake>())
                if (s->IsDead() || s->m_GettingSucked != Snake::Sucking::Not) return true;
            return false;
        });
}
} // namespace ff
