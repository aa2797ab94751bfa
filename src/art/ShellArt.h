// ShellArt: the looks of the game around the levels (boot splash, title screens, world map), made by
// code at start-up and registered by name like the board's art.
//
// Meshes
//   Art/Logo                    the game's name in round, fruit-coloured letters over a leafy fruit;
//                               about kLogoWidth x kLogoHeight units, centred on its origin
//   Art/Map/Node/Locked         a grey stone with a padlock
//   Art/Map/Node/Unlocked       a cream medallion in a green ring (the number goes on top)
//   Art/Map/Node/Completed      a golden medallion in an orange ring with a small star above
//   Art/Map/Selector            the ring that marks the selected node
// Texture and material
//   Art/Map/DigitAtlas          the digits 0-9 (rows 0-9) and "*" (row 10) in 16 rows; left column
//                               dark on light for open levels, right column for completed levels
//   Art/Map/Digits              the atlas, unlit and alpha blended
// Components
//   MapLookMotion   a node look that pops in (m_Pop) or a marker that breathes (m_Pulse)
//   MapRegion       marks a map node with the tile set of its level (its island's palette)
//   WorldMapBackdrop on the map's root: the sea, one island per tile-set region under the nodes that
//                   carry a MapRegion, and the dotted path between neighbouring nodes
//   ScreenCaption   a line of text across the screen at a height given as a fraction from the top,
//                   optionally blinking ("press any key"); hidden while the scene's clouds are shown
//                   (the interface draws over the world, the clouds are in the world)
#pragma once

#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace ff
{
class Texture;

constexpr float kLogoWidth = 11.0f;
constexpr float kLogoHeight = 4.2f;

void RegisterShellArt();

// The digit atlas (128 x 1024, rows of 64 texels, bottom row first as every texture).
std::shared_ptr<Texture> MakeDigitAtlas();

class MapLookMotion : public Component
{
  public:
    bool m_Pop = false;   // grow from nothing with a little overshoot
    bool m_Pulse = false; // breathe slowly
    float m_Time = 0.0f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Pop", &MapLookMotion::m_Pop);
        b.Field("m_Pulse", &MapLookMotion::m_Pulse);
    }

    void Start() override;
    void Update() override;
};

class MapRegion : public Component
{
  public:
    std::string m_Tileset = "T1";

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Tileset", &MapRegion::m_Tileset);
    }
};

class WorldMapBackdrop : public Component
{
  public:
    std::string m_Sea = "T1"; // the tile set whose water surrounds the islands

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Sea", &WorldMapBackdrop::m_Sea);
    }

    void Start() override;
};
class ScreenCaption : public Component
{
  public:
    std::string m_Text;
    float m_FromTop = 0.85f; // the line's centre, as a fraction of the screen's height
    int m_FontSize = 28;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_Blink = false;
    float m_Time = 0.0f;
    Ref<Component> m_Transition; // the scene's cloud transition, found at the first draw
    bool m_LookedForTransition = false;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Text", &ScreenCaption::m_Text);
        b.Field("m_FromTop", &ScreenCaption::m_FromTop);
        b.Field("m_FontSize", &ScreenCaption::m_FontSize);
        b.Field("m_Color", &ScreenCaption::m_Color);
        b.Field("m_Blink", &ScreenCaption::m_Blink);
    }

    void Update() override;
    void OnGUI() override;
};
} // namespace ff
