// The controls screen: one row per play action with its bindings by readable name, a "Change" button
// that listens for the next key, mouse button or pad input (Escape cancels; pressing an input the
// action has already unbinds it), and a "Clear" button that unbinds the action and moves the focus to
// its Change button (the cleared key may have been the way there); "Defaults" loads the shipped bindings
// again. Every change is saved to the player's bindings file ("SavesDir/Mappings.dat") at once.
//
// ControlRemapping sits on the screen's panel and builds the rows below its "Rows" child the first time
// it is shown; RemapRow is one row. A row names pad buttons as the pad connected now prints them, and
// names them again when another kind of pad is connected.
#pragma once

#include "platform/input/Input.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
class Action;

class RemapRow : public Component
{
  public:
    std::string m_ActionName;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_ActionName", &RemapRow::m_ActionName);
        b.Message("Listen", &RemapRow::Listen);
        b.Message("Clear", &RemapRow::Clear);
    }

    void Listen();
    void Clear();
    void Update() override;
    void OnDisable() override;
    // The bindings' label shows the action's bindings now (or the listening prompt).
    void Refresh();
    Action* TheAction() const;

  private:
    bool m_Listening = false;
    GamepadKind m_NamedFor = GamepadKind::Generic; // the pad kind the label's names were written for
};

class ControlRemapping : public Component
{
  public:
    // The actions listed, by name, in order.
    std::vector<std::string> m_Actions{"Left", "Right",       "Up",          "Down", "Undo",
                                       "Redo", "Reset Level", "Switch Bird", "Menu", "Accept"};

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Actions", &ControlRemapping::m_Actions);
        b.Message("Defaults", &ControlRemapping::Defaults);
    }

    void OnEnable() override;
    void Defaults();
    void Build();

  private:
    bool m_Built = false;
};
} // namespace ff
