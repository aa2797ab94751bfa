#include "pieces/SnakeEyeUVcontrol.h"

#include "platform/scene/GameObject.h"
#include "platform/render/MaterialParams.h"
#include "platform/scene/Utility.h"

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
    if (const MaterialParamsLookup& lookup = MaterialParamsLookupSlot())
        if (MaterialParams* params = lookup(*head))
            params->SetColor("_UVmatrix", Color{uoffset, voffset, uscale, vscale});
}
} // namespace ff
