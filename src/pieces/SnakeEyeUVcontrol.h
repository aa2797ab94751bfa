// SnakeEyeUVcontrol: on a snake's head. The eyes follow an animated joint: its local position and
// scale become the offset and scale ("_UVmatrix") of the eye texture on the head mesh's eye material.
// A head turned upside down (facing left) gets its eye texture mirrored in v, so the eye's glint
// stays at the top.
//
// The material is reached through the material blocks a renderer installs (MaterialParams); index_
// names the eye material among the head mesh's materials once the renderer reports them.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class SnakeEyeUVcontrol : public Component
{
  public:
    Ref<GameObject> rightEyeJoint; // its local position and scale drive the eyes
    Ref<GameObject> headMsh;       // the head mesh object
    std::string materialName = "SnakeEyeMat";
    float voffset = 0.0f;
    float uoffset = 0.0f;
    float uscale = 1.0f;
    float vscale = 1.0f;
    int index_ = 0; // which material of the head mesh is the eye material

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("rightEyeJoint", &SnakeEyeUVcontrol::rightEyeJoint);
        b.Field("headMsh", &SnakeEyeUVcontrol::headMsh);
        b.Field("materialName", &SnakeEyeUVcontrol::materialName);
    }

    void Awake() override;
    void Update() override;
};
} // namespace ff
