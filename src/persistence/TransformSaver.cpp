#include "persistence/TransformSaver.h"

#include "persistence/ValueSerialize.h"
#include "platform/scene/Transform.h"

namespace ff
{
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
    Transform& t = GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalRotation(rotation);
    return true;
}
} // namespace ff
