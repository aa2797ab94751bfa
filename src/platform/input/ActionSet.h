// A set of named actions: creation order, the per-frame update, listening for a new binding, and the
// text form of all bindings.
//
// Frame protocol: call Update() once per frame, after Input::BeginFrame(), before anything reads the
// actions. While an action of the set is listening (and in the frame listening ends), every action of
// the set reports nothing, so the input being bound does not also act.
//
// The bindings text (versioned, one binding per line, in action order then binding order):
//
//     fruitfall-bindings 1
//     Left = Key:Left
//     Left = Pad:LeftX-
//     Switch Bird = Key:Tab
//
// Loading is forgiving: blank lines and lines starting with '#' are ignored; a line that is damaged,
// names an unknown action or binding, repeats a binding or exceeds the per-action maximum is reported
// and skipped, and the rest is used. Only a text without the first line (or with another version) is
// refused as a whole, and then the bindings stay as they were.
#pragma once

#include "platform/input/Actions.h"
#include "platform/input/Input.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
enum class BindingRejection : std::uint8_t
{
    AlreadyBound,       // the listening action already has this input
    BoundToOtherAction, // another action of the set has it and the set allows no duplicates
};

struct ListenOptions
{
    bool m_IncludeKeys = true;
    bool m_IncludeMouseButtons = true;
    bool m_IncludeWheel = false;
    bool m_IncludeGamepadButtons = true;
    bool m_IncludeGamepadAxes = true; // an axis counts once it passes the press threshold
    bool m_AllowDuplicateBindingsPerSet = true;
    bool m_RejectRedundantBindings = true; // reject an input that the listening action already has

    // Called first with every input found. Returning false ends listening and binds nothing.
    std::function<bool(Action&, const Binding&)> m_OnBindingFound;
    // Called when an input is rejected; listening goes on unless the handler stops it.
    std::function<void(Action&, const Binding&, BindingRejection)> m_OnBindingRejected;
    // Called after a binding was added; listening has ended.
    std::function<void(Action&, const Binding&)> m_OnBindingAdded;
};

struct BindingsLoadReport
{
    bool m_Read = false;                 // false: the text was refused as a whole, nothing changed
    std::string m_Error;                 // why it was refused
    std::vector<std::string> m_Problems; // one line per skipped line of an accepted text
    int m_BindingsLoaded = 0;
};

class ActionSet
{
  public:
    static constexpr std::string_view kTextHeader = "fruitfall-bindings";
    static constexpr int kTextVersion = 1;

    explicit ActionSet(const Input& a_Input = Input::Instance());
    ActionSet(const ActionSet&) = delete;
    ActionSet& operator=(const ActionSet&) = delete;
    ~ActionSet();

    // ---- building the set (actions keep their creation order; references stay valid)
    Action& CreateAction(std::string a_Name);
    OneAxisAction& CreateOneAxisAction(Action& a_Negative, Action& a_Positive);
    TwoAxisAction& CreateTwoAxisAction(Action& a_Left, Action& a_Right, Action& a_Down, Action& a_Up);

    const std::vector<Action*>& Actions() const { return m_ActionList; }
    Action* FindAction(std::string_view a_Name) const; // the first action of that name
    const Input& InputSource() const { return *m_Input; }

    // ---- per frame
    void Update();

    // ---- binding rules
    ListenOptions& Listening() { return m_ListenOptions; }
    const ListenOptions& Listening() const { return m_ListenOptions; }
    // At most this many bindings per action (0 = no limit): AddBinding and loading refuse more;
    // listening makes room by dropping the action's oldest binding.
    void SetMaxBindingsPerAction(int a_Max) { m_MaxBindings = a_Max < 0 ? 0 : a_Max; }
    int MaxBindingsPerAction() const { return m_MaxBindings; }

    Action* ListeningAction() const { return m_Listening; }
    bool IsListeningForBinding() const { return m_Listening != nullptr; }

    // ---- text form of all bindings
    std::string SaveToText() const;
    BindingsLoadReport LoadFromText(std::string_view a_Text);
    void ClearBindings();
    int BindingCount() const;

  private:
    friend class Action;
    void BeginListening(Action& a_Action);
    void EndListening(Action& a_Action);
    std::optional<Binding> FindNewInput() const;
    void Offer(Action& a_Action, const Binding& a_Binding);

    const Input* m_Input;
    std::vector<std::unique_ptr<Action>> m_Owned;
    std::vector<Action*> m_ActionList;
    std::vector<std::unique_ptr<OneAxisAction>> m_OneAxis;
    std::vector<std::unique_ptr<TwoAxisAction>> m_TwoAxis;
    ListenOptions m_ListenOptions;
    int m_MaxBindings = 0;
    Action* m_Listening = nullptr;
    std::uint64_t m_ListenSinceFrame = 0; // inputs of this frame started nothing: they came before
};
} // namespace ff
