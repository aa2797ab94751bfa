// The game's action map: its sixteen actions, the binding rules while listening, the shipped defaults
// and the player's bindings file (start-up, damage, saving, restoring the defaults).
#include "input/BindingsFile.h"
#include "input/LoadDefaultMappings.h"
#include "input/MappedInput.h"
#include "persistence/PlatformSpecific.h"
#include "platform/scene/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace ff;
namespace fs = std::filesystem;

namespace
{
// A file that cannot be opened also yields an empty string, so this function alone cannot tell a
// missing file from an empty one.
std::string ReadBytes(const fs::path& a_Path)
{
    std::ifstream in(a_Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed before the function returns and the next
// read sees the whole content. Writing by size instead of up to a terminator keeps zero bytes
// intact.
void WriteBytes(const fs::path& a_Path, std::string_view a_Bytes)
{
    fs::create_directories(a_Path.parent_path());
    std::ofstream(a_Path, std::ios::binary)
        .write(a_Bytes.data(), static_cast<std::streamsize>(a_Bytes.size()));
}

const std::string kShippedDefaults = std::string(FRUITFALL_TEST_DATA) + "/Mappings_default.dat";

// A packed root holding the shipped defaults and an empty save folder, both private to the test.
struct MappedFixture : ::testing::Test
{
    fs::path root;
    fs::path packed;
    fs::path home;
    fs::path playerFile;
    Input in;
    std::vector<std::string> log;

    // The process id and the test's full name go into the folder name, so tests running at the
    // same time do not share files. Leftovers under the same name are removed first, because a
    // stale player file would change what the start-up load does.
    MappedFixture()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("ff_input_" + std::to_string(::getpid()) + "_" +
                                            info->test_suite_name() + "_" + info->name());
        fs::remove_all(root);
        packed = root / "data";
        home = root / "home";
        playerFile = home / "SavesDir" / "Mappings.dat";
        fs::create_directories(packed);
        fs::copy_file(kShippedDefaults, packed / "Mappings_default.dat");
        // Bindings files are read and written through the safe-file module, which serves these roots.
        PlatformSpecific::File::SetPackedRoot(packed.string());
        PlatformSpecific::File::SetPersistentRoot(home.string());
        in.FeedGamepadConnected(0, true);
        SetLogCapture([this](std::string_view a_Line) { log.emplace_back(a_Line); });
    }
    ~MappedFixture() override
    {
        // The capture holds this fixture's address and appends to its log, so it must be taken out
        // before either is gone. The roots are set through static calls and outlive the fixture;
        // left alone, they would still name the folder deleted below.
        SetLogCapture(nullptr);
        PlatformSpecific::File::SetPackedRoot("");
        PlatformSpecific::File::SetPersistentRoot("");
        fs::remove_all(root);
    }

    // Stands for one start of the game: constructing the set reads nothing, and LoadAtStart then
    // picks the player's file or the defaults. Calling it again in a test acts as a restart that
    // shares only the disk and the Input with the first.
    std::unique_ptr<MappedInput> Start()
    {
        auto set = std::make_unique<MappedInput>(in, packed.string(), home.string());
        set->LoadAtStart();
        return set;
    }
    void Frame(MappedInput& a_Set)
    {
        in.BeginFrame();
        a_Set.Update();
        in.EndFrame();
    }
    // Compares beginnings of lines only, so callers can leave out the tail of a message. It looks
    // through the lines gathered since the last log.clear().
    bool Logged(std::string_view a_Start) const
    {
        for (const std::string& line : log)
            if (line.starts_with(a_Start)) return true;
        return false;
    }
    static std::vector<std::string> Names(const Action& a_Action)
    {
        std::vector<std::string> names;
        for (const Binding& b : a_Action.Bindings())
            names.push_back(b.Name());
        return names;
    }
};
} // namespace

TEST_F(MappedFixture, TheActionsInTheirOrderWithTheirGroups)
{
    MappedInput set(in, packed.string(), home.string());
    const std::vector<std::string> expected = {
        "Left",   "Right",   "Down",     "Up",   "Pan Left",    "Pan Right",   "Pan Down",
        "Pan Up", "Zoom In", "Zoom Out", "Undo", "Switch Bird", "Reset Level", "Menu",
        "Accept", "Cancel",  "Redo",     "Hint"}; // later additions come after the original sixteen
    std::vector<std::string> names;
    for (const Action* a : set.Actions())
        names.push_back(a->Name());
    EXPECT_EQ(names, expected);
    // m_AllActions starts with the six single actions, although the set itself lists the ten
    // directions and zoom sides before them. Index 0 is therefore Undo here but Left in Actions(),
    // and the two must not be mixed up.
    const std::vector<std::string> single = {"Undo", "Switch Bird", "Reset Level",
                                             "Menu", "Accept",      "Cancel"};
    for (std::size_t i = 0; i < single.size(); ++i)
        EXPECT_EQ(set.m_AllActions[i]->Name(), single[i]);
    EXPECT_EQ(set.m_Undo, set.m_AllActions[0]);
    EXPECT_EQ(set.m_ChangeBird->Name(), "Switch Bird");
    EXPECT_EQ(set.m_ResetLevel->Name(), "Reset Level");
    EXPECT_EQ(set.m_Move->LeftAction().Name(), "Left");
    EXPECT_EQ(set.m_Move->UpAction().Name(), "Up");
    EXPECT_EQ(set.m_Pan->DownAction().Name(), "Pan Down");
    EXPECT_EQ(set.m_Zoom->Negative().Name(), "Zoom In");
    EXPECT_EQ(set.m_Move->LowerDeadZone(), 0.5f);
    EXPECT_EQ(set.m_Move->UpperDeadZone(), 0.5f);
    EXPECT_EQ(set.DefFile(), (packed / "Mappings_default.dat").string());
    EXPECT_EQ(set.MappingsFile(), home.string() + "/SavesDir/Mappings.dat");
    EXPECT_EQ(set.BindingCount(), 0); // nothing is read until the start-up load
}

TEST_F(MappedFixture, ShippedDefaultsMatchTheReadableSourceAndCoverEveryAction)
{
    const BindingsFile::ReadResult shipped = BindingsFile::Read((packed / "Mappings_default.dat").string());
    ASSERT_TRUE(shipped.m_Ok) << shipped.m_Error;
    std::ifstream source(std::string(FRUITFALL_SOURCE_DIR) + "/data/input/default_bindings.txt");
    const std::string sourceText((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());

    // Empty folders will do, because this set takes its bindings from the text in memory.
    // Comparing what it saves, and not the source itself, leaves comments, spacing and the order
    // of the actions out of the comparison.
    MappedInput fromSource(in, "", "");
    const BindingsLoadReport report = fromSource.LoadFromText(sourceText);
    ASSERT_TRUE(report.m_Read);
    EXPECT_TRUE(report.m_Problems.empty());
    EXPECT_EQ(fromSource.SaveToText(), shipped.m_Text);

    for (const Action* a : fromSource.Actions())
        EXPECT_FALSE(a->Bindings().empty()) << a->Name();
    struct Expect
    {
        const char* m_Action;
        const char* m_Binding;
    };
    const Expect table[] = {
        {"Left", "Key:Left"},       {"Left", "Key:A"},
        {"Right", "Key:D"},         {"Up", "Key:W"},
        {"Down", "Key:S"},          {"Up", "Pad:DPadUp"},
        {"Undo", "Key:Z"},          {"Reset Level", "Key:R"},
        {"Switch Bird", "Key:Tab"}, {"Switch Bird", "Key:Space"},
        {"Accept", "Key:Enter"},    {"Accept", "Pad:A"},
        {"Menu", "Key:Escape"},     {"Cancel", "Key:Escape"},
        {"Cancel", "Pad:B"},        {"Menu", "Pad:Start"},
        {"Hint", "Key:H"},          {"Hint", "Pad:LeftShoulder"},
    };
    // Both the action lookup and the parsed name are dereferenced unchecked, so a table entry must
    // use an existing action and a spelling that FromName accepts.
    for (const Expect& e : table)
        EXPECT_TRUE(fromSource.FindAction(e.m_Action)->HasBinding(*Binding::FromName(e.m_Binding)))
            << e.m_Action << " = " << e.m_Binding;
}

TEST_F(MappedFixture, StartWithoutAPlayerFileLoadsTheDefaultsAndLogsTheActions)
{
    auto set = Start();
    EXPECT_TRUE(set->m_Undo->HasBinding(Binding::FromKey(Key::Z)));
    EXPECT_FALSE(fs::exists(playerFile)); // written only when the player changes something
    EXPECT_TRUE(Logged("Having stab at loading: " + set->DefFile()));
    EXPECT_TRUE(Logged("Exists:True"));
    EXPECT_TRUE(Logged("Action: Undo"));
    EXPECT_TRUE(Logged("\tBinding: Key:Z"));
    // Reports of damage begin with this prefix. A missing player file is the normal first start
    // and must not be logged as a problem.
    EXPECT_FALSE(Logged("Mapped input"));

    // And the defaults drive the game: Z undoes, the stick moves past half its travel.
    in.FeedKey(Key::Z, true);
    // With both dead zones at 0.5 a reading of 0.7 becomes a full 1. An upper limit of 1 would
    // give (0.7 - 0.5) / 0.5 = 0.4 instead.
    in.FeedGamepadAxis(0, GamepadAxis::LeftX, 0.7f);
    Frame(*set);
    EXPECT_TRUE(set->m_Undo->WasPressed());
    EXPECT_EQ(set->m_Move->Value(), glm::vec2(1.0f, 0.0f));
    EXPECT_TRUE(set->m_Move->Right().m_Pressed);
}

TEST_F(MappedFixture, PadPlayersMoveWithTheDPadAndTheLeftStickByDefault)
{
    auto set = Start();
    const struct
    {
        GamepadButton m_Button;
        glm::vec2 m_Move;
    } dpad[] = {{GamepadButton::DPadLeft, {-1, 0}},
                {GamepadButton::DPadRight, {1, 0}},
                {GamepadButton::DPadUp, {0, 1}},
                {GamepadButton::DPadDown, {0, -1}}};
    for (const auto& d : dpad)
    {
        // Each button is released in a frame of its own before the next goes down. Without that,
        // move would still be held and the following direction would make no new press.
        in.FeedGamepadButton(0, d.m_Button, true);
        Frame(*set);
        EXPECT_TRUE(set->m_Move->WasPressed()) << GamepadButtonName(d.m_Button);
        EXPECT_EQ(set->m_Move->Value(), d.m_Move) << GamepadButtonName(d.m_Button);
        in.FeedGamepadButton(0, d.m_Button, false);
        Frame(*set);
    }
    in.FeedGamepadAxis(0, GamepadAxis::LeftY, -0.8f);
    Frame(*set);
    EXPECT_TRUE(set->m_Move->Down().m_Pressed);
    EXPECT_EQ(set->m_Move->Value(), glm::vec2(0.0f, -1.0f));
    // The stick is the move action's own: it takes none of the three places of a direction.
    for (const Action* direction : {&set->m_Move->LeftAction(), &set->m_Move->UpAction()})
        EXPECT_LE(direction->Bindings().size(), 3u);
}

TEST_F(MappedFixture, StartWithAnUnreadablePlayerFileFallsBackToTheDefaultsAndKeepsTheFile)
{
    // A bindings file is a length followed by that many bytes of text. \x80 says that another
    // length byte follows, but none does; \x7f announces 127 bytes where 34 are present. The last
    // two entries have a sound length and fail in the text itself. The split literal keeps the f
    // of the next word out of the escape.
    const std::string damaged[] = {
        "",     // empty file
        "\x80", // ends inside the length
        "\x7f"
        "fruitfall-bindings 1\nUndo = Key:U\n",               // announces more than there is
        "\xff\xff\xff\xff\xff\x01",                           // a length of six bytes
        BindingsFile::Encode("not bindings\nUndo = Key:U\n"), // no first line
        BindingsFile::Encode("fruitfall-bindings 1\nJump = Key:J\nUndo = Key:Nope\n"), // every line damaged
    };
    for (const std::string& bytes : damaged)
    {
        WriteBytes(playerFile, bytes);
        // The checks below look for messages of this start, so those of the entry before must go
        // first or they could satisfy them.
        log.clear();
        auto set = Start();
        EXPECT_TRUE(set->m_Undo->HasBinding(Binding::FromKey(Key::Z))) << "defaults for a damaged file";
        EXPECT_FALSE(set->m_Undo->HasBinding(Binding::FromKey(Key::U)));
        EXPECT_TRUE(Logged("Mapped input: ")) << "damage is reported";
        EXPECT_TRUE(Logged("Having stab at loading: " + set->DefFile()));
        EXPECT_EQ(ReadBytes(playerFile), bytes) << "the damaged file stays until the player saves";
    }
}

TEST_F(MappedFixture, APartlyDamagedPlayerFileNeverLeavesAnActionWithoutBindings)
{
    // The fallback works per action. Undo keeps the one binding that could be read and gets no
    // defaults on top, while the actions left empty are filled from the defaults. This happens
    // because the file has a damaged line; a sound file with empty actions is left as it is.
    WriteBytes(playerFile, BindingsFile::Encode("fruitfall-bindings 1\nUndo = Key:U\nUndo = Key:???\n"));
    auto set = Start();
    EXPECT_EQ(Names(*set->m_Undo), std::vector<std::string>{"Key:U"}); // what could be read is kept
    EXPECT_TRUE(Logged("Mapped input: " + set->MappingsFile() + ", line 3: unknown binding \"Key:???\""));
    // Every action the damage left without a binding has its defaults.
    for (const Action* action : set->Actions())
        EXPECT_FALSE(action->Bindings().empty()) << action->Name();
    EXPECT_TRUE(set->m_Accept->HasBinding(Binding::FromKey(Key::Enter)));
    EXPECT_TRUE(set->m_Move->LeftAction().HasBinding(Binding::FromKey(Key::Left)));
    EXPECT_TRUE(Logged("Mapped input: " + set->MappingsFile() +
                       " is damaged; the default bindings are used for Left"));
}

TEST_F(MappedFixture, AFileFromBeforeRedoExistedStillLoads)
{
    // Every binding of the original sixteen actions, as an older game saved them: no Redo line.
    MappedInput older(in, packed.string(), "");
    // A text without a Redo line is made by loading the defaults and clearing Redo. Undo is moved
    // to U so that the later check can tell the file's bindings from the defaults, which have Z.
    older.LoadDefaults();
    older.m_Redo->ClearBindings();
    older.m_Undo->ClearBindings();
    older.m_Undo->AddBinding(Binding::FromKey(Key::U));
    const std::string text = older.SaveToText();
    ASSERT_EQ(text.find("Redo"), std::string::npos);
    WriteBytes(playerFile, BindingsFile::Encode(text));
    // Loading the defaults above may have logged lines of its own; the check at the end is about
    // the start alone.
    log.clear();
    auto set = Start();
    EXPECT_EQ(Names(*set->m_Undo), std::vector<std::string>{"Key:U"});
    EXPECT_TRUE(set->m_Accept->HasBinding(Binding::FromKey(Key::Enter)));
    EXPECT_FALSE(Logged("Mapped input")) << "nothing in it is damaged";
}

TEST_F(MappedFixture, AHeaderOnlyFileIsDamagedButASoundFileMayUnbindOnPurpose)
{
    // The text is well formed but binds nothing at all. Taking it at its word would leave the
    // player without controls, so the start treats it as damaged and the result must equal a fresh
    // set of defaults.
    WriteBytes(playerFile, BindingsFile::Encode("fruitfall-bindings 1\n"));
    auto headerOnly = Start();
    EXPECT_EQ(headerOnly->SaveToText(),
              [&]
              {
                  MappedInput defaults(in, packed.string(), "");
                  defaults.LoadDefaults();
                  return defaults.SaveToText();
              }());

    // The player took every binding off "Accept" and saved: a sound file, so it stays so.
    auto player = Start();
    // The header-only file is still on disk, so this set began with the defaults too; SaveFile
    // then replaces that file. One empty action among bound ones is accepted as the player's
    // choice.
    player->m_Accept->ClearBindings();
    ASSERT_TRUE(player->SaveFile());
    log.clear();
    auto again = Start();
    EXPECT_TRUE(again->m_Accept->Bindings().empty());
    EXPECT_TRUE(again->m_Undo->HasBinding(Binding::FromKey(Key::Z)));
    EXPECT_FALSE(Logged("Mapped input"));
}

TEST_F(MappedFixture, AnOversizedPlayerFileIsNotReadAndTheDefaultsServe)
{
    // A valid text padded far beyond any bindings file.
    WriteBytes(playerFile, BindingsFile::Encode("fruitfall-bindings 1\nUndo = Key:U\n#" +
                                                std::string(200 * 1024, 'x') + "\n"));
    // The long line is a comment, so the text would parse and bind U if it were read. Finding Z
    // shows that size alone turned the file down.
    auto set = Start();
    EXPECT_FALSE(set->m_Undo->HasBinding(Binding::FromKey(Key::U)));
    EXPECT_TRUE(set->m_Undo->HasBinding(Binding::FromKey(Key::Z)));
    EXPECT_TRUE(Logged("Mapped input: " + set->MappingsFile() + " is too large for a bindings file"));

    // A huge file (sparse, so the test writes nothing) is refused before a byte is read.
    fs::resize_file(playerFile, 200u * 1024 * 1024);
    // 200 * 1024 * 1024 is the 209715200 that the error must name, which ties the refusal to the
    // size and not to the content.
    const BindingsFile::ReadResult huge = BindingsFile::Read(playerFile.string());
    EXPECT_FALSE(huge.m_Ok);
    EXPECT_NE(huge.m_Error.find("209715200 bytes"), std::string::npos) << huge.m_Error;
}

TEST_F(MappedFixture, LaterFailedLoadsKeepTheBindings)
{
    auto set = Start();
    const std::string before = set->SaveToText();
    // The length byte announces five bytes and two follow. The literal is split because a and b
    // are hex digits and would become part of the escape.
    WriteBytes(root / "broken.dat", "\x05"
                                    "ab");
    // Unlike the load at start, a failed load later on does not fall back to the defaults: the
    // bindings in use stay as they were, whether the file is damaged or missing.
    EXPECT_FALSE(set->LoadBindingsFromFile((root / "broken.dat").string()).m_Read);
    EXPECT_FALSE(set->LoadBindingsFromFile((root / "missing.dat").string()).m_Read);
    EXPECT_TRUE(Logged("Exists:False"));
    EXPECT_EQ(set->SaveToText(), before);
}

TEST_F(MappedFixture, SaveWritesOneEncodedTextSafelyAndReadsBack)
{
    auto set = Start();
    set->m_Undo->RemoveBinding(Binding::FromKey(Key::Z));
    set->m_Undo->AddBinding(Binding::FromKey(Key::U));
    ASSERT_TRUE(set->SaveFile());
    EXPECT_EQ(ReadBytes(playerFile), BindingsFile::Encode(set->SaveToText()));
    // The text goes to a .tmp file beside the target first. None may be left after a successful
    // save.
    EXPECT_FALSE(fs::exists(playerFile.string() + ".tmp"));

    auto again = Start();
    EXPECT_EQ(again->SaveToText(), set->SaveToText());
    EXPECT_TRUE(again->m_Undo->HasBinding(Binding::FromKey(Key::U)));
}

TEST_F(MappedFixture, AFailedSaveIsReportedAndLeavesThePreviousFile)
{
    auto set = Start();
    ASSERT_TRUE(set->SaveFile());
    const std::string previous = ReadBytes(playerFile);
    fs::create_directories(playerFile.string() + ".tmp"); // the temporary file cannot be created
    // Changes the set after the first save, so the final comparison would fail if the second save
    // had reached the player file.
    set->m_Undo->ClearBindings();
    log.clear();
    EXPECT_FALSE(set->SaveFile());
    EXPECT_TRUE(Logged("Mapped input Save: "));
    EXPECT_TRUE(Logged("fruitfall-bindings 1")); // the text form is logged either way
    EXPECT_EQ(ReadBytes(playerFile), previous);
}

TEST_F(MappedFixture, RestoringTheDefaultsOverwritesThePlayerFile)
{
    WriteBytes(playerFile, BindingsFile::Encode("fruitfall-bindings 1\nUndo = Key:U\n"));
    auto set = Start();
    int refreshed = 0;
    LoadDefaultMappings button(*set);
    // The callback has to be set before the call below. It must run once per restore, so that
    // labels showing the old bindings are refreshed.
    button.m_RefreshLabels = [&] { ++refreshed; };
    button.DoLoadDefaultMappings();
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(set->m_Undo->HasBinding(Binding::FromKey(Key::Z)));
    EXPECT_FALSE(set->m_Undo->HasBinding(Binding::FromKey(Key::U)));
    // Reads the file back from disk, since restoring has to save as well; if it changed the set
    // alone, the player's U would return at the next start.
    const BindingsFile::ReadResult saved = BindingsFile::Read(playerFile.string());
    ASSERT_TRUE(saved.m_Ok);
    EXPECT_EQ(saved.m_Text, BindingsFile::Read((packed / "Mappings_default.dat").string()).m_Text);
}

// ---- listening for a new binding under the game's rules

TEST_F(MappedFixture, ListeningBindsTheNextNewInputWithoutFiringIt)
{
    auto set = Start();
    Action& undo = *set->m_Undo; // Key:Z, Pad:X, Mouse:X1
    // Makes room under the limit of three, so that the new key is added at the end without pushing
    // out Z.
    undo.RemoveBinding(Binding::FromMouse(MouseButton::X1));
    set->m_Accept->RemoveBinding(Binding::FromKey(Key::Enter));

    // The frame is written out by hand because listening has to begin between BeginFrame and
    // Update, as when a menu reacts to a press. Enter counts as new in this frame and would be
    // bound at once if the set did not wait for the next.
    in.FeedKey(Key::Enter, true); // the press that opened the listening overlay, this same frame
    in.BeginFrame();
    undo.ListenForBinding();
    set->Update();
    in.EndFrame();
    EXPECT_TRUE(undo.IsListeningForBinding()) << "an input of the frame listening began binds nothing";

    // Enter's release arrives together with U's press. Only a press may bind, so the result must
    // hold U and not Enter.
    in.FeedKey(Key::Enter, false);
    in.FeedKey(Key::U, true);
    Frame(*set);
    EXPECT_FALSE(undo.IsListeningForBinding());
    EXPECT_EQ(Names(undo), (std::vector<std::string>{"Key:Z", "Pad:X", "Key:U"}));
    EXPECT_FALSE(undo.WasPressed()) << "the input being bound does not act";
    // U is still down and now belongs to Undo, so it reads as held. The press itself was spent on
    // the binding and must not turn up a frame late.
    Frame(*set);
    EXPECT_FALSE(undo.WasPressed()) << "nor in the frame after";
    EXPECT_TRUE(undo.IsPressed());
}

TEST_F(MappedFixture, ListeningKeepsAtMostThreeBindingsDroppingTheOldest)
{
    auto set = Start();
    Action& undo = *set->m_Undo;
    ASSERT_EQ(undo.Bindings().size(), 3u);
    // Listening starts between frames here, so the trigger arrives in a later frame and counts.
    // The list is full and its first entry, Key:Z, goes; the axis is stored with the sign of its
    // reading.
    undo.ListenForBinding();
    in.FeedGamepadAxis(0, GamepadAxis::RightTrigger, 0.9f); // an axis counts once past half
    Frame(*set);
    EXPECT_EQ(Names(undo), (std::vector<std::string>{"Pad:X", "Mouse:X1", "Pad:RightTrigger+"}));
}

TEST_F(MappedFixture, EscapeEndsListeningAndBindsNothing)
{
    auto set = Start();
    Action& undo = *set->m_Undo;
    const auto before = Names(undo);
    undo.ListenForBinding();
    // Escape is a default key of both Menu and Cancel, so while listening it must be kept from the
    // actions. It stays down into the second frame, where it must not turn into a late press
    // either.
    in.FeedKey(Key::Escape, true);
    Frame(*set);
    EXPECT_FALSE(undo.IsListeningForBinding());
    EXPECT_EQ(Names(undo), before);
    EXPECT_FALSE(set->m_Menu->WasPressed()); // Escape does not also open the menu
    Frame(*set);
    EXPECT_FALSE(set->m_Menu->WasPressed());
}

TEST_F(MappedFixture, PressingABoundInputUnbindsItFromTheListeningActionOnly)
{
    auto set = Start();
    Action& cancel = *set->m_Cancel; // Key:Escape, Pad:B, Key:Backspace
    ASSERT_TRUE(set->m_Accept->HasBinding(Binding::FromGamepadButton(GamepadButton::A)));

    // While listening, an input the action already has works as a switch and is taken off. That
    // ends the listening too, with the other bindings left in order.
    cancel.ListenForBinding();
    in.FeedGamepadButton(0, GamepadButton::B, true);
    Frame(*set);
    EXPECT_FALSE(cancel.IsListeningForBinding());
    EXPECT_EQ(Names(cancel), (std::vector<std::string>{"Key:Escape", "Key:Backspace"}));

    // The same input may serve several actions: Pad:A stays on Accept when Cancel takes it.
    in.FeedGamepadButton(0, GamepadButton::B, false);
    // Runs a frame with B released and nobody listening, so that A is the one new input when
    // listening starts again. Cancel holds two bindings by now and has room for it.
    Frame(*set);
    cancel.ListenForBinding();
    in.FeedGamepadButton(0, GamepadButton::A, true);
    Frame(*set);
    EXPECT_TRUE(cancel.HasBinding(Binding::FromGamepadButton(GamepadButton::A)));
    EXPECT_TRUE(set->m_Accept->HasBinding(Binding::FromGamepadButton(GamepadButton::A)));
}

TEST(InputBindingsFile, EncodesOneTextWithASevenBitLength)
{
    // The length is written seven bits at a time, lowest first, with the top bit set while more
    // follow. 200 is 1 * 128 + 72, so the first byte is 72 + 128 = 0xC8 and the second 0x01,
    // giving 202 bytes in total.
    const std::string text(200, 'a');
    const std::string bytes = BindingsFile::Encode(text);
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x01);
    EXPECT_EQ(BindingsFile::Encode(""), std::string(1, '\0'));
    EXPECT_EQ(BindingsFile::Encode("\xC3\xA9")[0], '\x02'); // counts bytes, not characters
    // Decoding takes the announced 200 bytes and ignores what comes after them, so extra bytes at
    // the end do not make a file unreadable.
    const BindingsFile::ReadResult back = BindingsFile::Decode(bytes + "trailing");
    ASSERT_TRUE(back.m_Ok);
    EXPECT_EQ(back.m_Text, text);
}
