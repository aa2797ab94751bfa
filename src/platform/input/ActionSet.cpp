/*
 * Owns a set of actions and the axes built on them, updates them each frame, captures new
 * bindings, and converts the bindings to and from text. Update first looks for an input for the
 * listening action, then updates the actions, then the axes that read them. Creation order in
 * m_ActionList decides the order of updates, name lookups and saved lines. New bindings arrive by
 * two routes with different rules for a full action: loading goes through Action::AddBinding,
 * which refuses, while Offer edits the action's list itself and drops old entries.
 */
#include "platform/input/ActionSet.h"

#include <algorithm>
#include <charconv>

namespace ff
{
namespace
{
std::string_view Trim(std::string_view a_Text)
{
    // The carriage return counts as blank so that text with Windows line ends reads the same. A
    // text of blanks alone gives an empty view.
    const auto first = a_Text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = a_Text.find_last_not_of(" \t\r");
    return a_Text.substr(first, last - first + 1);
}

// Text from a damaged file goes into log lines: printable ASCII only, and not too much of it.
std::string Quote(std::string_view a_Text)
{
    constexpr std::size_t kMax = 48;
    std::string out = "\"";
    for (std::size_t i = 0; i < a_Text.size() && i < kMax; ++i)
    {
        // Works byte by byte, so a two-byte UTF-8 character shows as two question marks.
        const unsigned char c = static_cast<unsigned char>(a_Text[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (a_Text.size() > kMax) out += "...";
    return out + "\"";
}

std::string LinePrefix(int a_Line)
{
    return "line " + std::to_string(a_Line) + ": ";
}
} // namespace

ActionSet::ActionSet(const Input& a_Input) : m_Input(&a_Input) {}
ActionSet::~ActionSet() = default;

// ---- building

Action& ActionSet::CreateAction(std::string a_Name)
{
    // Each action has its own heap block, so growing the vectors moves only pointers and the
    // returned reference stays good.
    m_Owned.push_back(std::unique_ptr<Action>(new Action(*this, std::move(a_Name))));
    m_ActionList.push_back(m_Owned.back().get());
    return *m_Owned.back();
}

OneAxisAction& ActionSet::CreateOneAxisAction(Action& a_Negative, Action& a_Positive)
{
    m_OneAxis.push_back(std::unique_ptr<OneAxisAction>(new OneAxisAction(a_Negative, a_Positive)));
    return *m_OneAxis.back();
}

TwoAxisAction& ActionSet::CreateTwoAxisAction(Action& a_Left, Action& a_Right, Action& a_Down, Action& a_Up)
{
    m_TwoAxis.push_back(std::unique_ptr<TwoAxisAction>(new TwoAxisAction(a_Left, a_Right, a_Down, a_Up)));
    return *m_TwoAxis.back();
}

Action* ActionSet::FindAction(std::string_view a_Name) const
{
    for (Action* action : m_ActionList)
        if (action->Name() == a_Name) return action;
    return nullptr;
}

// ---- per frame

void ActionSet::Update()
{
    // Taken before Offer can end listening. Without this copy, the frame that accepts a binding
    // would also let the new input act.
    const bool suppressed = m_Listening != nullptr;
    // Strictly later than the starting frame, so the press that began the listening is not
    // captured. If it began in frame 120, the search starts in frame 121.
    if (m_Listening != nullptr && m_Input->FrameNumber() > m_ListenSinceFrame)
    {
        if (const auto found = FindNewInput()) Offer(*m_Listening, *found);
    }
    // Actions go before the axes, which read the raw values and press flags computed here; the
    // other way round, axes would lag one frame behind.
    for (Action* action : m_ActionList)
        action->Update(*m_Input, suppressed);
    for (auto& axis : m_OneAxis)
        axis->Update(suppressed);
    for (auto& axis : m_TwoAxis)
        axis->Update(*m_Input, suppressed);
}

// ---- listening

void ActionSet::BeginListening(Action& a_Action)
{
    // A set has one listener at a time: starting on a second action silently replaces the first.
    m_Listening = &a_Action;
    m_ListenSinceFrame = m_Input->FrameNumber();
}

void ActionSet::EndListening(Action& a_Action)
{
    // An action that is no longer the listener cannot cancel the one that took its place.
    if (m_Listening == &a_Action) m_Listening = nullptr;
}

// Returns the first input that went down this frame, searching keys, mouse buttons, wheel, pad
// buttons and then pad axes. When several go down together, only the earliest in that order is
// offered.
std::optional<Binding> ActionSet::FindNewInput() const
{
    const Input& in = *m_Input;
    const ListenOptions& opt = m_ListenOptions;
    if (opt.m_IncludeKeys)
        for (auto k = static_cast<std::uint16_t>(Key::A); k < static_cast<std::uint16_t>(Key::Count); ++k)
            if (in.KeyPressed(static_cast<Key>(k))) return Binding::FromKey(static_cast<Key>(k));
    if (opt.m_IncludeMouseButtons)
        for (std::uint16_t b = 0; b < static_cast<std::uint16_t>(MouseButton::Count); ++b)
            if (in.MousePressed(static_cast<MouseButton>(b)))
                return Binding::FromMouse(static_cast<MouseButton>(b));
    if (opt.m_IncludeWheel)
    {
        for (int sign : {+1, -1})
            if (Binding::FromWheel(sign).WentDown(in)) return Binding::FromWheel(sign);
    }
    if (opt.m_IncludeGamepadButtons)
        for (std::uint16_t b = 0; b < static_cast<std::uint16_t>(GamepadButton::Count); ++b)
        {
            const Binding binding = Binding::FromGamepadButton(static_cast<GamepadButton>(b));
            if (binding.WentDown(in)) return binding;
        }
    if (opt.m_IncludeGamepadAxes)
        for (std::uint16_t a = 0; a < static_cast<std::uint16_t>(GamepadAxis::Count); ++a)
            for (int sign : {+1, -1})
            {
                const auto axis = static_cast<GamepadAxis>(a);
                // Triggers are offered in the positive direction only. Binding::FromName refuses a
                // negative trigger, so such a binding could be saved but not loaded again.
                if (sign < 0 && (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger))
                    continue;
                const Binding binding = Binding::FromGamepadAxis(axis, sign);
                if (binding.WentDown(in)) return binding;
            }
    return std::nullopt;
}

// Decides what happens to a found input: the handler may veto it, then it is checked against the
// action's own bindings, then against the other actions, and only then is it added. A rejection
// returns without ending listening, so another input can be tried.
void ActionSet::Offer(Action& a_Action, const Binding& a_Binding)
{
    const ListenOptions& opt = m_ListenOptions;
    if (opt.m_OnBindingFound && !opt.m_OnBindingFound(a_Action, a_Binding))
    {
        EndListening(a_Action);
        return;
    }
    // Compared with a_Action rather than null, because the handler may also have started listening
    // on a different action.
    if (m_Listening != &a_Action) return; // the handler ended listening itself
    if (a_Action.HasBinding(a_Binding))
    {
        if (opt.m_RejectRedundantBindings)
        {
            if (opt.m_OnBindingRejected)
                opt.m_OnBindingRejected(a_Action, a_Binding, BindingRejection::AlreadyBound);
        }
        else
        {
            EndListening(a_Action); // taking it again changes nothing
        }
        return;
    }
    if (!opt.m_AllowDuplicateBindingsPerSet)
    {
        for (const Action* other : m_ActionList)
            if (other != &a_Action && other->HasBinding(a_Binding))
            {
                if (opt.m_OnBindingRejected)
                    opt.m_OnBindingRejected(a_Action, a_Binding, BindingRejection::BoundToOtherAction);
                return;
            }
    }
    auto& bindings = a_Action.m_Bindings;
    // A loop, because the limit may have been lowered after the bindings were added. With 5
    // bindings and a maximum of 3, the three oldest go, and the new one makes 3 again.
    if (m_MaxBindings > 0)
        while (static_cast<int>(bindings.size()) >= m_MaxBindings)
            bindings.erase(bindings.begin());
    bindings.push_back(a_Binding);
    // Ended before the handler runs, so the handler can start listening for the next action
    // without having that cancelled here.
    EndListening(a_Action);
    if (opt.m_OnBindingAdded) opt.m_OnBindingAdded(a_Action, a_Binding);
}

// ---- text form

std::string ActionSet::SaveToText() const
{
    std::string text(kTextHeader);
    text.append(" ").append(std::to_string(kTextVersion)).append("\n");
    // An action without bindings leaves no line. Loading clears the whole set first, so it comes
    // back empty as well.
    for (const Action* action : m_ActionList)
        for (const Binding& binding : action->Bindings())
            text += action->Name() + " = " + binding.Name() + "\n";
    return text;
}

// The header and version are checked before anything is cleared, which is what keeps the old
// bindings when a text is refused. After that point bad lines are only reported, and the old
// bindings are gone.
BindingsLoadReport ActionSet::LoadFromText(std::string_view a_Text)
{
    BindingsLoadReport report;
    if (a_Text.starts_with("\xEF\xBB\xBF")) a_Text.remove_prefix(3); // a byte-order mark from an editor

    const auto firstEnd = a_Text.find('\n');
    const std::string_view header = Trim(a_Text.substr(0, firstEnd));
    // The space is part of the match, so a longer word that merely begins with the header is
    // refused.
    std::string expectedStart(kTextHeader);
    expectedStart.push_back(' ');
    if (!header.starts_with(expectedStart))
    {
        report.m_Error = "not a bindings text (first line " + Quote(header) + ")";
        return report;
    }
    const std::string_view versionText = Trim(header.substr(expectedStart.size()));
    int version = 0;
    const auto [end, ec] =
        std::from_chars(versionText.data(), versionText.data() + versionText.size(), version);
    // from_chars stops at the first character that is not part of the number, so the end position
    // is compared too: "1x" reads as 1 but leaves the x over. Empty text gives an error code.
    if (ec != std::errc() || end != versionText.data() + versionText.size() || version != kTextVersion)
    {
        report.m_Error = "unsupported bindings version " + Quote(versionText);
        return report;
    }

    report.m_Read = true;
    ClearBindings();
    std::string_view rest =
        firstEnd == std::string_view::npos ? std::string_view{} : a_Text.substr(firstEnd + 1);
    int lineNumber = 1;
    while (!rest.empty())
    {
        ++lineNumber;
        const auto lineEnd = rest.find('\n');
        const std::string_view line = Trim(rest.substr(0, lineEnd));
        // The line is cut off before any check can continue the loop, so a skipped line still
        // moves the reading forward.
        rest = lineEnd == std::string_view::npos ? std::string_view{} : rest.substr(lineEnd + 1);
        if (line.empty() || line.front() == '#') continue;

        // Splits at the first equals sign; a later one stays part of the binding name.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
        {
            report.m_Problems.push_back(LinePrefix(lineNumber) + "no \"=\" in " + Quote(line));
            continue;
        }
        const std::string_view actionName = Trim(line.substr(0, equals));
        const std::string_view bindingName = Trim(line.substr(equals + 1));
        Action* action = FindAction(actionName);
        if (action == nullptr)
        {
            report.m_Problems.push_back(LinePrefix(lineNumber) + "unknown action " + Quote(actionName));
            continue;
        }
        const auto binding = Binding::FromName(bindingName);
        if (!binding)
        {
            report.m_Problems.push_back(LinePrefix(lineNumber) + "unknown binding " + Quote(bindingName));
            continue;
        }
        // Checked here although AddBinding checks it as well: once repeats are ruled out, a false
        // from AddBinding can only mean that the action is full.
        if (action->HasBinding(*binding))
        {
            report.m_Problems.push_back(LinePrefix(lineNumber) + Quote(action->Name()) + " already has " +
                                        binding->Name());
            continue;
        }
        if (!action->AddBinding(*binding))
        {
            report.m_Problems.push_back(LinePrefix(lineNumber) + Quote(action->Name()) + " already holds " +
                                        std::to_string(m_MaxBindings) + " bindings, " + binding->Name() +
                                        " skipped");
            continue;
        }
        ++report.m_BindingsLoaded;
    }
    return report;
}

void ActionSet::ClearBindings()
{
    for (Action* action : m_ActionList)
        action->ClearBindings();
}

int ActionSet::BindingCount() const
{
    int count = 0;
    for (const Action* action : m_ActionList)
        count += static_cast<int>(action->Bindings().size());
    return count;
}
} // namespace ff
