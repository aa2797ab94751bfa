// The cloud transition's timeline (start wait, opening, delayed closing, load), Hurry, the clouds'
// placement, and the three fades: the full-screen overlay, the colour fade and the final level's fader.
#include "test_engine.h"

#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Gui.h"
#include "transitions/ColorFadeTransition.h"
#include "transitions/ScreenFaderFinalLevel.h"
#include "transitions/ScreenTransitionHandler.h"
#include "transitions/SimpleFade.h"

using namespace ff;
using State = ScreenTransitionHandler::State;

namespace
{
// Drives the cloud transition one frame at a time, at 60 frames a second, so that a phase's length
// can be checked as a frame count. BuildScene has to run before anything reads m_Handler, and a
// finished load is recognised by the current scene's name becoming "Next". The fade tests further
// down build their own objects and use just the engine and the screen size from here.
class TransitionTest : public fftest::EngineTest
{
  protected:
    // Null until BuildScene sets it, and set anew whenever a scene is built again. It does not own
    // the handler, which is a component of the camera object.
    ScreenTransitionHandler* m_Handler = nullptr;

    void SetUp() override
    {
        // The base creates the engine that Engine() dereferences, so it goes first.
        EngineTest::SetUp();
        Screen::SetSize(1280, 720);
        // Both names load as empty scenes: the loader reports success without creating anything,
        // and tests add what they need through BuildScene.
        Engine().AddSceneSource([](const std::string& n) { return n == "Next" || n == "Start"; },
                                [](const std::string&, Scene&) { return true; });
    }
    // A scene as the game makes them: a camera with the transition, and the interface camera.
    void BuildScene()
    {
        // A failed assertion leaves this helper but not the calling test, which would then go on
        // with m_Handler unset.
        ASSERT_NE(Resources::Instantiate("UI/InterfaceCamera"), nullptr);
        GameObject* camera = GameObject::Create("GameCamera");
        camera->AddComponent<Camera>();
        m_Handler = camera->AddComponent<ScreenTransitionHandler>();
        Frames(1);
    }
    // Frames until the state is reached; the frame count, or -1 after a_Limit frames.
    int FramesUntil(State a_State, int a_Limit = 600)
    {
        // Counts from 1 and runs a frame before looking, so a state that already holds at the call
        // still costs one frame.
        for (int i = 1; i <= a_Limit; ++i)
        {
            Frames(1);
            // The name is checked before the handler is read, because the handler belonged to the
            // scene that was just replaced. Arriving in "Next" counts as reaching Loading; for
            // another awaited state it is a miss.
            if (Engine().CurrentSceneName() == "Next") return a_State == State::Loading ? i : -1;
            if (m_Handler->GetState() == a_State) return i;
        }
        return -1;
    }
    int SceneLoadedAfter(int a_Limit = 600)
    {
        for (int i = 1; i <= a_Limit; ++i)
        {
            Frames(1);
            if (Engine().CurrentSceneName() == "Next") return i;
        }
        return -1;
    }
};

TEST_F(TransitionTest, TheCloudsCoverTheStartThenPartTowardsTheCornersAndHide)
{
    BuildScene();
    const glm::vec3 centre = Engine().Find("UICamera")->GetTransform().Position();
    for (GameObject* cloud : m_Handler->Clouds())
    {
        ASSERT_NE(cloud, nullptr);
        EXPECT_TRUE(cloud->ActiveSelf());
        EXPECT_FLOAT_EQ(cloud->GetTransform().Position().x, centre.x);
        EXPECT_FLOAT_EQ(cloud->GetTransform().Position().y, centre.y);
        EXPECT_FLOAT_EQ(cloud->GetTransform().Position().z, centre.z + 0.5f);
    }
    EXPECT_EQ(m_Handler->GetState(), State::Waiting);
    // 0.6 s of waiting, then 0.8 s of opening.
    EXPECT_NEAR(FramesUntil(State::Opening), 36, 2);
    Frames(24); // halfway: each cloud on its way to its own corner
    const auto clouds = m_Handler->Clouds();
    EXPECT_LT(clouds[0]->GetTransform().Position().x, centre.x); // upper left
    EXPECT_GT(clouds[0]->GetTransform().Position().y, centre.y);
    EXPECT_GT(clouds[2]->GetTransform().Position().x, centre.x); // lower right
    EXPECT_LT(clouds[2]->GetTransform().Position().y, centre.y);
    EXPECT_GT(clouds[0]->GetTransform().LocalScale().x, 1.2f);
    // 24 frames were run above and about 24 remain: 48 frames are the 0.8 s of opening.
    EXPECT_NEAR(FramesUntil(State::Open), 24, 2);
    // Hiding is checked one frame after Open is reached, not in the same frame.
    Frames(1);
    for (GameObject* cloud : clouds)
        EXPECT_FALSE(cloud->ActiveSelf());
}

TEST_F(TransitionTest, AClosingWaitsItsDelayThenTakesPointEightSecondsAndLoadsTheScene)
{
    struct Case
    {
        float Delay;
        // At 60 frames a second 3.1 s are 186 frames, far beyond the start wait. 0.1 s would be 6
        // frames, but the wait's 36 outlast it.
        int ClosingAfter; // frames after FadeOut
    } cases[] = {
        {3.1f, 187}, // the level's end
        {0.1f, 36},  // a young scene: the start wait of 0.6 s comes first
    };
    for (const Case& c : cases)
    {
        // The previous round ended in "Next"; staying there would make the frame helpers report a
        // load after their first frame.
        ASSERT_TRUE(Engine().LoadSceneNow("Start"));
        BuildScene();
        m_Handler->FadeOut("Next", c.Delay);
        EXPECT_EQ(m_Handler->GetState(), State::Delayed);
        EXPECT_NEAR(FramesUntil(State::Closing), c.ClosingAfter, 2) << c.Delay;
        for (GameObject* cloud : m_Handler->Clouds())
            EXPECT_TRUE(cloud->ActiveSelf()) << "the clouds come back";
        EXPECT_NEAR(SceneLoadedAfter(), 48, 2) << c.Delay;
        // BuildScene instantiates another interface camera in the next round, so this one is
        // removed to keep the name "UICamera" unambiguous.
        GameObject::DestroyImmediate(Engine().Find("UICamera"));
    }
}

TEST_F(TransitionTest, HurryCountsOnceAndAHurriedClosingTakesHalfASecond)
{
    BuildScene();
    // Waiting and opening take 0.6 s + 0.8 s, or 84 frames, so 90 leave a small margin.
    Frames(90); // open
    m_Handler->FadeOut("Next", 3.1f);
    m_Handler->Hurry();
    EXPECT_TRUE(m_Handler->isHurrying);
    EXPECT_FLOAT_EQ(m_Handler->transitionOutDelay, 0.1f);
    EXPECT_FLOAT_EQ(m_Handler->transitionTimeScale, 2.0f);
    Frames(3);
    const float delay = m_Handler->transitionOutDelay;
    m_Handler->Hurry(); // a second Hurry changes nothing
    EXPECT_FLOAT_EQ(m_Handler->transitionOutDelay, delay);
    // The shortened delay of 0.1 s is about 6 frames, and 3 have passed. A second Hurry that
    // restarted it would push the closing later.
    EXPECT_NEAR(FramesUntil(State::Closing), 4, 2);
    // 30 frames are 0.5 s. Halving the usual 0.8 s by the time scale of 2 would give 24, which is
    // outside the tolerance.
    EXPECT_NEAR(SceneLoadedAfter(), 30, 2);
}

TEST_F(TransitionTest, TheClockAtExactlyOneEndsTheOpeningAndTheClosing)
{
    BuildScene();
    Frames(40);
    // Set by hand because frame steps would hardly land on exactly 1, the boundary where an end
    // test could go wrong. After 40 frames the opening is under way.
    m_Handler->timer = 1.0f;
    Frames(1);
    for (GameObject* cloud : m_Handler->Clouds())
        EXPECT_FALSE(cloud->ActiveSelf());
    m_Handler->FadeOut("Next", -1.0f); // already due
    Frames(1);
    EXPECT_EQ(m_Handler->GetState(), State::Closing);
    m_Handler->timer = 1.0f;
    // With a limit of one frame the result is 1 if the very next frame loads the scene, and -1
    // otherwise.
    EXPECT_EQ(SceneLoadedAfter(1), 1);
}

TEST_F(TransitionTest, AClosingWithNowhereToGoOpensAgainAndHurryThenPlaysTheSceneAgain)
{
    // Loading "Here" runs BuildScene, so a reload also points m_Handler at the new handler.
    // Capturing this is sound because TearDown destroys the engine before the fixture goes.
    Engine().AddSceneSource([](const std::string& n) { return n == "Here"; },
                            [this](const std::string&, Scene&)
                            {
                                BuildScene();
                                return true;
                            });
    ASSERT_TRUE(Engine().LoadSceneNow("Here"));
    Frames(90);
    m_Handler->FadeOut("Nowhere", 0.1f);
    // FramesUntil gives -1 on a timeout, so a positive count just means that Done was reached.
    EXPECT_GT(FramesUntil(State::Done), 0);
    m_Handler->Hurry();
    Frames(2);
    EXPECT_EQ(m_Handler->GetState(), State::Waiting) << "the scene was built again";
    EXPECT_EQ(Engine().CurrentSceneName(), "Here");
}

// ---- fades

std::vector<GuiCommand> InterfacePass(Engine& a_Engine)
{
    // Interface drawing is collected between BeginPass and EndPass, which hands back the commands
    // for the tests to inspect.
    Gui::BeginPass();
    a_Engine.RenderInterfacePass();
    return Gui::EndPass();
}

TEST_F(TransitionTest, AScreenFadeStaysWhileItsCallbackSaysSoAndOtherwiseGoes)
{
    for (bool keep : {true, false})
    {
        SimpleFade::StartAlphaFade(Color{1, 1, 1, 1}, 0.1f,
                                   keep ? SimpleFade::FinnishedAction([] { return true; })
                                        : SimpleFade::FinnishedAction());
        SimpleFade* fade = &SimpleFade::instance();
        // Ten frames are about 0.17 s, enough to finish the 0.1 s fade and let its callback
        // decide.
        for (int i = 0; i < 10; ++i)
        {
            InterfacePass(Engine());
            Frames(1);
        }
        const std::vector<GuiCommand> drawn = InterfacePass(Engine());
        Frames(1);
        EXPECT_EQ(SimpleFade::Exists(), keep) << (keep ? "kept" : "gone");
        if (keep)
        {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn.front().m_Depth, -1000) << "in front of every other interface drawing";
            EXPECT_GT(drawn.front().m_Rect.width, 1280.0f);
            EXPECT_FLOAT_EQ(fade->ShownColor().a, 1.0f);
            // A kept fade does not end by itself. It is ended here, and the frame below lets it go
            // before the next round starts another.
            fade->Die();
        }
        else
            EXPECT_TRUE(drawn.empty());
        Frames(1);
    }
}

TEST_F(TransitionTest, AColourFadeReportsItsEndOncePerStart)
{
    GameObject* o = GameObject::Create("Fader");
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    auto* fade = o->AddComponent<ColorFadeTransition>();
    fade->m_StartColor = {0, 0, 0, 0};
    fade->m_EndColor = {1, 1, 1, 1};
    fade->m_TimeToFade = 0.25f;
    int completed = 0;
    fade->m_FadeCompleted.Add([&] { ++completed; });
    Frames(30);
    EXPECT_EQ(completed, 0) << "nothing before BeginFade";
    fade->BeginFade();
    // 8 of the fade's 15 frames is a little over half, hence the wide bounds around 0.5.
    Frames(8);
    const float midway = o->GetComponent<MeshRenderer>()->GetMaterial(0)->GetColor().r;
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 0.8f);
    // Runs well past the end, so a completion reported again on later frames would raise the count
    // above 1.
    Frames(30);
    EXPECT_EQ(completed, 1);
    fade->BeginFade();
    Frames(30);
    EXPECT_EQ(completed, 2);
}

TEST_F(TransitionTest, TheFinalLevelsFaderStaysClearForItsDelayThenTurnsWhite)
{
    GameObject* o = GameObject::Create("Fader");
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    auto* fader = o->AddComponent<ScreenFaderFinalLevel>();
    Frames(1);
    o->SendMessage("FadeOut", 2.0f);
    Material* m = fader->thisMaterial();
    // With the frame run before the message this makes 119 frames, or 1.98 s.
    Frames(118); // just under 2 s since the fader started
    EXPECT_FLOAT_EQ(m->GetColor().a, 0.0f);
    Frames(42); // 0.7 s later: opaque
    EXPECT_NEAR(m->GetColor().a, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(m->GetColor().r, 1.0f);
}
} // namespace

namespace
{
// The final level's fade as the level makes it, from its template: clear the moment it appears (no
// white flash before the fade starts), white once its delay and fade are over.
TEST_F(TransitionTest, TheFinalLevelFadeTemplateStartsClearAndEndsWhite)
{
    GameObject* fade = Resources::Instantiate("Effects/FinalLevelFade");
    ASSERT_NE(fade, nullptr);
    Material* m = fade->GetComponent<ScreenFaderFinalLevel>()->thisMaterial();
    ASSERT_NE(m, nullptr);
    // No frame has run since the template was instantiated, so the clear colour must already be
    // set by then.
    EXPECT_FLOAT_EQ(m->GetColor().a, 0.0f) << "drawn clear from its first frame";
    Frames(150); // 2.5 s: the delay (0.8 s) and the fade (1.25 s) are over
    EXPECT_NEAR(m->GetColor().a, 1.0f, 0.01f);
}
} // namespace
