// Step-bound hints and the tutorials: hints that last exactly as long as the grid's steps say, the
// stuck-fruit hint that answers one shape only (and that shape really is a dead end), the first level's
// move and camera hints and fruit arrows through undo, the switch hint that stays away once learnt
// (across a restart of the game), and prompts that name the player's own bindings.
#include "test_engine.h"

#include "app/HeadlessPlay.h"
#include "app/LevelLoader.h"
#include "app/SolverBoards.h"
#include "camera/GUICallbacks.h"
#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "persistence/SaveStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIKit.h"
#include "solver/BoardModel.h"
#include "solver/Solver.h"
#include "tutorials/BindingPrompt.h"
#include "tutorials/HintCard.h"
#include "tutorials/HintCue.h"
#include "tutorials/HintSupport.h"
#include "tutorials/RemoveWhenGridLogicSteps.h"
#include "tutorials/SwitchBirdTutorial.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using ff::GameObject;

// Solution letters (L, R, U, D, '/' to switch) as script lines.
std::string ScriptOf(const std::string& a_Moves)
{
    std::string script;
    for (char c : a_Moves)
        script += c == 'L'   ? "left\n"
                  : c == 'R' ? "right\n"
                  : c == 'U' ? "up\n"
                  : c == 'D' ? "down\n"
                             : "switch\n";
    return script;
}

class TutorialTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        fftest::EngineTest::SetUp();
        m_Dir = fs::path(::testing::TempDir()) / ("fruitfall-tutorials-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        ff::SaveStateManager::SetStandAlone(false);
    }
    void TearDown() override
    {
        fftest::EngineTest::TearDown();
        ff::SaveStateManager::Recreate();
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }

    bool LoadShipped(const std::string& a_Level)
    {
        Engine().SetSceneList(ff::Resources::ReadSceneList());
        ff::AddLevelSceneSources(Engine(), FRUITFALL_TEST_DATA);
        return Engine().LoadSceneNow(a_Level);
    }
    // A level text of our own with its companion file, played on its own.
    bool LoadFixture(const std::string& a_Map, const std::string& a_Companion)
    {
        std::ofstream(m_Dir / "Hints.level") << "title: Hints\ngoals: food\nmap:\n" << a_Map;
        std::ofstream(m_Dir / "Hints.json") << a_Companion;
        ff::AddLevelSceneSources(Engine(), m_Dir, m_Dir / "Hints.level");
        return Engine().LoadSceneNow("Hints");
    }
    std::string Play(const std::string& a_Script)
    {
        std::ostringstream out, err;
        ff::HeadlessPlay play(Engine(), out);
        std::istringstream script(a_Script);
        EXPECT_EQ(play.Run(script, err), 0) << err.str();
        return out.str();
    }
    // Any object of that name in the level, active or not.
    GameObject* Named(const std::string& a_Name) { return Engine().CurrentScene().Find(a_Name, true); }
    bool IsUp(const std::string& a_Hint)
    {
        GameObject* hint = Named(a_Hint);
        ff::HintCue* cue = hint != nullptr ? hint->GetComponent<ff::HintCue>() : nullptr;
        return cue != nullptr && hint->ActiveInHierarchy() && cue->m_Shown;
    }
    ff::GridLogic& Grid() { return *Engine().Find("GridLogic")->GetComponent<ff::GridLogic>(); }

    fs::path m_Dir;
};

// ---------------------------------------------------------------------------------------------------------
// A hint that lasts two resolved steps

// Two fruit so that eating the first does not finish the level; the watcher shows a hint under "Undo"
// when R eats the first fruit from the left.
constexpr const char* kTwoFruit = "..........\n.rR*....*.\n##########\n";
std::string WatcherShowing(const std::string& a_Template)
{
    return R"({"objects": [{"name": "Watcher", "components": [{"type": "TriggerStuckFoodUndo",
              "m_FruitCell": [3, 1], "m_Effect": ")" +
           a_Template + R"(", "m_SnakeShapeToTrigger": [[0, 0], [-1, 0]]}]}]})";
}

TEST_F(TutorialTest, AStepHintIsArmedByItsOwnStepAndEndsWithTheNextOrAtOnceOnALoad)
{
    struct Case
    {
        const char* m_After; // script after the eating move
        bool m_Stays;
    };
    const Case cases[] = {
        {"", true},                     // the step it appeared in only arms it
        {"wait 200\n", true},           // time alone does not end it
        {"right\n", false},             // the next move resolves: gone
        {"left\n", true},               // a refused move resolves no step
        {"undo\n", false},              // a load ends it at once
        {"restart\n", false},           //
        {"right\nundo\nundo\n", false}, // and an ended hint stays ended
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("after eating: ") + c.m_After);
        ASSERT_TRUE(LoadFixture(kTwoFruit, WatcherShowing("Test/StepHint")));
        // Without an animator of its own the hint goes at once when it ends.
        ff::Resources::RegisterTemplate(
            "Test/StepHint",
            {{"name", "StepHint"}, {"components", {{{"type", "RemoveWhenGridLogicSteps"}}}}});
        Play("right\n");
        GameObject* hint = Engine().Find("StepHint");
        ASSERT_NE(hint, nullptr) << "eating the fruit from the left shows it";
        EXPECT_EQ(hint->Parent()->Name(), "Undo");
        Play(c.m_After);
        EXPECT_EQ(Engine().Find("StepHint") != nullptr, c.m_Stays);
    }
}

TEST_F(TutorialTest, AStepHintWithAnEndClipPlaysItOutBeforeItGoes)
{
    ASSERT_TRUE(LoadFixture(kTwoFruit, WatcherShowing("Tutorials/StuckUndoHint")));
    Play("right\nwait 30\n");
    GameObject* hint = Engine().Find("StuckUndoHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(hint->GetComponent<ff::HintCard>()->Presence(), 0.9f) << "it has come in";

    Play("right\n");
    ASSERT_NE(Engine().Find("StuckUndoHint"), nullptr) << "the end clip is still playing";
    EXPECT_TRUE(hint->GetComponent<ff::RemoveWhenGridLogicSteps>()->Ending());
    EXPECT_TRUE(hint->GetComponent<ff::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("End"));
    Play("wait 30\n");
    EXPECT_EQ(Engine().Find("StuckUndoHint"), nullptr) << "the end clip removed it";
}

// ---------------------------------------------------------------------------------------------------------
// The stuck-fruit hint of Level13

TEST_F(TutorialTest, TheStuckFruitHintAnswersOnlyTheShapeThatLeavesLevel13Unsolvable)
{
    struct Case
    {
        const char* m_What;
        const char* m_Moves; // the last move eats the fruit at 15,3
        bool m_Hint;
    };
    const Case cases[] = {
        // Over the fruit, round to its left and in from the left: the snake closes a ring round the
        // ledge it stands on and can never leave it.
        {"coiled round the fruit", "RURRRUUURRRRRRRRRULLDR", true},
        {"the same length, straight", "RURRRUUURRRRURRRR", false},
        {"the same length, from above", "RURRRUUURRRRDRRRR", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        ASSERT_TRUE(LoadShipped("Level13"));
        Play(ScriptOf(c.m_Moves));
        ASSERT_EQ(Grid().CurrentStep(), static_cast<int>(std::string(c.m_Moves).size()))
            << "every move was played";
        ASSERT_EQ(ff::HintSupport::FoodIn(Grid(), {15, 3}), nullptr) << "the fruit at 15,3 is eaten";
        GameObject* hint = Engine().Find("StuckUndoHint");
        EXPECT_EQ(hint != nullptr, c.m_Hint);
        if (hint != nullptr)
        {
            EXPECT_EQ(hint->Parent()->Name(), "Undo");
        }

        // What the board has become, searched to the end.
        bool atStep0 = false;
        ff::solver::BoardModel model(ff::LayoutFromGrid(Grid(), atStep0));
        std::vector<uint64_t> state(static_cast<size_t>(model.StateWords()));
        model.Initial(state.data(), false, atStep0);
        const ff::solver::SolveResult result = ff::solver::Solve(model, state.data(), {});
        EXPECT_EQ(result.Outcome, c.m_Hint ? ff::solver::SolveResult::Status::Unsolvable
                                           : ff::solver::SolveResult::Status::Solved);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The first level

TEST_F(TutorialTest, TheMoveHintGivesWayToTheCameraHintOnceTheSnakeHasGoneFarEnough)
{
    ASSERT_TRUE(LoadShipped("Tutorial"));
    Play("wait 60\n");
    EXPECT_TRUE(IsUp("MoveHint"));
    EXPECT_FALSE(Named("CameraHint")->ActiveSelf());

    // Undo in between: the snake is a new object after every load, and the tutorial follows it.
    Play("right\nright\nundo\nundo\nright\nright\n");
    EXPECT_TRUE(IsUp("MoveHint")) << "two cells are not far enough";
    Play("right\nwait 20\n");
    EXPECT_FALSE(IsUp("MoveHint"));
    EXPECT_TRUE(IsUp("CameraHint"));
    Play("wait 600\n");
    EXPECT_FALSE(IsUp("CameraHint")) << "it goes by itself after ten seconds";
}

TEST_F(TutorialTest, TheFruitArrowGoesWithItsFruitAndComesBackWithIt)
{
    ASSERT_TRUE(LoadShipped("Tutorial"));
    GameObject* arrow = Named("FruitArrow1");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->ActiveSelf());
    Play("right\nright\nright\nright\n");
    EXPECT_FALSE(arrow->ActiveSelf()) << "eaten";
    Play("undo\n");
    EXPECT_TRUE(arrow->ActiveSelf()) << "the undo brought the fruit back";
    Play("right\n");
    EXPECT_FALSE(arrow->ActiveSelf()) << "the fruit that came back is watched too";
    Play("restart\n");
    EXPECT_TRUE(arrow->ActiveSelf());
}

// ---------------------------------------------------------------------------------------------------------
// The switch hint of Level06

TEST_F(TutorialTest, TheSwitchHintShowsUntilTheFirstSwitchAndNeverAgainOnceItsLevelIsFinished)
{
    ASSERT_TRUE(LoadShipped("Level06"));
    Play("wait 70\n");
    EXPECT_TRUE(IsUp("SwitchHint"));
    Play("switch\n");
    EXPECT_FALSE(IsUp("SwitchHint")) << "the first switch takes it away";

    // Switched but not finished: the next visit shows it again.
    ASSERT_TRUE(Engine().LoadSceneNow("Level06"));
    Play("wait 70\n");
    EXPECT_TRUE(IsUp("SwitchHint"));
    EXPECT_EQ(ff::SaveStateManager::Instance().m_ValMap.count(ff::SwitchBirdTutorial::kCompletedKey), 0u);

    std::ifstream solution(fs::path(FRUITFALL_SOURCE_DIR) / "tests/levels/Level06.solution");
    std::string line, moves;
    while (std::getline(solution, line))
        if (line.rfind("intended:", 0) == 0) moves = line.substr(line.find_first_not_of(' ', 9));
    ASSERT_FALSE(moves.empty());
    Play(ScriptOf(moves));
    ASSERT_EQ(ff::SaveStateManager::Instance().GetLevelState("Level06"), ff::LevelState::JustCompleted);
    EXPECT_EQ(ff::SaveStateManager::Instance().m_ValMap[ff::SwitchBirdTutorial::kCompletedKey], "True");

    // A new run of the game reads it from the progress file.
    ff::SaveStateManager::Recreate();
    EXPECT_EQ(ff::SaveStateManager::Instance().m_ValMap.count(ff::SwitchBirdTutorial::kCompletedKey), 1u);
    ASSERT_TRUE(Engine().LoadSceneNow("Level06"));
    Play("wait 70\n");
    EXPECT_FALSE(Named("SwitchBirdTutorial")->ActiveSelf());
    EXPECT_FALSE(IsUp("SwitchHint"));
}

// ---------------------------------------------------------------------------------------------------------
// Hints for a television remote, and the undo effect

TEST_F(TutorialTest, RemoteHintsComeOnTheirCueAndGoAtTheNextLoad)
{
    ASSERT_TRUE(LoadFixture(kTwoFruit, R"({"objects": [
        {"name": "Remote", "components": [{"type": "TriggerFoodUndoFireTV", "m_FruitCell": [3, 1],
                                           "m_SnakeShapeToTrigger": [[0, 0], [-1, 0]]}],
         "children": [{"name": "RemoteHint", "active": false, "components": [{"type": "HintCue"}]}]}]})"));
    EXPECT_FALSE(Named("RemoteHint")->ActiveSelf());
    Play("right\n");
    EXPECT_TRUE(IsUp("RemoteHint")) << "eaten in the shape it waits for";
    Play("undo\n");
    EXPECT_FALSE(IsUp("RemoteHint"));
    Play("right\n");
    EXPECT_TRUE(IsUp("RemoteHint")) << "the fruit the undo brought back is watched again";

    // The undo hint is made during play, after the level's own first load.
    ff::Resources::RegisterTemplate(
        "Test/TV", {{"name", "TV"},
                    {"components", {{{"type", "UndoFireTV"}}}},
                    {"children", {{{"name", "TVHint"}, {"components", {{{"type", "HintCue"}}}}}}}});
    ff::Resources::Instantiate("Test/TV");
    EXPECT_FALSE(IsUp("TVHint"));
    Play("wait 10\n");
    EXPECT_TRUE(IsUp("TVHint")) << "a tenth of a second after it was made";
    Play("undo\n");
    EXPECT_FALSE(IsUp("TVHint"));
}

TEST_F(TutorialTest, TheUndoButtonShowsARippleThatRemovesItself)
{
    ASSERT_TRUE(LoadFixture(kTwoFruit, "{}"));
    Play("right\n");
    GameObject* ui = Engine().Find("GameUIRootJr");
    ASSERT_NE(ui, nullptr);
    ui->GetComponent<ff::GUICallbacks>()->Undo();
    GameObject* ripple = Engine().Find("UndoRipple");
    ASSERT_NE(ripple, nullptr);
    EXPECT_EQ(ripple->Parent()->Name(), "Undo");
    Play("wait 40\n");
    EXPECT_EQ(Engine().Find("UndoRipple"), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Prompts with the player's bindings

TEST(BindingPrompt, BracesBecomeTheBindingsOfTheDevicesInUse)
{
    using ff::Binding;
    using ff::ControlScheme;
    ff::Input input;
    ff::MappedInput actions(input, "", "");
    auto bind = [&](const char* a_Action, std::vector<Binding> a_Bindings)
    {
        ff::Action* action = actions.FindAction(a_Action);
        action->ClearBindings();
        for (const Binding& b : a_Bindings)
            action->AddBinding(b);
    };
    bind("Left", {Binding::FromKey(ff::Key::Left), Binding::FromKey(ff::Key::A),
                  Binding::FromGamepadButton(ff::GamepadButton::DPadLeft)});
    bind("Right", {Binding::FromKey(ff::Key::Right)});
    bind("Undo", {Binding::FromKey(ff::Key::Z), Binding::FromMouse(ff::MouseButton::X1)});
    bind("Switch Bird", {Binding::FromKey(ff::Key::Tab)});
    bind("Hint", {});

    struct Case
    {
        const char* m_Prompt;
        ControlScheme m_Scheme;
        const char* m_Text;
    };
    const Case cases[] = {
        {"Undo {Undo}", ControlScheme::Mouse, "Undo [Z] or [Mouse X1]"},
        {"Move {Left.1} {Right.1}\nor {Left.2} {Right.2}", ControlScheme::Mouse,
         "Move [Left] [Right]\nor [A] [\u2013]"},
        {"Move {Left.1} {Right.1}\nor {Right.2}", ControlScheme::Mouse, "Move [Left] [Right]"},
        {"Move {Left}", ControlScheme::Controller, "Move [Pad DPadLeft]"},
        {"Switch {Switch Bird}", ControlScheme::Controller, "Switch [Tab]"}, // no pad binding: the rest
        {"Ask {Hint}", ControlScheme::Mouse, "Ask [(none)]"},
        {"Fly {Fly}!", ControlScheme::Mouse, "Fly {Fly}!"},
        {"two\n\nlines", ControlScheme::Touch, "two\n\nlines"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Prompt);
        EXPECT_EQ(ff::PromptText(ff::ExpandPrompt(c.m_Prompt, actions, c.m_Scheme)), c.m_Text);
    }
}

TEST_F(TutorialTest, AHintCardFollowsARemappingMadeWhileItIsUpAndReadsItsTouchPromptOnTouch)
{
    ff::UIKit::SetScheme(ff::ControlScheme::Mouse);
    GameObject* object = GameObject::Create("Card");
    ff::HintCard* card = object->AddComponent<ff::HintCard>();
    card->m_Prompt = "Take it back {Undo.1}";
    ff::MappedInput& actions = ff::MappedInput::Instance();
    EXPECT_EQ(card->CurrentText(), "Take it back [Z]");
    actions.m_Undo->ClearBindings();
    actions.m_Undo->AddBinding(ff::Binding::FromKey(ff::Key::U));
    EXPECT_EQ(card->CurrentText(), "Take it back [U]");
    actions.LoadDefaults();

    card->m_TouchPrompt = "Tap Undo";
    EXPECT_EQ(card->CurrentText(), "Take it back [Z]") << "the touch prompt is for touch only";
    ff::UIKit::SetScheme(ff::ControlScheme::Touch);
    EXPECT_EQ(card->CurrentText(), "Tap Undo");
    ff::UIKit::SetScheme(ff::ControlScheme::Mouse);
}
} // namespace
