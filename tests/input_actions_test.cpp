// The action package: actions from keys and pads, dead zones, the text form and its damaged forms.
#include "platform/input/ActionSet.h"

#include <gtest/gtest.h>

using namespace ff;

namespace
{
// A small set: a two-axis move, a one-axis zoom and one button action.
struct ActionsFixture : ::testing::Test
{
    // Members are initialised in the order they are declared, so the input must come before the
    // set built on it, and both before the references to actions that the set hands out.
    Input in;
    ActionSet set{in};
    // The order of these calls is the order in which SaveToText lists the actions: a Zoom Out line
    // read last is still written before Undo.
    Action& left = set.CreateAction("Left");
    Action& right = set.CreateAction("Right");
    Action& down = set.CreateAction("Down");
    Action& up = set.CreateAction("Up");
    Action& zoomIn = set.CreateAction("Zoom In");
    Action& zoomOut = set.CreateAction("Zoom Out");
    Action& undo = set.CreateAction("Undo");
    // The negative side comes first in each pair: left and down give -1, right and up give +1.
    TwoAxisAction& move = set.CreateTwoAxisAction(left, right, down, up);
    OneAxisAction& zoom = set.CreateOneAxisAction(zoomIn, zoomOut);

    ActionsFixture() { in.FeedGamepadConnected(0, true); }

    // One whole frame over the events fed since the last one; the actions keep what it gave.
    void Frame()
    {
        in.BeginFrame();
        set.Update();
        in.EndFrame();
    }
};
} // namespace

// Press and release are edges of the action as a whole, not of its single bindings. The action
// counts as held while one of its keys is down, so it goes down with Z in the first frame and
// comes up with Backspace in the fifth.
TEST_F(ActionsFixture, KeyPressedHeldReleasedAcrossFrames)
{
    undo.AddBinding(Binding::FromKey(Key::Z));
    undo.AddBinding(Binding::FromKey(Key::Backspace));
    in.FeedKey(Key::Z, true);
    Frame();
    EXPECT_TRUE(undo.WasPressed());
    EXPECT_TRUE(undo.IsPressed());
    EXPECT_EQ(undo.Value(), 1.0f);
    Frame();
    EXPECT_FALSE(undo.WasPressed());
    EXPECT_TRUE(undo.IsPressed());
    in.FeedKey(Key::Backspace, true); // a second binding while the first is held is no new press
    Frame();
    EXPECT_FALSE(undo.WasPressed());
    in.FeedKey(Key::Z, false);
    Frame();
    EXPECT_FALSE(undo.WasReleased()); // still held through Backspace
    in.FeedKey(Key::Backspace, false);
    Frame();
    EXPECT_TRUE(undo.WasReleased());
    EXPECT_FALSE(undo.IsPressed());
    Frame();
    EXPECT_FALSE(undo.WasReleased());
}

TEST_F(ActionsFixture, AKeyDownAndUpWithinOneFrameStillPresses)
{
    undo.AddBinding(Binding::FromKey(Key::Z));
    left.AddBinding(Binding::FromKey(Key::Left));
    // Both events land in the same frame, so the key is already up when Update runs. Its current
    // state alone would lose the tap; the frame has to report a press and a release together while
    // IsPressed stays false.
    in.FeedKey(Key::Z, true);
    in.FeedKey(Key::Z, false);
    in.FeedKey(Key::Left, true);
    in.FeedKey(Key::Left, false);
    Frame();
    EXPECT_TRUE(undo.WasPressed());
    EXPECT_TRUE(undo.WasReleased());
    EXPECT_FALSE(undo.IsPressed());
    EXPECT_TRUE(move.WasPressed());
    EXPECT_TRUE(move.Left().m_Pressed);
    // The tap is a press of its own direction: the frame's value points that way.
    EXPECT_EQ(undo.Value(), 1.0f);
    EXPECT_EQ(move.Value(), glm::vec2(-1.0f, 0.0f));
    Frame();
    EXPECT_FALSE(undo.WasPressed());
    EXPECT_FALSE(undo.WasReleased());
    EXPECT_EQ(move.Value(), glm::vec2(0.0f));
    EXPECT_EQ(undo.Value(), 0.0f);
}

TEST_F(ActionsFixture, QuickTapsPointTheirOwnWayOnEveryAxis)
{
    left.AddBinding(Binding::FromKey(Key::Left));
    right.AddBinding(Binding::FromKey(Key::Right));
    up.AddBinding(Binding::FromKey(Key::Up));
    down.AddBinding(Binding::FromKey(Key::Down));
    zoomIn.AddBinding(Binding::FromKey(Key::Minus));
    zoomOut.AddBinding(Binding::FromKey(Key::Equals));
    // Feeds down and up before running the frame, so the key is not held at its end and the next
    // case can follow without an empty frame between.
    auto tap = [&](Key a_Key)
    {
        in.FeedKey(a_Key, true);
        in.FeedKey(a_Key, false);
        Frame();
    };
    const struct
    {
        Key m_Key;
        glm::vec2 m_Move;
        float m_Zoom;
    } cases[] = {
        {Key::Right, {1, 0}, 0},  {Key::Up, {0, 1}, 0},     {Key::Down, {0, -1}, 0},
        {Key::Minus, {0, 0}, -1}, {Key::Equals, {0, 0}, 1},
    };
    for (const auto& c : cases)
    {
        tap(c.m_Key);
        EXPECT_EQ(move.Value(), c.m_Move) << KeyName(c.m_Key);
        EXPECT_EQ(zoom.Value(), c.m_Zoom) << KeyName(c.m_Key);
        EXPECT_EQ(move.WasPressed(), c.m_Move != glm::vec2(0.0f)) << KeyName(c.m_Key);
    }
    // A held key keeps its value: a tap of the other side does not flip the axis or press again.
    in.FeedKey(Key::Right, true);
    Frame();
    // If the tap replaced the axis value, Left would give -1; if it were added to the held key,
    // the sum would be 0. The expected 1 means that the held side wins.
    tap(Key::Left);
    EXPECT_EQ(move.Value(), glm::vec2(1.0f, 0.0f));
    EXPECT_FALSE(move.WasPressed());
}

TEST_F(ActionsFixture, PadButtonsAndAxesDriveActionsOnAnyPad)
{
    undo.AddBinding(Binding::FromGamepadButton(GamepadButton::X));
    zoomIn.AddBinding(Binding::FromGamepadAxis(GamepadAxis::RightTrigger, +1));
    zoomOut.AddBinding(Binding::FromGamepadAxis(GamepadAxis::LeftTrigger, +1));
    // Bindings name a button or an axis but no pad number, so input from pad 3 reaches the actions
    // just as input from pad 0, connected by the fixture, does.
    in.FeedGamepadConnected(3, true);
    in.FeedGamepadButton(3, GamepadButton::X, true);
    in.FeedGamepadAxis(3, GamepadAxis::RightTrigger, 0.8f);
    Frame();
    EXPECT_TRUE(undo.WasPressed());
    EXPECT_FLOAT_EQ(zoom.Value(), -0.8f); // Zoom In is the negative side
    EXPECT_TRUE(zoom.WasPressed());
    in.FeedGamepadAxis(3, GamepadAxis::RightTrigger, 0.0f);
    in.FeedGamepadAxis(0, GamepadAxis::LeftTrigger, 0.3f);
    Frame();
    EXPECT_FLOAT_EQ(zoom.Value(), 0.3f);
    EXPECT_TRUE(zoom.WasReleased()); // below the press threshold
    // X was pressed on pad 3 and no release was fed for it, so the disconnection alone must
    // produce one; otherwise undo would stay held.
    in.FeedGamepadConnected(3, false);
    Frame();
    EXPECT_TRUE(undo.WasReleased()); // a pad that goes away lets go of its buttons
}

TEST(ActionsDeadZones, RescaleBetweenLowerAndUpper)
{
    // Between the limits the result is (in - lower) / (upper - lower): 0.5 in 0.2..0.8 gives 0.3 /
    // 0.6 = 0.5. Above upper it stops at 1, where 0.9 would otherwise give about 1.17. Equal
    // limits would mean a division by zero, so they act as a switch instead.
    struct Case
    {
        float m_In, m_Lower, m_Upper, m_Out;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f},  {0.3f, 0.0f, 1.0f, 0.3f},
        {0.2f, 0.2f, 0.8f, 0.0f},  {0.5f, 0.2f, 0.8f, 0.5f},
        {0.9f, 0.2f, 0.8f, 1.0f},  {0.5f, 0.5f, 0.5f, 0.0f}, // exactly half: not yet
        {0.51f, 0.5f, 0.5f, 1.0f},                           // past half: in full
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ApplyDeadZones(c.m_In, c.m_Lower, c.m_Upper), c.m_Out)
            << c.m_In << " in " << c.m_Lower << ".." << c.m_Upper;
}

TEST_F(ActionsFixture, TwoAxisDeadZonesActPerAxisAndPressOnce)
{
    left.AddBinding(Binding::FromGamepadAxis(GamepadAxis::LeftX, -1));
    right.AddBinding(Binding::FromGamepadAxis(GamepadAxis::LeftX, +1));
    down.AddBinding(Binding::FromGamepadAxis(GamepadAxis::LeftY, -1));
    up.AddBinding(Binding::FromGamepadAxis(GamepadAxis::LeftY, +1));
    move.SetDeadZones(0.5f, 0.5f);

    // Taken together, -0.45 and 0.3 make a tilt of about 0.54, which would pass a limit of 0.5 on
    // the stick's length. Measured per axis, both stay below the limit and nothing moves.
    in.FeedGamepadAxis(0, GamepadAxis::LeftX, -0.45f);
    in.FeedGamepadAxis(0, GamepadAxis::LeftY, 0.3f);
    Frame();
    EXPECT_EQ(move.Value(), glm::vec2(0.0f, 0.0f));
    EXPECT_FALSE(move.IsPressed());

    // The Y reading of 0.3 still stands, as an axis keeps its last value until a new one is fed.
    // It lies inside its dead zone, so Up is not held.
    in.FeedGamepadAxis(0, GamepadAxis::LeftX, -0.6f);
    Frame();
    EXPECT_EQ(move.Value(), glm::vec2(-1.0f, 0.0f));
    EXPECT_TRUE(move.WasPressed());
    EXPECT_TRUE(move.Left().m_Pressed);
    EXPECT_FALSE(move.Up().m_Held);

    // Left stays held while Up crosses its limit. The action as a whole makes no second press, so
    // code that must notice the added direction has to ask Up() and not move itself.
    in.FeedGamepadAxis(0, GamepadAxis::LeftX, -0.9f);
    in.FeedGamepadAxis(0, GamepadAxis::LeftY, 0.6f);
    Frame();
    EXPECT_EQ(move.Value(), glm::vec2(-1.0f, 1.0f)); // a diagonal
    EXPECT_FALSE(move.WasPressed());                 // already held
    EXPECT_TRUE(move.Up().m_Pressed);

    in.FeedGamepadAxis(0, GamepadAxis::LeftX, 0.0f);
    in.FeedGamepadAxis(0, GamepadAxis::LeftY, 0.0f);
    Frame();
    EXPECT_TRUE(move.WasReleased());
    EXPECT_TRUE(move.Left().m_Released);
}

TEST_F(ActionsFixture, OppositeKeysCancel)
{
    left.AddBinding(Binding::FromKey(Key::Left));
    right.AddBinding(Binding::FromKey(Key::Right));
    in.FeedKey(Key::Left, true);
    in.FeedKey(Key::Right, true);
    Frame();
    EXPECT_EQ(move.X(), 0.0f);
    EXPECT_TRUE(left.IsPressed()); // each action on its own still reads its key
}

TEST(ActionsBindingNames, ParseTheirOwnFormAndRefuseDamage)
{
    const Binding valid[] = {
        Binding::FromKey(Key::Z),
        Binding::FromKey(Key::KeypadEnter),
        Binding::FromMouse(MouseButton::X1),
        Binding::FromWheel(+1),
        Binding::FromWheel(-1),
        Binding::FromGamepadButton(GamepadButton::DPadLeft),
        Binding::FromGamepadAxis(GamepadAxis::LeftY, -1),
        Binding::FromGamepadAxis(GamepadAxis::RightTrigger, +1),
    };
    for (const Binding& b : valid)
        EXPECT_EQ(Binding::FromName(b.Name()), b) << b.Name();
    // The round trip above would still pass if Name and FromName changed their spelling together.
    // These fixed strings pin the written form, which saved bindings files depend on.
    EXPECT_EQ(Binding::FromGamepadAxis(GamepadAxis::LeftX, -1).Name(), "Pad:LeftX-");
    EXPECT_EQ(Binding::FromWheel(-1).Name(), "Mouse:WheelDown");

    // Matching is exact: case counts, a trailing space is not trimmed, and an axis needs precisely
    // one sign at its end. A trigger has no negative side, so LeftTrigger- is refused although its
    // form is right. Spacing within a file is dealt with by the loader, not here.
    const char* damaged[] = {"",           "Key:",  "Key:None",         "Key:z",       "key:Z", "Pad:LeftX",
                             "Pad:LeftX*", "Pad:+", "Pad:LeftTrigger-", "Mouse:Wheel", "Joy:A", "Key:Z ",
                             "Pad:LeftX+-"};
    for (const char* name : damaged)
        EXPECT_FALSE(Binding::FromName(name)) << '"' << name << '"';
}

TEST_F(ActionsFixture, AddBindingRefusesRepeatsAndRespectsTheMaximum)
{
    set.SetMaxBindingsPerAction(2);
    EXPECT_TRUE(undo.AddBinding(Binding::FromKey(Key::Z)));
    EXPECT_FALSE(undo.AddBinding(Binding::FromKey(Key::Z)));
    EXPECT_TRUE(undo.AddBinding(Binding::FromKey(Key::U)));
    EXPECT_FALSE(undo.AddBinding(Binding::FromKey(Key::Y)));
    EXPECT_EQ(undo.Bindings().size(), 2u);
    EXPECT_TRUE(undo.RemoveBinding(Binding::FromKey(Key::Z)));
    EXPECT_FALSE(undo.RemoveBinding(Binding::FromKey(Key::Z)));
}

TEST_F(ActionsFixture, TextFormRoundTripsEveryKindOfBinding)
{
    left.AddBinding(Binding::FromKey(Key::Left));
    left.AddBinding(Binding::FromGamepadAxis(GamepadAxis::LeftX, -1));
    zoomIn.AddBinding(Binding::FromWheel(+1));
    undo.AddBinding(Binding::FromMouse(MouseButton::X1));
    undo.AddBinding(Binding::FromGamepadButton(GamepadButton::X));
    undo.AddBinding(Binding::FromKey(Key::Z));
    const std::string text = set.SaveToText();
    EXPECT_EQ(text, "fruitfall-bindings 1\n"
                    "Left = Key:Left\n"
                    "Left = Pad:LeftX-\n"
                    "Zoom In = Mouse:WheelUp\n"
                    "Undo = Mouse:X1\n"
                    "Undo = Pad:X\n"
                    "Undo = Key:Z\n");

    // The second set needs the same action names, since a line for an action it does not know
    // would be reported as a problem and skipped.
    Input otherInput;
    ActionSet other(otherInput);
    for (const Action* a : set.Actions())
        other.CreateAction(a->Name());
    other.FindAction("Right")->AddBinding(Binding::FromKey(Key::D)); // replaced by the load
    const BindingsLoadReport report = other.LoadFromText(text);
    EXPECT_TRUE(report.m_Read);
    EXPECT_TRUE(report.m_Problems.empty());
    EXPECT_EQ(report.m_BindingsLoaded, 6);
    EXPECT_EQ(other.SaveToText(), text);
    // Right has no line in the text, yet its D must be gone: a load replaces the bindings of the
    // whole set, including actions the text leaves out.
    EXPECT_TRUE(other.FindAction("Right")->Bindings().empty());
    EXPECT_EQ(other.FindAction("Undo")->Bindings(), undo.Bindings()); // order kept
}

TEST_F(ActionsFixture, TextsThatAreNotBindingsAreRefusedAndChangeNothing)
{
    // Several of the refused texts would bind U to Undo if their lines were read. Finding Z alone
    // after every load shows that the first line is judged before the bindings are touched.
    undo.AddBinding(Binding::FromKey(Key::Z));
    const char* refused[] = {
        "",
        "Undo = Key:U\n",                         // no first line
        "fruitfall-bindings 2\nUndo = Key:U\n",   // a later version
        "fruitfall-bindings one\nUndo = Key:U\n", // damaged version
        "fruitfall-bindings 1x\nUndo = Key:U\n",
        "\x01\x02garbage\xff",
    };
    for (const char* text : refused)
    {
        const BindingsLoadReport report = set.LoadFromText(text);
        EXPECT_FALSE(report.m_Read) << text;
        EXPECT_FALSE(report.m_Error.empty());
        ASSERT_EQ(undo.Bindings().size(), 1u);
        EXPECT_EQ(undo.Bindings()[0], Binding::FromKey(Key::Z));
    }
}

TEST_F(ActionsFixture, DamagedLinesAreReportedAndSkippedTheRestIsUsed)
{
    set.SetMaxBindingsPerAction(3);
    // The mark has a literal of its own because a hex escape swallows all hex digits that follow
    // it, and the f of the next word is one. Both \r\n and \n must end a line.
    const std::string text = "\xEF\xBB\xBF" // an editor's byte-order mark
                             "fruitfall-bindings 1\r\n"
                             "# a comment\r\n"
                             "\r\n"
                             "Undo = Key:Z\r\n"
                             "Jump = Key:J\n"              // 5: unknown action
                             "Undo = Key:Nope\n"           // 6: unknown binding
                             "Undo Key:U\n"                // 7: no '='
                             "Undo = Key:Z\n"              // 8: repeat
                             "  Left   =   Pad:LeftX-  \n" // spacing is free
                             "Undo = Key:U\n"
                             "Undo = Pad:X\n"
                             "Undo = Mouse:X1\n"     // 12: a fourth binding
                             "\x01\xfe\xff = \x7f\n" // 13: binary junk
                             "Zoom Out = Key:Minus"; // no final newline
    const BindingsLoadReport report = set.LoadFromText(text);
    ASSERT_TRUE(report.m_Read);
    EXPECT_EQ(report.m_BindingsLoaded, 5);
    ASSERT_EQ(report.m_Problems.size(), 6u);
    EXPECT_EQ(report.m_Problems[0], "line 5: unknown action \"Jump\"");
    EXPECT_EQ(report.m_Problems[1], "line 6: unknown binding \"Key:Nope\"");
    EXPECT_EQ(report.m_Problems[2], "line 7: no \"=\" in \"Undo Key:U\"");
    EXPECT_EQ(report.m_Problems[3], "line 8: \"Undo\" already has Key:Z");
    EXPECT_EQ(report.m_Problems[4], "line 12: \"Undo\" already holds 3 bindings, Mouse:X1 skipped");
    // The line is reported for its action name, with one question mark for each of the three
    // unprintable bytes; the bad byte after the equals sign brings no second problem.
    EXPECT_EQ(report.m_Problems[5], "line 13: unknown action \"???\""); // junk is not echoed raw
    EXPECT_EQ(set.SaveToText(), "fruitfall-bindings 1\n"
                                "Left = Pad:LeftX-\n"
                                "Zoom Out = Key:Minus\n"
                                "Undo = Key:Z\n"
                                "Undo = Key:U\n"
                                "Undo = Pad:X\n");
}
