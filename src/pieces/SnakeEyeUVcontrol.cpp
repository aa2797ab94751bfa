#include "pieces/SnakeEyeUVcontrol.h"

#include "platform/render/MaterialParams.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"

#include <glm/vec4.hpp>

namespace ff
{
void SnakeEyeUVcontrol::Awake()
{
    materialName += " (Instance)";
    if (rightEyeJoint.IsNone()) Utility::Log("eye joint not found");
    if (headMsh.IsNone()) Utility::Log("headMsh  not found");
}

void SnakeEyeUVcontrol::Update()
{
    GameObject* joint = rightEyeJoint.Get();
    GameObject* head = headMsh.Get();
    if (joint == nullptr || head == nullptr) return;
    const Transform& t = joint->GetTransform();
    uoffset = -2.6f * t.LocalPosition().x;
    voffset = -2.6f * t.LocalPosition().y;
    uscale = t.LocalScale().x;
    vscale = t.LocalScale().y;
    // A head that faces left is the right-facing head turned half round, so its eye texture would stand
    // on its head with the glint low. The eye is turned back upright: v is mirrored about the middle
    // of the texture.
    Color uv{uoffset, voffset, uscale, vscale};
    const glm::vec4 up = head->GetTransform().LocalToWorld() * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f);
    if (up.y < 0.0f) uv = Color{uoffset, voffset + vscale, uscale, -vscale};
    if (const MaterialParamsLookup& lookup = MaterialParamsLookupSlot())
        if (MaterialParams* params = lookup(*head)) params->SetColor("_UVmatrix", uv);
}
} // namespace ff
