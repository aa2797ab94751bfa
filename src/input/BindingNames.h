// Bindings as the player reads them on the remapping screen and in prompts: "Z", "Left", "Mouse Right",
// "Wheel up", "Pad A", "Pad LeftX-". Pad buttons are named as the pad connected now prints them ("Pad
// Cross" on a pad with symbols). A list of bindings reads "Z, Left"; none reads "(none)".
#pragma once

#include "platform/input/Actions.h"

#include <string>
#include <vector>

namespace ff
{
std::string ReadableBindingName(const Binding& a_Binding);
std::string ReadableBindingList(const std::vector<Binding>& a_Bindings);
} // namespace ff
