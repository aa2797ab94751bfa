// Writes values in the game's stream encoding: every file and undo snapshot is a plain sequence of
// little-endian values with no tags, padding or alignment.
//
//   16/32/64-bit integers   two's complement, little-endian
//   32-bit float            IEEE 754 single, its bit pattern as stored (negative zero, NaN payloads kept)
//   text                    count of UTF-8 bytes, 7 bits per byte, lowest group first, every byte but
//                           the last with its top bit set (0-127: one byte); then the bytes, no terminator
//   byte block              raw bytes; a format that needs the count writes it itself
//
// A writer appends either to a byte buffer (snapshots) or to an output stream (files). Writing never
// throws: a stream that refuses bytes, or a text too long for the encoding, makes Failed() true and the
// first failure's message is kept in Error(). Check it once after writing a whole record or file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class BinaryWriter
{
  public:
    explicit BinaryWriter(std::vector<std::uint8_t>& a_Buffer); // appends to a_Buffer
    explicit BinaryWriter(std::ostream& a_Stream);

    // ---- values ------------------------------------------------------------------------------------

    void WriteByte(std::uint8_t a_Value);
    void WriteInt16(std::int16_t a_Value);
    void WriteInt32(std::int32_t a_Value);
    void WriteUInt32(std::uint32_t a_Value);
    void WriteInt64(std::int64_t a_Value);
    void WriteFloat(float a_Value);
    void WriteString(std::string_view a_Utf8); // length prefix, then the bytes as given
    void WriteBytes(std::span<const std::uint8_t> a_Bytes);

    // The 7-bit length prefix on its own (texts use it; 0 to 2^31-1).
    void Write7BitEncodedInt(std::uint32_t a_Value);

    // ---- state -------------------------------------------------------------------------------------

    std::size_t BytesWritten() const { return m_Written; }
    bool Failed() const { return m_Failed; }
    const std::string& Error() const { return m_Error; }

  private:
    void Put(const std::uint8_t* a_Data, std::size_t a_Count);
    void Fail(std::string a_Message);

    std::vector<std::uint8_t>* m_Buffer = nullptr;
    std::ostream* m_Stream = nullptr;
    std::size_t m_Written = 0;
    bool m_Failed = false;
    std::string m_Error;
};
} // namespace ff
