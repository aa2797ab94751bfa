// The clip player: play, stop, wrap modes, queues, cross-fades, additive layers, sampling, events,
// material curves, clip files, and the clips and animators the game ships.
#include "animation_test_support.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/MaterialParams.h"
#include "platform/scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace
{
using ff::AnimationClip;
using ff::ClipPlayer;
using fftest::AnimationTest;

// Fixture with one player on one object. Clips are built from JSON text in memory, and time moves
// through direct Advance calls in most tests, so each test picks its own step sizes.
class ClipPlayerTest : public AnimationTest
{
  protected:
    void SetUp() override
    {
        // The player is attached to m_Object, which comes from the base fixture, so the base SetUp
        // has to run first.
        AnimationTest::SetUp();
        m_Player = m_Object->AddComponent<ClipPlayer>();
    }
    // A clip moving x from a_From to a_To over a_Length seconds.
    void Add(const char* a_Name, float a_Length, const char* a_Wrap, float a_From, float a_To,
             const char* a_Extra = "")
    {
        // Builds a clip with one curve and two keys, at 0 and at a_Length. Add("poke", 1, "Once",
        // 5, 7) gives keys at time 0 with value 5 and at time 1 with value 7. a_Extra is pasted in
        // after the closing bracket of "curves", so it must begin with a comma to keep the JSON
        // valid.
        const std::string text = std::string(R"({ "name": ")") + a_Name + R"(", "length": )" +
                                 std::to_string(a_Length) + R"(, "wrapMode": ")" + a_Wrap +
                                 R"(", "curves": [ { "property": "localPosition.x", "keys": [[0, )" +
                                 std::to_string(a_From) + "], [" + std::to_string(a_Length) + ", " +
                                 std::to_string(a_To) + "]] } ]" + a_Extra + " }";
        std::string error;
        auto clip = AnimationClip::FromJson(Json(text.c_str()), "", error);
        // A failed ASSERT returns from Add only. The calling test goes on without the clip, so its
        // later checks may fail as well.
        ASSERT_NE(clip, nullptr) << error;
        m_Player->AddClip(clip);
    }
    float X() const { return m_Object->GetTransform().LocalPosition().x; }

    ClipPlayer* m_Player = nullptr;
};

TEST_F(ClipPlayerTest, WrapModesDecideWhetherAClipStopsAtItsEnd)
{
    // The curves run from 0 to 1 in one second, so x reads directly as the time at which the clip
    // is sampled.
    Add("once", 1.0f, "Once", 0, 1);
    Add("default", 1.0f, "Default", 0, 1);
    Add("loop", 1.0f, "Loop", 0, 1);
    Add("ping", 1.0f, "PingPong", 0, 1);
    Add("clamp", 1.0f, "ClampForever", 0, 1);
    // At 1.25 s the modes part ways. Once and Default stop on the end value 1, Loop wraps to 1.25
    // - 1 = 0.25, PingPong runs back to 2 - 1.25 = 0.75, and ClampForever holds 1 but still counts
    // as playing.
    struct Case
    {
        const char* Name;
        bool PlayingAfter;
        float XAfter; // after 1.25 s
    };
    for (const Case& c : {Case{"once", false, 1.0f}, Case{"default", false, 1.0f}, Case{"loop", true, 0.25f},
                          Case{"ping", true, 0.75f}, Case{"clamp", true, 1.0f}})
    {
        SCOPED_TRACE(c.Name);
        // StopAll clears the clip of the previous case. The loop, ping and clamp clips never end
        // by themselves and would otherwise still be playing here.
        ASSERT_TRUE(m_Player->Play(c.Name, ff::ClipPlayMode::StopAll));
        EXPECT_TRUE(m_Player->IsPlaying(c.Name));
        // The first step stays inside the clip and the second crosses its end, so one Advance has
        // to handle the stop or the wrap in the middle of its step.
        m_Player->Advance(0.75f);
        EXPECT_TRUE(m_Player->IsPlaying(c.Name));
        m_Player->Advance(0.5f);
        EXPECT_EQ(m_Player->IsPlaying(c.Name), c.PlayingAfter);
        EXPECT_NEAR(X(), c.XAfter, 1e-5f) << "a clip that stops shows its end pose first";
        if (!c.PlayingAfter)
        {
            EXPECT_FLOAT_EQ(m_Player->GetState(c.Name)->Time(), 0.0f) << "and is rewound";
        }
    }
}

TEST_F(ClipPlayerTest, PlayStopsTheSameLayerAndStopEndsClips)
{
    Add("a", 1.0f, "Loop", 0, 1);
    Add("b", 1.0f, "Loop", 0, 1);
    Add("c", 1.0f, "Loop", 0, 1);
    // Moving "c" to its own layer puts it out of reach of a plain Play, which stops only clips
    // sharing the layer of the one it starts.
    m_Player->GetState("c")->SetLayer(1);
    m_Player->Play("a");
    m_Player->Play("c");
    m_Player->Advance(0.5f);
    m_Player->Play("a");
    EXPECT_FLOAT_EQ(m_Player->GetState("a")->Time(), 0.5f) << "playing a playing clip does not rewind it";
    m_Player->Play("b");
    EXPECT_FALSE(m_Player->IsPlaying("a"));
    EXPECT_TRUE(m_Player->IsPlaying("c")) << "other layers go on";
    // "a" was stopped by "b" and now starts again. StopAll reaches across layers, so "c" on layer
    // 1 ends too, and stopping "a" then leaves nothing playing on the whole player.
    m_Player->Play("a", ff::ClipPlayMode::StopAll);
    EXPECT_FALSE(m_Player->IsPlaying("c"));
    m_Player->Stop("a");
    EXPECT_FALSE(m_Player->IsPlaying());

    // An unknown name is not fatal: Play returns false and logs the name, and GetState returns
    // null, so callers must check before using the state.
    EXPECT_FALSE(m_Player->Play("nothing"));
    EXPECT_TRUE(Logged("Play: no clip named 'nothing'"));
    EXPECT_EQ(m_Player->GetState("nothing"), nullptr);
}

TEST_F(ClipPlayerTest, QueuedClipsWaitForTheOthersOrStartNow)
{
    // The value ranges do not overlap, so x alone tells which clip is on show: 0 to 1, 10 to 11 or
    // 20 to 21.
    Add("first", 0.5f, "Once", 0, 1);
    Add("second", 0.5f, "Once", 10, 11);
    Add("third", 0.5f, "Once", 20, 21);
    m_Player->Play("first");
    EXPECT_EQ(m_Player->PlayQueued("second"), m_Player->GetState("second"));
    m_Player->PlayQueued("third");
    m_Player->Advance(0.3f);
    EXPECT_FALSE(m_Player->IsPlaying("second"));
    // The total is now 0.6 s, 0.1 s past the end of "first". That surplus is not handed to
    // "second", which waits for the next Advance.
    m_Player->Advance(0.3f);
    EXPECT_FALSE(m_Player->IsPlaying("first"));
    EXPECT_FALSE(m_Player->IsPlaying("second")) << "a queued clip starts in the frame after the others ended";
    // "second" starts in this Advance and gets the whole 0.1 s of it: 10 + 0.1 / 0.5 = 10.2.
    m_Player->Advance(0.1f);
    EXPECT_TRUE(m_Player->IsPlaying("second"));
    EXPECT_NEAR(X(), 10.2f, 1e-5f);
    EXPECT_FALSE(m_Player->IsPlaying("third")) << "one at a time";

    // "first" is stopped and rewound by now. Giving it a time of 0.25 makes the zero checked below
    // prove that PlayQueued itself resets the time.
    m_Player->GetState("first")->SetTime(0.25f);
    // PlayNow takes effect inside the call: "first" is playing and "second" is stopped without any
    // Advance in between.
    m_Player->PlayQueued("first", ff::ClipQueueMode::PlayNow);
    EXPECT_TRUE(m_Player->IsPlaying("first"));
    EXPECT_FLOAT_EQ(m_Player->GetState("first")->Time(), 0.0f) << "a queued clip starts from the beginning";
    EXPECT_FALSE(m_Player->IsPlaying("second"));
    // "third" was queued near the start and has not had its turn, so Stop has to deal with waiting
    // clips as well as the playing one.
    m_Player->Stop();
    m_Player->Advance(1.0f);
    EXPECT_FALSE(m_Player->IsPlaying()) << "Stop empties the queue too";
}

TEST_F(ClipPlayerTest, CrossFadeMovesWeightsAndStopsTheClipFadedOut)
{
    // Both curves are flat, so x depends on the blend weights alone and not on clip time: x = 8 *
    // the weight of "to".
    Add("from", 10.0f, "Loop", 0, 0);
    Add("to", 10.0f, "Loop", 8, 8);
    m_Player->Play("from");
    m_Player->CrossFade("to", 0.4f);
    // A quarter of the 0.4 s fade has passed, so the weights are 0.25 and 0.75, and x = 0.25 * 8 +
    // 0.75 * 0 = 2.
    m_Player->Advance(0.1f);
    EXPECT_NEAR(m_Player->GetState("to")->Weight(), 0.25f, 1e-5f);
    EXPECT_NEAR(m_Player->GetState("from")->Weight(), 0.75f, 1e-5f);
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
    // The fade reaches its full 0.4 s here. The clip that has lost all its weight is stopped,
    // although its Loop mode would never end it.
    m_Player->Advance(0.3f);
    EXPECT_FALSE(m_Player->IsPlaying("from"));
    EXPECT_TRUE(m_Player->IsPlaying("to"));
    EXPECT_NEAR(X(), 8.0f, 1e-4f);

    // A queued cross-fade of no length, to play now (a fruit's spawn clip).
    m_Player->CrossFadeQueued("from", 0.0f, ff::ClipQueueMode::PlayNow);
    // No Advance comes before these checks: with a fade length of 0 the swap is complete when the
    // call returns.
    EXPECT_TRUE(m_Player->IsPlaying("from"));
    EXPECT_FALSE(m_Player->IsPlaying("to"));
}

TEST_F(ClipPlayerTest, AdditiveClipsAddTheirChangeOnTopOfTheLayersBelow)
{
    Add("idle", 1.0f, "Loop", 1, 1);
    Add("poke", 1.0f, "Once", 5, 7);
    ff::ClipState* poke = m_Player->GetState("poke");
    // The layer matters as much as the blend mode. On the idle's layer, Play("poke") would stop
    // the idle and leave no base to add to.
    poke->SetLayer(1);
    poke->SetBlendMode(ff::ClipBlendMode::Additive);
    m_Player->Play("idle");
    m_Player->Play("poke");
    // An additive clip contributes its difference from its own first key, not its absolute value.
    // Halfway, "poke" is at 6, which is 1 above its start of 5.
    m_Player->Advance(0.5f);
    EXPECT_NEAR(X(), 2.0f, 1e-5f) << "1 from the idle, + (6 - 5) from the poke";
    EXPECT_TRUE(m_Player->IsPlaying("idle"));
}

TEST_F(ClipPlayerTest, SampleShowsAStateAtItsTimeAtOnce)
{
    Add("idle", 2.0f, "Loop", 0, 2);
    m_Player->Play("idle");
    // x equals clip time here, as the curve runs from 0 to 2 in 2 s. Play and SetTime change only
    // the state, so the object stays at 0 until Sample writes the pose.
    m_Player->GetState("idle")->SetTime(1.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    m_Player->Sample();
    EXPECT_FLOAT_EQ(X(), 1.5f);
    EXPECT_FLOAT_EQ(m_Player->GetState("idle")->Time(), 1.5f) << "sampling does not advance";
    EXPECT_FLOAT_EQ(m_Player->GetState("idle")->NormalizedTime(), 0.75f);
}

TEST_F(ClipPlayerTest, EventsCallMessagesWithTheirArgument)
{
    auto* probe = m_Object->AddComponent<fftest::EventProbe>();
    // The events are deliberately listed out of time order, and the leading comma joins them to
    // the JSON that Add builds.
    Add("clip", 1.0f, "Once", 0, 1,
        R"(, "events": [ { "time": 0.5, "function": "PingValue", "arg": 3 }, { "time": 1, "function": "Ping" },
                       { "time": 0.75, "function": "NobodyListens" } ])");
    m_Player->Play("clip");
    // Only the event at 0.5 lies in this step. Its argument is the JSON integer 3, so the call is
    // logged as a mismatch and never reaches the probe.
    m_Player->Advance(0.6f);
    EXPECT_EQ(probe->m_Calls, (std::vector<std::string>{}))
        << "an integer argument does not reach a float receiver: the engine reports the mismatch";
    EXPECT_TRUE(Logged("PingValue"));
    // This step runs from 0.6 past the end at 1.0 and covers two events. The one at 0.75 finds no
    // receiver and is logged, which must not keep the one at 1.0 from firing.
    m_Player->Advance(0.6f);
    EXPECT_EQ(probe->m_Calls, (std::vector<std::string>{"Ping"})) << "the event at the very end fires";
    EXPECT_TRUE(Logged("NobodyListens"));
    // The Once clip has ended, so more time must not fire its events a second time.
    m_Player->Advance(1.0f);
    EXPECT_EQ(probe->m_Calls.size(), 1u);
}

TEST_F(ClipPlayerTest, MaterialCurvesWriteThroughTheLookup)
{
    // The lookup hands out addresses of entries in this map. A std::map keeps them valid while
    // other entries are added, and operator[] creates a default entry for an object seen for the
    // first time.
    std::map<ff::GameObject*, ff::MaterialParams> materials;
    // The lookup is set for the whole program and captures a local by reference, so it has to be
    // taken out again before this test returns.
    ff::SetMaterialParamsLookup([&](ff::GameObject& a_Object) { return &materials[&a_Object]; });
    ff::GameObject* mesh = ff::GameObject::Create("Mesh", m_Object);
    std::string error;
    // At 0.25 s _Sat has fallen from 1 to 0.75 and the tint's alpha has risen from 0 to 0.25. A
    // curve with a single key holds its value, here 4. The path "Missing/Child" matches no object
    // and must not disturb the other curves. The JSON has no name, so the clip takes "fade" from
    // the argument.
    auto clip = AnimationClip::FromJson(Json(R"({ "length": 1, "curves": [
        { "path": "Mesh", "property": "material._Sat", "keys": [[0, 1], [1, 0]] },
        { "path": "Mesh", "property": "material._TintColor.a", "keys": [[0, 0], [1, 1]] },
        { "path": "Mesh", "property": "material._ColorIdx.y", "keys": [[0, 4]] },
        { "path": "Missing/Child", "property": "localScale.x", "keys": [[0, 4]] } ] })"),
                                        "fade", error);
    ASSERT_NE(clip, nullptr) << error;
    m_Player->AddClip(clip);
    m_Player->Play("fade");
    m_Player->Advance(0.25f);
    ff::SetMaterialParamsLookup(nullptr);
    const ff::MaterialParams& m = materials[mesh];
    EXPECT_FLOAT_EQ(m.GetFloat("_Sat"), 0.75f);
    EXPECT_FLOAT_EQ(m.GetColor("_TintColor").a, 0.25f);
    // A curve on ".a" replaces that one channel, and red still reads 1, the value it has when
    // nothing has set it.
    EXPECT_FLOAT_EQ(m.GetColor("_TintColor").r, 1.0f) << "other channels keep their value";
    EXPECT_FLOAT_EQ(m.GetVector("_ColorIdx").y, 4.0f);
    m_Player->Advance(0.25f); // no lookup now: material curves go nowhere
}

TEST_F(ClipPlayerTest, DamagedClipsAreRefusedWithAReason)
{
    // Each case pairs a damaged clip with a fragment its error must contain. The text is matched
    // as a substring, so messages may be reworded around these fragments but not lose them. The
    // second case has neither a length nor keys to take one from, so it fails like a length of 0.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "length": 0 })", "above 0"},
        {R"({ })", "above 0"},
        {R"({ "length": 1, "wrapMode": "Sometimes" })", "unknown wrap mode"},
        {R"({ "length": 1, "curves": [ { "property": "colour", "keys": [[0, 1]] } ] })", "unknown property"},
        {R"({ "length": 1, "curves": [ { "property": "localScale.q", "keys": [[0, 1]] } ] })", "no channel"},
        {R"({ "length": 1, "curves": [ { "property": "localScale.x", "keys": [] } ] })", "has no keys"},
        {R"({ "length": 1, "curves": [ { "property": "localScale.x", "keys": [[0]] } ] })", "[time, value]"},
        {R"({ "length": 1, "curves": [ { "property": "localScale.x", "keys": [[-1, 1]] } ] })", "from 0 up"},
        {R"({ "length": 1, "curves": [ { "property": "material._C.v", "keys": [[0, 1]] } ] })", "no channel"},
        {R"({ "length": 1, "events": [ { "time": 2, "function": "F" } ] })", "after the clip's end"},
        {R"({ "length": 1, "events": [ { "time": 0.5 } ] })", "names no"},
        {R"({ "length": 1, "events": [ { "time": 0.5, "function": "F", "arg": [1] } ] })", "\"arg\""},
        {R"("Teleport01")", "a JSON object"},
    };
    for (const auto& [text, reason] : cases)
    {
        SCOPED_TRACE(text);
        // The string is new for each case, so a reason left by an earlier clip cannot satisfy the
        // check.
        std::string error;
        EXPECT_EQ(AnimationClip::FromJson(Json(text), "x", error), nullptr);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string error;
    // The later key comes first in the text. Once sorted, 0.5 lies halfway between 0.2 and 0.8, so
    // the value is halfway between 1 and 2. The length must likewise come from the latest time,
    // 0.8, and not from the last key written.
    auto clip = AnimationClip::FromJson(Json(R"({ "curves": [ { "property": "localScale.x",
        "keys": [[0.8, 2], [0.2, 1]] } ] })"),
                                        "keys", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FLOAT_EQ(clip->m_Length, 0.8f) << "without a length the last key ends the clip";
    EXPECT_FLOAT_EQ(clip->m_Curves[0].m_Curve.Evaluate(0.5f), 1.5f) << "keys are put in time order";
    EXPECT_EQ(clip->m_Name, "keys");
}

TEST_F(ClipPlayerTest, ClipFilesLoadByPathAndTheDefaultClipStartsByItself)
{
    // The data directory is shared by the whole program, so the old one is kept and put back at
    // the end.
    const std::filesystem::path saved = ff::Resources::DataDir();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ff_clipplayer_test";
    std::filesystem::create_directories(dir / "clips" / "Test");
    // Each ofstream is a temporary that closes at the end of its statement, so the files are
    // completely written before the player reads them.
    std::ofstream(dir / "clips" / "Test" / "spin.json")
        << R"({ "length": 2, "wrapMode": "Loop", "curves": [ { "property": "localEulerAngles.z", "keys": [[0, 0], [2, 90]] } ] })";
    std::ofstream(dir / "clips" / "Test" / "broken.json") << R"({ "length": )";
    ff::Resources::SetDataDir(dir);
    // Clips are cached across tests. Clearing the cache makes the paths below resolve against the
    // new directory.
    AnimationClip::ClearCache();

    ClipPlayer* player = ff::GameObject::Create("Spinner")->AddComponent<ClipPlayer>();
    // m_Clips takes paths below "clips" without the extension, while m_DefaultClip takes the
    // clip's name, which for a file without a "name" is the last part of its path.
    player->m_Clips = {"Test/spin", "Test/broken", "Test/missing"};
    player->m_DefaultClip = "spin";
    // No frame has run since the paths were set, so the clips are there on the first query. The
    // broken and the missing file are logged and left out, and the good one still counts.
    EXPECT_EQ(player->ClipCount(), 1);
    EXPECT_TRUE(player->IsPlaying("spin")) << "the default clip plays as soon as the clips are there";
    EXPECT_TRUE(Logged("Test/broken"));
    EXPECT_TRUE(Logged("Test/missing"));
    // The 0.5 s asked for is cut to 1/3 s. The clip turns 90 degrees in 2 s, which is 45 per
    // second, so z reaches 15.
    m_Engine.Frame(0.5f); // frames are at most a third of a second long
    EXPECT_NEAR(player->GetGameObject().GetTransform().LocalEulerAngles().z, 15.0f, 1e-3f);

    // The cache is cleared so that no later test receives a clip from the temporary directory. The
    // checks above are EXPECTs, which do not return early, so this cleanup also runs after one of
    // them fails.
    AnimationClip::ClearCache();
    ff::Resources::SetDataDir(saved);
    std::filesystem::remove_all(dir);
}

// ---- the clips and animators the game ships

class ShippedAnimationTest : public AnimationTest
{
  protected:
    // Points the loaders at the data folder of the source tree. Both caches are emptied after the
    // switch so that every file is read from there.
    void SetUp() override
    {
        AnimationTest::SetUp();
        m_Saved = ff::Resources::DataDir();
        ff::Resources::SetDataDir(std::string(FRUITFALL_SOURCE_DIR) + "/data");
        AnimationClip::ClearCache();
        ff::AnimatorController::ClearCache();
    }
    // GoogleTest runs TearDown even after a failed ASSERT, so the shared directory and caches are
    // put back for the next test in either case.
    void TearDown() override
    {
        AnimationClip::ClearCache();
        ff::AnimatorController::ClearCache();
        ff::Resources::SetDataDir(m_Saved);
        AnimationTest::TearDown();
    }
    std::filesystem::path m_Saved;
};

TEST_F(ShippedAnimationTest, EveryClipAndAnimatorFileLoads)
{
    const std::filesystem::path root = std::string(FRUITFALL_SOURCE_DIR) + "/data";
    int files = 0;
    for (const char* folder : {"clips", "animators"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
        {
            if (entry.path().extension() != ".json") continue;
            // Turns a file name into the form Load expects: relative to its folder, without
            // extension and with forward slashes on every platform. For example,
            // data/clips/Fruit/fruits_idle.json becomes "Fruit/fruits_idle".
            std::string path =
                std::filesystem::relative(entry.path(), root / folder).replace_extension().generic_string();
            SCOPED_TRACE(path);
            if (std::string(folder) == "clips")
                EXPECT_NE(AnimationClip::Load(path), nullptr);
            else
                EXPECT_NE(ff::AnimatorController::Load(path), nullptr);
            ++files;
        }
    // Without this check, empty folders would let the test pass with nothing loaded.
    EXPECT_GT(files, 0);
    // Loading must also be silent: a file that loads but logs a complaint fails here. The streamed
    // message is evaluated only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(m_Lines.empty()) << m_Lines.front();
}

TEST_F(ShippedAnimationTest, PieceClipsHaveTheNamesAndLengthsThePiecesWaitFor)
{
    struct Case
    {
        const char* Path;
        bool Stops; // plays once, so that a piece waiting on IsPlaying goes on
    };
    const Case cases[] = {
        {"Portal/Teleport01", true},
        {"Portal/Teleport02", true},
        {"Fruit/fruits_spawn_start", false},
        {"Fruit/fruits_spawn", true},
        {"Fruit/fruits_idle", false},
        {"Fruit/fruits_poked_add", true},
        {"Fruit/fruits_poked2_add", true},
        {"GoalArrow/GoalArror_in", true},
        {"GoalArrow/GoalArror_out", true},
        {"GoalArrow/GoalArror_idle", false},
        {"GoalArrow/GoalArror_idle_hidden", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Path);
        auto clip = AnimationClip::Load(c.Path);
        ASSERT_NE(clip, nullptr);
        // The name must equal the part after the slash, "Teleport01" for "Portal/Teleport01",
        // because Play and IsPlaying look clips up by name and not by path.
        EXPECT_EQ(std::string(c.Path).substr(std::string(c.Path).find('/') + 1), clip->m_Name);
        EXPECT_GE(clip->m_Length, 0.1f);
        // The comparison works both ways: a clip marked true must be Once, and one marked false
        // must not be.
        EXPECT_EQ(clip->m_WrapMode == ff::WrapMode::Once, c.Stops);
    }
    // The idle takes over in the last half second of the spawn clip.
    EXPECT_GT(AnimationClip::Load("Fruit/fruits_spawn")->m_Length, 0.5f);

    // A portal's send clip holds the step open for its length.
    ClipPlayer* portal = m_Object->AddComponent<ClipPlayer>();
    portal->m_Clips = {"Portal/Teleport01", "Portal/Teleport02"};
    portal->Play("Teleport01");
    const float length = portal->GetState("Teleport01")->Length();
    float played = 0.0f;
    // The 10 s limit turns a clip that never stops into a failed check below instead of an endless
    // loop.
    while (portal->IsPlaying("Teleport01") && played < 10.0f)
    {
        portal->Advance(1.0f / 60.0f);
        played += 1.0f / 60.0f;
    }
    // The clip stops on the first step that reaches its end, so the time counted can exceed the
    // length by up to one step.
    EXPECT_NEAR(played, length, 1.0f / 60.0f);
}

TEST_F(ShippedAnimationTest, HeadAndGoalAnimatorsHaveTheStatesAndParametersThePiecesUse)
{
    ff::Animator* head = m_Object->AddComponent<ff::Animator>();
    // Setting the controller name is enough: the state queries below work before any Advance and
    // already show each layer's starting state.
    head->m_Controller = "SnakeHead";
    EXPECT_GT(head->LayerCount(), 5);
    EXPECT_TRUE(head->GetCurrentAnimatorStateInfo(0).IsTag("Idles"));
    EXPECT_TRUE(head->GetCurrentAnimatorStateInfo(0).IsName("Idles"));
    EXPECT_TRUE(head->GetCurrentAnimatorStateInfo(3).IsName("LookAround"));
    for (const char* p : {"sleeping", "SquashBeak", "Falling", "enterGoal", "mood", "direction",
                          "playerIndex", "randomIdle", "squashWeight", "eat", "squashIn", "squashOut"})
        EXPECT_TRUE(head->HasParameter(p)) << p;
    // Play switches the state of layer 4 at once, which the next check sees without an Advance.
    // Triggers and bools act through transitions and need time to pass.
    head->Play("MovementState", 4, 0.0f);
    EXPECT_TRUE(head->GetCurrentAnimatorStateInfo(4).IsName("MovementState"));
    head->SetTrigger("eat");
    head->Advance(0.02f);
    EXPECT_TRUE(head->GetCurrentAnimatorStateInfo(0).IsTag("eating"));
    head->SetBool("sleeping", true);
    // The head is still in its eating state when "sleeping" is set. These 120 steps give it 2 s to
    // finish and reach Sleep.
    for (int i = 0; i < 120; ++i)
        head->Advance(1.0f / 60.0f);
    EXPECT_TRUE(head->GetCurrentAnimatorStateInfo(0).IsName("Sleep"));
    // Checked here as well as at the end, so that a complaint about the head is not mixed up with
    // one from the controllers below.
    EXPECT_TRUE(m_Lines.empty()) << m_Lines.front();

    struct Case
    {
        const char* Controller;
        const char* Trigger;
        const char* StateAfter;
    };
    // Each case gets a new object and animator, so no trigger or state carries over, and one short
    // step must be enough to reach the expected state.
    for (const Case& c : {Case{"Goal", "lock", "Locked"}, Case{"Goal", "clicked", "Clicked"},
                          Case{"SnakeMask", "Open", "Opening"}, Case{"GoalSlot", "GoalEntered", "Filled"}})
    {
        SCOPED_TRACE(std::string(c.Controller) + " " + c.Trigger);
        auto* a = ff::GameObject::Create(c.Controller)->AddComponent<ff::Animator>();
        a->m_Controller = c.Controller;
        a->SetTrigger(c.Trigger);
        a->Advance(0.02f);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.StateAfter));
    }
    EXPECT_TRUE(m_Lines.empty()) << m_Lines.front();
}
} // namespace
