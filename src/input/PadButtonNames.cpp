/*
 * Picks the on-screen name of a pad button from its position and the kind of pad. The first four
 * buttons index a table chosen by kind; the rest use the standard name.
 */
#include "input/PadButtonNames.h"

#include <array>

namespace ff
{
namespace
{
// Per kind, the printed names of the bottom, right, left and top buttons.
using FaceNames = std::array<const char*, 4>;

const FaceNames& FaceNamesOf(GamepadKind a_Kind)
{
    static const FaceNames kLetters{"A", "B", "X", "Y"};
    static const FaceNames kSymbols{"Cross", "Circle", "Square", "Triangle"};
    static const FaceNames kSwapped{"B", "A", "Y", "X"};
    switch (a_Kind)
    {
    case GamepadKind::SymbolFace:
        return kSymbols;
    case GamepadKind::SwappedLetters:
        return kSwapped;
    // Both kinds share the letter table, as does a value outside the enum.
    case GamepadKind::Generic:
    case GamepadKind::LetterFace:
        break;
    }
    return kLetters;
}
} // namespace

// The tables are indexed by enum value, so reordering the enum would silently mislabel buttons.
static_assert(static_cast<int>(GamepadButton::A) == 0 && static_cast<int>(GamepadButton::B) == 1 &&
                  static_cast<int>(GamepadButton::X) == 2 && static_cast<int>(GamepadButton::Y) == 3,
              "the face buttons come first, bottom, right, left, top");

std::string PadButtonName(GamepadButton a_Button, GamepadKind a_Kind)
{
    const auto index = static_cast<size_t>(a_Button);
    // For example, B has index 1 and reads "Circle" with symbols, "A" with swapped letters.
    if (index < 4) return FaceNamesOf(a_Kind)[index];
    return std::string(GamepadButtonName(a_Button));
}
} // namespace ff
