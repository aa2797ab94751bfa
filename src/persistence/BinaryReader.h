// Reads values in the game's stream encoding (see BinaryWriter.h for the layout) from a byte span: a
// whole file read into memory, or one undo snapshot. The reader does not own the bytes.
//
// Failure design: every Read... takes its destination by reference and returns true when it read the
// value. A read that would go past the end, or a malformed text prefix, returns false, leaves the
// destination untouched and puts the reader in the failed state: Failed() is true, Error() keeps the
// first failure's message, and every later read fails too. So a loader can read a run of fields and
// check once, and whatever it read before the failure is complete and correct. A value is never
// replaced by zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ff
{
class BinaryReader
{
  public:
    explicit BinaryReader(std::span<const std::uint8_t> a_Bytes);

    // ---- values ------------------------------------------------------------------------------------

    bool ReadByte(std::uint8_t& a_Dest);
    bool ReadInt16(std::int16_t& a_Dest);
    bool ReadInt32(std::int32_t& a_Dest);
    bool ReadUInt32(std::uint32_t& a_Dest);
    bool ReadInt64(std::int64_t& a_Dest);
    bool ReadFloat(float& a_Dest);
    bool ReadString(std::string& a_Dest);           // the UTF-8 bytes as stored, not re-encoded
    bool ReadBytes(std::span<std::uint8_t> a_Dest); // exactly a_Dest.size() bytes
    bool ReadBytes(std::size_t a_Count, std::vector<std::uint8_t>& a_Dest);

    // The 7-bit length prefix on its own: at most 5 bytes, value 0 to 2^31-1.
    bool Read7BitEncodedInt(std::int32_t& a_Dest);

    // ---- position ----------------------------------------------------------------------------------

    std::size_t Position() const { return m_Pos; }
    std::size_t Length() const { return m_Bytes.size(); }
    std::size_t Remaining() const { return m_Bytes.size() - m_Pos; }
    bool AtEnd() const { return m_Pos == m_Bytes.size(); }

    // ---- failure -----------------------------------------------------------------------------------

    bool Failed() const { return m_Failed; }
    const std::string& Error() const { return m_Error; }

  private:
    bool Take(std::size_t a_Count, const char* a_What); // checks that a_Count bytes are left
    bool Fail(std::string a_Message);
    template <typename T> bool ReadLittleEndian(T& a_Dest, const char* a_What);

    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Pos = 0;
    bool m_Failed = false;
    std::string m_Error;
};
} // namespace ff
