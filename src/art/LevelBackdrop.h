// LevelBackdrop: everything behind and below the board of a level, in its tile set's palette.
//
// On its first frame it finds the grid ("GridLogic") for the level's size and death line and builds
// its children: the sky (a vertical gradient), the far and near hills (flat silhouettes, round or
// pointed by tile set), "Clouds" (soft flat clouds that drift sideways and wrap around), and "Water"
// (from just above the death line down, across the whole view, with a foam edge that rolls). The sky
// carries no texture: nothing busy stands behind the playing field. The water is drawn in front of
// the board, so that whatever falls into it sinks out of sight.
//
// Its children stand nearest first, so that the depth test spares the shading of what lies behind:
// "StaticGround" (the one mesh of all the level's ground, see GroundLook), "NearHills", "Clouds", and
// "Scenery", whose MeshCombiner merges the far hills and the sky, which never move, into one mesh on
// the next frame, then "Water". The clouds and the waves move and keep objects of their own; so does
// the water, which is blended (its place among the blended things depends on where its object stands).
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
class LevelBackdrop : public Component
{
  public:
    // ---- fields
    std::string m_Tileset = "T1";
    float m_CloudSpeed = 0.25f; // units a second
    float m_WaveSpeed = 0.35f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Tileset", &LevelBackdrop::m_Tileset);
        b.Field("m_CloudSpeed", &LevelBackdrop::m_CloudSpeed);
        b.Field("m_WaveSpeed", &LevelBackdrop::m_WaveSpeed);
    }

    void Start() override;
    void Update() override;

    // The height of the water's surface for a death line: a little above it, so that the row of the
    // death line is under water and the lowest row a piece can live in is dry.
    static float WaterSurface(float a_DeathY) { return a_DeathY + 0.3f; }

  private:
    struct Cloud
    {
        Ref<GameObject> m_Object;
        float m_Speed = 1.0f; // times m_CloudSpeed
    };
    std::vector<Cloud> m_Clouds;
    Ref<GameObject> m_Waves;
    float m_Left = 0.0f, m_Right = 0.0f; // the span the clouds wrap over
    float m_WaveShift = 0.0f;
};
} // namespace ff
