/*
 * Decodes values one after another from a borrowed byte span, moving a single position forward as
 * each read succeeds. Fixed-size reads and byte blocks ask Take whether enough bytes are left,
 * then copy and advance. The length prefix is checked byte by byte instead, and text combines both
 * steps. All failures go through Fail, whose flag blocks later reads. The span's bytes must stay
 * alive and in place while the reader is used.
 */
#include "persistence/BinaryReader.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace ff
{
BinaryReader::BinaryReader(std::span<const std::uint8_t> a_Bytes) : m_Bytes(a_Bytes) {}

template <typename T> bool BinaryReader::ReadLittleEndian(T& a_Dest, const char* a_What)
{
    if (!Take(sizeof(T), a_What)) return false;
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        // Shifting by place makes the result independent of the machine's byte order: 0x34, 0x12
        // gives 0x1234. The outer cast is needed because types narrower than int are promoted by
        // the shift.
        bits |= static_cast<U>(static_cast<U>(m_Bytes[m_Pos + i]) << (8 * i));
    }
    m_Pos += sizeof(T);
    a_Dest = static_cast<T>(bits);
    return true;
}

bool BinaryReader::ReadByte(std::uint8_t& a_Dest)
{
    return ReadLittleEndian(a_Dest, "byte");
}

bool BinaryReader::ReadInt16(std::int16_t& a_Dest)
{
    return ReadLittleEndian(a_Dest, "16-bit integer");
}

bool BinaryReader::ReadInt32(std::int32_t& a_Dest)
{
    return ReadLittleEndian(a_Dest, "32-bit integer");
}

bool BinaryReader::ReadUInt32(std::uint32_t& a_Dest)
{
    return ReadLittleEndian(a_Dest, "32-bit integer");
}

bool BinaryReader::ReadInt64(std::int64_t& a_Dest)
{
    return ReadLittleEndian(a_Dest, "64-bit integer");
}

bool BinaryReader::ReadFloat(float& a_Dest)
{
    std::uint32_t bits = 0;
    if (!ReadLittleEndian(bits, "32-bit float")) return false;
    a_Dest = std::bit_cast<float>(bits);
    return true;
}

bool BinaryReader::Read7BitEncodedInt(std::int32_t& a_Dest)
{
    // Take is not used here, so the failed state has to be tested directly.
    if (m_Failed) return false;
    // Up to four bytes carry 7 bits each; a fifth byte may carry the top 4 bits and must end the number.
    const std::size_t start = m_Pos;
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i)
    {
        if (m_Pos >= m_Bytes.size())
        {
            m_Pos = start;
            return Fail("stream ends inside a text length at byte " + std::to_string(start));
        }
        const std::uint8_t byte = m_Bytes[m_Pos++];
        // The fifth byte lands at bit 28, where only four bits fit. A set continuation bit also
        // exceeds 0x0F, so no sixth byte is ever read.
        if (i == 4 && byte > 0x0F)
        {
            m_Pos = start;
            return Fail("malformed text length at byte " + std::to_string(start));
        }
        value |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) break;
    }
    // A fifth byte of 0x08 to 0x0F passes the check above but sets bit 31, which would turn
    // negative in the signed result.
    if (value > 0x7FFFFFFFu)
    {
        m_Pos = start;
        return Fail("malformed text length at byte " + std::to_string(start));
    }
    a_Dest = static_cast<std::int32_t>(value);
    return true;
}

bool BinaryReader::ReadString(std::string& a_Dest)
{
    const std::size_t start = m_Pos;
    std::int32_t count = 0;
    if (!Read7BitEncodedInt(count)) return false;
    if (!Take(static_cast<std::size_t>(count), "text"))
    {
        // The prefix was already consumed, so step back to leave the position at the start of the
        // text.
        m_Pos = start;
        return false;
    }
    a_Dest.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), static_cast<std::size_t>(count));
    m_Pos += static_cast<std::size_t>(count);
    return true;
}

bool BinaryReader::ReadBytes(std::span<std::uint8_t> a_Dest)
{
    if (!Take(a_Dest.size(), "byte block")) return false;
    // An empty span may hold a null pointer, which memcpy does not accept even for zero bytes.
    if (!a_Dest.empty()) std::memcpy(a_Dest.data(), m_Bytes.data() + m_Pos, a_Dest.size());
    m_Pos += a_Dest.size();
    return true;
}

bool BinaryReader::ReadBytes(std::size_t a_Count, std::vector<std::uint8_t>& a_Dest)
{
    if (!Take(a_Count, "byte block")) return false;
    a_Dest.assign(m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Pos),
                  m_Bytes.begin() + static_cast<std::ptrdiff_t>(m_Pos + a_Count));
    m_Pos += a_Count;
    return true;
}

bool BinaryReader::Take(std::size_t a_Count, const char* a_What)
{
    if (m_Failed) return false;
    // Comparing with what is left, instead of adding to the position, keeps a huge count from
    // wrapping around.
    if (a_Count > Remaining())
    {
        return Fail(std::string("stream ends inside a ") + a_What + " at byte " + std::to_string(m_Pos) +
                    " (" + std::to_string(a_Count) + " bytes needed, " + std::to_string(Remaining()) +
                    " left)");
    }
    return true;
}

bool BinaryReader::Fail(std::string a_Message)
{
    // Later failures are consequences of the first, so its message is kept.
    if (!m_Failed)
    {
        m_Failed = true;
        m_Error = std::move(a_Message);
    }
    return false;
}
} // namespace ff
