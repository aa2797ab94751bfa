// The point-cache store: its index, its keys, its failures, and the snake poses the game ships.
#include "animation/VertexAnimationCache.h"
#include "platform/scene/Log.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

#include <bit>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using ff::VertexAnimationCache;

// Appends a_V least significant byte first, whatever the byte order of the machine: 0x01020304
// becomes 04 03 02 01. Pc2 builds its header and its points from this.
void PutU32(Bytes& a_Out, std::uint32_t a_V)
{
    // The cast keeps the low eight bits of each shifted value, so no mask is needed.
    for (int i = 0; i < 4; ++i)
        a_Out.push_back(static_cast<std::uint8_t>(a_V >> (8 * i)));
}

// A sound animation of a_Samples samples of one point each; the point of sample s is (a_Tag, s, 0).
Bytes Pc2(float a_Tag, int a_Samples)
{
    // Eleven letters and the terminating zero fill the twelve bytes exactly. The zero belongs to
    // the signature, which is why all twelve are copied below.
    const char sig[12] = "POINTCACHE2";
    Bytes out(sig, sig + 12);
    // Five 32-bit words follow the signature, the sample count last. The float goes in through
    // bit_cast because a plain conversion would store the integer 1 instead of the bit pattern of
    // 1.0f. Pc2(1.0f, 3) is therefore 12 + 20 + 3 * 12 = 68 bytes long.
    for (std::uint32_t v : {1u, 1u, 0u, std::bit_cast<std::uint32_t>(1.0f), std::uint32_t(a_Samples)})
        PutU32(out, v);
    for (int s = 0; s < a_Samples; ++s)
        for (float f : {a_Tag, float(s), 0.0f})
            PutU32(out, std::bit_cast<std::uint32_t>(f));
    return out;
}

// An index in the stream encoding: each name's byte count, 7 bits at a time, then its bytes.
Bytes Index(const std::vector<std::string>& a_Names)
{
    Bytes out;
    for (const std::string& name : a_Names)
    {
        // The loop has no condition of its own, so a name of length 0 still writes one zero byte.
        // The high bit says that another byte follows: the 169-character name used below gives
        // 0xA9, then 0x01.
        for (std::size_t n = name.size();; n >>= 7)
        {
            out.push_back(static_cast<std::uint8_t>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
            if (n < 0x80) break;
        }
        out.insert(out.end(), name.begin(), name.end());
    }
    return out;
}

// Packed files held in memory; records every path asked for.
struct FakePack
{
    std::map<std::string, Bytes> m_Files;
    std::vector<std::string> m_Asked;

    VertexAnimationCache::PackedFileReader Reader()
    {
        // The lambda keeps a pointer to this pack, so the pack must outlive the reader. Files are
        // returned as copies, which lets a test replace an entry between two caches.
        return [this](const std::string& a_Path) -> std::optional<Bytes>
        {
            // Noted before the lookup, so that a request for a missing file is recorded too.
            m_Asked.push_back(a_Path);
            const auto it = m_Files.find(a_Path);
            if (it == m_Files.end()) return std::nullopt;
            return it->second;
        };
    }
};

class PointCacheStoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Installed before the test body runs, because the tests expect lines that are logged
        // while a cache is being constructed.
        ff::SetLogCapture([this](std::string_view a_Line) { m_Lines.emplace_back(a_Line); });
    }
    // The capture holds a pointer to the fixture, so it has to go before the fixture is destroyed;
    // a later log line would otherwise write into a dead object.
    void TearDown() override { ff::SetLogCapture(nullptr); }

    std::vector<std::string> m_Lines;
};

// Builds a cache from a sound index of six names in four folders, then checks the grouping, the
// idle flag, the decoded points and the one file that the pack does not hold.
TEST_F(PointCacheStoreTest, IndexEntriesAreGroupedByFolderAndNamedByFile)
{
    const std::string longName = "/PC2Files/Long/" + std::string(150, 'x') + ".pc2"; // two-byte prefix
    FakePack pack;
    pack.m_Files["/PC2Files/Head/Idle.pc2"] = Pc2(1.0f, 3);
    pack.m_Files["/PC2Files/Head/IdleBlink.pc2"] = Pc2(2.0f, 2);
    // Differs from the first name by case alone. Both must survive as separate entries, and the
    // lower-case one must not count as idle.
    pack.m_Files["/PC2Files/Head/idle.pc2"] = Pc2(3.0f, 1);
    pack.m_Files["/PC2Files/Snake/Tail/wag.pc2"] = Pc2(4.0f, 2);
    pack.m_Files[longName] = Pc2(5.0f, 1);
    pack.m_Files["/PC2.bin"] =
        Index({"/PC2Files/Head/Idle.pc2", "/PC2Files/Head/IdleBlink.pc2", "/PC2Files/Head/idle.pc2",
               "/PC2Files/Snake/Tail/wag.pc2", longName, "/PC2Files/Body/gone.pc2"});

    const VertexAnimationCache cache(pack.Reader());
    // The index has to be read first, since it supplies the names of the other files.
    EXPECT_EQ(pack.m_Asked.front(), "/PC2.bin");

    const auto* head = cache.GetAnimations("Head");
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->size(), 3u);
    EXPECT_TRUE(head->at("Idle").m_IsIdle);
    EXPECT_TRUE(head->at("IdleBlink").m_IsIdle);
    EXPECT_FALSE(head->at("idle").m_IsIdle);
    ASSERT_EQ(head->at("Idle").SampleCount(), 3u);
    // Pc2 puts (tag, sample, 0) in each sample, so sample 2 of the animation tagged 1 is (1, 2,
    // 0). A reader that mixed up samples or axes would show here.
    EXPECT_EQ(head->at("Idle").m_VertexCoords[2][0], glm::vec3(1.0f, 2.0f, 0.0f));

    const auto* tail = cache.GetAnimations("Snake/Tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->at("wag").m_VertexCoords[0][0].x, 4.0f);
    const auto* longGroup = cache.GetAnimations("Long");
    ASSERT_NE(longGroup, nullptr);
    EXPECT_EQ(longGroup->count(std::string(150, 'x')), 1u);

    // A listed file that is missing still has its (empty) entry, and the building went on past it.
    const auto* body = cache.GetAnimations("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->at("gone").SampleCount(), 0u);
    ASSERT_EQ(m_Lines.size(), 1u);
    // rfind with position 0 can match at the start alone, so this is a "starts with" test.
    EXPECT_EQ(m_Lines[0].rfind("Fail: ", 0), 0u);
    EXPECT_NE(m_Lines[0].find(" @ file: /PC2Files/Body/gone.pc2"), std::string::npos);

    EXPECT_EQ(cache.GetAnimations("Nobody"), nullptr);
    // Groups are keyed by the folder without its packed prefix, so asking with the prefix must
    // find nothing.
    EXPECT_EQ(cache.GetAnimations("PC2Files/Head"), nullptr);
}

TEST(PointCacheKeys, FolderWithoutPackedPrefixAndFileWithoutExtension)
{
    const struct
    {
        const char* m_Path;
        const char* m_Group;
        const char* m_Name;
    } cases[] = {
        {"/PC2Files/Head/Idle.pc2", "Head", "Idle"},
        {"\\PC2Files\\Head\\Idle.pc2", "Head", "Idle"},
        {"/PC2Files/Snake/Head/a.b.pc2", "Snake/Head", "a.b"},
        {"/PC2Files/Body/noextension", "Body", "noextension"},
        {"/Extra/PC2Files/Body/x.pc2", "/ExtraBody", "x"},
    };
    // The last case shows that the prefix is cut out wherever it stands, slashes included:
    // "/Extra/PC2Files/Body" loses "/PC2Files/" and closes up to "/ExtraBody". The third shows
    // that just the last extension is dropped.
    for (const auto& c : cases)
    {
        EXPECT_EQ(VertexAnimationCache::GroupName(c.m_Path), c.m_Group) << c.m_Path;
        EXPECT_EQ(VertexAnimationCache::AnimationName(c.m_Path), c.m_Name) << c.m_Path;
    }
}

// Three kinds of damage, a repeated name, a length past the end and an overlong length prefix,
// must each stop the building with one log line and keep what was read before.
TEST_F(PointCacheStoreTest, ABrokenIndexKeepsTheEntriesBeforeTheBreak)
{
    FakePack pack;
    for (const char* name : {"/PC2Files/A/one.pc2", "/PC2Files/A/two.pc2", "/PC2Files/A/three.pc2"})
        pack.m_Files[name] = Pc2(1.0f, 1);

    // The same keys twice: the second ends the building.
    pack.m_Files["/PC2.bin"] =
        Index({"/PC2Files/A/one.pc2", "/PC2Files/A/two.pc2", "/PC2Files/A/one.pc2", "/PC2Files/A/three.pc2"});
    {
        const VertexAnimationCache cache(pack.Reader());
        const auto* a = cache.GetAnimations("A");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->size(), 2u);
        // "three" is listed after the repeated name and its file exists, so its absence proves
        // that the building stopped there rather than skipping the duplicate.
        EXPECT_EQ(a->count("three"), 0u);
        EXPECT_EQ(m_Lines.size(), 1u);
    }

    // A name whose length runs past the end of the index.
    Bytes index = Index({"/PC2Files/A/one.pc2"});
    // Announces 50 bytes of name and supplies three.
    index.insert(index.end(), {50, '/', 'P', 'C'});
    for (Bytes bad : {index, Index({"/PC2Files/A/one.pc2"})})
    {
        // Tells the two inputs apart by size: the first is already broken and passes unchanged,
        // the second is still sound and gets a length prefix with too many continuation bytes.
        if (bad.size() != index.size())
            bad.insert(bad.end(), {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}); // 6-byte prefix
        // Drops the lines of the previous cache, so that the count below belongs to this one.
        m_Lines.clear();
        pack.m_Files["/PC2.bin"] = bad;
        const VertexAnimationCache cache(pack.Reader());
        const auto* a = cache.GetAnimations("A");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->size(), 1u);
        EXPECT_EQ(m_Lines.size(), 1u);
    }
}

// An absent index is a failure and logs one line; an index of zero bytes is a valid list of no
// names and logs nothing. In both cases even the empty group name finds no group.
TEST_F(PointCacheStoreTest, MissingIndexLeavesTheStoreEmptyAndEmptyIndexIsQuiet)
{
    FakePack pack;
    {
        const VertexAnimationCache cache(pack.Reader());
        EXPECT_EQ(cache.GetAnimations(""), nullptr);
        EXPECT_EQ(m_Lines.size(), 1u);
    }
    m_Lines.clear();
    // The entry now exists, so the reader returns an empty byte vector instead of nullopt.
    pack.m_Files["/PC2.bin"] = {};
    const VertexAnimationCache cache(pack.Reader());
    EXPECT_EQ(cache.GetAnimations(""), nullptr);
    EXPECT_TRUE(m_Lines.empty());
}

// ---- the generated snake poses

nlohmann::json ReadMesh(const std::string& a_Name)
{
    std::ifstream in(std::string(FRUITFALL_TEST_DATA) + "/Meshes/" + a_Name + ".json");
    // With exceptions turned off, a missing or malformed file yields a discarded value, which
    // callers must check before they use the mesh.
    return nlohmann::json::parse(in, nullptr, false);
}

// Returns the largest distance between points of equal index. Lists of different length give 1e9,
// so a comparison against a small tolerance fails instead of passing on the common part.
float Distance(const std::vector<glm::vec3>& a_A, const std::vector<glm::vec3>& a_B)
{
    float worst = 0.0f;
    for (std::size_t i = 0; i < a_A.size() && i < a_B.size(); ++i)
        worst = std::max(worst, glm::length(a_A[i] - a_B[i]));
    return a_A.size() == a_B.size() ? worst : 1e9f;
}

TEST_F(PointCacheStoreTest, ShippedSnakePosesLoadForEveryPartAndMatchTheirMeshes)
{
    // The root must be set before the cache is constructed, because the constructor already reads
    // through ReadPackedFile.
    VertexAnimationCache::SetPackedFilesRoot(FRUITFALL_TEST_DATA);
    const VertexAnimationCache cache(&VertexAnimationCache::ReadPackedFile);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(m_Lines.empty()) << m_Lines.front();

    const char* bends[] = {"straight", "left", "right"};
    // Nine moves between the three bends, three that start from nothing and one that ends in
    // nothing make 13 poses for each part.
    std::vector<std::string> poses;
    for (const char* from : bends)
        for (const char* to : bends)
            poses.push_back(std::string(from) + "_to_" + to);
    for (const char* to : bends)
        poses.push_back(std::string("nothing_to_") + to);
    poses.push_back("straight_to_nothing");

    for (const char* group : {"Head", "Body", "Tail"})
    {
        SCOPED_TRACE(group);
        const auto* anims = cache.GetAnimations(group);
        ASSERT_NE(anims, nullptr);
        const nlohmann::json mesh = ReadMesh(std::string("Snake") + group);
        ASSERT_FALSE(mesh.is_discarded());
        const std::size_t vertices = mesh.at("vertexCount").get<std::size_t>();
        // Both arrays are flat, with three numbers per position and two per uv. The loops further
        // down index them by vertex and rely on these sizes.
        ASSERT_EQ(mesh.at("positions").size(), vertices * 3);
        ASSERT_EQ(mesh.at("uvs").size(), vertices * 2);
        for (const auto& sub : mesh.at("subMeshes"))
            for (const auto& i : sub.at("indices"))
                ASSERT_LT(i.get<std::size_t>(), vertices);

        for (const std::string& pose : poses)
        {
            SCOPED_TRACE(pose);
            // Asserted first because at() throws on a missing key, which would hide the name of
            // the pose.
            ASSERT_EQ(anims->count(pose), 1u);
            const ff::PointCacheFile& pcf = anims->at(pose);
            EXPECT_FALSE(pcf.m_IsIdle);
            ASSERT_GT(pcf.SampleCount(), 1u);
            for (const auto& sample : pcf.m_VertexCoords)
                ASSERT_EQ(sample.size(), vertices);
            // At the snake's default speed of 12 a move lasts about a tenth of a second.
            const float seconds = pcf.m_InverseFps * pcf.m_SampleRate * float(pcf.SampleCount()) / 12.0f;
            // Accepts 0.08 to 0.12 seconds; a product of 1.2 before the division by 12 gives
            // exactly 0.1.
            EXPECT_NEAR(seconds, 0.1f, 0.02f);
        }

        // A part posed with "straight_to_<b>" must look exactly as one that arrived at <b> by a move.
        for (const char* to : bends)
            for (const std::string& from :
                 {std::string("left"), std::string("right"), std::string("nothing")})
            {
                // The last sample is the pose in which a move comes to rest, so the two ends are
                // compared and not the ways there.
                const auto& posed = anims->at(std::string("straight_to_") + to).m_VertexCoords.back();
                const auto& moved = anims->at(from + "_to_" + to).m_VertexCoords.back();
                EXPECT_LT(Distance(posed, moved), 1e-5f) << from << "_to_" << to;
            }

        // The straight rest pose is the mesh as stored; "nothing" is the part collapsed to one point.
        std::vector<glm::vec3> rest;
        const auto& pos = mesh.at("positions");
        for (std::size_t i = 0; i < vertices; ++i)
            rest.emplace_back(pos[3 * i].get<float>(), pos[3 * i + 1].get<float>(),
                              pos[3 * i + 2].get<float>());
        EXPECT_LT(Distance(anims->at("straight_to_straight").m_VertexCoords.back(), rest), 1e-5f);
        // The collapsed shape is the first sample when a part appears and the last when it
        // vanishes. Each is compared with its own first point repeated for all vertices.
        for (const auto* collapsed : {&anims->at("nothing_to_left").m_VertexCoords.front(),
                                      &anims->at("straight_to_nothing").m_VertexCoords.back()})
            EXPECT_LT(Distance(*collapsed, std::vector<glm::vec3>(vertices, collapsed->front())), 1e-5f);
    }

    const auto& idle = cache.GetAnimations("Head")->at("Idle");
    EXPECT_TRUE(idle.m_IsIdle);
    // Idle must have as many points as the poses, which were checked against the head mesh above.
    EXPECT_EQ(idle.PointCount(), cache.GetAnimations("Head")->at("straight_to_straight").PointCount());
    EXPECT_EQ(cache.GetAnimations("Body")->count("Idle"), 0u);
}

// Where one part ends, the next begins: the rings at the shared cell edge coincide at rest.
TEST(SnakeMeshes, PartsMeetWithoutAGap)
{
    auto ring = [](const nlohmann::json& a_Mesh, float a_U)
    {
        std::vector<glm::vec2> out; // (y, z) of the body's vertices on the ring at u = a_U
        const auto& uv = a_Mesh.at("uvs");
        const auto& pos = a_Mesh.at("positions");
        // Triangles share vertices, so the set removes repeats and puts the indices in ascending
        // order. The rings are later compared position by position, which requires both meshes to
        // store their ring vertices in the same order.
        const auto tube = a_Mesh.at("subMeshes")[0].at("indices").get<std::set<std::size_t>>();
        for (std::size_t i : tube)
            if (std::abs(uv[2 * i].get<float>() - a_U) < 1e-6f)
                out.emplace_back(pos[3 * i + 1].get<float>(), pos[3 * i + 2].get<float>());
        return out;
    };
    const nlohmann::json head = ReadMesh("SnakeHead"), body = ReadMesh("SnakeBody"),
                         tail = ReadMesh("SnakeTail");
    ASSERT_FALSE(head.is_discarded() || body.is_discarded() || tail.is_discarded());
    // Each pair joins the u = 1 end of the rear part to the u = 0 end of the part ahead of it:
    // tail to body, body to head.
    const std::pair<std::vector<glm::vec2>, std::vector<glm::vec2>> joints[] = {
        {ring(body, 1.0f), ring(head, 0.0f)},
        {ring(tail, 1.0f), ring(body, 0.0f)},
    };
    for (const auto& [front, back] : joints)
    {
        // Without a minimum, two empty rings would be equal in size and pass without comparing a
        // point.
        ASSERT_GE(front.size(), 8u);
        ASSERT_EQ(front.size(), back.size());
        for (std::size_t i = 0; i < front.size(); ++i)
            EXPECT_LT(glm::length(front[i] - back[i]), 1e-5f);
    }
}
} // namespace
