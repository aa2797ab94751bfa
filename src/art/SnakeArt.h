// The snake's looks, all drawn by code: the six colour palettes and their gradient textures, the eye
// and sleep textures, the beak and eye meshes, and the materials the snake templates name.
//
// RegisterSnakeArt() makes them and registers them by name in RenderAssets and installs the
// material-block lookup (MaterialBlock.h); the snake's art components are registered with the rest of
// art/ (RegisterArtComponents.h). Call it once at start, before the first scene loads; calling it again
// makes everything afresh.
//
// Gradient textures ("SnakeGradient/R" and so on) are 2 x 2: the top row is the shade of even parts,
// the row below that of odd parts (the stripes); the left column is the resting shade, the right one
// the brighter shade of the selected snake. The six colours differ in lightness as well as in hue, so
// that they stay apart for players who do not tell every hue apart. The colour-blind look
// (ColorBlindLooks.h) has a second set of six ("SnakeGradientCB/R" ...) and a pattern texture per
// snake ("SnakePattern/R" ...).
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <array>
#include <memory>

namespace ff
{
struct SnakePalette
{
    char m_Letter;     // as in level files: R G B Y M C
    Color m_Stripe;    // even parts
    Color m_OddStripe; // odd parts
    Color m_Beak;      // the beak
};

// The six palettes, in the order of the level files' colour table; the colour-blind six likewise.
const std::array<SnakePalette, 6>& SnakePalettes();
const std::array<SnakePalette, 6>& ColorBlindSnakePalettes();
// The palette closest to a snake's colour (its m_SnakeColor), of the look in use or of the one named.
const SnakePalette& SnakePaletteFor(const Color& a_SnakeColor);
const SnakePalette& SnakePaletteFor(const Color& a_SnakeColor, bool a_ColorBlind);
// Perceived lightness (CIE L*, 0 black ... 100 white) of a colour.
float PerceivedLightness(const Color& a_Color);
// A colour lifted towards white, as the selected snake shows it.
Color SelectedShade(const Color& a_Color);

// The 2 x 2 gradient texture of a palette (a new texture).
std::shared_ptr<Texture> MakeSnakeGradient(const SnakePalette& a_Palette, bool a_ColorBlind = false);
// The registered gradient of a snake's colour (nullptr before RegisterSnakeArt), of the look in use or
// of the one named.
std::shared_ptr<Texture> SnakeGradientFor(const Color& a_SnakeColor);
std::shared_ptr<Texture> SnakeGradientFor(const Color& a_SnakeColor, bool a_ColorBlind);

// The eyelid over an eye of radius a_Radius, closed by a_Closed (0 open, 1 shut): the lid in sub-mesh
// 0, its dark edge in sub-mesh 1, flat in the xy plane facing -z, centred on the eye.
Mesh MakeEyeLidMesh(float a_Radius, float a_Closed);

void RegisterSnakeArt();
} // namespace ff
