// Decoding single point-cache animations from their bytes, sound and damaged.
#include "animation/PointCacheFile.h"
#include "platform/scene/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Appends the value lowest byte first, whatever the machine's own byte order: 0x01020304 becomes
// 04 03 02 01.
void PutU32(Bytes& a_Out, std::uint32_t a_V)
{
    for (int i = 0; i < 4; ++i)
        a_Out.push_back(static_cast<std::uint8_t>(a_V >> (8 * i)));
}

// The header fields in the order in which MakeFile() writes them: 12 bytes of signature and five
// 4-byte values, 32 bytes in all. The defaults describe a valid file without points or samples, so
// a test sets just what it is about.
struct Header
{
    // The explicit length keeps the closing zero byte. Without it the string would end after 11
    // characters and every later field would sit one byte too early.
    std::string m_Signature = std::string("POINTCACHE2\0", 12);
    std::int32_t m_Version = 1;
    std::int32_t m_Points = 0;
    float m_StartFrame = 0.0f;
    float m_SampleRate = 1.0f;
    std::int32_t m_Samples = 0;
};

// A file with the given header followed by a_Floats (x, y, z of each point of each sample).
Bytes MakeFile(const Header& a_H, const std::vector<float>& a_Floats)
{
    Bytes out(a_H.m_Signature.begin(), a_H.m_Signature.end());
    PutU32(out, static_cast<std::uint32_t>(a_H.m_Version));
    PutU32(out, static_cast<std::uint32_t>(a_H.m_Points));
    // Floats are stored by their bit pattern; a plain cast to an integer would turn 2.5 into 2.
    PutU32(out, std::bit_cast<std::uint32_t>(a_H.m_StartFrame));
    PutU32(out, std::bit_cast<std::uint32_t>(a_H.m_SampleRate));
    PutU32(out, static_cast<std::uint32_t>(a_H.m_Samples));
    for (float f : a_Floats)
        PutU32(out, std::bit_cast<std::uint32_t>(f));
    return out;
}

// Point k of sample s has the coordinates (s, k, s * 10 + k + 0.5), so every value tells where it came from.
std::vector<float> Coords(int a_Samples, int a_Points)
{
    std::vector<float> out;
    // Samples outside, points inside: all points of one sample lie together, as the loader expects
    // them. Point 1 of sample 2 becomes (2, 1, 21.5).
    for (int s = 0; s < a_Samples; ++s)
        for (int k = 0; k < a_Points; ++k)
            out.insert(out.end(), {float(s), float(k), float(s * 10 + k) + 0.5f});
    return out;
}

// Collects what the loader logs, so that tests can demand silence for sound files and exactly one
// line for damaged ones.
class PointCacheFileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The line arrives as a view, so it is copied into a string that outlives the call.
        ff::SetLogCapture([this](std::string_view a_Line) { m_Lines.emplace_back(a_Line); });
    }
    // The capture refers to this fixture, so it has to be removed before the fixture is destroyed;
    // a later log line would otherwise reach a dead object.
    void TearDown() override { ff::SetLogCapture(nullptr); }

    std::vector<std::string> m_Lines;
};

TEST_F(PointCacheFileTest, ReadsHeaderAndSamplesInFileOrder)
{
    Header h;
    h.m_Points = 3;
    h.m_Samples = 4;
    h.m_SampleRate = 2.5f;
    h.m_StartFrame = 7.0f;
    Bytes bytes = MakeFile(h, Coords(4, 3));
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5}); // trailing bytes are ignored

    ff::PointCacheFile file;
    EXPECT_TRUE(file.Load("/PC2Files/Body/straight_to_left.pc2", bytes));
    EXPECT_TRUE(m_Lines.empty());
    EXPECT_FLOAT_EQ(file.m_SampleRate, 2.5f);
    // Stays at 1/30 although the header gives a sample rate of 2.5: the two values are
    // independent.
    EXPECT_EQ(file.m_InverseFps, 1.0f / 30.0f);
    EXPECT_FALSE(file.m_IsIdle);
    ASSERT_EQ(file.SampleCount(), 4u);
    EXPECT_EQ(file.PointCount(), 3u);
    for (int s = 0; s < 4; ++s)
    {
        ASSERT_EQ(file.m_VertexCoords[s].size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(file.m_VertexCoords[s][k], glm::vec3(float(s), float(k), float(s * 10 + k) + 0.5f))
                << "sample " << s << " point " << k;
    }
}

TEST_F(PointCacheFileTest, SignatureVersionAndStartFrameDoNotMatter)
{
    Header odd;
    odd.m_Points = 2;
    odd.m_Samples = 2;
    odd.m_Version = 2;
    odd.m_Signature = std::string("NOTACACHE!!!", 12);
    odd.m_StartFrame = -3.0f;
    ff::PointCacheFile file;
    EXPECT_TRUE(file.Load("/PC2Files/Body/a.pc2", MakeFile(odd, Coords(2, 2))));
    EXPECT_TRUE(m_Lines.empty());
    ASSERT_EQ(file.SampleCount(), 2u);
    EXPECT_EQ(file.m_VertexCoords[1][1], glm::vec3(1.0f, 1.0f, 11.5f));
}

// Zero samples are a valid count even with five points declared, so loading succeeds silently. The
// damaged cases below may also keep nothing, but they fail and log.
TEST_F(PointCacheFileTest, NoSamplesIsAnEmptyAnimation)
{
    Header h;
    h.m_Points = 5;
    ff::PointCacheFile file;
    EXPECT_TRUE(file.Load("/PC2Files/Body/a.pc2", MakeFile(h, {})));
    EXPECT_EQ(file.SampleCount(), 0u);
    EXPECT_TRUE(m_Lines.empty());
}

TEST_F(PointCacheFileTest, IdleIsDecidedByTheCaseOfThePath)
{
    const std::pair<const char*, bool> cases[] = {
        {"/PC2Files/Head/Idle.pc2", true},
        {"/PC2Files/Head/IdleBlink.pc2", true},
        {"/PC2Files/Head/idle.pc2", false},
        {"/PC2Files/Idles/look.pc2", true},
        {"/PC2Files/Head/straight_to_left.pc2", false},
    };
    Header h;
    for (const auto& [path, idle] : cases)
    {
        ff::PointCacheFile file;
        file.Load(path, MakeFile(h, {}));
        EXPECT_EQ(file.m_IsIdle, idle) << path;
        EXPECT_EQ(ff::PointCacheFile::IsIdlePath(path), idle) << path;
    }
}

TEST_F(PointCacheFileTest, DamagedFilesKeepTheCompleteSamplesAndReportFail)
{
    // Builds a file whose header counts need not match its data. For point counts outside 1 to 99
    // the data is laid out with one point per sample, so a huge or negative count never sets the
    // amount written.
    auto withCounts = [](std::int32_t a_Points, std::int32_t a_Samples, int a_DataSamples, int a_ExtraFloats)
    {
        Header h;
        h.m_Points = a_Points;
        h.m_Samples = a_Samples;
        std::vector<float> data = Coords(a_DataSamples, a_Points > 0 && a_Points < 100 ? a_Points : 1);
        data.resize(data.size() + a_ExtraFloats, 9.0f);
        return MakeFile(h, data);
    };
    // A complete 32-byte header. Its first 20 bytes end right after the point count; the sample
    // count fills bytes 28 to 31, so 30 bytes cut it in half.
    Bytes fullHeader = withCounts(2, 0, 0, 0);
    struct Case
    {
        const char* m_What;
        std::optional<Bytes> m_Bytes;
        std::size_t m_Kept;
    };
    // For the sample cut short, the header promises 3 samples of 2 points, 6 floats each. The data
    // holds 12 floats for two whole samples and 4 of the third, so 2 are kept.
    const Case cases[] = {
        {"missing file", std::nullopt, 0},
        {"empty file", Bytes{}, 0},
        {"header cut after the point count", Bytes(fullHeader.begin(), fullHeader.begin() + 20), 0},
        {"header cut inside the sample count", Bytes(fullHeader.begin(), fullHeader.begin() + 30), 0},
        {"last sample cut short", withCounts(2, 3, 2, 4), 2},
        {"sample count far beyond the data", withCounts(2, 1'000'000'000, 2, 0), 2},
        {"point count far beyond the data", withCounts(0x7FFFFFFF, 1, 1, 0), 0},
        {"negative sample count", withCounts(2, -1, 1, 0), 0},
        {"negative point count", withCounts(-4, 2, 2, 0), 0},
        {"countless samples of no points", withCounts(0, 2'000'000'000, 0, 0), 0},
    };
    for (const Case& c : cases)
    {
        // The captured lines are shared by all cases; without clearing, the check for exactly one
        // line would fail from the second case on.
        m_Lines.clear();
        const std::string name = "/PC2Files/Body/broken.pc2";
        ff::PointCacheFile file;
        EXPECT_FALSE(file.Load(name, c.m_Bytes)) << c.m_What;
        EXPECT_EQ(file.SampleCount(), c.m_Kept) << c.m_What;
        // The cases that keep samples declare two points, so any other size means that an
        // incomplete sample got in.
        for (const auto& sample : file.m_VertexCoords)
            EXPECT_EQ(sample.size(), 2u) << c.m_What;
        ASSERT_EQ(m_Lines.size(), 1u) << c.m_What;
        EXPECT_EQ(m_Lines[0].rfind("Fail: ", 0), 0u) << m_Lines[0];
        const std::string tail = " @ file: " + name;
        // The 6 is the length of the prefix "Fail: ", so some message must stand between prefix
        // and file name. Checking the size first also keeps the subtraction from wrapping on a
        // short line.
        EXPECT_TRUE(m_Lines[0].size() > tail.size() + 6 &&
                    m_Lines[0].compare(m_Lines[0].size() - tail.size(), tail.size(), tail) == 0)
            << m_Lines[0];
    }
}
} // namespace
