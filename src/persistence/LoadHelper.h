// Reads single stream values into existing variables; the component records and ValueSerialize use it.
// Like the reader, it returns false on a short stream and leaves the destination untouched.
#pragma once

#include "persistence/BinaryReader.h"

#include <cstdint>

namespace ff
{
class LoadHelper
{
  public:
    LoadHelper() = delete;

    static bool Load(BinaryReader& a_Source, std::int32_t& a_Dest); // one 32-bit signed integer
    static bool Load(BinaryReader& a_Source, float& a_Dest);        // one 32-bit float
};
} // namespace ff
