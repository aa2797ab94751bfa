// MaterialBlock: the named material values (floats, colours, vectors) that game code and animation
// write for one object, and the step that hands them to the materials its renderers draw with.
//
// Game code finds the block through FindMaterialParams (MaterialParams.h) once the lookup is installed
// (InstallMaterialBlockLookup): an object with a renderer gets a block on first use, an object without
// one has none. The values reach the renderers' own material copies when the block starts and after
// every frame's updates; Apply() does it at once for code that cannot wait a frame.
#pragma once

#include "platform/render/MaterialParams.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class MaterialBlock : public Component
{
  public:
    MaterialParams m_Params;

    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    // Writes every value of the block into each material of every renderer on this object.
    void Apply();
};

// Installs the lookup that gives animation and game code the block of an object.
void InstallMaterialBlockLookup();
} // namespace ff
