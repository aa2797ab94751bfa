// The world map: which nodes a visit shows playable, the unlocking pass, the final level, the node
// numbers, and the map camera's selection and level start.
#include "app/GameFrame.h"
#include "app/SceneDump.h"
#include "art/ShellArt.h"
#include "camera/LevelSelectorCamera.h"
#include "persistence/SaveStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "test_engine.h"
#include "transitions/ScreenTransitionHandler.h"
#include "worldmap/LastLevelUnlock.h"
#include "worldmap/LevelGrid.h"
#include "worldmap/LevelNode.h"
#include "worldmap/NumberMesh.h"
#include "worldmap/SelectedLevelCaption.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using ff::LevelState;

// One map node as a test states it. The two flags come last with defaults, so {"B", 1, 0} is
// enough for a node that stays locked unless the store or a neighbour opens it.
struct NodeSpec
{
    // Serves as both the game object's name and the node's m_Level, so Node() can find a node by
    // its level. Names must differ within one map.
    std::string Level;
    int X, Y;
    // Makes the node playable on the map without any entry in the store.
    bool DefaultUnlocked = false;
    bool SpecialUnlock = false;
};

class WorldMapTest : public fftest::EngineTest
{
  protected:
    // The base set-up runs first because the scene source is then added to the engine it provides.
    void SetUp() override
    {
        EngineTest::SetUp();
        // The input object is shared by the whole process, so a key or touch left over from an
        // earlier test would otherwise act in the next one.
        ff::Input::Instance().Reset();
        // Every level below is a scene the map can open, except those named "Missing...".
        Engine().AddSceneSource([](const std::string& a_Name) { return a_Name.rfind("Missing", 0) != 0; },
                                [](const std::string&, ff::Scene&) { return true; },
                                [](const std::string& a_Name)
                                { return a_Name == "A" ? "" : "Title of " + a_Name; });
    }

    // The map scene: a camera with the map camera and a transition, and the map root with its nodes.
    ff::LevelGrid* BuildMap(const std::vector<NodeSpec>& a_Nodes,
                            nlohmann::json a_GridFields = nlohmann::json::object())
    {
        // Both builds report into the same list, which is checked once after the second. The
        // message's errors.front() is evaluated only when the check fails, so an empty list is
        // never read.
        std::vector<std::string> errors;
        ff::Resources::Build({{"name", "GameCamera"},
                              {"position", {0, 0, -10}},
                              {"components",
                               {{{"type", "Camera"}, {"m_OrthographicSize", 3}},
                                {{"type", "LevelSelectorCamera"}},
                                {{"type", "ScreenTransitionHandler"}}}}},
                             nullptr, errors);
        // The children keep the order of a_Nodes. Tests rely on it: the unlock delays, the
        // fallback selection and the dump all follow child order. All nodes carry the number "7",
        // which the caption test expects to read back.
        nlohmann::json children = nlohmann::json::array();
        for (const NodeSpec& n : a_Nodes)
            children.push_back({{"name", n.Level},
                                {"position", {n.X, n.Y, 0}},
                                {"components",
                                 {{{"type", "LevelNode"},
                                   {"m_Level", n.Level},
                                   {"m_Number", "7"},
                                   {"m_NumberGO", "WorldMap/Number"},
                                   {"m_Unlocked", "WorldMap/NodeUnlocked"},
                                   {"m_JustUnlocked", "WorldMap/NodeJustUnlocked"},
                                   {"m_Locked", "WorldMap/NodeLocked"},
                                   {"m_DefaultUnlocked", n.DefaultUnlocked},
                                   {"m_SpecialUnlock", n.SpecialUnlock}}}}});
        nlohmann::json grid = {{"type", "LevelGrid"}, {"m_Selector", "WorldMap/Selector"}};
        // update() overwrites keys that are already there, so a test's own fields win over the
        // defaults set above.
        grid.update(a_GridFields);
        // The box is centred on (2, 1) and 40 wide and high, so it spans x from -18 to 22 and y
        // from -19 to 21. The nodes of these tests lie between 0 and 5, well inside it.
        ff::GameObject* root = ff::Resources::Build(
            {{"name", "WorldMap"},
             {"components",
              {grid, {{"type", "BoxVolume"}, {"m_Center", {2, 1, 0}}, {"m_Size", {40, 40, 1}}}}},
             {"children", children}},
            nullptr, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return root != nullptr ? root->GetComponent<ff::LevelGrid>() : nullptr;
    }

    // Gives null when there is no such object or it has no LevelNode. The true passed to Find is
    // also what the hidden-node test uses to reach an object that is inactive.
    ff::LevelNode* Node(const std::string& a_Level)
    {
        ff::GameObject* o = Engine().CurrentScene().Find(a_Level, true);
        return o != nullptr ? o->GetComponent<ff::LevelNode>() : nullptr;
    }
    // Dereferences the search result unchecked, so BuildMap must have run in the current scene
    // first.
    ff::LevelSelectorCamera* MapCamera()
    {
        return Engine().CurrentScene().Find("GameCamera")->GetComponent<ff::LevelSelectorCamera>();
    }
    // Frames through the player's input path.
    void PlayFrames(int a_Count)
    {
        // Tests that feed keys, mouse or touches advance with this. Those that just wait for the
        // map use Frames() from the base class.
        for (int i = 0; i < a_Count; ++i)
            ff::RunGameFrame(Engine(), fftest::kFrameTime);
    }
    ff::SaveStateManager& Store() { return ff::SaveStateManager::Instance(); }
};

// Covers both ways the first selection is made: by m_StartLevel, and by the fallback when that
// names no node.
TEST_F(WorldMapTest, FirstStartShowsOnlyDefaultNodesPlayableAndSelectsTheStartLevel)
{
    // "Intro" comes first and is playable too, so the selection of "Third" can only come from
    // m_StartLevel and not from the fallback.
    ff::LevelGrid* map = BuildMap({{"Intro", 0, 0, true}, {"Second", 1, 0}, {"Third", 0, 1, true}},
                                  {{"m_StartLevel", "Third"}});
    Frames(1);
    EXPECT_EQ(Node("Intro")->m_State, LevelState::Unlocked);
    EXPECT_EQ(Node("Second")->m_State, LevelState::Locked);
    EXPECT_EQ(Node("Third")->m_State, LevelState::Unlocked);
    EXPECT_EQ(Store().GetLevelState("Intro"), LevelState::Locked) << "default-unlocked is shown, not stored";
    ASSERT_NE(map->SelectedNode(), nullptr);
    EXPECT_EQ(map->SelectedNode()->m_Level, "Third");
    // The marker stands on the selected node.
    ff::GameObject* marker = map->m_InstSelector.Get();
    // An ASSERT rather than an EXPECT, since the next line dereferences the marker.
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(ff::DumpMap(*map),
              "selected: Third\nnode Intro: unlocked\nnode Second: locked\nnode Third: unlocked\n");

    // Without the start level on the map, the first node that is not locked is selected.
    ff::SaveStateManager::Instance().Reset();
    // The state has to be in the store before the first frame, when the map reads it. "Locked1"
    // stands before "Open" in child order, so the fallback must step past a locked node to reach
    // it.
    Store().SetLevelState("Open", LevelState::Unlocked);
    // Loading another scene removes the first map, so that lookups by name find the second one.
    ASSERT_TRUE(Engine().LoadSceneNow("Empty"));
    map = BuildMap({{"Locked1", 0, 0}, {"Open", 1, 0}, {"Later", 2, 0}}, {{"m_StartLevel", "Nowhere"}});
    Frames(1);
    ASSERT_NE(map->SelectedNode(), nullptr);
    EXPECT_EQ(map->SelectedNode()->m_Level, "Open");
}

// Follows an unlock through its two stages: the first frame stores the neighbours as JustUnlocked,
// and each becomes Unlocked when its own delay has run out.
TEST_F(WorldMapTest, ACompletedLevelOpensItsNeighboursOneAfterAnotherButNotASpecialOne)
{
    // JustCompleted lasts for one showing of the map: the first frame turns it into Completed and
    // opens the neighbours.
    Store().SetLevelState("Centre", LevelState::JustCompleted);
    Store().SetLevelState("Left", LevelState::JustUnlocked); // opened on an earlier visit that was cut short
    // Child order differs from the neighbour order on purpose: the delays follow the child order.
    ff::LevelGrid* map = BuildMap({{"Up", 1, 2},
                                   {"Centre", 1, 1},
                                   {"Diagonal", 2, 2},
                                   {"Left", 0, 1},
                                   {"Down", 1, 0},
                                   {"Right", 2, 1},
                                   {"Far", 3, 1, false, true}});
    Frames(1);
    EXPECT_EQ(Store().GetLevelState("Centre"), LevelState::Completed) << "shown once, then kept as completed";
    for (const char* opened : {"Right", "Down", "Left", "Up"})
        EXPECT_EQ(Store().GetLevelState(opened), LevelState::JustUnlocked) << opened;
    // "Diagonal" at (2, 2) differs from "Centre" at (1, 1) on both axes. Neighbours are one step
    // away along a single axis, so it stays locked.
    EXPECT_EQ(Store().GetLevelState("Diagonal"), LevelState::Locked);
    EXPECT_EQ(Store().GetLevelState("Far"), LevelState::Locked);

    // Each opened node waits its turn: 0.5 s, 0.8 s, 1.1 s, 1.4 s after the start, in child order
    // (Up, Left, Down, Right); the first frame has already counted down once.
    const float dt = fftest::kFrameTime;
    // The delay is 0.5 s plus 0.3 s for each opening node before it. "Centre" and "Diagonal" stand
    // between the others but use up no turn: "Left" is the fourth child yet the second to open, so
    // it waits 0.5 + 0.3 = 0.8 s. "Left" was already JustUnlocked in the store and still queues
    // like the rest.
    EXPECT_NEAR(Node("Up")->m_UnlockOffset, 0.5f - dt, 1e-4f);
    EXPECT_NEAR(Node("Left")->m_UnlockOffset, 0.8f - dt, 1e-4f);
    EXPECT_NEAR(Node("Down")->m_UnlockOffset, 1.1f - dt, 1e-4f);
    EXPECT_NEAR(Node("Right")->m_UnlockOffset, 1.4f - dt, 1e-4f);
    Frames(33); // 34 frames: a little past 0.55 s
    // Up's 0.5 s are over while Left's 0.8 s still run, which shows that the nodes open in turn
    // and that the map reports itself busy until the last one is done.
    EXPECT_EQ(Store().GetLevelState("Up"), LevelState::Unlocked);
    EXPECT_EQ(Store().GetLevelState("Left"), LevelState::JustUnlocked);
    EXPECT_TRUE(map->UnlocksRunning());
    // That makes 94 frames in all, about 1.5 s at the rate of the step before, which is past the
    // longest delay of 1.4 s.
    Frames(60);
    for (const char* opened : {"Right", "Down", "Left", "Up"})
        EXPECT_EQ(Store().GetLevelState(opened), LevelState::Unlocked) << opened;
    EXPECT_FALSE(map->UnlocksRunning());
}

// A level whose scene cannot be opened has its node switched off, yet the unlocking pass must
// still write its state to the store.
TEST_F(WorldMapTest, AHiddenNodeIsStillStoredAsOpenedByItsCompletedNeighbour)
{
    Store().SetLevelState("Start", LevelState::JustCompleted);
    // "MissingOld" is the first child and stored as playable, so the fallback would choose it if
    // it did not skip hidden nodes. No start level is given, which leaves the choice to the
    // fallback.
    Store().SetLevelState("MissingOld", LevelState::Unlocked);
    ff::LevelGrid* map = BuildMap({{"MissingOld", 0, 1}, {"Start", 0, 0}, {"MissingLevel", 1, 0}});
    Frames(1);
    EXPECT_FALSE(Engine().CurrentScene().Find("MissingLevel", true)->ActiveSelf());
    EXPECT_EQ(Store().GetLevelState("MissingLevel"), LevelState::JustUnlocked);
    // A hidden node is never the selected one, nor listed in the dump.
    EXPECT_EQ(map->SelectedNode()->m_Level, "Start");
    // "Start" reads as completed and not as just completed, because the first frame has already
    // turned its state over.
    EXPECT_EQ(ff::DumpMap(*map), "selected: Start\nnode Start: completed\n");
}

// Runs the list of required levels through its outcomes: one not done, all done, no requirement at
// all, and a final level that was already played.
TEST_F(WorldMapTest, TheFinalLevelOpensOnceEveryRequiredLevelIsCompleted)
{
    struct Case
    {
        // Written to the store before the map is built. A level that is not listed counts as
        // Locked.
        std::vector<std::pair<std::string, LevelState>> Stored;
        std::vector<std::string> Required;
        // The state expected in the store after one frame, not merely the one shown on the node.
        LevelState Expected;
    };
    // The second case matters most: "B" is only JustCompleted, and that must already count as
    // done, so the final level opens on the same visit that shows the last required level
    // completed.
    const Case cases[] = {
        {{{"A", LevelState::Completed}, {"B", LevelState::Unlocked}}, {"A", "B"}, LevelState::Locked},
        {{{"A", LevelState::Completed}, {"B", LevelState::JustCompleted}},
         {"A", "B"},
         LevelState::JustUnlocked},
        {{}, {}, LevelState::JustUnlocked}, // an empty list counts as done
        {{{"A", LevelState::Completed}, {"B", LevelState::Completed}, {"Final", LevelState::Completed}},
         {"A", "B"},
         LevelState::Completed}, // an already played final level keeps its state
    };
    for (const Case& c : cases)
    {
        // Without the reset, the "Final" state stored by one case would carry over into the next,
        // where an opened final level would no longer be locked.
        Store().Reset();
        for (const auto& [level, state] : c.Stored)
            Store().SetLevelState(level, state);
        ASSERT_TRUE(Engine().LoadSceneNow("Map"));
        // No two of these nodes are neighbours: "B" is two steps from "A", and "Final" is far from
        // both. Whatever happens to "Final" therefore comes from the required list alone.
        BuildMap({{"A", 0, 0, true}, {"B", 0, 2}, {"Final", 5, 5, false, true}},
                 {{"m_FinalLevel", "Final"}, {"m_FinalRequiresCompleted", c.Required}});
        Frames(1);
        const LevelState stored = Store().GetLevelState("Final");
        // The camera check below compares two truth values, so it also fails when the camera
        // targets a final level that stayed locked or was played before.
        const bool opened = c.Expected == LevelState::JustUnlocked;
        EXPECT_EQ(stored, c.Expected) << "required " << c.Required.size();
        // The camera glides to a special node that has just opened.
        EXPECT_EQ(MapCamera()->m_TargetLookAt.Get() == &Node("Final")->GetGameObject(), opened);
    }
}

// Coming back from a level, the map must select that level and clear what the store kept of the
// play in it.
TEST_F(WorldMapTest, TheMapLooksAtTheLastLevelPlayedAndDropsItsKeptHistory)
{
    Store().SetLevelState("One", LevelState::Completed);
    Store().SetLevelState("Two", LevelState::Unlocked);
    // Has to win over m_StartLevel, which names "One". Both levels are playable, so either could
    // have been selected.
    Store().m_LastLevelLoaded = "Two";
    // A step of 4 with five saved states stands for a history in mid-play. Both must be cleared,
    // as a step without its states would point at nothing.
    Store().m_Step = 4;
    Store().m_SavedStates->resize(5);
    ff::LevelGrid* map = BuildMap({{"One", 0, 0}, {"Two", 1, 0}}, {{"m_StartLevel", "One"}});
    Frames(1);
    EXPECT_EQ(map->SelectedNode()->m_Level, "Two");
    EXPECT_EQ(Store().m_LastLevelLoaded, "");
    EXPECT_EQ(Store().m_Step, 0);
    EXPECT_TRUE(Store().m_SavedStates->empty());
    // The camera is on the selected node at once (before any glide), within the map's bounds.
    const glm::vec3 camera = MapCamera()->GetTransform().Position();
    // "Two" lies at x = 1 and "One" at x = 0. Reaching exactly 1 after a single frame shows that
    // the camera jumped there instead of gliding.
    EXPECT_FLOAT_EQ(camera.x, 1.0f);
}

// Walks the selection by keys, starts a level, and then checks that the map no longer reacts.
TEST_F(WorldMapTest, TheMoveActionStepsOverPlayableNodesOnlyAndAcceptStartsTheLevel)
{
    // With "A" playable by default, this leaves two playable nodes side by side. From "B", the
    // ways right and up lead to locked nodes and the way down to none, so each kind of refused
    // step is covered.
    Store().SetLevelState("B", LevelState::Unlocked);
    ff::LevelGrid* map =
        BuildMap({{"A", 0, 0, true}, {"B", 1, 0}, {"C", 2, 0}, {"D", 1, 1}}, {{"m_StartLevel", "A"}});
    // The first frame makes the initial selection, which the key presses then move from.
    PlayFrames(1);
    // Each tap gets two frames to take effect before the selection is looked at.
    auto press = [&](ff::Key a_Key)
    {
        ff::Input::Instance().TapKey(a_Key);
        PlayFrames(2);
    };
    press(ff::Key::Right);
    EXPECT_EQ(map->SelectedNode()->m_Level, "B");
    press(ff::Key::Right); // C is locked
    EXPECT_EQ(map->SelectedNode()->m_Level, "B");
    press(ff::Key::Up); // D is locked too
    EXPECT_EQ(map->SelectedNode()->m_Level, "B");
    press(ff::Key::Down); // nothing there
    EXPECT_EQ(map->SelectedNode()->m_Level, "B");

    ff::ScreenTransitionHandler* transition =
        Engine().CurrentScene().Find("GameCamera")->GetComponent<ff::ScreenTransitionHandler>();
    // A single frame follows, so the checks see the map just as the transition begins.
    ff::Input::Instance().TapKey(ff::Key::Enter);
    PlayFrames(1);
    EXPECT_TRUE(transition->IsLeaving());
    EXPECT_EQ(transition->Target(), "B");
    EXPECT_TRUE(MapCamera()->m_Loading);
    // Accepting stores the camera's local position in x, y, z and its size in w, so one vector
    // holds the whole view.
    const glm::vec4 stored = Store().m_LastWorldCamPos;
    const glm::vec3 camera = MapCamera()->GetTransform().LocalPosition();
    EXPECT_EQ(glm::vec3(stored), camera);
    EXPECT_FLOAT_EQ(stored.w, MapCamera()->Size());
    // From now on the map takes no input.
    PlayFrames(1);
    // "A" lies to the left and is playable, so this key would move the selection if the map still
    // listened.
    press(ff::Key::Left);
    EXPECT_EQ(map->SelectedNode()->m_Level, "B");
}

// The caption is made of the node's number, two spaces, the title or else the level's name, and a
// state ending when there is one.
TEST_F(WorldMapTest, TheCaptionNamesTheSelectedLevelByItsNumberTitleAndState)
{
    Store().SetLevelState("B", LevelState::Completed);
    ff::LevelGrid* map = BuildMap({{"A", 0, 0, true}, {"B", 1, 0}}, {{"m_StartLevel", "A"}});
    std::vector<std::string> errors;
    // The two components share one object: SelectedLevelCaption replaces the text of the
    // ScreenCaption beside it, so "choose a level" must be gone after the first frames.
    ff::GameObject* caption = ff::Resources::Build(
        {{"name", "Caption"},
         {"components",
          {{{"type", "ScreenCaption"}, {"m_Text", "choose a level"}}, {{"type", "SelectedLevelCaption"}}}}},
        nullptr, errors);
    ASSERT_NE(caption, nullptr);
    // Reads the component afresh on every call, since the text changes with the selection.
    auto text = [&] { return caption->GetComponent<ff::ScreenCaption>()->m_Text; };
    PlayFrames(2);
    ASSERT_EQ(map->SelectedNode()->m_Level, "A");
    EXPECT_EQ(text(), "7  A") << "a level without a title goes by its name";
    ff::Input::Instance().TapKey(ff::Key::Right);
    PlayFrames(2);
    ASSERT_EQ(map->SelectedNode()->m_Level, "B");
    // "B" has a title from the scene source in SetUp, while "A" was given an empty one there. That
    // is why its name stood in.
    EXPECT_EQ(text(), "7  Title of B  - completed");
}

TEST_F(WorldMapTest, HoveringSelectsAPlayableNodeButNotOneStillOpening)
{
    // "A" opens "B" on this visit, whereas "C" was opened earlier. This gives one node in its
    // delay and one fully playable, both next to the selected one.
    Store().SetLevelState("A", LevelState::JustCompleted);
    Store().SetLevelState("C", LevelState::Unlocked);
    ff::LevelGrid* map = BuildMap({{"A", 0, 0}, {"B", 1, 0}, {"C", 0, 1}}, {{"m_StartLevel", "A"}});
    PlayFrames(1);
    ff::Camera* camera = Engine().CurrentScene().Find("GameCamera")->GetComponent<ff::Camera>();
    // Worked out on each call from the camera as it stands, because a move of the camera shifts
    // where a node appears on the screen.
    auto screenOf = [&](const char* a_Level)
    {
        const glm::vec3 at = camera->WorldToScreenPoint(Node(a_Level)->GetTransform().Position());
        return glm::vec2(at.x, at.y);
    };
    ff::Input& in = ff::Input::Instance();
    // B has just been opened by A and is still in its delay.
    ASSERT_EQ(Node("B")->m_State, LevelState::JustUnlocked);
    // An unlock delay is at least 0.5 s, so "B" is still opening during these frames and the
    // pointer over it must change nothing.
    in.FeedMouseMove(screenOf("B"));
    PlayFrames(2);
    EXPECT_EQ(map->SelectedNode()->m_Level, "A");
    in.FeedMouseMove(screenOf("C"));
    PlayFrames(2);
    EXPECT_EQ(map->SelectedNode()->m_Level, "C");
    // A move-action step hands the selection back to the keys until the mouse moves again.
    ff::Input::Instance().TapKey(ff::Key::Down);
    PlayFrames(2);
    EXPECT_EQ(map->SelectedNode()->m_Level, "A");
    // The pointer still rests where "C" was. If hovering were judged by position alone, "C" would
    // be selected again in these frames.
    PlayFrames(2);
    EXPECT_EQ(map->SelectedNode()->m_Level, "A") << "a mouse that stays put does not take the selection back";
}

// While m_Locked is set, the first key serves to start the intro and must not also move the
// selection.
TEST_F(WorldMapTest, TheIntroLockHoldsInputUntilAKeyHasPlayedTheIntro)
{
    Store().SetLevelState("B", LevelState::Unlocked);
    ff::LevelGrid* map = BuildMap({{"A", 0, 0, true}, {"B", 1, 0}}, {{"m_StartLevel", "A"}});
    // Set after building but before the first frame, so the camera is locked from its first update
    // on.
    MapCamera()->m_Locked = true;
    PlayFrames(1);
    // Press and release go in as separate frames, so the lock meets both halves of the key stroke
    // and neither may leak into the map.
    ff::Input::Instance().FeedKey(ff::Key::Right, true);
    PlayFrames(1);
    ff::Input::Instance().FeedKey(ff::Key::Right, false);
    PlayFrames(1);
    // "B" is playable and lies to the right, so an unlocked map would have moved there.
    EXPECT_EQ(map->SelectedNode()->m_Level, "A") << "the key that opens the map moves nothing";
    EXPECT_TRUE(MapCamera()->m_StartedAnim);
    EXPECT_FALSE(MapCamera()->m_Locked) << "without an intro clip the lock opens at once";
    ff::Input::Instance().TapKey(ff::Key::Right);
    PlayFrames(2);
    EXPECT_EQ(map->SelectedNode()->m_Level, "B");
}

// Telling a tap from other gestures takes both the distance the finger has travelled and the
// number of fingers that took part.
TEST_F(WorldMapTest, ATapStartsTheNodeUnderItAndADragOrATwoFingerGestureDoesNot)
{
    Store().SetLevelState("B", LevelState::Unlocked);
    BuildMap({{"A", 0, 0, true}, {"B", 1, 0}}, {{"m_StartLevel", "A"}});
    PlayFrames(1);
    ff::Camera* camera = Engine().CurrentScene().Find("GameCamera")->GetComponent<ff::Camera>();
    const glm::vec3 at = camera->WorldToScreenPoint(Node("B")->GetTransform().Position());
    const glm::vec2 b(at.x, at.y);
    ff::Input& in = ff::Input::Instance();
    ff::ScreenTransitionHandler* transition =
        Engine().CurrentScene().Find("GameCamera")->GetComponent<ff::ScreenTransitionHandler>();
    auto idle = [&] { return !transition->IsLeaving(); };

    // A drag of more than 0.03 inch pans instead.
    const float far = 0.05f * in.ScreenDpi();
    // The distance is 0.05 inch turned into pixels, so it exceeds the limit at any screen density:
    // at 100 dpi it is 5 pixels against a limit of 3.
    in.FeedTouch(1, ff::TouchPhase::Began, b);
    PlayFrames(1);
    in.FeedTouch(1, ff::TouchPhase::Moved, b + glm::vec2(far, 0));
    PlayFrames(1);
    // The finger is lifted exactly where it came down. The gesture must still count as a drag, so
    // the travel on the way decides and not the end point.
    in.FeedTouch(1, ff::TouchPhase::Ended, b);
    PlayFrames(2);
    EXPECT_TRUE(idle()) << "a drag started a level";

    // Two fingers, lifted one after the other, start nothing either.
    in.FeedTouch(1, ff::TouchPhase::Began, b);
    // The first finger never moves, so it is the second finger alone that must rule out a tap.
    in.FeedTouch(2, ff::TouchPhase::Began, b + glm::vec2(200, 0));
    PlayFrames(1);
    in.FeedTouch(2, ff::TouchPhase::Ended, b + glm::vec2(200, 0));
    PlayFrames(1);
    // By now one finger is left and it lifts on top of "B", just like a tap. The map has to
    // remember that a second one was down during the gesture.
    in.FeedTouch(1, ff::TouchPhase::Ended, b);
    PlayFrames(2);
    EXPECT_TRUE(idle()) << "a two-finger gesture started a level";

    // A plain tap at the same point does start the level, which proves that the two gestures
    // before were refused for their shape and not for missing the node.
    in.FeedTouch(1, ff::TouchPhase::Began, b);
    PlayFrames(1);
    in.FeedTouch(1, ff::TouchPhase::Ended, b);
    PlayFrames(2);
    EXPECT_FALSE(idle());
    EXPECT_EQ(transition->Target(), "B");
}

// The final node's look is driven by animator flags: a numbered one per required level and one for
// the whole, each with a "Skip" form for what was done before this visit.
TEST_F(WorldMapTest, TheFinalNodeShowsTheRequiredLevelsDoneThenAllOfThem)
{
    struct Case
    {
        LevelState A, B;
        // The flags set after 1, 16 and 36 frames. They are compared as ordered lists, so they
        // must be written in the order of "all" below.
        std::vector<std::string> AtOnce, AfterOneDelay, AfterBoth;
    };
    const Case cases[] = {
        // One done before, one just now: the earlier one skips its animation, the new one plays it,
        // and with both done the whole node follows after its own delay.
        {LevelState::Completed,
         LevelState::JustCompleted,
         {"1Skip"},
         {"1Skip", "2Done"},
         {"1Skip", "2Done", "allCompleted"}},
        // Both done before: everything is shown at once.
        {LevelState::Completed,
         LevelState::Completed,
         {"1Skip", "2Skip", "allSkip"},
         {"1Skip", "2Skip", "allSkip"},
         {"1Skip", "2Skip", "allSkip"}},
        {LevelState::Unlocked, LevelState::JustCompleted, {}, {"2Done"}, {"2Done"}},
    };
    // Asking for the flags in a fixed order makes the result comparable. A flag missing from this
    // list would go unnoticed by the test.
    const std::vector<std::string> all = {"1Skip", "2Skip", "1Done", "2Done", "allSkip", "allCompleted"};
    for (const Case& c : cases)
    {
        Store().Reset();
        Store().SetLevelState("A", c.A);
        Store().SetLevelState("B", c.B);
        ASSERT_TRUE(Engine().LoadSceneNow("Map"));
        BuildMap({{"A", 0, 0}, {"B", 1, 0}});
        std::vector<std::string> errors;
        ff::GameObject* map = Engine().CurrentScene().Find("WorldMap");
        // A direct child of the map root, so that it hears the map's "DoUnlocks".
        ff::GameObject* final = ff::Resources::Build(
            {{"name", "Final"},
             {"position", {5, 5, 0}},
             {"components",
              {{{"type", "LastLevelUnlock"}, {"m_UnlockDelay", 0.2}, {"m_UnlockAllDelay", 0.5}}}},
             {"children",
              {{{"name", "Look"}, {"components", {{{"type", "Animator"}, {"m_Controller", "FinalNode"}}}}}}}},
            map, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // The list holds the node objects themselves, so it can be filled only once the map
        // exists, and it must be filled before the first frame, when the unlocks run. Its order
        // gives the flag numbers: "A" is 1 and "B" is 2.
        final->GetComponent<ff::LastLevelUnlock>()->m_Levels = {&Node("A")->GetGameObject(),
                                                                &Node("B")->GetGameObject()};
        ff::Animator* animator = final->Child(0)->GetComponent<ff::Animator>();
        auto setParameters = [&]
        {
            std::vector<std::string> set;
            for (const std::string& p : all)
                if (animator->GetBool(p)) set.push_back(p);
            return set;
        };
        Frames(1);
        EXPECT_EQ(setParameters(), c.AtOnce);
        // Now past the level delay of 0.2 s but short of 0.5 s, so "2Done" is due and
        // "allCompleted" is not.
        Frames(15); // past 0.2 s
        EXPECT_EQ(setParameters(), c.AfterOneDelay);
        // At 36 frames, about 0.6 s have gone by. The 0.5 s therefore count from the start: added
        // to the 0.2 s they would end at 0.7 s, too late for this check.
        Frames(20); // past 0.5 s
        EXPECT_EQ(setParameters(), c.AfterBoth);
    }
}

// Checks corners, triangles and texture coordinates by value, as the digit atlas is laid out to
// match them.
TEST(NumberMesh, OneQuadPerCharacterCentredWithItsAtlasRow)
{
    std::shared_ptr<ff::Mesh> mesh = ff::BuildNumberMesh("12", false);
    // Two characters with four corners each. The quads touch at x = 0 but share no corners,
    // because each needs its own texture coordinates.
    ASSERT_EQ(mesh->m_Positions.size(), 8u);
    // Quad 0 centred at -0.5, quad 1 at +0.5: top-left, top-right, bottom-left, bottom-right.
    EXPECT_EQ(mesh->m_Positions[0], glm::vec3(-1.0f, 1.0f, -0.2f));
    EXPECT_EQ(mesh->m_Positions[3], glm::vec3(0.0f, -1.0f, -0.2f));
    EXPECT_EQ(mesh->m_Positions[4], glm::vec3(0.0f, 1.0f, -0.2f));
    EXPECT_EQ(mesh->m_Positions[7], glm::vec3(1.0f, -1.0f, -0.2f));
    ASSERT_EQ(mesh->m_SubMeshes.size(), 1u);
    // Each quad is two triangles, and the second quad repeats the first one's indices plus 4: 0,
    // 1, 2 becomes 4, 5, 6.
    EXPECT_EQ(mesh->m_SubMeshes[0].m_Indices, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
    // "1" (row 1) in the open column: u 0.125 ... 0.375, v from 0.9375 down to 0.875.
    EXPECT_FLOAT_EQ(mesh->m_Uvs[0].x, 0.125f);
    EXPECT_FLOAT_EQ(mesh->m_Uvs[1].x, 0.375f);
    // A row is 0.0625 high and counted from the top, so row 1 begins at 1 - 0.0625 = 0.9375 and
    // ends at 0.875.
    EXPECT_FLOAT_EQ(mesh->m_Uvs[0].y, 0.9375f);
    EXPECT_FLOAT_EQ(mesh->m_Uvs[2].y, 0.875f);

    // The star uses row 10. The true selects the other column, which shifts u by one half: 0.125
    // becomes 0.625. A single quad is centred on 0, hence the left edge at -0.5.
    std::shared_ptr<ff::Mesh> star = ff::BuildNumberMesh("*", true);
    ASSERT_EQ(star->m_Positions.size(), 4u);
    EXPECT_EQ(star->m_Positions[0], glm::vec3(-0.5f, 1.0f, -0.2f));
    EXPECT_FLOAT_EQ(star->m_Uvs[0].x, 0.625f);
    EXPECT_FLOAT_EQ(star->m_Uvs[0].y, 1.0f - 0.0625f * 10.0f);
    EXPECT_FLOAT_EQ(star->m_Uvs[3].y, 0.9375f - 0.0625f * 10.0f);
}

// Samples the drawn texture at chosen strokes, so a shift of the atlas against the mesh's
// coordinates shows up as missing ink.
TEST(DigitAtlas, EachRowHoldsItsDigitWhereTheMeshReadsIt)
{
    std::shared_ptr<ff::Texture> atlas = ff::MakeDigitAtlas();
    // Two columns and sixteen rows make cells of 64 by 64 texels.
    ASSERT_EQ(atlas->Width(), 128);
    ASSERT_EQ(atlas->Height(), 1024);
    // The texel at a point of a glyph cell, (-1 ... 1, -1 ... 1) across the glyph's box, as the mesh's
    // texture coordinates reach it.
    auto inked = [&](int a_Row, int a_Column, float a_X, float a_Y)
    {
        // Starts from the middle of the cell and scales the glyph's box around it. For row 8,
        // column 0 and point (0, 0), u is 0.25 and v is 1 - 0.0625 * 8.5 = 0.46875, which is texel
        // (32, 480).
        const float u = (a_Column == 0 ? 0.25f : 0.75f) + a_X * 0.0625f * 0.55f;
        const float v = 1.0f - 0.0625f * (static_cast<float>(a_Row) + 0.5f) + a_Y * 0.03125f * 0.6f;
        return atlas->GetPixel(static_cast<int>(u * 128.0f), static_cast<int>(v * 1024.0f)).a > 0.5f;
    };
    for (int column = 0; column < 2; ++column)
    {
        // An eight has all seven strokes; a one has neither its lower left side nor its middle bar;
        // a seven no bottom bar.
        EXPECT_TRUE(inked(8, column, 0.0f, 0.0f));
        // The point (-1, -0.5) lies on the lower left stroke, (1, -0.5) on the lower right one,
        // (0, 0) on the middle bar and (0, -1) on the bottom bar.
        EXPECT_TRUE(inked(8, column, -1.0f, -0.5f));
        EXPECT_TRUE(inked(8, column, 0.0f, -1.0f));
        EXPECT_FALSE(inked(1, column, -1.0f, -0.5f));
        EXPECT_FALSE(inked(1, column, 0.0f, 0.0f));
        EXPECT_TRUE(inked(1, column, 1.0f, -0.5f));
        EXPECT_FALSE(inked(7, column, 0.0f, -1.0f));
        EXPECT_TRUE(inked(10, column, 0.0f, 0.0f)) << "the star";
        EXPECT_FALSE(inked(15, column, 0.0f, 0.0f)) << "the blank row";
    }
}
} // namespace
