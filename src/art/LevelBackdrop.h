// LevelBackdrop: everything behind and below the board of a level, in its tile set's palette.
//
// On its first frame it finds the grid ("GridLogic") for the level's size and death line and builds
// its children: "Sky" (a vertical gradient), "FarHills" and "NearHills" (flat silhouettes, round or
// pointed by tile set), "Clouds" (soft flat clouds that drift sideways and wrap around), and "Water"
// (from just above the death line down, across the whole view, with a foam edge that rolls). The sky
// carries no texture: nothing busy stands behind the playing field. The water is drawn in front of
// the board, so that whatever falls into it sinks out of sight.
//
// The still layers (sky and hills) are built under the child "Scenery" when there is one: the level's
// template puts a MeshCombiner there, which merges them into one mesh laid nearest first, one draw
// instead of three. The clouds and the waves move, and the water is blended (its draw order among the
// blended things depends on where its object stands), so they keep objects of their own.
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
