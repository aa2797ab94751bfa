/*
 * Turns a prompt with action names in braces into lines made of plain text and key caps.
 * ExpandPrompt cuts the prompt at newlines and each line at its braces, and KeyCaps looks up the
 * action behind each brace. BindingsForScheme narrows that action's bindings to the player's
 * devices before they become readable names. PromptText flattens the finished lines into one
 * string. No state is kept between calls.
 */
#include "tutorials/BindingPrompt.h"

#include "input/BindingNames.h"
#include "platform/input/ActionSet.h"
#include "platform/ui/UIKit.h"

#include <cstdlib>

namespace ff
{
namespace
{
constexpr const char* kNoBinding = "\u2013"; // an en dash

bool IsPadBinding(const Binding& a_Binding)
{
    return a_Binding.m_Source == BindingSource::GamepadButton ||
           a_Binding.m_Source == BindingSource::GamepadAxis;
}

// The key caps of one brace's contents ("Undo" or "Undo.2"); false when it names no action.
bool KeyCaps(const std::string& a_Inside, const ActionSet& a_Actions, ControlScheme a_Scheme,
             std::vector<std::string>& a_Caps)
{
    std::string name = a_Inside;
    int only = 0; // 0: every binding
    // The part after the last dot is an index only when all of it reads as a number from 1 to 99.
    // "Undo.2" gives the name "Undo" and index 2, while "Undo.x" is looked up whole.
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot + 1 < name.size())
    {
        char* end = nullptr;
        const long index = std::strtol(name.c_str() + dot + 1, &end, 10);
        if (*end == '\0' && index > 0 && index < 100)
        {
            only = static_cast<int>(index);
            name.erase(dot);
        }
    }
    const Action* action = a_Actions.FindAction(name);
    if (action == nullptr) return false;
    const std::vector<Binding> bindings = BindingsForScheme(action->Bindings(), a_Scheme);
    if (bindings.empty())
    {
        // The text for an empty list goes on a single cap, for {Undo} or {Undo.1}. {Undo.2} adds
        // no cap, so ExpandPrompt puts the dash there instead of repeating that text.
        if (only <= 1) a_Caps.push_back(ReadableBindingList(bindings));
        return true;
    }
    // The index counts within the chosen bindings: with a key, a pad button and a mouse button
    // bound in that order, {Undo.2} is the mouse button for a keyboard player.
    for (size_t i = 0; i < bindings.size(); ++i)
        if (only == 0 || static_cast<size_t>(only) == i + 1)
            a_Caps.push_back(ReadableBindingName(bindings[i]));
    return true;
}
} // namespace

std::vector<Binding> BindingsForScheme(const std::vector<Binding>& a_Bindings, ControlScheme a_Scheme)
{
    // Every scheme other than Controller, touch included, takes the bindings that are not on a
    // pad.
    const bool pad = a_Scheme == ControlScheme::Controller;
    std::vector<Binding> chosen;
    for (const Binding& b : a_Bindings)
        if (IsPadBinding(b) == pad) chosen.push_back(b);
    return chosen.empty() ? a_Bindings : chosen;
}

std::vector<PromptLine> ExpandPrompt(const std::string& a_Prompt, const ActionSet& a_Actions,
                                     ControlScheme a_Scheme)
{
    std::vector<PromptLine> lines;
    size_t start = 0;
    // "<=" rather than "<" keeps an empty last line: "A\n" gives two lines, and an empty prompt
    // gives one.
    while (start <= a_Prompt.size())
    {
        size_t end = a_Prompt.find('\n', start);
        if (end == std::string::npos) end = a_Prompt.size();
        const std::string text = a_Prompt.substr(start, end - start);
        start = end + 1;

        PromptLine line;
        int braces = 0, emptyBraces = 0;
        // Joins neighbouring text into one piece, so "Press {Nope} now" with an unknown action
        // stays a single piece.
        auto addText = [&line](const std::string& a_Text)
        {
            if (a_Text.empty()) return;
            if (!line.empty() && !line.back().m_IsKey)
                line.back().m_Text += a_Text;
            else
                line.push_back({a_Text, false});
        };
        for (size_t at = 0; at < text.size();)
        {
            const size_t open = text.find('{', at);
            const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
            if (close == std::string::npos)
            {
                // Without a closing brace the rest of the line is plain text.
                addText(text.substr(at));
                break;
            }
            addText(text.substr(at, open - at));
            std::vector<std::string> caps;
            if (!KeyCaps(text.substr(open + 1, close - open - 1), a_Actions, a_Scheme, caps))
                addText(text.substr(open, close - open + 1));
            else
            {
                // Counts only braces that name an action, so an unknown one neither keeps a line
                // nor drops it.
                ++braces;
                if (caps.empty())
                {
                    // Keeps the caps of the line in their columns under the line above.
                    ++emptyBraces;
                    line.push_back({kNoBinding, true});
                }
                for (size_t c = 0; c < caps.size(); ++c)
                {
                    if (c > 0) line.push_back({" or ", false});
                    line.push_back({std::move(caps[c]), true});
                }
            }
            at = close + 1;
        }
        // "or {Left.2} {Right.2}" is dropped when neither action has a second binding; if one has,
        // the other shows the dash. A line without braces has a count of 0 and stays.
        if (braces > 0 && braces == emptyBraces) continue;
        // Text left hanging after the last key cap of a line whose later caps were dropped.
        while (!line.empty() && !line.back().m_IsKey &&
               line.back().m_Text.find_first_not_of(' ') == std::string::npos)
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string PromptText(const std::vector<PromptLine>& a_Lines)
{
    std::string text;
    for (size_t i = 0; i < a_Lines.size(); ++i)
    {
        if (i > 0) text += '\n';
        for (const PromptPiece& piece : a_Lines[i])
            text += piece.m_IsKey ? "[" + piece.m_Text + "]" : piece.m_Text;
    }
    return text;
}
} // namespace ff
