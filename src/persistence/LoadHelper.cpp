/*
 * Forwards each load to the reader's matching typed read and returns its result unchanged.
 */
#include "persistence/LoadHelper.h"

namespace ff
{
bool LoadHelper::Load(BinaryReader& a_Source, std::int32_t& a_Dest)
{
    return a_Source.ReadInt32(a_Dest);
}

bool LoadHelper::Load(BinaryReader& a_Source, float& a_Dest)
{
    return a_Source.ReadFloat(a_Dest);
}
} // namespace ff
