// BindingPrompt: the text of a hint with the player's own controls in it. A prompt is written with the
// names of actions in braces, and each brace becomes the readable names of that action's bindings
// as they stand in the live action map now, so a prompt follows every remapping:
//
//     "Move the bird\n{Left.1} {Right.1} {Up.1} {Down.1}\nor {Left.2} {Right.2} {Up.2} {Down.2}"
//
//   {Undo}     every binding of "Undo", one key cap each: [Z] or [Mouse X1]
//   {Undo.2}   only the second one; a dash when there is none
//
// Only the bindings of the devices in use count: the pad's while the player plays with a pad, the
// keyboard's and the mouse's otherwise; an action with none of those shows all of its bindings. An
// action without any binding reads "(none)". A line whose braces all came out empty (no second binding
// anywhere) is left out; a brace that names no action stays as written, so that the mistake shows.
#pragma once

#include "platform/input/Actions.h"

#include <string>
#include <vector>

namespace ff
{
class ActionSet;
enum class ControlScheme;

struct PromptPiece
{
    std::string m_Text;
    bool m_IsKey = false; // drawn as a key cap

    friend bool operator==(const PromptPiece&, const PromptPiece&) = default;
};
using PromptLine = std::vector<PromptPiece>;

// The bindings of an action that the player on a_Scheme would use.
std::vector<Binding> BindingsForScheme(const std::vector<Binding>& a_Bindings, ControlScheme a_Scheme);

std::vector<PromptLine> ExpandPrompt(const std::string& a_Prompt, const ActionSet& a_Actions,
                                     ControlScheme a_Scheme);

// The prompt as one text, key caps in brackets: "Undo with [Z]" (for logs and tests).
std::string PromptText(const std::vector<PromptLine>& a_Lines);
} // namespace ff
