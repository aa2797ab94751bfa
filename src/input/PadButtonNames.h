// The names the face buttons of a pad read by on screen. The game reads face buttons by position
// (bottom, right, left, top: the standard layout's A, B, X, Y), and pads print different things on
// them: letters in that order, symbols, or the letters in swapped places. Every other button keeps its
// standard name on every pad.
#pragma once

#include "platform/input/Input.h"

#include <string>

namespace ff
{
std::string PadButtonName(GamepadButton a_Button, GamepadKind a_Kind);
} // namespace ff
