// Small integer helpers of the board hash: 64-bit rotation and little-endian reads from a byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace ff
{
class IntHelpers
{
  public:
    IntHelpers() = delete;

    // Rotates to the left; both shift counts are taken modulo 64, so any count is safe.
    static constexpr std::uint64_t RotateLeft(std::uint64_t a_Value, int a_Bits)
    {
        const auto left = static_cast<unsigned>(a_Bits) & 63u;
        const auto right = (64u - left) & 63u;
        return (a_Value << left) | (a_Value >> right);
    }

    // The 8 bytes of a_Bytes starting at a_Pos as a little-endian number; the caller keeps a_Pos + 8 in
    // range.
    static constexpr std::uint64_t GetUInt64(std::span<const std::uint8_t> a_Bytes, std::size_t a_Pos)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i)
        {
            value |= static_cast<std::uint64_t>(a_Bytes[a_Pos + i]) << (8 * i);
        }
        return value;
    }
};
} // namespace ff
