#include "persistence/TransformSaver.h"

#include "persistence/ValueSerialize.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace ff
{
namespace
{
// Snapshots may come from the progress file: a placement that is not finite or lies absurdly far out
// would turn into undefined arithmetic once cells are rounded from it.
bool Sane(float a_Value)
{
    return std::isfinite(a_Value) && std::fabs(a_Value) <= TransformSaver::kMaxCoordinate;
}
bool Sane(const glm::vec3& a_Vec)
{
    return Sane(a_Vec.x) && Sane(a_Vec.y) && Sane(a_Vec.z);
}
bool Sane(const glm::quat& a_Rot)
{
    return Sane(a_Rot.x) && Sane(a_Rot.y) && Sane(a_Rot.z) && Sane(a_Rot.w);
}
} // namespace

void TransformSaver::Save(BinaryWriter& a_Sink)
{
    const Transform& t = GetTransform();
    ValueSerialize::Save(a_Sink, t.LocalPosition());
    ValueSerialize::Save(a_Sink, t.LocalScale());
    ValueSerialize::Save(a_Sink, t.LocalRotation());
}

bool TransformSaver::Load(BinaryReader& a_Source)
{
    glm::vec3 position(0.0f), scale(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (!ValueSerialize::Load(a_Source, position) || !ValueSerialize::Load(a_Source, scale) ||
        !ValueSerialize::Load(a_Source, rotation))
        return false;
    if (!Sane(position) || !Sane(scale) || !Sane(rotation)) return false;
    Transform& t = GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalRotation(rotation);
    return true;
}
} // namespace ff
