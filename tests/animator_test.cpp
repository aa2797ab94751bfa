// The state-machine animator: parameters, transitions, triggers, exit times, state information, Play,
// layer weights, cross-fades, clip events, its controller files and the tree helpers.
#include "animation_test_support.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"

#include <filesystem>
#include <fstream>

namespace
{
using ff::Animator;
using ff::AnimatorController;
using fftest::AnimationTest;

// Builds animators from JSON text written in each test and steps them by hand with Advance, so
// every time in the checks is exact and independent of a clock. The tests read results through the
// state information, the fixture object's position and the captured log.
class AnimatorTest : public AnimationTest
{
  protected:
    Animator& Make(const char* a_Controller, ff::GameObject* a_On = nullptr)
    {
        std::string error;
        auto ctl = AnimatorController::FromJson(Json(a_Controller), error);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void. A refused controller therefore reports its error here and the test carries on.
        EXPECT_NE(ctl, nullptr) << error;
        // Without a_On the animator goes on the fixture's object, the one X() reads; poses of
        // animators on other objects do not show there.
        Animator* a = (a_On != nullptr ? a_On : m_Object)->AddComponent<Animator>();
        a->SetController(ctl);
        return *a;
    }
    float X() const { return m_Object->GetTransform().LocalPosition().x; }
};

// Idle loops; "eat" leads to Eat, which returns to Idle at its end; "sleeping" holds Sleep.
const char* kHead = R"({
  "parameters": [ { "name": "eat", "type": "trigger" }, { "name": "sleeping", "type": "bool" } ],
  "layers": [ { "name": "Base", "states": [
    { "name": "Idle", "tag": "Idles", "clip": { "length": 2, "wrapMode": "Loop",
        "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [2, 2]] } ] },
      "transitions": [ { "to": "Sleep", "conditions": [ { "parameter": "sleeping", "mode": "if" } ] } ] },
    { "name": "Eat", "tag": "eating", "clip": { "length": 0.5,
        "curves": [ { "property": "localPosition.x", "keys": [[0, 10], [0.5, 11]] } ] },
      "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] },
    { "name": "Sleep", "length": 1,
      "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "sleeping", "mode": "ifNot" } ] } ] } ],
    "anyState": [ { "to": "Eat", "conditions": [ { "parameter": "eat", "mode": "if" } ] } ] } ] })";

// Follows "eat" through its whole life: set, used by the any-state transition, spent, then set and
// withdrawn before use.
TEST_F(AnimatorTest, TriggerIsUsedByOneTransitionAndStaysSetUntilThen)
{
    Animator& a = Make(kHead);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a.SetTrigger("eat");
    // The step that takes the transition does not also move the new state on: Eat is at time 0
    // afterwards, so x is its first key, 10, and not a value 0.1 seconds in.
    a.Advance(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Eat"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("eating"));
    EXPECT_FALSE(a.IsTriggerSet("eat"));
    EXPECT_FLOAT_EQ(X(), 10.0f) << "the new state shows from its start in the frame it is entered";

    // Eat is 0.5 seconds long, so 0.25 gives normalized time 0.5, and the next 0.25 reaches the
    // exit time of 1.
    a.Advance(0.25f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Eat"));
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).m_NormalizedTime, 0.5f, 1e-5f);
    a.Advance(0.25f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the exit time returns to Idle";
    a.Advance(0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "a used trigger does not fire again";

    // A trigger set where nothing uses it waits: Sleep has no way to Eat but through any state.
    a.SetBool("sleeping", true);
    a.Advance(0.1f);
    // ASSERT, because the check below would mean nothing if the animator were not in Sleep.
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Sleep"));
    a.ResetTrigger("eat");
    a.SetTrigger("eat");
    // No Advance lies between setting and resetting, so the any-state transition never sees the
    // trigger. Left set, it would lead to Eat from Sleep as well.
    a.ResetTrigger("eat");
    a.Advance(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Sleep")) << "ResetTrigger clears a waiting trigger";
}

// Idle loops over 2 seconds, so one step of 3 seconds is one and a half rounds: normalized time
// 1.5, with the pose taken at 1 second, where x is 1.
TEST_F(AnimatorTest, StateInformationReportsNameTagLengthAndNormalizedTime)
{
    Animator& a = Make(kHead);
    a.Advance(3.0f);
    const ff::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FALSE(info.IsName("Eat"));
    EXPECT_TRUE(info.IsTag("Idles"));
    EXPECT_EQ(info.m_TagHash, ff::AnimatorStringToHash("Idles"));
    EXPECT_NE(info.m_TagHash, ff::AnimatorStringToHash("eating"));
    EXPECT_FLOAT_EQ(info.m_Length, 2.0f);
    EXPECT_TRUE(info.m_Loop);
    EXPECT_FLOAT_EQ(info.m_NormalizedTime, 1.5f) << "normalized time counts the rounds of a loop";
    EXPECT_FLOAT_EQ(X(), 1.0f) << "the pose wraps";
    // A layer that does not exist yields information with an empty name and a log line rather than
    // a failure.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(7).m_Name.empty());
    EXPECT_TRUE(Logged("layer 7 does not exist"));
}

TEST_F(AnimatorTest, ConditionModesDecideTransitions)
{
    struct Case
    {
        const char* Parameter;
        const char* Mode;
        float Threshold;
        float FloatValue;
        int IntValue;
        bool BoolValue;
        bool Moves;
    };
    const Case cases[] = {
        {"f", "greater", 0.5f, 0.6f, 0, false, true},
        {"f", "greater", 0.5f, 0.5f, 0, false, false},
        {"f", "less", 0.5f, 0.4f, 0, false, true},
        {"f", "less", 0.5f, 0.5f, 0, false, false},
        {"i", "greater", 2, 0, 3, false, true},
        {"i", "equals", 3, 0, 3, false, true},
        {"i", "equals", 3, 0, 4, false, false},
        {"i", "notEqual", 3, 0, 4, false, true},
        {"b", "if", 0, 0, 0, true, true},
        {"b", "ifNot", 0, 0, 0, true, false},
        {"b", "ifNot", 0, 0, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Parameter) + " " + c.Mode);
        const std::string controller =
            std::string(R"({ "parameters": [ {"name": "f", "type": "float"}, {"name": "i", "type": "int"},
                                             {"name": "b", "type": "bool"} ],
              "layers": [ { "states": [ { "name": "A", "transitions": [ { "to": "B", "conditions": [
                { "parameter": ")") +
            c.Parameter + R"(", "mode": ")" + c.Mode + R"(", "threshold": )" + std::to_string(c.Threshold) +
            R"( } ] } ] }, { "name": "B" } ] } ] })";
        // A new object per case, so that no case starts with the state or parameters left by the
        // one before.
        Animator& a = Make(controller.c_str(), ff::GameObject::Create("Case"));
        a.SetFloat("f", c.FloatValue);
        a.SetInteger("i", c.IntValue);
        a.SetBool("b", c.BoolValue);
        // The transition has no duration or exit time, so one small step is enough for it to be
        // taken if the condition holds.
        a.Advance(0.01f);
        EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).IsName("B"), c.Moves);
    }
}

// Speed scales the clip time: after 0.5 seconds at speed 2, state A is 1 second into its 2, which
// gives normalized time 0.5 and a scale halfway from 1 to 3.
TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalizedTimeAtTheStateSpeed)
{
    Animator& a = Make(R"({ "layers": [ { "states": [
        { "name": "A", "speed": 2, "clip": { "length": 2, "curves": [ {"property": "localScale.y", "keys": [[0, 1], [2, 3]]} ] },
          "transitions": [ { "to": "B", "hasExitTime": true, "exitTime": 0.75, "offset": 0.5 } ] },
        { "name": "B", "length": 4 } ] } ] })");
    a.Advance(0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).m_NormalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(m_Object->GetTransform().LocalScale().y, 2.0f);
    // Brings A to 1.5 of 2 seconds, exactly the exit time of 0.75. B then begins at the offset
    // 0.5, which is 2 seconds into its length of 4.
    a.Advance(0.25f);
    const ff::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    EXPECT_FLOAT_EQ(info.m_Length, 4.0f) << "a state without clip has the length it was given";
    EXPECT_FLOAT_EQ(info.m_NormalizedTime, 0.5f) << "the transition's offset";

    // A state's own transition may lead back into it, restarting it.
    Animator& again = Make(R"({ "layers": [ { "states": [
        { "name": "Again", "transitions": [ { "to": "Again", "hasExitTime": true, "exitTime": 1 } ] } ] } ] })",
                           ff::GameObject::Create("Again"));
    // Passes the exit time by 0.2, and that remainder is dropped on the restart. The next step
    // therefore gives 0.2; carrying it over would give 0.4, and not restarting 1.4. It also shows
    // that a state with neither clip nor length counts as 1 second long.
    again.Advance(1.2f);
    again.Advance(0.2f);
    EXPECT_NEAR(again.GetCurrentAnimatorStateInfo(0).m_NormalizedTime, 0.2f, 1e-5f);
}

// Covers the start time and the choice of layer in Play, and that a call naming a missing state
// changes nothing. The first layer's state has no clip, so x comes from the second layer alone.
TEST_F(AnimatorTest, PlayStartsAStateAtANormalizedTime)
{
    Animator& a = Make(R"({ "layers": [
        { "states": [ { "name": "Rest" } ] },
        { "name": "Walk", "weight": 1, "states": [ { "name": "Idle" },
          { "name": "Walk", "clip": { "length": 1, "curves": [ {"property": "localPosition.x", "keys": [[0, 0], [1, 1]]} ] } } ] } ] })");
    a.Play("Walk", -1, 0.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Walk"))
        << "layer -1 finds the layer that has the state";
    // The new state is reported straight after Play, before any Advance.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(1).m_NormalizedTime, 0.5f);
    // Walk runs x from 0 to 1 over 1 second, so starting at 0.5 and adding 0.25 gives 0.75.
    a.Advance(0.25f);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    a.Play("Walk", 1, 1.0f);
    a.Advance(0.5f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(1).m_NormalizedTime, 1.5f) << "time runs on past the end";
    EXPECT_FLOAT_EQ(X(), 1.0f) << "while a state that does not loop holds its end pose";

    a.Play("Nowhere", 1, 0.0f);
    EXPECT_TRUE(Logged("state 'Nowhere' could not be found"));
    // "Walk" exists, but on layer 1: a given layer index limits the search to that layer. Both
    // failed calls leave the running state in place.
    a.Play("Walk", 0, 0.0f);
    EXPECT_TRUE(Logged("state 'Walk' could not be found on layer 0"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Walk"));
}

// Clips with a single key hold one value, 2 below and 4 above, so x depends on the weight alone: 2
// + weight * (4 - 2), or 3 at weight 0.5.
TEST_F(AnimatorTest, LayersOverrideTheLayersBelowByTheirWeight)
{
    Animator& a = Make(R"({ "layers": [
        { "states": [ { "name": "Low", "clip": { "length": 1, "curves": [ {"property": "localPosition.x", "keys": [[0, 2]]} ] } } ] },
        { "name": "High", "states": [ { "name": "Up", "clip": { "length": 1, "curves": [ {"property": "localPosition.x", "keys": [[0, 4]]} ] } } ] } ] })");
    EXPECT_EQ(a.LayerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("High"), 1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f) << "layers above the first start at weight 0";
    // The last pair asks for weight 3 and still gives 4, so weights above 1 act as 1.
    for (const auto& [weight, x] : {std::pair{0.0f, 2.0f}, {0.5f, 3.0f}, {1.0f, 4.0f}, {3.0f, 4.0f}})
    {
        a.SetLayerWeight(1, weight);
        // The pose is written while advancing, so a new weight needs a step before x is read.
        a.Advance(0.1f);
        EXPECT_FLOAT_EQ(X(), x) << "weight " << weight;
    }
    a.SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f) << "the first layer always plays fully";
    a.SetLayerWeight(5, 1.0f);
    EXPECT_TRUE(Logged("SetLayerWeight: layer 5 does not exist"));
}

// A holds x at 0 and B at 10, so x is ten times the share of the blend that has passed.
TEST_F(AnimatorTest, TransitionWithDurationBlendsTheStateLeftBehindOut)
{
    Animator& a = Make(R"({ "parameters": [ {"name": "go", "type": "trigger"} ], "layers": [ { "states": [
        { "name": "A", "clip": { "length": 1, "wrapMode": "Loop", "curves": [ {"property": "localPosition.x", "keys": [[0, 0]]} ] },
          "transitions": [ { "to": "B", "duration": 0.5, "conditions": [ {"parameter": "go", "mode": "if"} ] } ] },
        { "name": "B", "clip": { "length": 1, "wrapMode": "Loop", "curves": [ {"property": "localPosition.x", "keys": [[0, 10]]} ] } } ] } ] })");
    a.SetTrigger("go");
    a.Advance(0.1f);
    // The state information names the destination from the first frame of the blend, while the
    // pose still belongs to A.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // 0.25 of the 0.5 seconds is half the blend, so x is 5. The next 0.25 completes it and ends
    // the transition.
    a.Advance(0.25f);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    a.Advance(0.25f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

// The steps are quarters and halves, which floats hold exactly, so the event at 0.5 is met exactly
// and the counts do not depend on rounding.
TEST_F(AnimatorTest, ClipEventsCallMessagesOnTheObjectOncePerPass)
{
    auto* probe = m_Object->AddComponent<fftest::EventProbe>();
    Animator& a =
        Make(R"({ "layers": [ { "states": [ { "name": "Loop", "clip": { "length": 1, "wrapMode": "Loop",
        "events": [ { "time": 0, "function": "Ping" }, { "time": 0.5, "function": "PingValue", "arg": 2.5 } ] } } ] } ] })");
    a.Advance(0.25f);
    EXPECT_EQ(probe->m_Calls, (std::vector<std::string>{"Ping"})) << "an event at the start fires on entry";
    // Ends exactly on the event's time, which counts as reached.
    a.Advance(0.25f);
    EXPECT_EQ(probe->m_Calls.size(), 2u);
    // std::to_string writes six decimals, hence 2.500000 for the argument 2.5.
    EXPECT_EQ(probe->m_Calls.back(), "PingValue 2.500000");
    // A step of zero while standing on the event must not fire it a second time.
    a.Advance(0.0f);
    EXPECT_EQ(probe->m_Calls.size(), 2u);
    a.Advance(1.0f); // a whole round: the start of round 2 and its middle
    EXPECT_EQ(probe->m_Calls,
              (std::vector<std::string>{"Ping", "PingValue 2.500000", "Ping", "PingValue 2.500000"}));
}

TEST_F(AnimatorTest, TheEngineAdvancesAnimatorsAfterUpdate)
{
    Animator& a = Make(kHead);
    m_Engine.Frame(0.1f);
    m_Engine.Frame(0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).m_NormalizedTime, 0.1f, 1e-5f);
    a.SetEnabled(false);
    m_Engine.Frame(0.1f);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).m_NormalizedTime, 0.1f, 1e-5f)
        << "a disabled animator stands";
}

// Tells apart two mistakes: a name that no parameter has, and a setter of the wrong type. The
// second must also leave the value as it was, so the bool is still false.
TEST_F(AnimatorTest, MissingParametersWarnUnlessWarningsAreOff)
{
    Animator& a = Make(kHead);
    a.SetBool("nope", true);
    EXPECT_TRUE(Logged("parameter 'nope' does not exist"));
    a.SetFloat("sleeping", 1.0f);
    EXPECT_TRUE(Logged("parameter 'sleeping' is not a float"));
    EXPECT_FALSE(a.GetBool("sleeping"));
    // Emptied first, so that the check for silence sees only what the last call logs.
    m_Lines.clear();
    a.m_LogWarnings = false;
    a.SetTrigger("nope");
    EXPECT_TRUE(m_Lines.empty());
}

// The tree is Thing, Child, Bare, Grandchild, each below the one before. Child's animator lacks
// the parameters and Bare has no animator, so the helpers must get past both to reach the animator
// at the bottom.
TEST_F(AnimatorTest, RecurseHelpersReachEveryAnimatorOfATreeQuietly)
{
    ff::GameObject* child = ff::GameObject::Create("Child", m_Object);
    ff::GameObject* bare = ff::GameObject::Create("Bare", child);
    ff::GameObject* grandchild = ff::GameObject::Create("Grandchild", bare);
    Animator& top = Make(kHead);
    Animator& deep = Make(kHead, grandchild);
    Animator& other = Make(R"({ "layers": [ { "states": [ { "name": "S" } ] } ] })", child);

    ff::Utility::RecurseApplyBool(true, "sleeping", m_Object);
    ff::Utility::RecurseTrigger("eat", m_Object);
    EXPECT_TRUE(top.GetBool("sleeping"));
    EXPECT_TRUE(deep.GetBool("sleeping"));
    // Nothing is advanced in this test, so the trigger has not been used up and can still be read.
    EXPECT_TRUE(deep.IsTriggerSet("eat"));
    EXPECT_FALSE(other.m_LogWarnings);
    EXPECT_FALSE(Logged("does not exist")) << "the animator without those parameters stays quiet";
    // Starts at Child, so the animator on Thing above keeps its true while the one on Grandchild
    // changes.
    ff::Utility::RecurseApplyBool(false, "sleeping", child);
    EXPECT_TRUE(top.GetBool("sleeping")) << "only the object given and what lies below it";
    EXPECT_FALSE(deep.GetBool("sleeping"));
}

// Each text is valid JSON with a single defect, so the reason can be matched to it. FromJson must
// return null and describe the defect in the error string.
TEST_F(AnimatorTest, DamagedControllersAreRefusedWithAReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "a JSON object"},
        {R"({ "layers": [] })", "at least one layer"},
        {R"({ "layers": [ { "states": [] } ] })", "has no states"},
        {R"({ "layers": [ { "states": [ {"name": "A"}, {"name": "A"} ] } ] })", "two states"},
        {R"({ "layers": [ { "states": [ {"name": "A", "transitions": [ {"to": "Z", "hasExitTime": true} ]} ] } ] })",
         "unknown state \"Z\""},
        {R"({ "layers": [ { "states": [ {"name": "A", "transitions": [ {"to": "A"} ]} ] } ] })",
         "neither conditions nor an exit time"},
        {R"({ "parameters": [ {"name": "p", "type": "colour"} ], "layers": [ { "states": [ {"name": "A"} ] } ] })",
         "unknown type"},
        {R"({ "parameters": [ {"name": "p", "type": "float"} ], "layers": [ { "states": [ {"name": "A",
            "transitions": [ {"to": "A", "conditions": [ {"parameter": "p", "mode": "if"} ]} ]} ] } ] })",
         "does not suit"},
        {R"({ "layers": [ { "states": [ {"name": "A", "clip": { "length": -1 }} ] } ] })", "from 0 up"},
        {R"({ "layers": [ { "states": [ {"name": "A", "speed": "fast"} ] } ] })", "not a number"},
        {R"({ "layers": [ { "defaultState": "B", "states": [ {"name": "A"} ] } ] })",
         "unknown default state"},
    };
    for (const auto& [text, reason] : cases)
    {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(AnimatorController::FromJson(Json(text), error), nullptr);
        // Looks for a fragment only, so the rest of the message may be reworded without breaking
        // the test.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// Uses three failures: a file cut off in the middle of its JSON, one that parses but has a string
// for its layers, and a path with no file.
TEST_F(AnimatorTest, ABrokenControllerFileIsReportedOnceAndTheAnimatorStaysHarmless)
{
    // The data directory outlives this test, so the old one is kept and put back at the end.
    const std::filesystem::path saved = ff::Resources::DataDir();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ff_animator_test";
    std::filesystem::create_directories(dir / "animators");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before anything loads it.
    std::ofstream(dir / "animators" / "Broken.json") << R"({ "layers": [ { "states": [ )";
    std::ofstream(dir / "animators" / "Wrong.json") << R"({ "layers": "none" })";
    ff::Resources::SetDataDir(dir);
    // Cleared so that nothing cached from another directory answers for these paths.
    AnimatorController::ClearCache();

    for (const char* path : {"Broken", "Wrong", "Missing"})
    {
        SCOPED_TRACE(path);
        m_Lines.clear();
        auto* a = ff::GameObject::Create(path)->AddComponent<Animator>();
        a->m_Controller = path;
        // With the parameter warnings off, SetBool on the missing "x" adds no lines of its own;
        // the failed load must be logged all the same.
        a->m_LogWarnings = false;
        // These calls run on an animator without layers and must neither crash nor give it any.
        a->SetBool("x", true);
        a->Play("A", 0, 0.0f);
        a->Advance(0.1f);
        EXPECT_EQ(a->LayerCount(), 0);
        EXPECT_TRUE(Logged(std::string("animator \"") + path + "\""));
        // From here on any new line for this path would be a second report, which the empty log
        // below rules out.
        m_Lines.clear();
        ff::GameObject::Create("Again")->AddComponent<Animator>()->m_Controller = path;
        EXPECT_EQ(AnimatorController::Load(path), nullptr);
        EXPECT_TRUE(m_Lines.empty()) << "reported once";
    }
    // Drops the remembered failures, so that later tests do not meet them under the restored
    // directory.
    AnimatorController::ClearCache();
    ff::Resources::SetDataDir(saved);
    std::filesystem::remove_all(dir);
}
} // namespace
