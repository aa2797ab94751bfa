// GroundLook and SlotLook: the meshes of the pieces that are masses of cells.
//
// GroundLook sits on a ground piece and draws every cell of its occupier's shape as one mass in the
// level's tile-set palette: a darker outline, rounded outer corners, seamless inner walls and a cap
// (grass, sand, snow) on cells with open sky above. Ground on the level's bottom row reaches down into
// the water below the death line, so that the shore does not float.
//
// All ground of a scene is drawn in one draw: each mass's mesh is merged, placed where its piece
// stands, into the mesh of one object of the scene, "StaticGround" (made with the first mass), and the
// ground piece itself draws nothing. This holds because ground never moves, changes or goes while its
// level runs: it is no recorded piece, so undo, redo and restart leave it where it is.
//
// SlotLook sits on the goal slot's child "Ring" (the child the slot's animator pulses). It moves that
// child to the middle of the slot's cells and draws the cells as a recessed hollow with a light rim.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class GroundLook : public Component
{
  public:
    std::string m_Tileset; // "" = the level's tile set

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Tileset", &GroundLook::m_Tileset);
    }

    void Start() override;
};

class SlotLook : public Component
{
  public:
    std::string m_Tileset; // "" = the level's tile set

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Tileset", &SlotLook::m_Tileset);
    }

    void Awake() override;
};

inline constexpr const char* kStaticGroundName = "StaticGround";

// The tile set of the running level: the m_Tileset of the scene object "LevelBackdrop", else "T1".
std::string CurrentTileset();
} // namespace ff
