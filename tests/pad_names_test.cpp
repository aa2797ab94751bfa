// Pad buttons on screen read as the connected pad prints them: letters, symbols or letters in swapped
// places, by the kind of the pad connected last; the remapping rows follow when another pad comes.
#include "input/BindingNames.h"
#include "input/MappedInput.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UILabel.h"
#include "settings/ControlRemapping.h"
#include "test_engine.h"

#include <gtest/gtest.h>

namespace ff
{
namespace
{
// Input is one shared instance, so a pad connected in one test would still name buttons in the
// next. Resetting in the destructor as well covers a test that a failed ASSERT leaves early.
struct InputReset
{
    InputReset() { Input::Instance().Reset(); }
    ~InputReset() { Input::Instance().Reset(); }
};

TEST(PadNames, FaceButtonsAreNamedByTheConnectedPadsKind)
{
    InputReset reset;
    struct Case
    {
        GamepadKind Kind;
        const char* Bottom;
        const char* Right;
        const char* Left;
        const char* Top;
    };
    // The buttons go by position, not by letter: GamepadButton::A is the bottom one, so a
    // SwappedLetters pad shows it as "Pad B" and the right one as "Pad A".
    const Case cases[] = {
        {GamepadKind::Generic, "Pad A", "Pad B", "Pad X", "Pad Y"},
        {GamepadKind::LetterFace, "Pad A", "Pad B", "Pad X", "Pad Y"},
        {GamepadKind::SymbolFace, "Pad Cross", "Pad Circle", "Pad Square", "Pad Triangle"},
        {GamepadKind::SwappedLetters, "Pad B", "Pad A", "Pad Y", "Pad X"},
    };
    for (const Case& c : cases)
    {
        // Without this, pad 7 would still be connected from the case before, and its new kind
        // would arrive as a repeated report instead of a fresh connection.
        Input::Instance().Reset();
        Input::Instance().FeedGamepadConnected(7, true, c.Kind);
        const auto name = [](GamepadButton b) { return ReadableBindingName(Binding::FromGamepadButton(b)); };
        const int kind = static_cast<int>(c.Kind);
        EXPECT_EQ(name(GamepadButton::A), c.Bottom) << kind;
        EXPECT_EQ(name(GamepadButton::B), c.Right) << kind;
        EXPECT_EQ(name(GamepadButton::X), c.Left) << kind;
        EXPECT_EQ(name(GamepadButton::Y), c.Top) << kind;
        // Buttons without printed letters keep one name on every pad.
        EXPECT_EQ(name(GamepadButton::DPadUp), "Pad DPadUp") << kind;
        EXPECT_EQ(name(GamepadButton::RightShoulder), "Pad RightShoulder") << kind;
    }
}

TEST(PadNames, TheLastConnectedPadNamesTheButtonsUntilItIsUnplugged)
{
    InputReset reset;
    Input& in = Input::Instance();
    const Binding bottom = Binding::FromGamepadButton(GamepadButton::A);
    EXPECT_EQ(ReadableBindingName(bottom), "Pad A") << "no pad: the standard letters";
    in.FeedGamepadConnected(1, true, GamepadKind::SymbolFace);
    in.FeedGamepadConnected(2, true, GamepadKind::SwappedLetters);
    EXPECT_EQ(ReadableBindingName(bottom), "Pad B");
    in.FeedGamepadConnected(1, true, GamepadKind::LetterFace); // reported again: still the first pad
    EXPECT_EQ(ReadableBindingName(bottom), "Pad B");
    // With pad 2 gone the name falls back to pad 1. It reads "Pad Cross", not "Pad A", so the
    // repeated report above changed neither the order of the pads nor the kind first given for pad
    // 1.
    in.FeedGamepadConnected(2, false);
    EXPECT_EQ(ReadableBindingName(bottom), "Pad Cross");
    in.FeedGamepadConnected(1, false);
    EXPECT_EQ(ReadableBindingName(bottom), "Pad A");
}

class PadNamesRowTest : public fftest::EngineTest
{
};

TEST_F(PadNamesRowTest, ARemappingRowRenamesItsPadButtonsWhenAnotherPadIsConnected)
{
    InputReset reset;
    MappedInput::Instance().LoadDefaults();
    GameObject* row = GameObject::Create("Row");
    GameObject* keys = GameObject::Create("Keys", row);
    auto* label = keys->AddComponent<UILabel>();
    auto* remap = row->AddComponent<RemapRow>();
    remap->m_ActionName = "Accept";
    Frames(1);
    remap->Refresh();
    const std::string letters = label->m_Text;
    // The starting text must hold "Pad A", or the later check that it has gone would pass without
    // any renaming.
    ASSERT_NE(letters.find("Pad A"), std::string::npos) << letters;

    Input::Instance().FeedGamepadConnected(3, true, GamepadKind::SymbolFace);
    // Refresh is not called again here: the row has to notice the new pad by itself within one
    // frame.
    Frames(1);
    EXPECT_NE(label->m_Text.find("Pad Cross"), std::string::npos) << label->m_Text;
    EXPECT_EQ(label->m_Text.find("Pad A"), std::string::npos) << label->m_Text;

    Input::Instance().FeedGamepadConnected(3, false);
    Frames(1);
    // With no pad left the standard letters return, and the whole text is compared, so nothing of
    // the symbol names may stay behind.
    EXPECT_EQ(label->m_Text, letters);
}
} // namespace
} // namespace ff
