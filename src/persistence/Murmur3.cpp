/*
 * Absorbs bytes 16 at a time into two 64-bit halves and finishes them into a 16-byte result.
 * ComputeHash runs the block loop and hands a shorter tail to its own step; each call carries h1
 * and h2 on from the last. Bake then mixes in the length and stores the result, which comparison
 * and GetHashCode read, so it must come before them.
 */
#include "persistence/Murmur3.h"

#include "persistence/IntHelpers.h"

#include <stdexcept>

namespace ff
{
Murmur3::Murmur3(std::uint32_t a_Seed) : length(0), h1(a_Seed), h2(0) {}

void Murmur3::ComputeHash(std::span<const std::uint8_t> a_Bytes)
{
    ProcessBytes(a_Bytes);
}

Murmur3::Hash Murmur3::Bake()
{
    return BakeHash();
}

std::int32_t Murmur3::GetHashCode() const
{
    if (!hash) return 0;
    const Hash& bytes = *hash;
    // Built by shifts, so the number does not depend on the machine's byte order: bytes 1, 2, 0, 0
    // give 513.
    const std::uint32_t low =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(low);
}

// ---- mixing ----------------------------------------------------------------------------------------

std::uint64_t Murmur3::MixKey1(std::uint64_t a_K1)
{
    return IntHelpers::RotateLeft(a_K1 * C1, 31) * C2;
}

std::uint64_t Murmur3::MixKey2(std::uint64_t a_K2)
{
    return IntHelpers::RotateLeft(a_K2 * C2, 33) * C1;
}

std::uint64_t Murmur3::MixFinal(std::uint64_t a_K)
{
    a_K ^= a_K >> 33;
    a_K *= 0xff51afd7ed558ccdull;
    a_K ^= a_K >> 33;
    a_K *= 0xc4ceb9fe1a85ec53ull;
    a_K ^= a_K >> 33;
    return a_K;
}

void Murmur3::MixBody(std::uint64_t a_K1, std::uint64_t a_K2)
{
    h1 ^= MixKey1(a_K1);
    h1 = IntHelpers::RotateLeft(h1, 27);
    h1 += h2;
    h1 = h1 * 5 + 0x52dce729;

    // h1 is already updated here and feeds into h2, so the two halves can't be swapped or computed
    // apart.
    h2 ^= MixKey2(a_K2);
    h2 = IntHelpers::RotateLeft(h2, 31);
    h2 += h1;
    h2 = h2 * 5 + 0x38495ab5;
}

// ---- absorbing -------------------------------------------------------------------------------------

void Murmur3::ProcessBytes(std::span<const std::uint8_t> a_Bytes)
{
    // The length restarts while h1 and h2 keep the earlier chunks. With 35 bytes the loop takes
    // blocks at 0 and 16 and the tail step gets 3 bytes from 32, so length ends at 35. An empty
    // chunk leaves both halves alone but sets the length to 0.
    length = 0;
    std::size_t pos = 0;
    // pos never passes the size, so the unsigned subtraction can't wrap.
    while (a_Bytes.size() - pos >= READ_SIZE)
    {
        const std::uint64_t k1 = IntHelpers::GetUInt64(a_Bytes, pos);
        const std::uint64_t k2 = IntHelpers::GetUInt64(a_Bytes, pos + 8);
        length += READ_SIZE;
        MixBody(k1, k2);
        pos += READ_SIZE;
    }
    if (pos < a_Bytes.size()) ProcessBytesRemaining(a_Bytes, pos);
}

void Murmur3::ProcessBytesRemaining(std::span<const std::uint8_t> a_Bytes, std::size_t a_Pos)
{
    const std::size_t remaining = a_Bytes.size() - a_Pos;
    if (remaining == 0 || remaining >= READ_SIZE)
    {
        // Unreachable from ProcessBytes: the block loop leaves 1 to 15 bytes.
        throw std::logic_error("Something went wrong with remaining bytes calculation.");
    }
    length += remaining;

    std::uint64_t k1 = 0;
    std::uint64_t k2 = 0;
    // Bytes 0 to 7 fill k1 and bytes 8 to 14 fill k2, lowest first; the missing ones stay zero.
    for (std::size_t i = 0; i < remaining; ++i)
    {
        const auto byte = static_cast<std::uint64_t>(a_Bytes[a_Pos + i]);
        if (i < 8)
            k1 |= byte << (8 * i);
        else
            k2 |= byte << (8 * (i - 8));
    }

    // The extra finalisation of both halves (also when k2 is zero) is part of this game's variant.
    h1 = MixFinal(h1 ^ MixKey1(k1));
    h2 = MixFinal(h2 ^ MixKey2(k2));
}

// ---- finishing -------------------------------------------------------------------------------------

Murmur3::Hash Murmur3::BakeHash()
{
    h1 ^= length;
    h2 ^= length;

    // The second sum uses the new h1: halves of 1 and 2 become 3 and 5.
    h1 += h2;
    h2 += h1;

    h1 = MixFinal(h1);
    h2 = MixFinal(h2);

    h1 += h2;
    h2 += h1;

    Hash result{};
    for (std::size_t i = 0; i < 8; ++i)
    {
        result[i] = static_cast<std::uint8_t>(h1 >> (8 * i));
        result[8 + i] = static_cast<std::uint8_t>(h2 >> (8 * i));
    }
    hash = result;
    return result;
}
} // namespace ff
