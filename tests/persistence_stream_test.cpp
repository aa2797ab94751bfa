// The stream encoding: exact byte layouts, round trips, and reads of short or damaged streams.
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/LoadHelper.h"
#include "persistence/ValueSerialize.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Runs a_Write on a writer over a buffer and returns the bytes. Every use also checks that the
// writer's own count agrees with what arrived in the buffer.
Bytes Write(const std::function<void(ff::BinaryWriter&)>& a_Write)
{
    Bytes out;
    ff::BinaryWriter writer(out);
    a_Write(writer);
    EXPECT_FALSE(writer.Failed());
    EXPECT_EQ(writer.BytesWritten(), out.size());
    return out;
}

// Takes the head by value and appends to that copy; used to put a length prefix before a long
// body.
Bytes Concat(Bytes a_Head, const Bytes& a_Tail)
{
    a_Head.insert(a_Head.end(), a_Tail.begin(), a_Tail.end());
    return a_Head;
}

// Gives the bit pattern for comparison, because == can't do it: -0.0f equals 0.0f, and a NaN
// doesn't equal even itself.
std::uint32_t Bits(float a_Value)
{
    return std::bit_cast<std::uint32_t>(a_Value);
}

const float kNegZero = -0.0f;
const float kInf = std::numeric_limits<float>::infinity();
// A NaN with extra bits set in its mantissa. They must come through unchanged, so a writer that
// turned every NaN into a standard one would fail.
const float kNaNPayload = std::bit_cast<float>(0x7FC01234u);
} // namespace

// Pins the format itself. A round trip alone would also pass if writer and reader shared the same
// mistake, but files written earlier could then no longer be read.
TEST(StreamEncoding, ByteLayouts)
{
    struct Case
    {
        const char* m_Name;
        std::function<void(ff::BinaryWriter&)> m_Write;
        Bytes m_Expected;
    };
    // The prefix holds seven bits per byte, lowest first, with the top bit set while more follow.
    // 200 is 1 * 128 + 72, so it becomes 0x48 | 0x80 = 0xC8 and then 0x01.
    const std::string ascii200(200, 'x');
    // 16384 is 2^14, the first length that needs three prefix bytes: two groups of zero bits, 0x80
    // 0x80, and then 0x01.
    const std::string long16384(16384, 'y');
    // Numbers are stored with the lowest byte first: 65500 is 0xFFDC and gives DC FF 00 00. The
    // largest prefix has 31 bits, four groups of seven and three bits left, hence the final 0x07.
    const Case cases[] = {
        {"int16 -2", [](auto& w) { w.WriteInt16(-2); }, {0xFE, 0xFF}},
        {"int16 min", [](auto& w) { w.WriteInt16(-32768); }, {0x00, 0x80}},
        {"int32 1", [](auto& w) { w.WriteInt32(1); }, {0x01, 0x00, 0x00, 0x00}},
        {"int32 -1", [](auto& w) { w.WriteInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"int32 65500", [](auto& w) { w.WriteInt32(65500); }, {0xDC, 0xFF, 0x00, 0x00}},
        {"uint32", [](auto& w) { w.WriteUInt32(0xDEADBEEFu); }, {0xEF, 0xBE, 0xAD, 0xDE}},
        {"int64 10", [](auto& w) { w.WriteInt64(10); }, {0x0A, 0, 0, 0, 0, 0, 0, 0}},
        {"int64 -2", [](auto& w) { w.WriteInt64(-2); }, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"float 1", [](auto& w) { w.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"float -2.5", [](auto& w) { w.WriteFloat(-2.5f); }, {0x00, 0x00, 0x20, 0xC0}},
        {"float -0", [](auto& w) { w.WriteFloat(kNegZero); }, {0x00, 0x00, 0x00, 0x80}},
        {"float -10000", [](auto& w) { w.WriteFloat(-10000.0f); }, {0x00, 0x40, 0x1C, 0xC6}},
        {"float NaN payload", [](auto& w) { w.WriteFloat(kNaNPayload); }, {0x34, 0x12, 0xC0, 0x7F}},
        {"empty text", [](auto& w) { w.WriteString(""); }, {0x00}},
        {"text abc", [](auto& w) { w.WriteString("abc"); }, {0x03, 'a', 'b', 'c'}},
        {"text of one two-byte character", [](auto& w) { w.WriteString("\xC3\xA9"); }, {0x02, 0xC3, 0xA9}},
        {"text of 127 bytes: one prefix byte", [](auto& w) { w.WriteString(std::string(127, 'z')); },
         Concat({0x7F}, Bytes(127, 'z'))},
        {"text of 200 bytes", [&](auto& w) { w.WriteString(ascii200); },
         Concat({0xC8, 0x01}, Bytes(200, 'x'))},
        {"text of 16384 bytes", [&](auto& w) { w.WriteString(long16384); },
         Concat({0x80, 0x80, 0x01}, Bytes(16384, 'y'))},
        {"largest 7-bit prefix",
         [](auto& w) { w.Write7BitEncodedInt(0x7FFFFFFFu); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {"byte block",
         [](auto& w) {
             w.WriteBytes(Bytes{1, 2, 3});
         },
         {1, 2, 3}},
        {"vec3",
         [](auto& w) { ff::ValueSerialize::Save(w, glm::vec3(1.0f, -2.5f, 0.0f)); },
         {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0, 0x00, 0x00, 0x00, 0x00}},
        {"vec2",
         [](auto& w) { ff::ValueSerialize::Save(w, glm::vec2(-2.5f, 1.0f)); },
         {0x00, 0x00, 0x20, 0xC0, 0x00, 0x00, 0x80, 0x3F}},
        {"vec4",
         [](auto& w) { ff::ValueSerialize::Save(w, glm::vec4(0.0f, 1.0f, 0.0f, -2.5f)); },
         {0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x00, 0x00, 0x20, 0xC0}},
        {"colour r g b a",
         [](auto& w) {
             // Blue alone has the value -2.5, so swapping it with any other channel would change
             // the bytes.
             ff::ValueSerialize::Save(w, ff::Color{1.0f, 0.0f, -2.5f, 1.0f});
         },
         {0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0x00, 0x00, 0x20, 0xC0, 0x00, 0x00, 0x80, 0x3F}},
        // glm's constructor takes w first; the stream takes x, y, z, w.
        {"rotation x y z w",
         [](auto& w) { ff::ValueSerialize::Save(w, glm::quat(1.0f, 0.0f, -2.5f, 0.0f)); },
         {0, 0, 0, 0, 0x00, 0x00, 0x20, 0xC0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        EXPECT_EQ(Write(c.m_Write), c.m_Expected);
    }
}

TEST(StreamEncoding, MixedRecordRoundTrip)
{
    // Holds characters of one, two, three and four bytes, and the prefix counts bytes, not
    // characters. The literal is split after \x9F because the letter e that follows would be read
    // as another hex digit.
    const std::string unicode = "Gr\xC3\xBC\xC3\x9F"
                                "e \xE2\x98\x83 \xF0\x9F\x90\xA6";
    // 300 bytes need a two-byte prefix, in the middle of other values.
    const std::string big(300, 'q');
    const Bytes block = {9, 8, 7, 6, 5};
    const Bytes bytes = Write(
        [&](ff::BinaryWriter& w)
        {
            w.WriteInt16(-12345);
            w.WriteString(unicode);
            w.WriteInt32(std::numeric_limits<std::int32_t>::min());
            w.WriteUInt32(0xFFFFFFFFu);
            w.WriteInt64(std::numeric_limits<std::int64_t>::min());
            w.WriteString("");
            w.WriteFloat(kNaNPayload);
            w.WriteString(big);
            w.WriteBytes(block);
            w.WriteByte(0xAB);
        });

    ff::BinaryReader r(bytes);
    std::int16_t i16 = 0;
    std::string s1, s2, s3;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    float f = 0;
    Bytes b;
    std::uint8_t byte = 0;
    // The stream holds no type marks, so the reads must follow the order of the writes exactly. &&
    // stops at the first read that fails, and its message is shown.
    ASSERT_TRUE(r.ReadInt16(i16) && r.ReadString(s1) && r.ReadInt32(i32) && r.ReadUInt32(u32) &&
                r.ReadInt64(i64) && r.ReadString(s2) && r.ReadFloat(f) && r.ReadString(s3) &&
                r.ReadBytes(block.size(), b) && r.ReadByte(byte))
        << r.Error();
    EXPECT_EQ(i16, -12345);
    EXPECT_EQ(s1, unicode);
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(s2, "");
    // Compared as bits, since a NaN would fail a plain comparison even after a perfect round trip.
    EXPECT_EQ(Bits(f), Bits(kNaNPayload));
    EXPECT_EQ(s3, big);
    EXPECT_EQ(b, block);
    EXPECT_EQ(byte, 0xAB);
    // Nothing is left over, so each read took exactly as many bytes as its write had produced.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(r.Failed());
}

TEST(StreamEncoding, LengthPrefixRoundTripsAtEveryWidth)
{
    // The values lie on both sides of each step in width: 127 takes one byte and 128 two, 16383
    // two and 16384 three, and so on up to five. The last is the largest value the signed result
    // can hold.
    for (std::uint32_t value :
         {0u, 127u, 128u, 16383u, 16384u, 2097151u, 2097152u, 268435455u, 268435456u, 0x7FFFFFFFu})
    {
        SCOPED_TRACE(value);
        const Bytes bytes = Write([&](ff::BinaryWriter& w) { w.Write7BitEncodedInt(value); });
        ff::BinaryReader r(bytes);
        // Starts at -1, which no value in the list equals, so a read that left it alone would be
        // noticed.
        std::int32_t back = -1;
        ASSERT_TRUE(r.Read7BitEncodedInt(back)) << r.Error();
        EXPECT_EQ(static_cast<std::uint32_t>(back), value);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(StreamEncoding, EngineValuesRoundTripBitForBit)
{
    // Besides both infinities and a NaN, this has 1e-45f, which rounds to the smallest float above
    // zero, and a value close to the lowest finite float.
    const glm::vec3 vectors[] = {
        {kNegZero, kInf, -kInf}, {kNaNPayload, 1e-45f, -3.4e38f}, {0.1f, -0.2f, 0.3f}};
    const ff::Color colour{kNegZero, 0.5f, kNaNPayload, 1.0f};
    // The components are set by name, so the argument order of the constructor plays no part in
    // this test.
    glm::quat rotation;
    rotation.x = 0.1f;
    rotation.y = kNegZero;
    rotation.z = -0.7f;
    rotation.w = 0.7f;
    const glm::vec2 v2(kInf, kNegZero);
    const glm::vec4 v4(-10000.0f, -10000.0f, kNegZero, 7.0f);

    const Bytes bytes = Write(
        [&](ff::BinaryWriter& w)
        {
            for (const auto& v : vectors)
                ff::ValueSerialize::Save(w, v);
            ff::ValueSerialize::Save(w, colour);
            ff::ValueSerialize::Save(w, rotation);
            ff::ValueSerialize::Save(w, v2);
            ff::ValueSerialize::Save(w, v4);
        });
    // Three vec3 of 12 bytes, then colour and rotation of 16 each, vec2 of 8 and vec4 of 16: 92
    // bytes, with no padding or marks between them.
    ASSERT_EQ(bytes.size(), 3u * 12 + 16 + 16 + 8 + 16);

    ff::BinaryReader r(bytes);
    for (const auto& expected : vectors)
    {
        glm::vec3 got;
        ASSERT_TRUE(ff::ValueSerialize::Load(r, got));
        // Compared component by component as bits, because the NaN and the negative zero would
        // defeat a comparison of whole vectors.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Bits(got[i]), Bits(expected[i]));
    }
    ff::Color c;
    glm::quat q;
    glm::vec2 g2;
    glm::vec4 g4;
    ASSERT_TRUE(ff::ValueSerialize::Load(r, c));
    ASSERT_TRUE(ff::ValueSerialize::Load(r, q));
    ASSERT_TRUE(ff::ValueSerialize::Load(r, g2));
    ASSERT_TRUE(ff::ValueSerialize::Load(r, g4));
    // Components that hold -0.0, NaN or infinity are compared through Bits; for the ordinary
    // numbers == is enough.
    EXPECT_EQ(Bits(c.r), Bits(colour.r));
    EXPECT_EQ(c.g, colour.g);
    EXPECT_EQ(Bits(c.b), Bits(colour.b));
    EXPECT_EQ(c.a, colour.a);
    EXPECT_EQ(q.x, rotation.x);
    EXPECT_EQ(Bits(q.y), Bits(rotation.y));
    EXPECT_EQ(q.z, rotation.z);
    EXPECT_EQ(q.w, rotation.w);
    EXPECT_EQ(Bits(g2.x), Bits(v2.x));
    EXPECT_EQ(Bits(g2.y), Bits(v2.y));
    EXPECT_EQ(g4.x, v4.x);
    EXPECT_EQ(Bits(g4.z), Bits(v4.z));
    EXPECT_EQ(g4.w, v4.w);
    EXPECT_TRUE(r.AtEnd());
}

// Each case reads from a stream that is too short or malformed, into a variable with a known
// value. The read must return false and leave the variable alone, so that a caller can keep its
// default when a file is damaged.
TEST(StreamEncoding, ShortOrDamagedStreamsFailAndKeepTheDestination)
{
    struct Case
    {
        const char* m_Name;
        Bytes m_Input;
        std::function<bool(ff::BinaryReader&)> m_Read; // reads into a sentinel, true if the sentinel survived
    };
    const Case cases[] = {
        {"empty stream, byte",
         {},
         [](auto& r)
         {
             std::uint8_t v = 7;
             return !r.ReadByte(v) && v == 7;
         }},
        {"int16 from 1 byte",
         {0x01},
         [](auto& r)
         {
             std::int16_t v = 7;
             return !r.ReadInt16(v) && v == 7;
         }},
        {"int32 from 3 bytes",
         {1, 2, 3},
         [](auto& r)
         {
             std::int32_t v = 7;
             return !r.ReadInt32(v) && v == 7;
         }},
        {"uint32 from 0 bytes",
         {},
         [](auto& r)
         {
             std::uint32_t v = 7;
             return !r.ReadUInt32(v) && v == 7;
         }},
        {"int64 from 7 bytes", Bytes(7, 0xFF),
         [](auto& r)
         {
             std::int64_t v = 7;
             return !r.ReadInt64(v) && v == 7;
         }},
        {"float from 3 bytes",
         {0, 0, 0x80},
         [](auto& r)
         {
             float v = 7;
             return !r.ReadFloat(v) && v == 7.0f;
         }},
        {"LoadHelper float from 2 bytes",
         {0, 0},
         [](auto& r)
         {
             // LoadHelper must pass the reader's failure on and not store a partial value or zero.
             float v = 7;
             return !ff::LoadHelper::Load(r, v) && v == 7.0f;
         }},
        {"LoadHelper int from 2 bytes",
         {0, 0},
         [](auto& r)
         {
             std::int32_t v = 7;
             return !ff::LoadHelper::Load(r, v) && v == 7;
         }},
        {"text shorter than its prefix",
         {0x05, 'a', 'b'},
         [](auto& r)
         {
             // The prefix asks for five bytes and only two follow.
             std::string v = "keep";
             return !r.ReadString(v) && v == "keep";
         }},
        {"text prefix cut inside",
         {0x80},
         [](auto& r)
         {
             // The top bit of 0x80 announces another prefix byte, but the stream ends there.
             std::string v = "keep";
             return !r.ReadString(v) && v == "keep";
         }},
        {"text prefix of six bytes",
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
         [](auto& r)
         {
             // The sixth byte would add nothing to the value, yet the prefix is refused, since a
             // 32-bit number never needs more than five.
             std::string v = "keep";
             return !r.ReadString(v) && v == "keep";
         }},
        {"text prefix above 2^31-1",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x08},
         [](auto& r)
         {
             // The first four bytes give 0x0FFFFFFF and the fifth adds 8 << 28, which makes
             // 0x8FFFFFFF: it fits 32 bits but would be negative as a signed length.
             std::string v = "keep";
             return !r.ReadString(v) && v == "keep";
         }},
        {"text prefix with bits beyond 32",
         {0x80, 0x80, 0x80, 0x80, 0x10},
         [](auto& r)
         {
             // The fifth byte stands for 0x10 << 28 = 2^32. Cut to 32 bits that would be 0, and
             // the damaged prefix would pass as an empty text.
             std::string v = "keep";
             return !r.ReadString(v) && v == "keep";
         }},
        {"byte block longer than the rest",
         {1, 2},
         [](auto& r)
         {
             // Three bytes are asked for and two are there; the block is refused as a whole and
             // not shortened.
             Bytes v = {9};
             return !r.ReadBytes(3, v) && v == Bytes{9};
         }},
        {"vec3 from 11 bytes", Bytes(11, 0),
         [](auto& r)
         {
             // x and y are complete and only z lacks a byte, yet all three components must keep
             // their old value.
             glm::vec3 v(7.0f);
             return !ff::ValueSerialize::Load(r, v) && v == glm::vec3(7.0f);
         }},
        {"colour from 15 bytes", Bytes(15, 0),
         [](auto& r)
         {
             ff::Color v{7, 7, 7, 7};
             return !ff::ValueSerialize::Load(r, v) && v == ff::Color{7, 7, 7, 7};
         }},
        {"rotation from 12 bytes", Bytes(12, 0),
         [](auto& r)
         {
             // x, y and z are there and w is missing; a rotation with only some of its components
             // replaced must not come out.
             glm::quat v(7.0f, 7.0f, 7.0f, 7.0f);
             return !ff::ValueSerialize::Load(r, v) && v == glm::quat(7.0f, 7.0f, 7.0f, 7.0f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        ff::BinaryReader r(c.m_Input);
        EXPECT_TRUE(c.m_Read(r));
        // The failure must be recorded in the reader too, with a message, so that a caller can
        // make many reads and check once at the end.
        EXPECT_TRUE(r.Failed());
        EXPECT_FALSE(r.Error().empty());
    }
}

TEST(StreamEncoding, FailureIsStickyAndKeepsWhatWasRead)
{
    // A file cut inside its third value: the first two stay read, nothing after the cut is read, even a
    // value that would fit into the bytes left.
    const Bytes bytes = {0x02, 'o', 'k', 0x2A, 0, 0, 0, 0x04, 'a', 'b'};
    ff::BinaryReader r(bytes);
    std::string name;
    std::int32_t count = 0;
    std::string cut = "untouched";
    std::uint8_t later = 0x55;
    EXPECT_TRUE(r.ReadString(name));
    EXPECT_TRUE(r.ReadInt32(count));
    // The prefix asks for four bytes and two are left.
    EXPECT_FALSE(r.ReadString(cut));
    // A single byte would still fit, but after the first failure the reader refuses everything;
    // otherwise it would go on from a wrong place and return nonsense.
    EXPECT_FALSE(r.ReadByte(later));
    EXPECT_EQ(name, "ok");
    EXPECT_EQ(count, 42);
    EXPECT_EQ(cut, "untouched");
    EXPECT_EQ(later, 0x55);
    EXPECT_TRUE(r.Failed());
    // The message still speaks of the text, so the later refused read hasn't replaced the cause of
    // the failure.
    EXPECT_NE(r.Error().find("text"), std::string::npos) << r.Error();
}

TEST(StreamEncoding, ReaderTracksPosition)
{
    // The undo snapshot reader stops reading records when exactly 16 bytes are left.
    const Bytes bytes = Write(
        [](ff::BinaryWriter& w)
        {
            w.WriteInt32(3);
            w.WriteString("Box");
            w.WriteBytes(Bytes(16, 0xEE));
        });
    ff::BinaryReader r(bytes);
    // 4 bytes for the number, 1 + 3 for the name and 16 for the block.
    EXPECT_EQ(r.Length(), 24u);
    std::int32_t x = 0;
    std::string name;
    ASSERT_TRUE(r.ReadInt32(x) && r.ReadString(name));
    // The two reads have used 4 + 4 bytes, which leaves exactly the 16 of the final block.
    EXPECT_EQ(r.Position(), 8u);
    EXPECT_EQ(r.Remaining(), 16u);
}

TEST(StreamEncoding, WriterToStreamMatchesBufferAndReportsRefusedBytes)
{
    std::ostringstream out;
    // The writer can also send its bytes to a std::ostream, and both targets must receive the same
    // encoding.
    ff::BinaryWriter stream(out);
    stream.WriteString("abc");
    stream.WriteFloat(kNegZero);
    EXPECT_FALSE(stream.Failed());
    const std::string s = out.str();
    EXPECT_EQ(Bytes(s.begin(), s.end()), Write(
                                             [](ff::BinaryWriter& w)
                                             {
                                                 w.WriteString("abc");
                                                 w.WriteFloat(kNegZero);
                                             }));

    std::ostringstream broken;
    // With badbit set beforehand the stream accepts nothing, much like a file on a full disk.
    broken.setstate(std::ios::badbit);
    ff::BinaryWriter refused(broken);
    refused.WriteInt32(1);
    EXPECT_TRUE(refused.Failed());
    EXPECT_FALSE(refused.Error().empty());
    // Refused bytes aren't counted, so the count never claims more than the stream took.
    EXPECT_EQ(refused.BytesWritten(), 0u);
}
