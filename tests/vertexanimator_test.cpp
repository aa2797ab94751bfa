// The vertex animator: its queue, modes, completion events and resolution against point caches built
// here, the mesh files, and the snake's own poses playing on the shipped meshes.
#include "animation_test_support.h"

#include "animation/VertexAnimator.h"
#include "platform/files/MeshFile.h"
#include "platform/scene/Resources.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace
{
using ff::PointCacheFile;
using ff::VertexAnimator;
using Mode = ff::VertexAnimator::PlayMode;

// An animation of one point whose x is the sample index, lasting a_Samples / 30 s.
PointCacheFile Ramp(int a_Samples, bool a_Idle = false)
{
    PointCacheFile pcf;
    // Coordinates count samples, so a test can read the frame on show straight from x, and a value
    // such as 15.5 reveals a blend of two samples.
    pcf.m_SampleRate = 1.0f;
    pcf.m_IsIdle = a_Idle;
    for (int s = 0; s < a_Samples; ++s)
        pcf.m_VertexCoords.push_back({glm::vec3(float(s), 0.0f, 0.0f)});
    return pcf;
}

class VertexAnimatorTest : public fftest::AnimationTest
{
  protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        // The lengths differ by one sample on purpose: "one" ends on frame 30 and "second" on
        // frame 29, so the resting x tells which of them played last.
        m_Anims["one"] = Ramp(31);    // 31 samples: frames 0..30, 1.0333 s
        m_Anims["second"] = Ramp(30); // exactly 1 s
        m_Anims["Idle"] = Ramp(30, true);
        // No samples at all, for the case where there is neither a length to reach nor a point to
        // show.
        m_Anims["empty"] = PointCacheFile();
        m_Animator = m_Object->AddComponent<VertexAnimator>();
        // Hands over the group directly, so these tests need no files. Queue entries point into
        // this map, so it has to stay in place while the animator plays.
        m_Animator->SetAnimations(&m_Anims);
        // Added before any listener of a test, so names are recorded in the order in which the
        // animations end.
        m_Animator->m_AnyAnimationCompleted.Add([this](const std::string& a_Name)
                                                { m_Completed.push_back(a_Name); });
    }
    // The group's animations have a single point, so vertex 0 is the whole mesh. The checked
    // access throws if no sample has been put on the mesh yet.
    float X() const { return m_Animator->GetMesh().m_Positions.at(0).x; }

    ff::VertexAnimationCache::AnimationMap m_Anims;
    VertexAnimator* m_Animator = nullptr;
    std::vector<std::string> m_Completed;
};

TEST_F(VertexAnimatorTest, ToEndCompletesAtItsLengthOverSpeedWithItsName)
{
    EXPECT_FLOAT_EQ(m_Animator->GetLength("second"), 1.0f);
    // At speed 2 the one second of animation takes half a second of play, which is five steps of
    // 0.1.
    m_Animator->Play("second", Mode::ToEnd, 2.0f);
    EXPECT_TRUE(m_Animator->Playing());
    EXPECT_FALSE(m_Animator->IsResolved());
    for (int i = 0; i < 4; ++i)
        m_Animator->Advance(0.1f);
    EXPECT_TRUE(m_Completed.empty());
    EXPECT_NEAR(X(), 24.0f, 1e-3f) << "0.8 s into the animation is frame 24";
    // The fifth step reaches exactly 1.0 s, and that already counts as the end. By time this would
    // be frame 30, but the last sample is 29, so the position is held there.
    m_Animator->Advance(0.1f);
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(m_Animator->Playing());
    EXPECT_TRUE(m_Animator->IsResolved());
    EXPECT_FLOAT_EQ(X(), 29.0f) << "the last sample stays on the mesh";
}

TEST_F(VertexAnimatorTest, AFrameThatOvershootsShowsTheLastSampleAndCompletes)
{
    m_Animator->Play("one", Mode::ToEnd, 1.0f);
    // 31 sixtieths of a second at 30 samples a second is sample 15.5, halfway between two stored
    // ones.
    m_Animator->Advance(0.5f + 1.0f / 60.0f);
    EXPECT_NEAR(X(), 15.5f, 1e-3f) << "between samples the points are blended";
    // Far past the end the excess is dropped: the mesh shows sample 30 and the completion comes
    // once.
    m_Animator->Advance(5.0f);
    EXPECT_FLOAT_EQ(X(), 30.0f);
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"one"}));
}

TEST_F(VertexAnimatorTest, LoopWrapsAndNeverCompletes)
{
    m_Animator->Play("second", Mode::Loop, 1.0f);
    m_Animator->Advance(0.9f);
    m_Animator->Advance(0.2f);
    // 0.9 + 0.2 = 1.1 s wraps to 0.1 s, which is frame 3. The remainder is kept, so a loop does
    // not lose time at its seam.
    EXPECT_NEAR(m_Animator->m_PlayingQueue.front().Time, 0.1f, 1e-5f);
    EXPECT_NEAR(X(), 3.0f, 1e-3f);
    // Five more seconds take it through the seam several times without a completion.
    for (int i = 0; i < 50; ++i)
        m_Animator->Advance(0.1f);
    EXPECT_TRUE(m_Completed.empty());
    EXPECT_FALSE(m_Animator->IsResolved()) << "a loop that is not idle keeps the step open";
    // Same mode and length as before; only the idle flag differs, so it alone decides whether a
    // running loop counts as resolved.
    m_Animator->Play("Idle", Mode::Loop, 1.0f);
    m_Animator->Advance(0.1f);
    EXPECT_TRUE(m_Animator->Playing());
    EXPECT_TRUE(m_Animator->IsResolved()) << "an idle animation never holds up the step";
}

TEST_F(VertexAnimatorTest, QueuedAnimationsPlayInOrderEachFromTheFrameAfterThePreviousEnded)
{
    m_Animator->Play("second", Mode::ToEnd, 10.0f); // 0.1 s
    m_Animator->Queue("one", Mode::ToEnd, 10.0f);
    m_Animator->Queue("nothing-like-it", Mode::ToEnd, 1.0f);
    // The unknown name was refused when it was queued, so it takes no place and cannot block what
    // comes after it.
    EXPECT_EQ(m_Animator->m_PlayingQueue.size(), 2u);
    // The first animation needs just 0.1 s of these 0.2. The rest is thrown away, not passed on to
    // the next entry.
    m_Animator->Advance(0.2f);
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"second"}));
    EXPECT_FLOAT_EQ(X(), 29.0f) << "the frame that completed the first does not start the second";
    // 0.05 s at speed 10 is 0.5 s into "one", so frame 15; had the leftover been carried over, it
    // would have ended by now.
    m_Animator->Advance(0.05f);
    EXPECT_NEAR(X(), 15.0f, 1e-3f);
    m_Animator->Advance(0.1f);
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"second", "one"}));
    EXPECT_TRUE(m_Animator->IsResolved());
}

TEST_F(VertexAnimatorTest, PlayReplacesTheQueueAndPoseAnimShowsAPoseAtOnce)
{
    m_Animator->Play("one", Mode::ToEnd, 1.0f);
    m_Animator->Queue("second", Mode::ToEnd, 1.0f);
    m_Animator->Play("second", Mode::ToEnd, 1.0f);
    EXPECT_EQ(m_Animator->m_PlayingQueue.size(), 1u);
    // Entries hold the address of the map's own animation, so comparing pointers shows which one
    // is queued.
    EXPECT_EQ(m_Animator->m_PlayingQueue.front().PCF, &m_Anims["second"]);

    // The full length, 31 / 30 s, would be sample 31, one past the end, and is held at 30. Posing
    // also empties the queue, so nothing plays afterwards.
    m_Animator->PoseAnim("one", m_Animator->GetLength("one"));
    EXPECT_FALSE(m_Animator->Playing());
    EXPECT_FLOAT_EQ(X(), 30.0f);
    m_Animator->PoseAnim("one", 0.5f);
    EXPECT_NEAR(X(), 15.0f, 1e-3f);
    m_Animator->PoseAnim("missing", 1.0f);
    EXPECT_NEAR(X(), 15.0f, 1e-3f) << "a pose of a name the group does not have changes nothing";
    // This covers the replaced entries too: an animation cut short by Play or by a pose is not
    // announced.
    EXPECT_TRUE(m_Completed.empty()) << "poses are not completions";
}

TEST_F(VertexAnimatorTest, MissingNamesAndGroupsQueueNothingAndSaySo)
{
    m_Animator->Play("one", Mode::ToEnd, 1.0f);
    m_Animator->Play("missing", Mode::ToEnd, 1.0f);
    EXPECT_FALSE(m_Animator->Playing()) << "Play empties the queue even when the name is missing";
    EXPECT_TRUE(Logged("Couldn't play animation: missing\n error was: "));
    EXPECT_FLOAT_EQ(m_Animator->GetLength("missing"), 0.0f);

    // Earlier messages are dropped so that the next check can only be met by what follows.
    m_Lines.clear();
    // Having no group at all is treated like a missing name: one message, nothing queued and a
    // length of 0.
    m_Animator->SetAnimations(nullptr);
    m_Animator->Queue("one", Mode::ToEnd, 1.0f);
    EXPECT_FALSE(m_Animator->Playing());
    EXPECT_TRUE(Logged("Couldn't play animation: one"));
    EXPECT_FLOAT_EQ(m_Animator->GetLength("one"), 0.0f);
}

TEST_F(VertexAnimatorTest, BadAnimationsNeitherCrashNorHoldTheStepForever)
{
    // Looping over a length of zero could never move on, so the first Advance ends it, and its
    // completion is still announced for those who wait.
    m_Animator->Play("empty", Mode::Loop, 1.0f);
    m_Animator->Advance(0.1f);
    EXPECT_FALSE(m_Animator->Playing()) << "an animation without samples is over at once, even as a loop";
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"empty"}));

    // Half a second at speed -3 would be -1.5 s; the time is held at the start, so sample 0 is
    // shown.
    m_Animator->Play("one", Mode::ToEnd, -3.0f); // a backwards speed stays inside the samples
    m_Animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f);

    // A mesh whose vertices are not the animation's points is left alone, with one message.
    m_Animator->GetMesh().m_Positions.assign(3, glm::vec3(7.0f));
    m_Animator->Play("one", Mode::ToEnd, 1.0f);
    m_Animator->Advance(0.1f);
    // The second frame meets the same mismatch again, and the count below checks that it is not
    // reported a second time.
    m_Animator->Advance(0.1f);
    EXPECT_FLOAT_EQ(X(), 7.0f);
    int reports = 0;
    for (const auto& l : m_Lines)
        reports += l.find("the mesh has 3 vertices") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(VertexAnimatorTest, AListenerThatPlaysTheNextAnimationKeepsIt)
{
    // This runs inside the completion of "second". The animator must not remove or clear an entry
    // after calling its listeners, or the animation started here would be lost.
    m_Animator->m_AnyAnimationCompleted.Add(
        [this](const std::string& a_Name)
        {
            if (a_Name == "second") m_Animator->Play("one", Mode::ToEnd, 1.0f);
        });
    m_Animator->Play("second", Mode::ToEnd, 10.0f);
    m_Animator->Advance(0.2f);
    ASSERT_EQ(m_Animator->m_PlayingQueue.size(), 1u);
    EXPECT_EQ(m_Animator->m_PlayingQueue.front().PCF, &m_Anims["one"]);
}

TEST_F(VertexAnimatorTest, MeshFilesAreReadOrRefusedWithAReason)
{
    // Each text breaks one rule, and the second string is a piece of the message that names it.
    // Two vertices need 6 numbers where 3 are given, and with one vertex the only valid index is
    // 0.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "format": "other", "version": 1 })", "\"format\""},
        {R"({ "format": "fruitfall-mesh", "version": 2 })", "\"version\""},
        {R"({ "format": "fruitfall-mesh", "version": 1, "positions": [] })", "\"vertexCount\""},
        {R"({ "format": "fruitfall-mesh", "version": 1, "vertexCount": 2, "positions": [0, 0, 0] })",
         "3 numbers, 6"},
        {R"({ "format": "fruitfall-mesh", "version": 1, "vertexCount": 1, "positions": [0, "a", 0] })",
         "not a number"},
        {R"({ "format": "fruitfall-mesh", "version": 1, "vertexCount": 1, "positions": [0, 0, 0], "uvs": [1] })",
         "\"uvs\" holds 1"},
        {R"({ "format": "fruitfall-mesh", "version": 1, "vertexCount": 1, "positions": [0, 0, 0],
              "subMeshes": [ { "indices": [0, 0] } ] })",
         "whole triangles"},
        {R"({ "format": "fruitfall-mesh", "version": 1, "vertexCount": 1, "positions": [0, 0, 0],
              "subMeshes": [ { "indices": [0, 0, 1] } ] })",
         "not a vertex"},
    };
    for (const auto& [text, reason] : cases)
    {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(ff::ParseMeshJson(Json(text), &error).has_value());
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string error;
    // A file that cannot be opened gives an empty result and a reason, just as bad content does,
    // so callers have one failure path.
    EXPECT_FALSE(ff::LoadMeshJson("/nonexistent/mesh.json", &error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// ---- the snake's poses on its shipped meshes

TEST_F(VertexAnimatorTest, SnakePartsPlayTheirShippedPosesAtTheSnakesSpeed)
{
    // The data folder is shared by the whole process, so the old one is remembered and put back at
    // the end of the test.
    const std::filesystem::path saved = ff::Resources::DataDir();
    ff::Resources::SetDataDir(FRUITFALL_TEST_DATA);
    ff::VertexAnimationCache::SetPackedFilesRoot(FRUITFALL_TEST_DATA);

    for (const char* group : {"Head", "Body", "Tail"})
    {
        SCOPED_TRACE(group);
        const std::string meshPath = std::string("Meshes/Snake") + group + ".json";
        std::string error;
        // Read a second time, apart from the animator, to have something to compare its mesh with.
        const std::optional<ff::Mesh> file =
            ff::LoadMeshJson(std::filesystem::path(FRUITFALL_TEST_DATA) / meshPath, &error);
        ASSERT_TRUE(file.has_value()) << error;
        EXPECT_EQ(file->m_AnimationGroup, group);

        ff::GameObject* part = ff::GameObject::Create(std::string("Part") + group);
        auto* anim = part->AddComponent<VertexAnimator>();
        // Both paths must be set before Setup, which loads the group and the mesh from them.
        anim->m_AnimFolder = group;
        anim->m_MeshPath = meshPath;
        part->SendMessage("Setup");
        ASSERT_NE(anim->m_Anims, nullptr);
        EXPECT_EQ(anim->GetMesh().VertexCount(), file->VertexCount());
        EXPECT_EQ(anim->GetMesh().m_SubMeshes.size(), file->m_SubMeshes.size());

        anim->Play("straight_to_left", Mode::ToEnd, 12.0f);
        int frames = 0;
        // The limit of 600 frames, ten seconds, turns a pose that never resolves into a failure
        // and not a hang.
        while (!anim->IsResolved() && frames < 600)
        {
            m_Engine.Frame(1.0f / 60.0f);
            ++frames;
        }
        // A tenth of a second is 6 frames at 60 a second; the tolerance of one and a half frames
        // accepts 5 to 7.
        EXPECT_NEAR(frames / 60.0f, 0.1f, 1.5f / 60.0f) << "a move lasts about a tenth of a second";
        const auto& last = anim->m_Anims->at("straight_to_left").m_VertexCoords.back();
        // The largest distance of any point from its place in the last sample, so one stray vertex
        // is enough to fail.
        float worst = 0.0f;
        for (size_t k = 0; k < last.size(); ++k)
            worst = std::max(worst, glm::length(anim->GetMesh().m_Positions[k] - last[k]));
        EXPECT_LT(worst, 1e-6f) << "the part ends in the pose's last sample";
    }

    ff::GameObject* head = ff::GameObject::Create("HeadIdle");
    auto* idle = head->AddComponent<VertexAnimator>();
    // No mesh path is given here, so this also shows that Setup and playing work from the group
    // alone.
    idle->m_AnimFolder = "Head";
    idle->Setup();
    idle->Play("Idle", Mode::Loop, 1.0f);
    m_Engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(idle->Playing());
    EXPECT_TRUE(idle->IsResolved());
    // The message after the check is evaluated only when it fails, and then the log holds at least
    // one line to show.
    EXPECT_FALSE(Logged("VertexAnimator")) << m_Lines.front();
    ff::Resources::SetDataDir(saved);
}
} // namespace
