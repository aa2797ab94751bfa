/*
 * Encodes values as little-endian bytes and appends them to either a byte vector or an output
 * stream, whichever the constructor was given. Every write ends in Put, which picks the target and
 * counts the bytes that went out. The target is only pointed to, so it must outlive the writer.
 * Failures are recorded, not returned, so the caller has to ask for them afterwards.
 */
#include "persistence/BinaryWriter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>

namespace ff
{
namespace
{
// The bytes of a_Value, lowest first; one Put per value keeps buffer growth cheap.
template <typename T> std::array<std::uint8_t, sizeof(T)> LittleEndian(T a_Value)
{
    using U = std::make_unsigned_t<T>;
    // Going through the unsigned type keeps the bit pattern of negatives: a 16-bit -2 is 0xFFFE
    // and is stored as 0xFE, 0xFF.
    const auto bits = static_cast<U>(a_Value);
    std::array<std::uint8_t, sizeof(T)> bytes{};
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return bytes;
}
} // namespace

BinaryWriter::BinaryWriter(std::vector<std::uint8_t>& a_Buffer) : m_Buffer(&a_Buffer) {}

BinaryWriter::BinaryWriter(std::ostream& a_Stream) : m_Stream(&a_Stream) {}

void BinaryWriter::WriteByte(std::uint8_t a_Value)
{
    Put(&a_Value, 1);
}

void BinaryWriter::WriteInt16(std::int16_t a_Value)
{
    WriteBytes(LittleEndian(a_Value));
}

void BinaryWriter::WriteInt32(std::int32_t a_Value)
{
    WriteBytes(LittleEndian(a_Value));
}

void BinaryWriter::WriteUInt32(std::uint32_t a_Value)
{
    WriteBytes(LittleEndian(a_Value));
}

void BinaryWriter::WriteInt64(std::int64_t a_Value)
{
    WriteBytes(LittleEndian(a_Value));
}

void BinaryWriter::WriteFloat(float a_Value)
{
    WriteBytes(LittleEndian(std::bit_cast<std::uint32_t>(a_Value)));
}

void BinaryWriter::Write7BitEncodedInt(std::uint32_t a_Value)
{
    while (a_Value >= 0x80)
    {
        // The cast drops everything above the low eight bits, and bit 7 marks that more follows:
        // 300 gives 0xAC, then 0x02.
        WriteByte(static_cast<std::uint8_t>(a_Value | 0x80));
        a_Value >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(a_Value));
}

void BinaryWriter::WriteString(std::string_view a_Utf8)
{
    // Readers take the count as a signed 32-bit number, so longer texts cannot be read back.
    if (a_Utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    {
        // Refused before the prefix is written, so no length without its text ends up in the
        // output.
        Fail("text too long to write: " + std::to_string(a_Utf8.size()) + " bytes");
        return;
    }
    Write7BitEncodedInt(static_cast<std::uint32_t>(a_Utf8.size()));
    Put(reinterpret_cast<const std::uint8_t*>(a_Utf8.data()), a_Utf8.size());
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> a_Bytes)
{
    Put(a_Bytes.data(), a_Bytes.size());
}

void BinaryWriter::Put(const std::uint8_t* a_Data, std::size_t a_Count)
{
    // An empty span or text may come with a null pointer; returning here keeps it away from both
    // targets.
    if (a_Count == 0) return;
    if (m_Buffer != nullptr)
    {
        m_Buffer->insert(m_Buffer->end(), a_Data, a_Data + a_Count);
    }
    else
    {
        m_Stream->write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Count));
        if (!*m_Stream)
        {
            // The count covers earlier completed puts only; part of this one may have reached the
            // stream.
            Fail("write failed after " + std::to_string(m_Written) + " bytes");
            return;
        }
    }
    m_Written += a_Count;
}

void BinaryWriter::Fail(std::string a_Message)
{
    if (m_Failed) return;
    m_Failed = true;
    m_Error = std::move(a_Message);
}
} // namespace ff
