// The hand-overs between scenes: the boot splash, the title screens and their logo, the any-key
// screens, the credits and the retail demo reset.
#include "app/GameFrame.h"
#include "camera/TitleScreenCamera.h"
#include "persistence/SaveStateManager.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "test_engine.h"
#include "transitions/ScreenTransitionHandler.h"
#include "worldmap/SceneFlow.h"

#include <set>
#include <string>

namespace
{
using ff::LevelState;

// These tests follow the player from scene to scene: they build small objects from data, feed
// input, run frames and check which scene is current or which target the transition handler holds.
// The save store links the steps, since the last tile set, last level and tutorial state decide
// where a title, a key press or Play leads. The scene source accepts every name not listed in
// m_Missing, and so lets a test take a scene away to reach a fallback. Input, screen size and the
// store are reached through global access, so the fixture resets input before each test and the
// screen size after it.
class SceneFlowTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ff::Input::Instance().Reset();
        // Scenes that exist: everything but the names in m_Missing; each is built empty.
        Engine().AddSceneSource([this](const std::string& a_Name) { return !m_Missing.count(a_Name); },
                                [](const std::string&, ff::Scene&) { return true; });
    }
    void TearDown() override
    {
        ff::Screen::SetSize(1280, 720);
        EngineTest::TearDown();
    }
    // Runs whole game frames through RunGameFrame. Tests about input and timing count in these.
    void PlayFrames(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            ff::RunGameFrame(Engine(), fftest::kFrameTime);
    }
    // Any load error fails the test. The message is only evaluated on failure, so front() is not
    // called on an empty list.
    ff::GameObject* Build(const nlohmann::json& a_Node)
    {
        std::vector<std::string> errors;
        ff::GameObject* o = ff::Resources::Build(a_Node, nullptr, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        return o;
    }
    // The object name matters: the any-key prompt may refer to its camera by "GameCamera". The
    // returned handler belongs to the built object.
    ff::ScreenTransitionHandler* CameraWithTransition()
    {
        return Build({{"name", "GameCamera"},
                      {"components", {{{"type", "Camera"}}, {{"type", "ScreenTransitionHandler"}}}}})
            ->GetComponent<ff::ScreenTransitionHandler>();
    }
    ff::SaveStateManager& Store() { return ff::SaveStateManager::Instance(); }

    std::set<std::string> m_Missing;
};

TEST_F(SceneFlowTest, TheTitleScreenIsThatOfTheLastTileSetAndPlayLeadsToTheTutorialFirst)
{
    EXPECT_EQ(ff::TitleScreenName(), "T1_TitleScreen");
    Store().m_LastTileSetLoaded = "T3";
    EXPECT_EQ(ff::TitleScreenName(), "T3_TitleScreen");
    m_Missing.insert("T3_TitleScreen");
    // TitleScreenName only forms the name from the tile set; the loadable variant also asks
    // whether the scene exists and falls back to the first title.
    EXPECT_EQ(ff::LoadableTitleScreenName(), "T1_TitleScreen");

    // Play picks in order: the tutorial until it is completed, then the last level if it can be
    // loaded, otherwise the level selector. JustCompleted is enough to get past the tutorial.
    EXPECT_EQ(ff::PlayTarget(), "Tutorial");
    Store().SetLevelState("Tutorial", LevelState::JustCompleted);
    EXPECT_EQ(ff::PlayTarget(), "LevelSelector");
    Store().m_LastLevelLoaded = "Level05";
    EXPECT_EQ(ff::PlayTarget(), "Level05") << "an interrupted level is reopened";
    m_Missing.insert("Level05");
    EXPECT_EQ(ff::PlayTarget(), "LevelSelector") << "a level that cannot be loaded is not";
}

TEST_F(SceneFlowTest, AnyKeyHandsOverOnceOnTheFrameAfterTheKeyWentDown)
{
    ff::ScreenTransitionHandler* transition = CameraWithTransition();
    Build({{"name", "Prompt"}, {"components", {{{"type", "AnyKeyToScene"}, {"m_Camera", "GameCamera"}}}}});
    // Idle frames first, to show that nothing leaves without a key.
    PlayFrames(3);
    EXPECT_FALSE(transition->IsLeaving());
    ff::Input::Instance().FeedKey(ff::Key::Space, true); // held from now on
    PlayFrames(1);
    EXPECT_FALSE(transition->IsLeaving()) << "not on the key's own frame";
    PlayFrames(1);
    EXPECT_TRUE(transition->IsLeaving());
    EXPECT_EQ(transition->Target(), "T1_TitleScreen");
}

TEST_F(SceneFlowTest, TheTitlesKeyLeadsWherePlayLeads)
{
    Store().SetLevelState("Tutorial", LevelState::Completed);
    ff::ScreenTransitionHandler* transition = CameraWithTransition();
    // No camera is named here, and the transition is still found. With m_ToPlay the target comes
    // from the Play rules: the tutorial is done and no last level is set, so it is the selector.
    Build({{"name", "Prompt"}, {"components", {{{"type", "AnyKeyToScene"}, {"m_ToPlay", true}}}}});
    ff::Input::Instance().TapKey(ff::Key::A);
    // One frame for the key itself and one for the hand-over.
    PlayFrames(2);
    EXPECT_EQ(transition->Target(), "LevelSelector");
}

TEST_F(SceneFlowTest, TheSplashEndsAfterItsTimeOrOnTheFrameAfterAKey)
{
    // Its time: 0.1 s is six frames of 1/60 s; the title of the last tile set follows.
    Store().m_LastTileSetLoaded = "T2";
    Build(
        {{"name", "Boot"}, {"components", {{{"type", "SaveStateRestore"}, {"splashScreenDuration", 0.1}}}}});
    PlayFrames(6);
    // After exactly six frames the splash is still up, in the unnamed scene the test started in;
    // the title must follow within two more.
    EXPECT_EQ(Engine().CurrentSceneName(), "");
    PlayFrames(2);
    EXPECT_EQ(Engine().CurrentSceneName(), "T2_TitleScreen");

    // A key: the scene of a tile set without a title screen falls back to the first title.
    Store().m_LastTileSetLoaded = "T7";
    m_Missing.insert("T7_TitleScreen");
    // Loading a named scene replaces the title from the first half, so the checks below can tell
    // waiting from leaving.
    ASSERT_TRUE(Engine().LoadSceneNow("Boot"));
    // Three seconds are 180 frames and only four are played, so the key alone can end this splash.
    Build({{"name", "Boot"}, {"components", {{{"type", "SaveStateRestore"}, {"splashScreenDuration", 3}}}}});
    PlayFrames(2);
    ff::Input::Instance().TapKey(ff::Key::Escape);
    PlayFrames(1);
    EXPECT_EQ(Engine().CurrentSceneName(), "Boot");
    PlayFrames(1);
    EXPECT_EQ(Engine().CurrentSceneName(), "T1_TitleScreen");
}

TEST_F(SceneFlowTest, TheLogoSitsAboveTheCentreAtAScaleBetweenAQuarterAndOne)
{
    // For 1280 x 720 the view is 17.78 wide and 0.9 of it is 16, so a logo of 20 gets 0.8. A logo
    // of 5 would get 3.2 and is held at 1. At 300 x 1000 the view is 3 wide: 2.7 / 40 = 0.0675,
    // raised to 0.25.
    struct Case
    {
        int Width, Height;
        float LogoWidth;
        float Scale;
    };
    // Camera size 5: the view is 10 high and 10 x aspect wide; 0.9 of that width, clamped.
    const Case cases[] = {
        {1280, 720, 20.0f, 0.9f * (10.0f * 1280.0f / 720.0f) / 20.0f},
        {1280, 720, 5.0f, 1.0f},   // a wide screen never scales it up
        {300, 1000, 40.0f, 0.25f}, // a narrow one never below a quarter
    };
    for (const Case& c : cases)
    {
        ff::Screen::SetSize(c.Width, c.Height);
        // A new scene for each case, so the camera and logo of the case before are not found
        // again.
        ASSERT_TRUE(Engine().LoadSceneNow("Title"));
        ff::GameObject* camera =
            Build({{"name", "GameCamera"},
                   {"position", {2, 3, -10}},
                   {"components",
                    {{{"type", "Camera"}, {"m_OrthographicSize", 5}}, {{"type", "TitleScreenCamera"}}}}});
        Build({{"name", "Bounds"},
               {"position", {2, 3, 0}},
               {"components", {{{"type", "BoxVolume"}, {"m_Size", {400, 400, 1}}}}}});
        ff::GameObject* logo = Build(
            {{"name", "Logo"}, {"components", {{{"type", "BoxVolume"}, {"m_Size", {c.LogoWidth, 3, 1}}}}}});
        Frames(1);
        auto* title = camera->GetComponent<ff::TitleScreenCamera>();
        EXPECT_NEAR(title->s, c.Scale, 1e-4f) << c.Width << "x" << c.Height << " logo " << c.LogoWidth;
        EXPECT_NEAR(logo->GetTransform().LocalScale().x, c.Scale, 1e-4f);
        // The logo takes x from the camera and sits 0.3 of the half height above its centre: 3 +
        // 1.5 = 4.5. Its z stays 0 and does not follow the camera's -10.
        EXPECT_EQ(logo->GetTransform().Position(), glm::vec3(2.0f, 3.0f + 5.0f * 0.3f, 0.0f));
    }
}

TEST_F(SceneFlowTest, ALevelRemembersItsTileSetAndTheCreditsEndOnAClick)
{
    Build({{"name", "Saver"}, {"components", {{{"type", "TitleScreenSaver"}, {"m_TileSet", "T2"}}}}});
    ff::ScreenTransitionHandler* transition = CameraWithTransition();
    Build({{"name", "Credits"}, {"components", {{{"type", "CreditsDone"}}}}});
    // Two frames without input: the saver stores its tile set, and the credits stay. That stored
    // set is what sends them to the T2 title below.
    PlayFrames(2);
    EXPECT_EQ(Store().m_LastTileSetLoaded, "T2");
    EXPECT_FALSE(transition->IsLeaving());
    // The right button counts as a click too. Here the hand-over starts within the same frame,
    // without the extra frame that the any-key prompt waits.
    ff::Input::Instance().FeedMouseButton(ff::MouseButton::Right, true);
    PlayFrames(1);
    EXPECT_TRUE(transition->IsLeaving());
    EXPECT_EQ(transition->Target(), "T2_TitleScreen");
}

TEST_F(SceneFlowTest, TheRetailDemoStartsOverButKeepsTheSettings)
{
    Store().SetLevelState("Tutorial", LevelState::Completed);
    Store().m_LastLevelLoaded = "Level04";
    Store().m_Values["Music"] = "False";
    Build({{"name", "Demo"}, {"components", {{{"type", "RetailDemoHandler"}}}}});
    // A frame before the focus event, so that the handler is already running when it arrives.
    Frames(1);
    Engine().SendApplicationFocus(true);
    Frames(1);
    // Progress is back to its starting values, a locked tutorial and no last level, while the
    // entry in m_Values is kept.
    EXPECT_EQ(Store().GetLevelState("Tutorial"), LevelState::Locked);
    EXPECT_EQ(Store().m_LastLevelLoaded, "");
    EXPECT_EQ(Store().m_Values.at("Music"), "False");
    EXPECT_EQ(Engine().CurrentSceneName(), "RestoreState");
    EXPECT_NE(Engine().Find("Demo"), nullptr) << "it survives the scene load";
}
} // namespace
