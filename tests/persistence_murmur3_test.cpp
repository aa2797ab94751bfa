// The board hash: known results, chunking, comparison of baked hashes.
#include "persistence/IntHelpers.h"
#include "persistence/Murmur3.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
using ff::Murmur3;

std::vector<std::uint8_t> BytesOf(std::string_view a_Text)
{
    return {a_Text.begin(), a_Text.end()};
}

std::vector<std::uint8_t> Counting(std::size_t a_Count)
{
    std::vector<std::uint8_t> bytes(a_Count);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

Murmur3::Hash HashChunks(const std::vector<std::vector<std::uint8_t>>& a_Chunks)
{
    Murmur3 h(0);
    for (const auto& chunk : a_Chunks)
        h.ComputeHash(chunk);
    return h.Bake();
}

const Murmur3::Hash kZero{};
} // namespace

TEST(Murmur3, KnownResults)
{
    struct Case
    {
        const char* m_Name;
        std::vector<std::uint8_t> m_Input;
        Murmur3::Hash m_Expected;
    };
    const Case cases[] = {
        // A 3-byte tail: differs from the published algorithm through the extra mix of the tail.
        {"abc",
         BytesOf("abc"),
         {0x27, 0x06, 0x96, 0x54, 0x89, 0x8e, 0x28, 0xa6, 0x24, 0xf9, 0xfe, 0xd3, 0xf5, 0x93, 0x18, 0xe1}},
        // One whole block and no tail: the published result.
        {"00..0f",
         Counting(16),
         {0x30, 0x3f, 0x90, 0x91, 0xb5, 0x24, 0x49, 0x44, 0x45, 0xe8, 0x2f, 0x76, 0x56, 0x64, 0x90, 0xab}},
        {"empty", {}, kZero},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Murmur3 h(0);
        h.ComputeHash(c.m_Input);
        EXPECT_EQ(h.Bake(), c.m_Expected);
        ASSERT_TRUE(h.GetHash().has_value());
        EXPECT_EQ(*h.GetHash(), c.m_Expected);
    }
}

TEST(Murmur3, BakedWithoutInputIsZero)
{
    Murmur3 h(0);
    EXPECT_FALSE(h.GetHash().has_value());
    EXPECT_EQ(h.Bake(), kZero);
}

TEST(Murmur3, SeedChangesTheResult)
{
    // Every user passes 0, but the seed must still count: with no input it is all that is hashed.
    Murmur3 h(1);
    EXPECT_NE(h.Bake(), kZero);
}

TEST(Murmur3, SameChunkSequenceGivesSameResult)
{
    // The board hash feeds one chunk per value: positions as 4-byte numbers, then the name.
    const std::vector<std::vector<std::uint8_t>> board = {{0xDC, 0xFF, 0x00, 0x00},
                                                          {0xDC, 0xFF, 0x00, 0x00},
                                                          {0xDC, 0xFF, 0x00, 0x00},
                                                          {0xDC, 0xFF, 0x00, 0x00},
                                                          {0x41},
                                                          Counting(40)};

    Murmur3 a(0);
    Murmur3 b(0);
    for (const auto& chunk : board)
    {
        a.ComputeHash(chunk);
        b.ComputeHash(chunk);
    }
    a.Bake();
    b.Bake();
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(std::hash<Murmur3>{}(a), std::hash<Murmur3>{}(b));

    // GetHashCode is the low 4 bytes of the result, little-endian.
    const auto& bytes = *a.GetHash();
    const auto low = static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
    EXPECT_EQ(static_cast<std::uint32_t>(a.GetHashCode()), low);
}

TEST(Murmur3, ChunkingChangesTheResult)
{
    const auto all = Counting(48);
    const std::vector<std::uint8_t> first(all.begin(), all.begin() + 16);
    const std::vector<std::uint8_t> rest(all.begin() + 16, all.end());
    const std::vector<std::uint8_t> head(all.begin(), all.begin() + 5);
    const std::vector<std::uint8_t> tail(all.begin() + 5, all.end());

    const auto whole = HashChunks({all});
    // Split at a block boundary: only the length that enters Bake differs (32 instead of 48).
    EXPECT_NE(HashChunks({first, rest}), whole);
    // Split inside a block: the first chunk gets its own tail mix.
    EXPECT_NE(HashChunks({head, tail}), whole);
    // Order of chunks matters.
    EXPECT_NE(HashChunks({first, rest}), HashChunks({rest, first}));
    // An empty chunk still resets the length of the call before it.
    EXPECT_NE(HashChunks({all, {}}), whole);
    // Same chunking, same result.
    EXPECT_EQ(HashChunks({head, tail}), HashChunks({head, tail}));
}

TEST(Murmur3, EveryTailLengthIsAbsorbed)
{
    // Changing any single byte of a chunk of 1 to 31 bytes changes the result (tail bytes 9-15 go to k2).
    for (std::size_t size = 1; size < 32; ++size)
    {
        const auto base = Counting(size);
        const auto reference = HashChunks({base});
        for (std::size_t i = 0; i < size; ++i)
        {
            auto changed = base;
            changed[i] ^= 0x80;
            EXPECT_NE(HashChunks({changed}), reference) << "size " << size << " byte " << i;
        }
    }
}

TEST(Murmur3, BakedHashesWorkAsKeys)
{
    std::unordered_map<Murmur3, int> groups;
    Murmur3 a(0);
    a.ComputeHash(BytesOf("Box"));
    a.Bake();
    Murmur3 b(0);
    b.ComputeHash(BytesOf("Box"));
    b.Bake();
    Murmur3 c(0);
    c.ComputeHash(BytesOf("Fruit"));
    c.Bake();
    groups[a] = 1;
    groups[b] += 1;
    groups[c] = 10;
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[a], 2);
}

TEST(IntHelpers, RotateAndRead)
{
    using ff::IntHelpers;
    EXPECT_EQ(IntHelpers::RotateLeft(0x8000000000000001ull, 1), 0x0000000000000003ull);
    EXPECT_EQ(IntHelpers::RotateLeft(0x0123456789abcdefull, 0), 0x0123456789abcdefull);
    EXPECT_EQ(IntHelpers::RotateLeft(0x0123456789abcdefull, 64), 0x0123456789abcdefull);
    EXPECT_EQ(IntHelpers::RotateLeft(0x0123456789abcdefull, 68),
              IntHelpers::RotateLeft(0x0123456789abcdefull, 4));
    EXPECT_EQ(IntHelpers::RotateLeft(0x0123456789abcdefull, -4),
              IntHelpers::RotateLeft(0x0123456789abcdefull, 60));

    const auto bytes = Counting(12);
    EXPECT_EQ(IntHelpers::GetUInt64(bytes, 0), 0x0706050403020100ull);
    EXPECT_EQ(IntHelpers::GetUInt64(bytes, 3), 0x0a09080706050403ull);
}
