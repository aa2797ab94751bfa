// The player's settings: the settings file and its refusals, the settings screen reached from the title
// and pause menus by mouse, keys and pad with each change taking effect at once and surviving a
// restart, the grid overlay's mesh and switching, the colour-blind look and the screen-size chooser
// with its apply button.
#include "test_engine.h"

#include "app/GameFrame.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "art/ColorBlindLooks.h"
#include "camera/GUICallbacks.h"
#include "camera/InterfaceDump.h"
#include "grid/GridLogic.h"
#include "input/BindingNames.h"
#include "input/MappedInput.h"
#include "persistence/PlatformSpecific.h"
#include "persistence/SaveStateManager.h"
#include "pieces/Snake.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPopupList.h"
#include "platform/ui/UISlider.h"
#include "settings/AnimationSpeed.h"
#include "settings/ControlRemapping.h"
#include "settings/GridPainter.h"
#include "settings/PlayerSettings.h"
#include "settings/ScreenResolutionChange.h"
#include "settings/SettingsScreen.h"
#include "transitions/ScreenTransitionHandler.h"

#include <fstream>

using namespace ff;

namespace
{
// ---------------------------------------------------------------------------------------------------------
// The settings file

TEST(PlayerSettingsFile, TextRoundTripsAndRefusesBadLinesOneByOne)
{
    // 0.25 is a power of two, so it can be written as text and read back as exactly the same
    // float; the whole-struct comparison needs no tolerance.
    PlayerSettings s;
    s.m_Width = 1920;
    s.m_Height = 1080;
    s.m_RefreshRate = 144;
    s.m_FullScreen = true;
    s.m_Quality = 0;
    s.m_MasterVolume = 0.25f;
    s.m_Mute = true;
    EXPECT_EQ(PlayerSettings::FromText(s.ToText()), s);

    // What a text gives when nothing in it is accepted: a refused value leaves its field as a new
    // PlayerSettings has it.
    const PlayerSettings defaults;
    struct Case
    {
        const char* Text;
        PlayerSettings Expected;
    };
    // Expected where one good line stands among bad ones: the volume is taken and the lines around
    // it change nothing, so one bad line does not spoil the whole file.
    PlayerSettings volumeHalf;
    volumeHalf.m_MasterVolume = 0.5f;
    // Width and height count as a pair. Both are good here, and the text that gives this result
    // ends its lines with \r\n, so a carriage return must not spoil the number before it.
    PlayerSettings sized;
    sized.m_Width = 800;
    sized.m_Height = 600;
    // The refusals cover a side of zero, below zero or far too large, a volume that is not a
    // number or lies above 1, and trailing characters after a number. Quality=9, Mute=yes and
    // FullScreen=1 are refused too: a flag written in another form than ToText uses is not guessed
    // at.
    const Case cases[] = {
        {"", defaults},
        {"Width=1024\n", defaults}, // one side alone is no screen size
        {"Width=0\nHeight=600\n", defaults},
        {"Width=99999\nHeight=600\n", defaults},
        {"Width=-800\nHeight=600\n", defaults},
        {"Width=800\r\nHeight=600\r\n", sized},
        {"MasterVolume=nan\n", defaults},
        {"MasterVolume=1.5\n", defaults},
        {"MasterVolume=0.5x\n", defaults},
        {"MasterVolume=0.5\nQuality=9\nMute=yes\nFullScreen=1\n", volumeHalf},
        {"garbage\n=\nUnknown=3\nMasterVolume=0.5\n", volumeHalf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerSettings::FromText(c.Text), c.Expected) << c.Text;
}

// ---------------------------------------------------------------------------------------------------------
// The settings screen in the game

const char* kField = "title: Field\n"
                     "number: 3\n"
                     "map:\n"
                     "..........\n"
                     "..........\n"
                     "..........\n"
                     "..........\n"
                     "..........\n"
                     "..........\n"
                     ".....Rrr..\n"
                     "##########\n";

// Fixture that plays the game through its input singletons and whole game frames, then looks at
// the widgets, the engine state and the save store. Screen, QualitySettings, Audio, Input, UIKit
// and PlayerSettings are global and outlive a test, so SetUp and TearDown both put them back to
// known values.
class SettingsTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PlayerSettings::Reload();
        Screen::SetSize(1280, 720);
        // The second argument is the mode in use. Tests rely on it: the resolution list must start
        // at "1280 x 720 60hz", and applying 1280x720 while it is in use asks for nothing.
        Screen::SetResolutions({{1024, 768, 60}, {1280, 720, 60}, {1920, 1080, 60}}, {1280, 720, 60});
        // Taking a request also clears it, so one left by an earlier test cannot be mistaken for
        // the first one of this test.
        Screen::TakeRequest();
        // Level 2 is the one the quality list shows as "High".
        QualitySettings::SetLevel(2);
        QualitySettings::SetAntiAliasing(0);
        Audio::Instance().SetPaused(false);
        Audio::Instance().SetMasterVolume(1.0f);
        Input::Instance().Reset();
        UIKit::Reset();
        // Comes after the raw input is reset, so the mapped actions are worked out from released
        // keys and buttons.
        MappedInput::Instance().Update();
    }
    // Puts the globals back while the engine still stands; the base class is torn down last, the
    // reverse of SetUp.
    void TearDown() override
    {
        Audio::Instance().SetPaused(false);
        Audio::Instance().SetMasterVolume(1.0f);
        QualitySettings::SetLevel(2);
        QualitySettings::SetAntiAliasing(0);
        Screen::SetResolutions({}, {1280, 720, 60});
        Input::Instance().Reset();
        UIKit::Reset();
        PlayerSettings::Reload();
        EngineTest::TearDown();
    }
    // Each frame advances by the same fixed time, so the results do not depend on how fast the
    // machine runs.
    void GameFrames(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            RunGameFrame(Engine(), fftest::kFrameTime);
    }
    // Parses and builds a level from its text. A failed ASSERT leaves this helper but not the test
    // that called it, so the first message in the log is the one to read when later checks fail as
    // well.
    void LoadLevel(const char* a_Text)
    {
        LevelError error;
        auto level = ParseLevel(a_Text, error);
        ASSERT_TRUE(level.has_value()) << error.Message;
        std::vector<std::string> problems;
        ASSERT_TRUE(BuildLevelScene(*level, problems));
        GameFrames(2);
    }
    void LoadTitle()
    {
        // No level is built here, so the camera and its ScreenTransitionHandler are made by hand
        // before the menu is instantiated.
        GameObject* camera = GameObject::Create("GameCamera");
        camera->AddComponent<Camera>();
        camera->AddComponent<ScreenTransitionHandler>();
        ASSERT_NE(Resources::Instantiate("UI/TitleMenu"), nullptr);
        GameFrames(2);
    }
    // Finds the interface by its GUICallbacks component and not by name, so the same helpers work
    // on the title menu and in a level. It searches the roots on each call, so no pointer is kept
    // across a scene change; the result is null when there is no interface.
    GameObject* Root()
    {
        for (GameObject* r : Engine().CurrentScene().Roots())
            if (r->GetComponent<GUICallbacks>() != nullptr) return r;
        return nullptr;
    }
    // A widget by name, or by its path from the interface's root ("SettingsOverlay/Container/Quit").
    GameObject* Ui(const std::string& a_Name)
    {
        // A bare name is searched for at any depth. Where several menus use the same widget name,
        // a path is needed to say which one is meant.
        if (a_Name.find('/') == std::string::npos) return Utility::RecurseFind(a_Name, Root());
        GameObject* o = Root();
        // Walks one path part per turn. For "SettingsOverlay/Container/Quit" (30 characters) the
        // parts are 0 to 15, 16 to 25 and 26 to 30; start then becomes 31 and the loop ends. A
        // part that is not found makes o null, which ends the walk and is returned.
        for (size_t start = 0; o != nullptr && start <= a_Name.size();)
        {
            // After the last slash find gives npos, the largest size_t, so min picks the end of
            // the name instead.
            const size_t end = std::min(a_Name.find('/', start), a_Name.size());
            o = o->FindChild(std::string_view(a_Name).substr(start, end - start));
            start = end + 1;
        }
        return o;
    }
    // Needs a loaded interface with a Settings object in it, since the lookup is used without a
    // null check.
    bool SettingsOpen() { return Ui("Settings")->GetComponent<SettingsMenu>()->IsOpen(); }
    // Takes a point measured from the bottom of the screen, as ScreenRect gives it, and feeds the
    // mouse the height counted from the top: on a 720 high screen, y 100 becomes 620. Press and
    // release fall in separate frames so that the interface sees both.
    void ClickAt(glm::vec2 a_Point)
    {
        Input& in = Input::Instance();
        in.FeedMouseMove({a_Point.x, static_cast<float>(Screen::Height()) - a_Point.y});
        in.FeedMouseButton(MouseButton::Left, true);
        GameFrames(1);
        in.FeedMouseButton(MouseButton::Left, false);
        GameFrames(1);
    }
    // Clicks the middle of a widget by real mouse input, so whatever lies over the widget can take
    // the click. An inactive widget fails here with its name instead of letting a click go astray.
    void Click(const char* a_Name)
    {
        GameObject* o = Ui(a_Name);
        ASSERT_NE(o, nullptr) << a_Name;
        ASSERT_TRUE(o->ActiveInHierarchy()) << a_Name;
        const Rect r = o->GetComponent<Widget>()->ScreenRect();
        ClickAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    // Opens a list by a click and clicks its item of that text.
    void Choose(const char* a_List, const std::string& a_Item)
    {
        Click(a_List);
        auto* list = Ui(a_List)->GetComponent<UIPopupList>();
        ASSERT_TRUE(list->IsOpen()) << a_List;
        // ItemRect wants an index, so the text is looked up first. The item must match exactly,
        // including the spaces in "1920 x 1080 60hz".
        const auto it = std::find(list->m_Items.begin(), list->m_Items.end(), a_Item);
        ASSERT_NE(it, list->m_Items.end()) << a_Item;
        const Rect r = list->ItemRect(static_cast<int>(it - list->m_Items.begin()));
        ClickAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    // Runs two frames, as many as ClickAt and PadTap spend on a press and its release.
    void Tap(Key a_Key)
    {
        Input::Instance().TapKey(a_Key);
        GameFrames(2);
    }
    void PadTap(GamepadButton a_Button)
    {
        Input& in = Input::Instance();
        // The pad is reported as connected before its first button; saying so again on later taps
        // does no harm.
        in.FeedGamepadConnected(0, true);
        in.FeedGamepadButton(0, a_Button, true);
        GameFrames(1);
        in.FeedGamepadButton(0, a_Button, false);
        GameFrames(1);
    }
    // What a fresh start of the game reads back from the save folder.
    static void Restart()
    {
        // Replaces the copies held in memory by what was saved. Audio, QualitySettings and Screen
        // keep their state, so a test that wants to see Apply work must first set them to
        // something else.
        SaveStateManager::Recreate();
        PlayerSettings::Reload();
    }
};

// Changes each setting through its widget, checks the effect, then closes the screen, restarts and
// checks the stored values. Screen requests are taken as they come up, so a check sees the request
// of its own click and not an older one.
TEST_F(SettingsTest, EveryChoiceOnThePauseMenusScreenActsAtOnceAndSurvivesARestart)
{
    LoadLevel(kField);
    Click("Menu");
    Click("SettingsOverlay/Container/Settings");
    ASSERT_TRUE(SettingsOpen());
    EXPECT_EQ(Ui("Settings/Screen/Box/DropDownList")->GetComponent<UIPopupList>()->m_Selection,
              "1280 x 720 60hz");
    EXPECT_EQ(Ui("Settings/Screen/Box/DropDownListQuality")->GetComponent<UIPopupList>()->m_Selection,
              "High");

    Choose("Settings/Screen/Box/DropDownList", "1920 x 1080 60hz");
    // The game does not change the screen itself: it leaves a request for the platform to carry
    // out. Nothing carries it out here, so the screen stays at 1280x720 while the choice is still
    // stored as 1920x1080.
    const ScreenRequest request = Screen::TakeRequest();
    ASSERT_TRUE(request.m_Resolution.has_value());
    EXPECT_EQ(request.m_Resolution->m_Width, 1920);
    EXPECT_EQ(request.m_Resolution->m_Height, 1080);
    EXPECT_EQ(request.m_FullScreen, std::optional<bool>(false)) << "the full-screen state is kept";

    Choose("Settings/Screen/Box/DropDownListQuality", "Low");
    EXPECT_EQ(QualitySettings::Level(), 0);
    EXPECT_FLOAT_EQ(QualitySettings::ParticleScale(), 0.25f);

    Click("Settings/Screen/Box/ToggleFullscreen");
    EXPECT_EQ(Screen::TakeRequest().m_FullScreen, std::optional<bool>(true));
    Click("Settings/Screen/Box/ToggleAA");
    // The toggle is a plain on or off, while the quality setting holds a sample count: on means 4,
    // off is the 0 from SetUp.
    EXPECT_EQ(QualitySettings::AntiAliasing(), 4);
    Click("Settings/Screen/Box/ToggleGrid");
    EXPECT_NE(Engine().Find("Grid"), nullptr) << "the overlay appears at once";
    Choose("Settings/Screen/Box/AnimationSpeed", "Instant");
    EXPECT_EQ(StoredAnimationSpeed(), AnimationSpeed::Instant);
    Click("Settings/Screen/Box/Mute");
    EXPECT_TRUE(Audio::Instance().IsPaused());
    // The volume by keys: the slider selected, Left twice.
    UIKit::SetSelected(Ui("Settings/Screen/Box/MasterVolume"));
    Tap(Key::Left);
    Tap(Key::Left);
    // Each Left lowers the volume by a tenth, from 1.0 to 0.8. Tenths have no exact float form,
    // hence the tolerance.
    EXPECT_NEAR(Audio::Instance().MasterVolume(), 0.8f, 1e-4f);

    Click("Settings/Screen/Box/Back");
    EXPECT_FALSE(SettingsOpen());

    Restart();
    const PlayerSettings& s = PlayerSettings::Current();
    EXPECT_EQ(s.m_Width, 1920);
    EXPECT_EQ(s.m_Height, 1080);
    EXPECT_TRUE(s.m_FullScreen);
    EXPECT_EQ(s.m_Quality, 0);
    EXPECT_NEAR(s.m_MasterVolume, 0.8f, 1e-4f);
    EXPECT_TRUE(s.m_Mute);
    SaveStateManager& store = SaveStateManager::Instance();
    // "?" is the fallback for a missing entry, so a choice that was not saved shows up as "?" in
    // the failure. HQ is the entry behind the anti-aliasing toggle, and flags are stored as the
    // words True and False.
    EXPECT_EQ(store.GetOrCreateValue("HQ", "?"), "True");
    EXPECT_EQ(store.GetOrCreateValue("Grid", "?"), "True");
    EXPECT_EQ(store.GetOrCreateValue("AnimationSpeed", "?"), "Instant");

    // A restarted game applies them: sound and quality at once, the screen mode as a request.
    Audio::Instance().SetPaused(false);
    // The clicks above already left the sound paused and the quality at 0. Both are turned back
    // first, or the checks below would pass even if Apply did nothing.
    QualitySettings::SetLevel(2);
    s.Apply();
    EXPECT_TRUE(Audio::Instance().IsPaused());
    EXPECT_EQ(QualitySettings::Level(), 0);
    EXPECT_EQ(Screen::TakeRequest().m_Resolution->m_Width, 1920);
}

TEST_F(SettingsTest, TheTitleMenuOpensTheScreenByKeysAndThePadClosesIt)
{
    LoadTitle();
    // Play, Credits, Erase progress, Settings: three down, then Enter.
    Tap(Key::Down);
    Tap(Key::Down);
    Tap(Key::Down);
    // On the title menu the dump is the focus line alone; in a level with the pause menu open, a
    // "menu: open" line comes before it.
    EXPECT_EQ(DumpInterface(), "focus: Settings\n");
    Tap(Key::Enter);
    ASSERT_TRUE(SettingsOpen());
    EXPECT_EQ(DumpInterface(), "focus: DropDownList\n");
    // Up wraps to Back; the pad's A presses it and the focus goes back to the menu.
    Tap(Key::Up);
    EXPECT_EQ(DumpInterface(), "focus: Back\n");
    Input& in = Input::Instance();
    in.FeedGamepadConnected(0, true);
    in.FeedGamepadButton(0, GamepadButton::A, true);
    GameFrames(1);
    in.FeedGamepadButton(0, GamepadButton::A, false);
    GameFrames(1);
    EXPECT_FALSE(SettingsOpen());
    // Closing the screen hands the focus back to the button that opened it, so a player without a
    // mouse can carry on from there.
    EXPECT_EQ(DumpInterface(), "focus: Settings\n");
}

// Leaves the screen by Escape instead of its Back button; the toggled choice must reach the save
// folder on this way out too.
TEST_F(SettingsTest, TheMenuButtonClosingTheScreenSavesToo)
{
    LoadLevel(kField);
    Click("Menu");
    Click("SettingsOverlay/Container/Settings");
    Click("Settings/Screen/Box/ToggleAA");
    Tap(Key::Escape);
    EXPECT_FALSE(SettingsOpen());
    GameFrames(1);
    Restart();
    EXPECT_EQ(SaveStateManager::Instance().GetOrCreateValue("HQ", "?"), "True");
}

// ---------------------------------------------------------------------------------------------------------
// The grid overlay

TEST(GridOverlayMesh, ATenByEightFieldHasTwentyLinesOnTheCellBorders)
{
    // A field of W by H cells has H + 1 horizontal and W + 1 vertical lines: 9 + 11 = 20. Each
    // line is a quad of 4 vertices and 6 indices, which gives 80 and 120.
    auto mesh = GridPainter::BuildMesh(10, 8, 0.05f);
    EXPECT_EQ(mesh->m_Positions.size(), 80u);
    EXPECT_EQ(mesh->m_Normals.size(), 80u);
    ASSERT_EQ(mesh->m_SubMeshes.size(), 1u);
    ASSERT_EQ(mesh->m_SubMeshes[0].m_Indices.size(), 120u);
    EXPECT_EQ(mesh->m_SubMeshes[0].m_Indices[6], 4u) << "the second quad starts at vertex 4";
    // The first horizontal line: corners (-1, 1), (1, 1), (-1, -1), (1, -1) around y = -hh.
    EXPECT_EQ(mesh->m_Positions[0], glm::vec3(-5.0f, -4.0f + 0.05f, 0.0f));
    EXPECT_EQ(mesh->m_Positions[3], glm::vec3(5.0f, -4.0f - 0.05f, 0.0f));
    EXPECT_EQ(mesh->m_Normals[0], glm::vec3(0, -1, 0)) << "towards the line";
    EXPECT_EQ(mesh->m_Normals[2], glm::vec3(0, 1, 0));
    // The last vertical line (V = W) at x = W - hw, spanning -hh ... hh.
    EXPECT_EQ(mesh->m_Positions[79], glm::vec3(5.0f + 0.05f, -4.0f, 0.0f));
    // Vertex 76 is the first of the twentieth quad (19 x 4). The two sides of a line have opposite
    // normals, both pointing inwards.
    EXPECT_EQ(mesh->m_Normals[76], glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh->m_Normals[77], glm::vec3(-1, 0, 0));
    // An odd width: the horizontal lines span 2 x (W / 2) cells.
    auto odd = GridPainter::BuildMesh(5, 3, 0.05f);
    // For 5 by 3 cells there are 4 horizontal and 6 vertical lines, 10 quads. The half width is a
    // whole-number division, 5 / 2 = 2, so a horizontal line is 4 long and not 5.
    EXPECT_EQ(odd->m_Positions.size(), 4u * 10u);
    EXPECT_FLOAT_EQ(odd->m_Positions[1].x - odd->m_Positions[0].x, 4.0f);
}

TEST_F(SettingsTest, TheOverlayFollowsTheStoredChoiceAndStandsOverTheField)
{
    SaveStateManager& store = SaveStateManager::Instance();
    LoadLevel(kField);
    EXPECT_EQ(store.GetOrCreateValue("Grid", "?"), "False") << "a missing entry is created off";
    EXPECT_EQ(Engine().Find("Grid"), nullptr);
    auto* painter = Root()->GetComponent<GridPainter>();
    ASSERT_NE(painter, nullptr);
    painter->SetEnabled(false); // off with no overlay: nothing
    store.SetFlag("Grid", true);
    GameFrames(1);
    painter->SetEnabled(true); // on twice: one overlay
    GameFrames(1);
    // Find returns a single object and would hide a duplicate, so the overlays are counted among
    // the scene's roots.
    int overlays = 0;
    for (GameObject* r : Engine().CurrentScene().Roots())
        overlays += r->Name() == "Grid" ? 1 : 0;
    EXPECT_EQ(overlays, 1);
    GameObject* grid = Engine().Find("GridLogic");
    const GridLogic* logic = grid->GetComponent<GridLogic>();
    // Whole numbers on purpose: the expected centre below uses integer halves, like the mesh. A 10
    // by 8 board gives an offset of (4.5, 3.5), midway between the centres of its first and last
    // cells, and 4 x (10 + 8 + 2) = 80 vertices.
    const int w = static_cast<int>(logic->m_Width), h = static_cast<int>(logic->m_Height);
    EXPECT_EQ(Engine().Find("Grid")->GetTransform().Position(),
              grid->GetTransform().Position() + glm::vec3(w / 2 - 0.5f, h / 2 - 0.5f, 0.0f));
    EXPECT_EQ(Engine().Find("Grid")->GetComponent<MeshFilter>()->SharedMesh()->VertexCount(),
              static_cast<size_t>(4 * (w + h + 2)));
    // The pause menu's own toggle switches it off again (it shows the stored value after the settings
    // screen changed it).
    Click("Menu");
    Click("SettingsOverlay/Container/Settings");
    Click("Settings/Screen/Box/Back");
    EXPECT_TRUE(Ui("SettingsOverlay/Container/ToggleGrid")->GetComponent<UIToggle>()->Value());
    Click("SettingsOverlay/Container/ToggleGrid");
    GameFrames(2);
    EXPECT_EQ(Engine().Find("Grid"), nullptr);
}

// With no GridLogic in the scene there is no size to draw, so switching on must leave the painter
// unshown and create no object.
TEST_F(SettingsTest, WithoutAFieldSwitchingTheOverlayOnLeavesNothing)
{
    GameObject* o = GameObject::Create("Painter");
    auto* painter = o->AddComponent<GridPainter>();
    GameFrames(1);
    painter->SetEnabled(true);
    EXPECT_FALSE(painter->IsShown());
    EXPECT_EQ(Engine().Find("Grid"), nullptr);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Animation speed

namespace
{
// The head starts at column 3, row 5, counted from the bottom left, and the part in column 1 rests
// on the ledge in row 4. One step right puts the snake over columns 2 to 4, clear of the ledge, so
// it drops four rows and the head ends at (4, 1).
const char* kLedge = "title: Ledge\n"
                     "map:\n"
                     "..........\n"
                     ".rrR......\n"
                     "##........\n"
                     "..........\n"
                     "..........\n"
                     "..........\n"
                     "##########\n";
} // namespace

TEST_F(SettingsTest, FasterAnimationRunsMoreLogicFramesPerShownFrameToTheSameEnd)
{
    // Shown frames from a step off the ledge until the board rests, at each speed, and where the
    // snake's head ends.
    std::vector<Point2DI> ends;
    // Plays the same step from the same start at the given speed and returns the number of shown
    // frames until the board rests. It also adds the snake's final position to ends, so the calls
    // below fill that list in their order.
    auto framesToRest = [this, &ends](AnimationSpeed a_Speed)
    {
        // The rewind and its 30 settling frames run at normal speed, so the speed under test
        // affects the measured step alone.
        StoreAnimationSpeed(AnimationSpeed::Normal);
        GridLogic& grid = *Engine().Find("GridLogic")->GetComponent<GridLogic>();
        grid.SetCurrentStep(0); // the same start each time
        GameFrames(30);
        StoreAnimationSpeed(a_Speed);
        // A board still moving here would add its leftover frames to the count.
        EXPECT_TRUE(grid.IsResolved() && grid.PiecesResolved());
        Input::Instance().TapKey(Key::Right);
        int shown = 0;
        // The frame runs before the check because the board is still at rest when the key has just
        // been tapped; testing first would end the loop at zero. The limit of 2000 keeps a board
        // that does not settle from hanging the test.
        do
        {
            GameFrames(1);
            ++shown;
        } while (!(grid.IsResolved() && grid.PiecesResolved()) && shown < 2000);
        // The snake is looked up afresh, since going back to step 0 can make the pieces anew and
        // leave an old pointer dangling.
        for (GameObject* c : grid.GetGameObject().Children())
            if (c->GetComponent<Snake>() != nullptr) ends.push_back(grid.GetPosition(c));
        return shown;
    };
    LoadLevel(kLedge);
    const int normal = framesToRest(AnimationSpeed::Normal);
    const int fast = framesToRest(AnimationSpeed::Fast);
    const int instant = framesToRest(AnimationSpeed::Instant);
    EXPECT_GT(normal, 20) << "the fall takes time at the normal speed";
    // Fast runs about three logic frames per shown frame. The bounds allow for rounding: a normal
    // count of 60 admits 19 to 21.
    EXPECT_LE(fast, (normal + 2) / 3 + 1);
    EXPECT_GE(fast, normal / 3 - 1);
    // At the instant speed the step and the whole fall are worked through before the first frame
    // is shown.
    EXPECT_EQ(instant, 1);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0], Point2DI(4, 1)) << "the snake fell to the floor";
    EXPECT_EQ(ends[1], ends[0]);
    EXPECT_EQ(ends[2], ends[0]);
}

// ---------------------------------------------------------------------------------------------------------
// Control remapping

TEST(BindingNames, EveryKindOfInputReadsAsThePlayerKnowsIt)
{
    // One case for each kind of binding. The wheel and the stick also carry a direction, which the
    // name must show: -1 reads as "down" for the wheel and as a trailing minus for an axis.
    const std::pair<Binding, const char*> cases[] = {
        {Binding::FromKey(Key::Z), "Z"},
        {Binding::FromKey(Key::Left), "Left"},
        {Binding::FromMouse(MouseButton::Right), "Mouse Right"},
        {Binding::FromWheel(-1), "Wheel down"},
        {Binding::FromGamepadButton(GamepadButton::A), "Pad A"},
        {Binding::FromGamepadAxis(GamepadAxis::LeftX, -1), "Pad LeftX-"},
    };
    for (const auto& [binding, text] : cases)
        EXPECT_EQ(ReadableBindingName(binding), text);
    // An action may have no bindings; its label then says so instead of being blank.
    EXPECT_EQ(ReadableBindingList({}), "(none)");
    EXPECT_EQ(ReadableBindingList({Binding::FromKey(Key::Z), Binding::FromGamepadButton(GamepadButton::X)}),
              "Z, Pad X");
}

TEST_F(SettingsTest, AControlsRowListensClearsAndTheDefaultsComeBackEachSavedAtOnce)
{
    // The bindings live in a singleton that SetUp does not put back, so the test starts from the
    // defaults itself.
    MappedInput::Instance().LoadDefaults();
    LoadLevel(kField);
    auto* menu = Ui("Settings")->GetComponent<SettingsMenu>();
    menu->Open();
    menu->OpenControls();
    GameFrames(1);
    GameObject* row = Ui("Settings/Controls/Box/Rows/Up");
    ASSERT_NE(row, nullptr);
    auto* remap = row->GetComponent<RemapRow>();
    // Reads the label on each call, so a check sees what the row shows now and not a copy from
    // before the change.
    auto keysText = [row] { return row->FindChild("Keys")->GetComponent<UILabel>()->m_Text; };
    EXPECT_EQ(keysText(), "Up, W, Pad DPadUp");
    const std::string file = MappedInput::Instance().MappingsFile();
    // Reopens the file on each call to see what has reached the disk by then. Binary mode keeps
    // the line ends as written, which the searches for \n depend on.
    auto fileText = [&file]
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    remap->Clear();
    EXPECT_TRUE(remap->TheAction()->Bindings().empty());
    EXPECT_EQ(keysText(), "(none)");
    // The leading \n ties the match to the start of a line, so an action whose name merely ends in
    // "Up" does not count. A cleared action has no line at all in the file.
    EXPECT_EQ(fileText().find("\nUp = "), std::string::npos) << fileText();

    remap->Listen();
    // One frame passes between Listen and the tap, so the key arrives while the row is already
    // listening.
    GameFrames(1);
    Input::Instance().TapKey(Key::J);
    GameFrames(3);
    ASSERT_EQ(remap->TheAction()->Bindings().size(), 1u);
    EXPECT_EQ(remap->TheAction()->Bindings()[0], Binding::FromKey(Key::J));
    EXPECT_EQ(keysText(), "J");
    EXPECT_NE(fileText().find("\nUp = Key:J\n"), std::string::npos) << fileText();

    // Escape while listening keeps what the action has.
    remap->Listen();
    GameFrames(1);
    Input::Instance().TapKey(Key::Escape);
    GameFrames(3);
    // Escape is both the cancel key and the key that closes menus. Listening must end and use up
    // the key press, so that the menu does not act on it as well.
    EXPECT_FALSE(MappedInput::Instance().IsListeningForBinding());
    EXPECT_EQ(keysText(), "J");
    EXPECT_TRUE(Ui("Settings/Controls")->ActiveInHierarchy()) << "the Escape that cancelled closes no menu";

    Ui("Settings/Controls")->GetComponent<ControlRemapping>()->Defaults();
    EXPECT_EQ(ReadableBindingList(remap->TheAction()->Bindings()), "Up, W, Pad DPadUp");
    EXPECT_EQ(keysText(), "Up, W, Pad DPadUp");
    // The action has three default bindings, yet its line ends after Key:Up, so the other two are
    // not written on the same line.
    EXPECT_NE(fileText().find("\nUp = Key:Up\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------------------
// The colour-blind look and the screen-size chooser

namespace
{
TEST_F(SettingsTest, TheColourBlindLookIsSwitchedByKeysPadAndMouseAtOnceAndSurvivesARestart)
{
    LoadLevel(kField);
    GameObject* grid = Engine().Find("GridLogic");
    auto patterned = [grid]
    {
        // The middle part's skin wears the pattern of the red snake, or nothing.
        const Snake* snake = grid->GetComponentInChildren<Snake>();
        const Material* skin =
            snake->m_BodyParts[1].Get()->GetComponent<MeshRenderer>()->GetMaterials().front();
        // Null is ruled out first: if the skin and the lookup both gave no texture, the comparison
        // alone would count as a match.
        return skin->GetTexture("_PatternTex") != nullptr &&
               skin->GetTexture("_PatternTex") == SnakePatternTexture('R');
    };
    ASSERT_FALSE(patterned());

    // Keys: Escape opens the menu; its Settings; from the resolution list seven rows down.
    Tap(Key::Escape);
    Click("SettingsOverlay/Container/Settings");
    ASSERT_TRUE(SettingsOpen());
    UIKit::SetSelected(Ui("Settings/Screen/Box/DropDownList"));
    for (int i = 0; i < 7; ++i)
        Tap(Key::Down);
    EXPECT_EQ(DumpInterface(), "menu: open\nfocus: ToggleColorBlind\n");
    // The focus stays on the toggle after Enter, so the pad's A further down acts on the same
    // widget with no new selection.
    Tap(Key::Enter);
    EXPECT_TRUE(ColorBlindModeOn());
    EXPECT_TRUE(patterned()) << "the snake on show is not re-dressed at once";

    // The pad's A turns it off again, the mouse on.
    PadTap(GamepadButton::A);
    EXPECT_FALSE(ColorBlindModeOn());
    EXPECT_FALSE(patterned());
    Click("Settings/Screen/Box/ToggleColorBlind");
    EXPECT_TRUE(ColorBlindModeOn());
    EXPECT_TRUE(patterned());
    Click("Settings/Screen/Box/Back");

    Restart();
    EXPECT_EQ(SaveStateManager::Instance().GetOrCreateValue("ColorBlind", "?"), "True");
    // The mode is asked for again after the store was recreated, so the answer comes from the
    // saved entry.
    EXPECT_TRUE(ColorBlindModeOn());
    // The screen shows the stored choice when it opens again.
    Ui("Settings")->GetComponent<SettingsMenu>()->Open();
    EXPECT_TRUE(Ui("Settings/Screen/Box/ToggleColorBlind")->GetComponent<UIToggle>()->Value());
}

TEST_F(SettingsTest, TheScreenSizeChooserListsEachSizeOnceAndChangesNothingUntilAppliedByMouseKeysOrPad)
{
    // The list holds one size below those the chooser offers and one size at two refresh rates, to
    // show both being left out.
    Screen::SetResolutions(
        {{512, 384, 60}, {1024, 768, 60}, {1280, 720, 60}, {1280, 720, 144}, {1920, 1080, 60}},
        {1280, 720, 60});
    LoadLevel(kField);
    Click("Menu");
    Click("SettingsOverlay/Container/Settings");
    ASSERT_TRUE(SettingsOpen());
    auto* list = Ui("Settings/Screen/Box/ScreenSize")->GetComponent<UIPopupList>();
    // The chooser deals in sizes alone: 1280x720 at 60 and at 144 becomes one entry, and 512x384
    // is dropped. The resolution list beside it names the refresh rate too and writes its sizes
    // with spaces.
    EXPECT_EQ(list->m_Items, (std::vector<std::string>{"1024x768", "1280x720", "1920x1080"}));
    EXPECT_EQ(list->m_Selection, "1280x720");

    // By mouse: the choice alone asks for nothing; Apply does, keeping the window a window.
    Choose("Settings/Screen/Box/ScreenSize", "1920x1080");
    EXPECT_FALSE(Screen::TakeRequest().m_Resolution.has_value()) << "changed before Apply";
    Click("Settings/Screen/Box/ApplyResolution");
    ScreenRequest request = Screen::TakeRequest();
    ASSERT_TRUE(request.m_Resolution.has_value());
    EXPECT_EQ(request.m_Resolution->m_Width, 1920);
    EXPECT_EQ(request.m_Resolution->m_Height, 1080);
    EXPECT_EQ(request.m_FullScreen, std::optional<bool>(false));

    // The backend carried it out; applying the size in use again asks for nothing.
    Screen::SetResolutions(Screen::Resolutions(), {1920, 1080, 60});
    GameFrames(1);
    EXPECT_EQ(Ui("Settings/Screen/Box/DropDownList")->GetComponent<UIPopupList>()->m_Selection,
              "1920 x 1080 60hz")
        << "the resolution list above does not follow";
    // The selection is still 1920x1080 and that is now the mode in use, so there is nothing to
    // change.
    Click("Settings/Screen/Box/ApplyResolution");
    EXPECT_FALSE(Screen::TakeRequest().m_Resolution.has_value());

    // By keys, in full screen: the list opened with Enter, one up, Enter; right to Apply, Enter.
    Screen::SetFullScreenState(true);
    UIKit::SetSelected(Ui("Settings/Screen/Box/ScreenSize"));
    Tap(Key::Enter);
    ASSERT_TRUE(list->IsOpen());
    Tap(Key::Up);
    Tap(Key::Enter);
    EXPECT_EQ(list->m_Selection, "1280x720");
    Tap(Key::Right);
    EXPECT_EQ(DumpInterface(), "menu: open\nfocus: ApplyResolution\n");
    Tap(Key::Enter);
    request = Screen::TakeRequest();
    ASSERT_TRUE(request.m_Resolution.has_value());
    EXPECT_EQ(request.m_Resolution->m_Width, 1280);
    EXPECT_EQ(request.m_FullScreen, std::optional<bool>(true)) << "the full-screen state is kept";
    Screen::SetFullScreenState(false);
    // Plays the platform's part again: the mode becomes 1280x720, so the pad's single step down
    // leads to 1920x1080, a real change.
    Screen::SetResolutions(Screen::Resolutions(), {1280, 720, 60});
    GameFrames(1);

    // By pad: left to the list, A opens it, down, A picks; right to Apply, A.
    PadTap(GamepadButton::DPadLeft);
    EXPECT_EQ(DumpInterface(), "menu: open\nfocus: ScreenSize\n");
    PadTap(GamepadButton::A);
    ASSERT_TRUE(list->IsOpen());
    PadTap(GamepadButton::DPadDown);
    PadTap(GamepadButton::A);
    EXPECT_EQ(list->m_Selection, "1920x1080");
    PadTap(GamepadButton::DPadRight);
    PadTap(GamepadButton::A);
    request = Screen::TakeRequest();
    ASSERT_TRUE(request.m_Resolution.has_value());
    EXPECT_EQ(request.m_Resolution->m_Width, 1920);
    EXPECT_EQ(request.m_FullScreen, std::optional<bool>(false));

    // The settings screen is still open here, so the size must have been saved without waiting for
    // it to be closed.
    Restart();
    EXPECT_EQ(PlayerSettings::Current().m_Width, 1920);
    EXPECT_EQ(PlayerSettings::Current().m_Height, 1080);
    EXPECT_FALSE(PlayerSettings::Current().m_FullScreen);
}

TEST_F(SettingsTest, AnApplyButtonWithoutItsChooserSaysSoAndChangesNothing)
{
    std::vector<std::string> lines;
    // The capture writes into a local vector by reference, so it has to be removed before the test
    // ends; the last line does that.
    SetLogCapture([&lines](std::string_view a_Line) { lines.emplace_back(a_Line); });
    GameObject* button = GameObject::Create("Apply");
    button->AddComponent<ApplyChangesResolution>()->OnClick();
    EXPECT_FALSE(Screen::TakeRequest().m_Resolution.has_value());
    ASSERT_EQ(lines.size(), 1u);
    // The message names both the call that found no receiver and the object the button sits on,
    // which is what someone wiring up a menu needs to find it.
    EXPECT_EQ(lines[0], "ApplyChangesResolution: no receiver for ApplyChanges on Apply");
    // A chooser whose selection is no size leaves the screen alone too.
    GameObject* chooser = GameObject::Create("Sizes");
    auto* list = chooser->AddComponent<UIPopupList>();
    auto* change = chooser->AddComponent<ScreenResolutionChange>();
    // The texts are no numbers at all, a width far out of range, a missing width and a missing
    // height.
    for (const char* text : {"axb", "99999x720", "x720", "1280x"})
    {
        list->m_Selection = text;
        // Update runs before ApplyChanges, as a frame would between choosing and clicking, so the
        // chooser has had the chance to take in the new selection.
        change->Update();
        change->ApplyChanges();
        EXPECT_FALSE(Screen::TakeRequest().m_Resolution.has_value()) << text;
    }
    SetLogCapture(nullptr);
}
} // namespace
