// Writes and reads the engine's vectors, colours and rotations as runs of 32-bit floats:
//
//   vec2        x, y            8 bytes
//   vec3        x, y, z        12 bytes
//   vec4        x, y, z, w     16 bytes
//   Color       r, g, b, a     16 bytes
//   quat        x, y, z, w     16 bytes (named components, whatever glm's storage order)
//
// Float bit patterns pass unchanged, so a value read back is bit-identical to the one written. Load
// returns false on a short stream and then leaves the destination untouched (no half-read values).
#pragma once

#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "platform/render/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ff
{
class ValueSerialize
{
  public:
    ValueSerialize() = delete;

    // ---- writing -----------------------------------------------------------------------------------

    static void Save(BinaryWriter& a_Sink, const glm::vec2& a_Vec);
    static void Save(BinaryWriter& a_Sink, const glm::vec3& a_Vec);
    static void Save(BinaryWriter& a_Sink, const glm::vec4& a_Vec);
    static void Save(BinaryWriter& a_Sink, const Color& a_Color);
    static void Save(BinaryWriter& a_Sink, const glm::quat& a_Quaternion);

    // ---- reading -----------------------------------------------------------------------------------

    static bool Load(BinaryReader& a_Source, glm::vec2& a_Dest);
    static bool Load(BinaryReader& a_Source, glm::vec3& a_Dest);
    static bool Load(BinaryReader& a_Source, glm::vec4& a_Dest);
    static bool Load(BinaryReader& a_Source, Color& a_Dest);
    static bool Load(BinaryReader& a_Source, glm::quat& a_Dest);
};
} // namespace ff
