/*
 * Each Save overload writes its components one by one in a fixed order, and the matching Load
 * gathers the same run into a local array before it builds or fills the destination. No shared
 * table ties the two sides together, so the order in a Save and its Load has to change in step.
 * TransformSaver's record rests on these sizes: two vec3 and a quat give 12 + 12 + 16 = 40 bytes.
 */
#include "persistence/ValueSerialize.h"

#include "persistence/LoadHelper.h"

namespace ff
{
namespace
{
// Reads N floats in stream order; all or nothing.
template <std::size_t N> bool LoadFloats(BinaryReader& a_Source, float (&a_Out)[N])
{
    // N comes from the array's type, so float v[3] reads three values. A failure part way leaves
    // the earlier elements filled, which is why callers pass a scratch array and not their
    // destination.
    for (float& f : a_Out)
    {
        if (!LoadHelper::Load(a_Source, f)) return false;
    }
    return true;
}
} // namespace

void ValueSerialize::Save(BinaryWriter& a_Sink, const glm::vec2& a_Vec)
{
    a_Sink.WriteFloat(a_Vec.x);
    a_Sink.WriteFloat(a_Vec.y);
}

void ValueSerialize::Save(BinaryWriter& a_Sink, const glm::vec3& a_Vec)
{
    a_Sink.WriteFloat(a_Vec.x);
    a_Sink.WriteFloat(a_Vec.y);
    a_Sink.WriteFloat(a_Vec.z);
}

void ValueSerialize::Save(BinaryWriter& a_Sink, const glm::vec4& a_Vec)
{
    a_Sink.WriteFloat(a_Vec.x);
    a_Sink.WriteFloat(a_Vec.y);
    a_Sink.WriteFloat(a_Vec.z);
    a_Sink.WriteFloat(a_Vec.w);
}

void ValueSerialize::Save(BinaryWriter& a_Sink, const Color& a_Color)
{
    a_Sink.WriteFloat(a_Color.r);
    a_Sink.WriteFloat(a_Color.g);
    a_Sink.WriteFloat(a_Color.b);
    a_Sink.WriteFloat(a_Color.a);
}

void ValueSerialize::Save(BinaryWriter& a_Sink, const glm::quat& a_Quaternion)
{
    a_Sink.WriteFloat(a_Quaternion.x);
    a_Sink.WriteFloat(a_Quaternion.y);
    a_Sink.WriteFloat(a_Quaternion.z);
    a_Sink.WriteFloat(a_Quaternion.w);
}

bool ValueSerialize::Load(BinaryReader& a_Source, glm::vec2& a_Dest)
{
    float v[2];
    if (!LoadFloats(a_Source, v)) return false;
    a_Dest = glm::vec2(v[0], v[1]);
    return true;
}

bool ValueSerialize::Load(BinaryReader& a_Source, glm::vec3& a_Dest)
{
    float v[3];
    if (!LoadFloats(a_Source, v)) return false;
    a_Dest = glm::vec3(v[0], v[1], v[2]);
    return true;
}

bool ValueSerialize::Load(BinaryReader& a_Source, glm::vec4& a_Dest)
{
    float v[4];
    if (!LoadFloats(a_Source, v)) return false;
    a_Dest = glm::vec4(v[0], v[1], v[2], v[3]);
    return true;
}

bool ValueSerialize::Load(BinaryReader& a_Source, Color& a_Dest)
{
    float v[4];
    if (!LoadFloats(a_Source, v)) return false;
    a_Dest = Color{v[0], v[1], v[2], v[3]};
    return true;
}

bool ValueSerialize::Load(BinaryReader& a_Source, glm::quat& a_Dest)
{
    float v[4];
    if (!LoadFloats(a_Source, v)) return false;
    // Assigned by name because glm's four-float constructor takes w first; passing v in order
    // would put x into w. The identity rotation travels as 0, 0, 0, 1. Nothing is normalised here.
    a_Dest.x = v[0];
    a_Dest.y = v[1];
    a_Dest.z = v[2];
    a_Dest.w = v[3];
    return true;
}
} // namespace ff
