// The interface of a level and of the title menu: the buttons' handlers and their guards, the menu and
// its navigation by keys and by pad, the stored settings shown at start, and that every handler is
// bound to a widget of a shipped interface.
#include "game_test_support.h"

#include "app/GameFrame.h"
#include "app/HeadlessPlay.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "camera/EraseProgress.h"
#include "camera/GUICallbacks.h"
#include "camera/InterfaceDump.h"
#include "camera/MenuButtonHandler.h"
#include "camera/MouseCursorSetup.h"
#include "camera/UndoEffect.h"
#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "persistence/SaveStateManager.h"
#include "pieces/Snake.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "transitions/ScreenTransitionHandler.h"

#include <fstream>
#include <set>
#include <sstream>

using namespace ff;

namespace
{
// The bottom row is y = 0 and columns count from the left, so the red head R starts at (5, 1) with
// its body behind it to the right. Columns 0 to 4 are free at that height, which leaves room for
// the left moves the tests make.
const char* kCorridor = "title: Corridor\n"
                        "number: 7\n"
                        "map:\n"
                        "..........\n"
                        ".....Rrr..\n"
                        "##########\n";

// Runs real game frames on the engine and feeds it through the shared Input, then reads results
// back from the widgets, the grid and the settings store. LoadLevel or LoadTitle has to come
// first: Callbacks, Grid and Transition dereference what they look up without a check. The title
// has no grid, so Grid belongs to level tests.
class InterfaceTest : public fftest::ScreenTest
{
  protected:
    // Each frame advances by the same fixed time, so results depend on the number of frames run
    // and not on the speed of the machine.
    void GameFrames(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            RunGameFrame(Engine(), fftest::kFrameTime);
    }
    // A level scene as the game builds it, with its interface; scenes of the listed names can load.
    void LoadLevel(const char* a_Text, std::set<std::string> a_Loadable = {})
    {
        // The first callback decides whether a scene name exists, the second pretends to load it
        // by reporting success without building anything. The set is captured by value because the
        // engine keeps the source after this function has returned.
        Engine().AddSceneSource([a_Loadable](const std::string& n) { return a_Loadable.contains(n); },
                                [](const std::string&, Scene&) { return true; });
        LevelError error;
        auto level = ParseLevel(a_Text, error);
        // A failing ASSERT leaves only this helper, not the test that called it, so the test
        // carries on and may dereference objects that were not built. The first failure reported
        // is the one to look at.
        ASSERT_TRUE(level.has_value()) << error.Message;
        std::vector<std::string> problems;
        ASSERT_TRUE(BuildLevelScene(*level, problems));
        // The interface needs running frames before it can be inspected: the first one adds the
        // stored settings and shows them on the toggles.
        GameFrames(2);
    }
    // The title menu in a scene with a camera and its transition, as the title screens have.
    void LoadTitle(std::set<std::string> a_Loadable = {})
    {
        Engine().AddSceneSource([a_Loadable](const std::string& n) { return a_Loadable.contains(n); },
                                [](const std::string&, Scene&) { return true; });
        // The name matters, because Transition() finds the camera by it in title and level scenes
        // alike.
        GameObject* camera = GameObject::Create("GameCamera");
        camera->AddComponent<Camera>();
        camera->AddComponent<ScreenTransitionHandler>();
        ASSERT_NE(Resources::Instantiate("UI/TitleMenu"), nullptr);
        GameFrames(2);
    }
    // Hidden widgets are found as well, which lets tests check that a panel is inactive. The root
    // is looked up again on every call, so no pointer outlives a scene change.
    GameObject* Ui(const char* a_Name) { return Utility::RecurseFind(a_Name, Root()); }
    // The interface root is recognised by its GUICallbacks component, not by a name, so the same
    // helpers serve the level interface and the title menu. Null means that no root object of the
    // current scene has one.
    GameObject* Root()
    {
        for (GameObject* r : Engine().CurrentScene().Roots())
            if (r->GetComponent<GUICallbacks>() != nullptr) return r;
        return nullptr;
    }
    GUICallbacks& Callbacks() { return *Root()->GetComponent<GUICallbacks>(); }
    GridLogic& Grid() { return *Engine().Find("GridLogic")->GetComponent<GridLogic>(); }
    ScreenTransitionHandler& Transition()
    {
        return *Engine().Find("GameCamera")->GetComponent<ScreenTransitionHandler>();
    }
    // Returns the text the script printed, such as the output of its dump lines. Scripts end with
    // settle where the test needs the board at rest before it compares steps or positions.
    std::string Play(const std::string& a_Script) { return fftest::PlayScript(Engine(), a_Script); }
    // A real click: the mouse moves onto the widget, goes down for a frame, then up.
    void Click(const char* a_Name)
    {
        GameObject* o = Ui(a_Name);
        ASSERT_NE(o, nullptr) << a_Name;
        const Rect r = o->GetComponent<Widget>()->ScreenRect();
        Input& in = Input::Instance();
        // Aims at the centre of the widget. Its rect counts y from the top while the mouse counts
        // from the bottom, hence the flip: on a screen 600 high, a widget at y 100 with height 40
        // is hit at 600 - 120 = 480.
        in.FeedMouseMove(
            {r.x + r.width * 0.5f, static_cast<float>(Screen::Height()) - (r.y + r.height * 0.5f)});
        in.FeedMouseButton(MouseButton::Left, true);
        // The frame between press and release lets the interface see the button go down on the
        // widget before it comes up; fed together, both would fall into one frame.
        GameFrames(1);
        in.FeedMouseButton(MouseButton::Left, false);
        GameFrames(1);
    }
    // Takes the first child of the grid that is a snake, which is the red one on the maps used
    // here since they hold a single snake. With no snake the result is (-99, -99), a cell outside
    // these maps.
    Point2DI RedHead()
    {
        for (GameObject* c : Grid().GetGameObject().Children())
            if (c->GetComponent<Snake>() != nullptr) return Grid().GetPosition(c);
        return Point2DI(-99, -99);
    }
    // Taps a key and lets the frame of its press and of its release run.
    void Tap(Key a_Key)
    {
        Input::Instance().TapKey(a_Key);
        GameFrames(2);
    }
    // Reads a running count of undo effects, so tests compare it with an earlier reading. An empty
    // name selects the interface root itself.
    int UndoEffects(const char* a_Object)
    {
        GameObject* o = std::string(a_Object).empty() ? Root() : Ui(a_Object);
        return o->GetComponent<UndoEffect>()->m_Played;
    }
};

TEST_F(InterfaceTest, TheHudShowsTheLevelAndItsStepsAndTheUndoButtonWorksAtStepZeroToo)
{
    LoadLevel(kCorridor);
    EXPECT_EQ(Ui("LevelNumber")->GetComponent<UILabel>()->Text(), "7");
    EXPECT_EQ(Ui("LevelTitle")->GetComponent<UILabel>()->Text(), "Corridor");
    Play("left\nleft\n");
    ASSERT_EQ(Grid().CurrentStep(), 2);
    EXPECT_EQ(Ui("StepCount")->GetComponent<UILabel>()->Text(), "2 steps");

    Click("Undo");
    // The head is read straight after the click and again once the board has settled. Had the
    // click also reached the snake as a board input, the head would have moved in between.
    const Point2DI head = RedHead();
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 1);
    EXPECT_EQ(RedHead(), head) << "the click reached the board as well";
    Click("Redo");
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 2);
    Click("Redo"); // at the last recorded step: nothing
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 2);
    Click("Restart");
    Play("settle\n");
    ASSERT_EQ(Grid().CurrentStep(), 0);
    // Restart goes back to step 0 but keeps the recorded steps, so MaxStep stays at 2.
    EXPECT_EQ(Grid().MaxStep(), 2);

    // At step 0 the button still sends its effect and asks for step -1, which the grid ignores; the
    // undo key sends nothing there.
    const int before = UndoEffects("");
    Click("Undo");
    EXPECT_EQ(UndoEffects(""), before + 1);
    EXPECT_EQ(Grid().CurrentStep(), 0);
    EXPECT_EQ(Grid().MaxStep(), 2);
    Play("undo\n");
    EXPECT_EQ(UndoEffects(""), before + 1);

    // Past step 0 the key sounds once, from the interface root like the button: the hidden settings
    // overlay never hears it.
    const int overlayBefore = UndoEffects("SettingsOverlay");
    // The move comes first so that there is a step to undo. The root then counts one more effect
    // than after the button press above, which makes two since the first reading.
    Play("left\nundo\n");
    EXPECT_EQ(UndoEffects(""), before + 2);
    EXPECT_EQ(UndoEffects("SettingsOverlay"), overlayBefore);
}

TEST_F(InterfaceTest, TheRedoKeysStepForwardAndCtrlShiftZIsNotAnUndo)
{
    LoadLevel(kCorridor);
    // Three moves and two undos leave step 1 of 3, with two steps to redo: one for Y and one for
    // Ctrl+Shift+Z.
    Play("left\nleft\nleft\nundo\nundo\n");
    ASSERT_EQ(Grid().CurrentStep(), 1);
    Tap(Key::Y);
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 2);
    Input& in = Input::Instance();
    // The modifiers are fed as held because a tap lasts a single frame. They must be released
    // again, or the plain Z at the end would still count as a combination.
    in.FeedKey(Key::LeftCtrl, true);
    in.FeedKey(Key::LeftShift, true);
    Tap(Key::Z);
    in.FeedKey(Key::LeftCtrl, false);
    in.FeedKey(Key::LeftShift, false);
    Play("settle\n");
    // Redo leads from 2 to 3; had the combination been taken for an undo, the step would be 1.
    EXPECT_EQ(Grid().CurrentStep(), 3);
    Tap(Key::Y); // at the last step: nothing
    EXPECT_EQ(Grid().CurrentStep(), 3);
    Tap(Key::Z); // Z alone is still undo
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 2);
}

TEST_F(InterfaceTest, TheCompletePanelCountsTheStepThatFinishedTheLevel)
{
    // The head starts in column 5 and the exit is in column 1, so the fourth move left finishes
    // the level. The text has to say 4, including that last move.
    LoadLevel("title: Short\nmap:\n..........\n.@...Rr...\n##########\n");
    Play("left\nleft\nleft\nleft\nsettle\n");
    ASSERT_TRUE(Callbacks().m_LevelComplete);
    GameFrames(1);
    EXPECT_NE(Ui("LevelCompleteText")->GetComponent<UILabel>()->Text().find("4 steps"), std::string::npos)
        << Ui("LevelCompleteText")->GetComponent<UILabel>()->Text();
}

TEST_F(InterfaceTest, AfterTheLevelIsFinishedTheBoardButtonsAreDeadButCreditsAndQuitWork)
{
    LoadLevel(kCorridor);
    Play("left\nleft\n");
    // Raises the grid's event directly, since this map has no exit to reach. The level therefore
    // counts as finished at step 2 with the snake where it stands.
    Grid().FinnishedLevel.Invoke();
    EXPECT_TRUE(Callbacks().m_LevelComplete);
    EXPECT_TRUE(Ui("LevelComplete")->ActiveInHierarchy());
    GameFrames(1);
    EXPECT_NE(Ui("LevelCompleteText")->GetComponent<UILabel>()->Text().find("2 steps"), std::string::npos);

    GameObject* root = Root();
    const Point2DI head = RedHead();
    // The messages go to the root and bypass the buttons, so it is the guard inside each handler
    // that is tested, not whether a button can be clicked. Step and head must stay the same after
    // every one of them.
    for (const char* handler : {"Undo", "Redo", "Restart", "MoveLeft", "MoveRight", "MoveUp", "BackToMap"})
    {
        root->SendMessage(handler);
        GameFrames(1);
        EXPECT_EQ(Grid().CurrentStep(), 2) << handler;
        EXPECT_EQ(RedHead(), head) << handler;
    }
    EXPECT_FALSE(Callbacks().m_Played);
    EXPECT_EQ(Transition().Target(), "LevelSelector") << "only the level's own end transition";
    // Credits may still replace the pending end transition, so the target changes from the map to
    // the credits scene.
    root->SendMessage("GoToCredits");
    EXPECT_EQ(Transition().Target(), "CreditsFromMenu");
    root->SendMessage("QuitGame");
    EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(InterfaceTest, TheMoveButtonsMoveTheActiveSnakeAndShowOnlyForTouch)
{
    LoadLevel(kCorridor);
    EXPECT_FALSE(Ui("MoveLeft")->GetComponent<Widget>()->IsShown());
    // The handler works while its button is hidden; visibility depends on the control scheme and
    // is no guard.
    Root()->SendMessage("MoveLeft");
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 1);
    // A finger on the screen brings the pad; a tap on it moves the snake.
    Input& in = Input::Instance();
    // The rect is read while the pad is still hidden, so the layout must place widgets that are
    // not shown. The touch point needs the same vertical flip as in Click.
    const Rect r = Ui("MoveUp")->GetComponent<Widget>()->ScreenRect();
    const glm::vec2 p{r.x + r.width / 2, Screen::Height() - (r.y + r.height / 2)};
    in.FeedTouch(1, TouchPhase::Began, p);
    GameFrames(1);
    EXPECT_EQ(UIKit::CurrentScheme(), ControlScheme::Touch);
    // The first frame switched to the touch scheme and pressed the button, and lifting the finger
    // on it completes the tap. That makes the second step, after the one from the message.
    in.FeedTouch(1, TouchPhase::Ended, p);
    GameFrames(1);
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 2);
    EXPECT_TRUE(Ui("MoveLeft")->GetComponent<Widget>()->IsShown());
}

TEST_F(InterfaceTest, EscapeOpensTheMenuWhichHoldsTheBoardAndClosesAgain)
{
    LoadLevel(kCorridor);
    // The same move is tried twice, once under the open menu and once right after closing it. The
    // two dumps show that the first was swallowed and the second counted.
    const std::string out = Play("press Menu\nleft\ndump\npress Menu\nleft\ndump\n");
    std::istringstream lines(out);
    std::vector<std::string> dumps(2);
    // Every "step:" line begins a new dump. Starting at -1 drops any text before the first one,
    // and the range check below keeps further dumps from writing past the vector.
    int n = -1;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("step:", 0) == 0) ++n;
        if (n >= 0 && n < 2) dumps[static_cast<size_t>(n)] += line + "\n";
    }
    EXPECT_NE(dumps[0].find("step: 0 of 0"), std::string::npos) << "a move reached the board under the menu";
    EXPECT_NE(dumps[0].find("menu: open\nfocus: Resume\n"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[1].find("step: 1 of 1"), std::string::npos) << "closing gives the board back at once";
    EXPECT_EQ(dumps[1].find("menu: open"), std::string::npos);
    EXPECT_EQ(dumps[1].find("focus:"), std::string::npos);
}

TEST_F(InterfaceTest, TheMenuButtonClosesOpenSubPanelsBeforeItOpensTheMenu)
{
    LoadLevel(kCorridor);
    auto* handler = Ui("Menu")->GetComponent<MenuButtonHandler>();
    GameObject* sub = GameObject::Create("SubPanel", Root());
    GameObject* menu = GameObject::Create("OtherMenu", Root());
    menu->SetActive(false);
    // Replaces the panels of the shipped button with two made here, one open and one closed. The
    // first click finds the sub panel open and closes just that; the second finds nothing left to
    // close and opens the menu.
    handler->m_Flips = {sub};
    handler->m_Menu = {menu};
    handler->Clicked();
    EXPECT_FALSE(sub->ActiveSelf());
    EXPECT_FALSE(menu->ActiveSelf()) << "the menu stays as it was";
    handler->Clicked();
    EXPECT_TRUE(menu->ActiveSelf());
}

TEST_F(InterfaceTest, TheFirstFrameAddsTheSettingsAndShowsThemOnTheToggles)
{
    // The store is shared between tests, so it is emptied before loading. The values checked below
    // must then come from the first frames of the level.
    SaveStateManager::Instance().m_Values.clear();
    LoadLevel(kCorridor);
    // Held by reference, so the checks after each click see the current values. With at(), a
    // missing setting throws instead of being quietly created as operator[] would do.
    const auto& values = SaveStateManager::Instance().m_Values;
    EXPECT_EQ(values.at("HQ"), "False");
    EXPECT_EQ(values.at("Music"), "True");
    EXPECT_EQ(values.at("SFX"), "True");
    EXPECT_EQ(values.at("Grid"), "False");
    EXPECT_TRUE(Ui("Music")->GetComponent<UIToggle>()->Value());
    EXPECT_FALSE(Ui("ToggleGrid")->GetComponent<UIToggle>()->Value());

    // The toggle that raised the call is the one whose value is stored.
    Play("press Menu\n");
    Click("Music");
    // The click flips the stored text from True to False and mutes the playlist with it; the last
    // click on the same toggle undoes both.
    EXPECT_EQ(values.at("Music"), "False");
    EXPECT_TRUE(Audio::Instance().IsPlaylistMuted("PlaylistController"));
    Click("Sound");
    EXPECT_EQ(values.at("SFX"), "False");
    EXPECT_TRUE(Audio::Instance().IsBusMuted("SFX"));
    Click("ToggleGrid");
    EXPECT_EQ(values.at("Grid"), "True");
    Click("Music");
    EXPECT_EQ(values.at("Music"), "True");
    EXPECT_FALSE(Audio::Instance().IsPlaylistMuted("PlaylistController"));
    // Audio is a shared instance, and the mute would otherwise carry over into later tests.
    Audio::Instance().SetBusMuted("SFX", false);
}

TEST_F(InterfaceTest, WithoutTheAudioRootTheSoundTogglesChangeNothing)
{
    LoadLevel(kCorridor);
    // Destroyed at once, so the toggle handler already finds no audio root when the click below
    // arrives.
    GameObject::DestroyImmediate(Engine().Find("AudioRoot"));
    // Set after loading, so the level's own start cannot change the value before the click.
    SaveStateManager::Instance().m_Values["Music"] = "True";
    Play("press Menu\n");
    Click("Music");
    EXPECT_EQ(SaveStateManager::Instance().m_Values["Music"], "True");
}

TEST_F(InterfaceTest, PlayLeadsToTheFirstLevelThenTheLastOneThenTheMapAndStartsOneTransition)
{
    SaveStateManager& store = SaveStateManager::Instance();
    struct Case
    {
        LevelState Tutorial;
        std::string Last;
        std::string Target;
    } cases[] = {
        {LevelState::Locked, "Level03", "Tutorial"},
        {LevelState::Unlocked, "", "Tutorial"},
        {LevelState::Completed, "Level03", "Level03"},
        {LevelState::JustCompleted, "Level03", "Level03"},
        {LevelState::Completed, "", "LevelSelector"},
        {LevelState::Completed, "NoSuchScene", "LevelSelector"},
    };
    LoadTitle({"Tutorial", "Level03", "LevelSelector"});
    for (const Case& c : cases)
    {
        store.SetLevelState("Tutorial", c.Tutorial);
        store.m_LastLevelLoaded = c.Last;
        EXPECT_EQ(GUICallbacks::PlayTarget(), c.Target) << c.Last;
    }
    store.SetLevelState("Tutorial", LevelState::Locked);
    Callbacks().Play();
    EXPECT_EQ(Transition().Target(), "Tutorial");
    GameFrames(3);
    // No frame runs between this reading and the comparison, so a different delay could only come
    // from the two calls, which must be ignored while a transition is under way.
    const float delay = Transition().transitionOutDelay;
    Callbacks().Play();
    Callbacks().BackToMap();
    EXPECT_EQ(Transition().Target(), "Tutorial");
    EXPECT_FLOAT_EQ(Transition().transitionOutDelay, delay) << "a second transition was started";
}

TEST_F(InterfaceTest, TheTitleMenuIsDrivenByKeysOnlyAndByPadOnly)
{
    // The tutorial starts out completed so that erasing shows: its state has to be back at Locked
    // afterwards.
    SaveStateManager::Instance().SetLevelState("Tutorial", LevelState::Completed);
    SaveStateManager::Instance().m_LastLevelLoaded = "Level05";
    LoadTitle({"Tutorial", "Level05", "LevelSelector", "CreditsFromMenu"});
    EXPECT_EQ(DumpInterface(), "focus: Play\n");
    // Keys: down to Erase progress, Enter asks; the confirmation starts on Keep, right to Erase.
    Tap(Key::Down);
    Tap(Key::Down);
    Tap(Key::Enter);
    EXPECT_TRUE(Ui("EraseConfirm")->ActiveInHierarchy());
    EXPECT_EQ(DumpInterface(), "focus: Keep\n");
    Tap(Key::Right);
    Tap(Key::Enter);
    EXPECT_FALSE(Ui("EraseConfirm")->ActiveInHierarchy());
    EXPECT_EQ(SaveStateManager::Instance().GetLevelState("Tutorial"), LevelState::Locked)
        << "progress erased";
    EXPECT_EQ(DumpInterface(), "focus: EraseProgress\n") << "the selection goes back to where it was";

    // Pad only: the stick up twice (wrapping past Play to Quit, then Erase progress), up once more to
    // Credits, A presses it.
    Input& in = Input::Instance();
    in.FeedGamepadConnected(0, true);
    // Each push needs the return to zero. One frame up and one frame at rest move the focus by one
    // entry, and the next push starts from rest again.
    auto stickUp = [&]
    {
        in.FeedGamepadAxis(0, GamepadAxis::LeftY, 1.0f);
        GameFrames(1);
        in.FeedGamepadAxis(0, GamepadAxis::LeftY, 0.0f);
        GameFrames(1);
    };
    // From top to bottom the entries are Play, Credits, EraseProgress, Settings, Quit. Starting on
    // EraseProgress, six pushes up visit Credits, Play, Quit by wrapping round, Settings,
    // EraseProgress and Credits again.
    stickUp();
    EXPECT_EQ(DumpInterface(), "focus: Credits\n");
    stickUp();
    EXPECT_EQ(DumpInterface(), "focus: Play\n");
    stickUp();
    EXPECT_EQ(DumpInterface(), "focus: Quit\n");
    stickUp();
    EXPECT_EQ(DumpInterface(), "focus: Settings\n");
    stickUp();
    stickUp();
    EXPECT_EQ(UIKit::CurrentScheme(), ControlScheme::Controller);
    EXPECT_EQ(DumpInterface(), "focus: Credits\n");
    in.FeedGamepadButton(0, GamepadButton::A, true);
    GameFrames(1);
    in.FeedGamepadButton(0, GamepadButton::A, false);
    GameFrames(1);
    EXPECT_EQ(Transition().Target(), "CreditsFromMenu");
}

TEST_F(InterfaceTest, TheLevelMenuIsDrivenByThePadAlone)
{
    LoadLevel(kCorridor);
    // Gives the undo entry of the menu a step to take back; from step 0 the check for 0 further
    // down would prove nothing.
    Play("left\n");
    Input& in = Input::Instance();
    in.FeedGamepadConnected(0, true);
    auto tap = [&](GamepadButton a_Button)
    {
        in.FeedGamepadButton(0, a_Button, true);
        GameFrames(1);
        in.FeedGamepadButton(0, a_Button, false);
        GameFrames(1);
    };
    tap(GamepadButton::Start);
    EXPECT_TRUE(InterfaceMenuOpen());
    EXPECT_EQ(DumpInterface(), "menu: open\nfocus: Resume\n");
    in.FeedGamepadAxis(0, GamepadAxis::LeftY, -1.0f); // down to "Undo move"
    GameFrames(1);
    in.FeedGamepadAxis(0, GamepadAxis::LeftY, 0.0f);
    GameFrames(1);
    tap(GamepadButton::A);
    Play("settle\n");
    EXPECT_EQ(Grid().CurrentStep(), 0);
    tap(GamepadButton::Start);
    // Start toggles the menu, so its closing here also shows that the undo left the menu open.
    EXPECT_FALSE(InterfaceMenuOpen());
}

// Every handler is bound to a widget of a shipped interface (the level-complete handler is bound to the
// grid's event instead).
TEST_F(InterfaceTest, EveryHandlerIsBoundToAWidgetOfTheShippedInterfaces)
{
    std::set<std::string> bound;
    for (const char* path : {"UI/LevelHUD", "UI/TitleMenu"})
    {
        std::ifstream in(std::string(FRUITFALL_TEST_DATA) + "/templates/" + path + ".json");
        ASSERT_TRUE(in) << path;
        const nlohmann::json j = nlohmann::json::parse(in);
        // Walks the JSON tree with an explicit stack instead of recursion. The pointers refer into
        // j, which stays alive and unchanged until the loop ends.
        std::vector<const nlohmann::json*> stack{&j};
        while (!stack.empty())
        {
            const nlohmann::json* node = stack.back();
            stack.pop_back();
            if (node->is_object() && node->contains("method") && (*node)["method"].is_string())
                bound.insert((*node)["method"].get<std::string>());
            // Objects and arrays both count as structured, and iterating an object yields its
            // values, so a method name is found at any depth.
            if (node->is_structured())
                for (const auto& child : *node)
                    stack.push_back(&child);
        }
    }
    // The handlers come from the class registry, so a newly registered one is checked without
    // touching this test and fails until some widget names it.
    const ComponentClass* cls = ClassRegistry::Instance().Find("GUICallbacks");
    ASSERT_NE(cls, nullptr);
    for (const auto& [name, handler] : cls->Messages)
    {
        if (name == "LevelCompleted") continue;
        EXPECT_TRUE(bound.contains(name)) << name << " has no widget";
    }
}

TEST_F(InterfaceTest, TheCursorPictureFollowsWhatTheMouseIsOver)
{
    LoadLevel(kCorridor);
    MouseCursorSetup* cursor = nullptr;
    // The cursor object may live in the persistent scene instead of the level's own, so both are
    // searched.
    for (Scene* s : {&Engine().CurrentScene(), &Engine().PersistentScene()})
        for (GameObject* r : s->Roots())
        {
            if (auto* c = r->GetComponentInChildren<MouseCursorSetup>()) cursor = c;
        }
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(Input::Instance().CursorVisible());
    Camera* cam = Engine().Find("GameCamera")->GetComponent<Camera>();
    Input& in = Input::Instance();
    // Takes a position in grid cells, offset from the grid object, and projects it through the
    // camera. The projected point is fed as it is, without the flip Click needs, and one frame
    // lets the hover state follow.
    auto mouseAt = [&](glm::vec3 a_World)
    {
        const glm::vec3 s =
            cam->WorldToScreenPoint(Grid().GetGameObject().GetTransform().Position() + a_World);
        in.FeedMouseMove({s.x, s.y});
        GameFrames(1);
    };
    mouseAt({5, 1, 0}); // the red snake's head
    EXPECT_EQ(cursor->Choose(), MouseCursorSetup::Picture::Hover);
    mouseAt({1, 2, 0}); // empty sky
    EXPECT_EQ(cursor->Choose(), MouseCursorSetup::Picture::Normal);
    // The mouse still points at empty sky, so Drag comes from the held button and not from what
    // lies under the pointer.
    in.FeedMouseButton(MouseButton::Left, true);
    GameFrames(1);
    EXPECT_EQ(cursor->Choose(), MouseCursorSetup::Picture::Drag)
        << "a snake is active while the button is held";
    in.FeedMouseButton(MouseButton::Left, false);
    GameFrames(1);

    // A second interface does not bring a second cursor, and outside a level a held button clicks.
    LoadTitle();
    // The level's interface is still present when the title is added, and counting over both
    // scenes catches a duplicate in either of them.
    int cursors = 0;
    for (Scene* s : {&Engine().CurrentScene(), &Engine().PersistentScene()})
        for (GameObject* r : s->Roots())
            cursors += static_cast<int>(r->GetComponentsInChildren<MouseCursorSetup>().size());
    EXPECT_EQ(cursors, 1);
}
} // namespace
