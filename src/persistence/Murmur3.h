// The 128-bit streaming hash of board states and mesh groups.
//
// It follows the 64-bit, 128-bit-result form of MurmurHash3 (same constants, block and key mixing,
// finalisation), with three differences that the game relies on:
//   - the seed goes into h1 only (h2 starts at 0);
//   - a chunk whose length is not a multiple of 16 ends with an extra finalisation mix of both halves;
//   - several chunks can be absorbed in turn; each ComputeHash call does its own blocks and tail, and
//     only the length of the last call enters Bake.
// So the same bytes split into different chunks hash differently: callers that must agree use the same
// chunking. Results live in memory only (undo history, mesh grouping).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace ff
{
class Murmur3
{
  public:
    using Hash = std::array<std::uint8_t, 16>;

    static constexpr std::uint64_t READ_SIZE = 16; // block size in bytes and size of the result
    static constexpr std::uint64_t C1 = 0x87c37b91114253d5ull;
    static constexpr std::uint64_t C2 = 0x4cf5ad432745937full;

    explicit Murmur3(std::uint32_t a_Seed);

    // ---- absorbing and finishing -------------------------------------------------------------------

    // Absorbs a_Bytes as one chunk, continuing from the state the previous call left.
    void ComputeHash(std::span<const std::uint8_t> a_Bytes);

    // Finalises and returns the 16-byte result (h1 then h2, little-endian). Changes the running state:
    // an object is baked once and then only compared.
    Hash Bake();

    // ---- comparing baked objects --------------------------------------------------------------------

    bool Equals(const Murmur3& a_Other) const { return hash == a_Other.hash; }
    bool Equals(const Murmur3* a_Other) const { return a_Other != nullptr && Equals(*a_Other); }
    bool operator==(const Murmur3& a_Other) const { return Equals(a_Other); }

    // The first 4 bytes of the result as a little-endian signed number; 0 while unbaked.
    std::int32_t GetHashCode() const;

    // The result of the last Bake, or none before the first.
    const std::optional<Hash>& GetHash() const { return hash; }

  private:
    void ProcessBytes(std::span<const std::uint8_t> a_Bytes);
    void ProcessBytesRemaining(std::span<const std::uint8_t> a_Bytes, std::size_t a_Pos);
    void MixBody(std::uint64_t a_K1, std::uint64_t a_K2);
    Hash BakeHash();

    static std::uint64_t MixKey1(std::uint64_t a_K1);
    static std::uint64_t MixKey2(std::uint64_t a_K2);
    static std::uint64_t MixFinal(std::uint64_t a_K);

    std::uint64_t length = 0; // bytes absorbed by the current ComputeHash call
    std::uint64_t h1 = 0;
    std::uint64_t h2 = 0;
    std::optional<Hash> hash;
};
} // namespace ff

// Baked hashes serve as keys of unordered containers.
template <> struct std::hash<ff::Murmur3>
{
    std::size_t operator()(const ff::Murmur3& a_Hash) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(a_Hash.GetHashCode()));
    }
};
