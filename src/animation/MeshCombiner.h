// MeshCombiner: merges the static meshes below it into a few meshes on its first frame, so that a
// level draws its unchanging decoration in a few draws instead of one per object.
//
// Every active mesh below the combiner's object (its own included) joins a group. Objects whose game
// components are of the same classes with equal field values (or that carry none) are one group; the
// engine's own components (drawing, animation, the widget kit) do not count. A group's pieces are
// merged per material, each into one mesh carried by a copy of the group's first object (the object
// and its components, not its children), a child of the combiner, so that a game component on the
// objects (a colour, a scrolling texture) goes on working on the merged mesh. The source objects are
// then destroyed; one that must stay (the combiner's own object, or one with something below it that
// was not merged) loses only its drawing.
//
//   ZSortDir   when not zero, the pieces of each merged mesh are laid in ascending order along this
//              direction (of the points their placements take the origin to), which sets the order
//              they are drawn in; (0,0,1) puts the nearest first, so the depth test spares the
//              shading of what lies behind them
//
// Only meshes that never move, change or go away belong under a combiner: pieces of the level, which
// the grid moves and the undo history re-creates, never do. Meshes created after the first frame are
// not merged. Inactive objects, disabled renderers and renderers without a mesh are left alone.
//
// How objects are told apart: a group key is a Murmur3 (seed 0) over, for each game component in the
// object's order and each field its class describes (in the order it describes them), 4 bytes of the
// field's identity (the Murmur3 of "Class.field") and 4 bytes of the hash of its value (see
// FieldInfo::ValueHash: values by value, references to scene things, meshes and materials by identity,
// none by a fixed marker).
#pragma once

#include "persistence/Murmur3.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMerge.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace ff
{
// One group of equivalent objects: for each material met, the pieces to merge in the order met
// (CI), and the group's first object, whose copy carries the merged meshes (GO).
class MeshComb
{
  public:
    explicit MeshComb(GameObject* a_GO) : GO(a_GO) {}

    std::vector<std::pair<std::shared_ptr<Material>, std::vector<CombineEntry>>> CI;
    Ref<GameObject> GO;

    // The list of a material, added at the end when it is new.
    std::vector<CombineEntry>& EntriesFor(const std::shared_ptr<Material>& a_Material);
};

class MeshCombiner : public Component
{
  public:
    glm::vec3 ZSortDir{0.0f};

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("ZSortDir", &MeshCombiner::ZSortDir);
    }

    // Merges, then destroys the objects whose meshes were merged (or takes their drawing off).
    void Start() override;

    // Makes the merged objects (children of this object) and returns the objects whose meshes went
    // into them, in hierarchy order. Leaves the sources as they are.
    std::vector<GameObject*> PerformOpt();

    // Whether piece x goes before piece y along ZSortDir.
    bool SortsBefore(const CombineEntry& a_X, const CombineEntry& a_Y) const;

    // The group key of an object (baked).
    static Murmur3 GroupKey(const GameObject& a_Object);
};
} // namespace ff
