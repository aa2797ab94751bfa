/*
 * Builds the key remapping screen and runs its rows. ControlRemapping::Build creates one row for
 * each action name when the screen is first enabled and links the buttons for key navigation. A
 * row's buttons send Listen or Clear to the row object, where RemapRow works on the action it
 * looks up by name in MappedInput. Listen only starts the wait; Update notices when it is over,
 * saves the bindings and renews the label. Listen, Clear and Defaults do nothing while MappedInput
 * is already waiting for a key.
 */
#include "settings/ControlRemapping.h"

#include "input/BindingNames.h"
#include "input/MappedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"

namespace ff
{
namespace
{
// The distance from one row to the next; the widgets are 4 units lower, which leaves a gap between
// rows.
constexpr float kRowHeight = 42.0f;
constexpr int kDepth = -40;

template <class W>
W* AddWidget(GameObject* a_Parent, const char* a_Name, glm::vec2 a_Offset, glm::vec2 a_Size)
{
    GameObject* o = GameObject::Create(a_Name, a_Parent);
    W* w = o->AddComponent<W>();
    w->m_Offset = a_Offset;
    w->m_Size = a_Size;
    w->m_Depth = kDepth;
    return w;
}
} // namespace

// ---- a row

Action* RemapRow::TheAction() const
{
    return MappedInput::Instance().FindAction(m_ActionName);
}

void RemapRow::Refresh()
{
    GameObject* keys = GetGameObject().FindChild("Keys");
    UILabel* label = keys != nullptr ? keys->GetComponent<UILabel>() : nullptr;
    Action* action = TheAction();
    if (label == nullptr) return;
    // Remembered so that Update can tell when the gamepad kind changes and the binding names need
    // writing again.
    m_NamedFor = Input::Instance().CurrentGamepadKind();
    if (action == nullptr)
        label->SetText("(unknown action)");
    else if (action->IsListeningForBinding())
        label->SetText("press a key... (Escape: keep)");
    else
        label->SetText(ReadableBindingList(action->Bindings()));
}

void RemapRow::Listen()
{
    Action* action = TheAction();
    // The check covers all actions, not just this one, so a second row can't start listening while
    // the first still waits.
    if (action == nullptr || MappedInput::Instance().IsListeningForBinding()) return;
    action->ListenForBinding();
    // Marks this row as the one that started the wait, so only its Update saves the result.
    m_Listening = true;
    Refresh();
}

void RemapRow::Clear()
{
    Action* action = TheAction();
    if (action == nullptr || MappedInput::Instance().IsListeningForBinding()) return;
    action->ClearBindings();
    MappedInput::Instance().SaveFile();
    Refresh();
    // The next thing wanted is a new binding, and the cleared action may have been the way left.
    GameObject* change = GetGameObject().FindChild("Change");
    GameObject* clear = GetGameObject().FindChild("Clear");
    // Moves the selection only when it is on this row's Clear button; a selection elsewhere stays
    // where it is.
    if (change != nullptr && clear != nullptr && UIKit::Selected() == clear) UIKit::SetSelected(change);
}

void RemapRow::Update()
{
    if (!m_Listening)
    {
        // An idle row does no more than this comparison in a frame, and rewrites its label only
        // when the gamepad kind differs.
        if (Input::Instance().CurrentGamepadKind() != m_NamedFor) Refresh();
        return;
    }
    Action* action = TheAction();
    if (action != nullptr && action->IsListeningForBinding()) return;
    // Listening ended: a new binding, an unbinding, or Escape. Keep what the action has now.
    m_Listening = false;
    MappedInput::Instance().SaveFile();
    Refresh();
}

void RemapRow::OnDisable()
{
    // A screen closed while listening stops listening: the next key belongs to the game again.
    if (Action* action = TheAction(); m_Listening && action != nullptr) action->StopListeningForBinding();
    // Reset even when the action is gone, so Update doesn't save for a wait that was broken off.
    m_Listening = false;
}

// ---- the screen

void ControlRemapping::Build()
{
    if (m_Built) return;
    // Set before the lookup below, so the search for the Rows object happens once, whether or not
    // it is found.
    m_Built = true;
    GameObject* rows = GetGameObject().FindChild("Box");
    rows = rows != nullptr ? rows->FindChild("Rows") : nullptr;
    if (rows == nullptr) return;
    std::vector<GameObject*> changes, clears;
    float y = 0.0f;
    for (const std::string& name : m_Actions)
    {
        GameObject* row = GameObject::Create(name, rows);
        auto* panel = row->AddComponent<UIPanel>();
        panel->m_Offset = {0.0f, y};
        panel->m_Size = {600.0f, kRowHeight - 4.0f};
        panel->m_DrawBackground = false;
        panel->m_Depth = kDepth;
        // The name is set after the component is added, so the label gets its bindings from the
        // Refresh that OnEnable calls once Build is done.
        row->AddComponent<RemapRow>()->m_ActionName = name;

        auto* title = AddWidget<UILabel>(row, "Name", {0, 0}, {170, kRowHeight - 4});
        title->m_Text = name;
        title->m_FontSize = 18;
        title->m_Alignment = 3;
        auto* keys = AddWidget<UILabel>(row, "Keys", {175, 0}, {250, kRowHeight - 4});
        keys->m_FontSize = 16;
        keys->m_Alignment = 3;
        // The columns fill the row's 600 units: Change ends at 430 + 84 = 514, and Clear runs from
        // 518 to 600.
        auto* change = AddWidget<UIButton>(row, "Change", {430, 0}, {84, kRowHeight - 4});
        change->m_Text = "Change";
        change->m_FontSize = 16;
        // The target is the row, not the button, because the RemapRow component sits on the row.
        change->m_OnClick = {UIOperation{Ref<GameObject>(row), "Listen"}};
        auto* clear = AddWidget<UIButton>(row, "Clear", {518, 0}, {82, kRowHeight - 4});
        clear->m_Text = "Clear";
        clear->m_FontSize = 16;
        clear->m_OnClick = {UIOperation{Ref<GameObject>(row), "Clear"}};
        changes.push_back(&change->GetGameObject());
        clears.push_back(&clear->GetGameObject());
        y += kRowHeight;
    }
    // Navigation: a ring through the Change buttons and the screen's own buttons below them; right
    // and left between a row's two buttons.
    GameObject* box = GetGameObject().FindChild("Box");
    // Box can't be null here: the Rows object was found beneath it above.
    GameObject* defaults = box->FindChild("Defaults");
    GameObject* back = box->FindChild("Back");
    std::vector<GameObject*> ring = changes;
    if (defaults != nullptr) ring.push_back(defaults);
    if (back != nullptr) ring.push_back(back);
    for (size_t i = 0; i < ring.size(); ++i)
    {
        Widget* w = ring[i]->GetComponent<Widget>();
        // Adding the size before taking 1 keeps the unsigned index from going below zero. With
        // three rows and both buttons the ring has 5 entries, so Up from the first goes to (0 + 4)
        // % 5 = 4, the Back button.
        w->m_Up = ring[(i + ring.size() - 1) % ring.size()];
        w->m_Down = ring[(i + 1) % ring.size()];
    }
    for (size_t i = 0; i < changes.size(); ++i)
    {
        // Both lists are filled once per row, so the same index means the same row.
        changes[i]->GetComponent<Widget>()->m_Right = clears[i];
        Widget* c = clears[i]->GetComponent<Widget>();
        c->m_Left = changes[i];
        // The Clear buttons wrap among themselves; Defaults and Back are reached through the
        // Change column.
        c->m_Up = clears[(i + clears.size() - 1) % clears.size()];
        c->m_Down = clears[(i + 1) % clears.size()];
    }
    if (defaults != nullptr && back != nullptr)
    {
        defaults->GetComponent<Widget>()->m_Right = back;
        back->GetComponent<Widget>()->m_Left = defaults;
    }
}

void ControlRemapping::OnEnable()
{
    Build();
    // Runs each time the screen opens, since the bindings may have changed while it was closed. It
    // must follow Build, which makes the rows on the first opening.
    for (RemapRow* row : GetGameObject().GetComponentsInChildren<RemapRow>(true))
        row->Refresh();
    GameObject* box = GetGameObject().FindChild("Box");
    GameObject* rows = box != nullptr ? box->FindChild("Rows") : nullptr;
    // With no rows there is nothing to select, and the selection is left as it was.
    if (rows != nullptr && rows->ChildCount() > 0)
        if (GameObject* first = rows->Child(0)->FindChild("Change")) UIKit::SetSelected(first);
}

void ControlRemapping::Defaults()
{
    if (MappedInput::Instance().IsListeningForBinding()) return;
    MappedInput::Instance().LoadDefaults();
    // Saved at once, as after Clear, so the stored bindings match what the rows show.
    MappedInput::Instance().SaveFile();
    for (RemapRow* row : GetGameObject().GetComponentsInChildren<RemapRow>(true))
        row->Refresh();
}
} // namespace ff
