// The colour-blind look: for players who do not tell every hue apart, every snake, fruit kind and
// portal pair can be told from the others without its hue.
//
//   Snakes   wear another set of colours (SnakeArt.h, ColorBlindSnakePalettes), picked to stay apart
//            under the common kinds of colour blindness and spread in lightness, and each wears a
//            pattern of its own (stripes, dots, chevrons, checks, rings, a spine line) laid over its
//            colour by the "Snake" shader's "_PatternTex". Only the drawn colours change: the snake's
//            m_SnakeColor, by which snapshots and the selection know it, stays as it is.
//   Fruit    each of the five fruit kinds carries a mark of its own shape on its skin.
//   Portals  both portals of a pair show the same upright mark in their middle (a circle for ( ),
//            a square for [ ], a triangle for { }, white on a dark disc), and the pairs differ by it.
//
// The choice is the flag "ColorBlind" in the progress store's value map ("True" / "False"; missing is
// off), read whenever a look is made, so pieces made again by undo, redo or restart wear it too.
// SetColorBlindMode changes it and re-dresses what the current scene shows at once: every component
// that draws one of these looks answers the message "RefreshLooks".
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>

#include <memory>

namespace ff
{
class MeshBuilder;

// ---- the choice
bool ColorBlindModeOn();
// Stores the choice and sends "RefreshLooks" through the current scene.
void SetColorBlindMode(bool a_On);
// Sends "RefreshLooks" to every object of the current scene (nothing without an engine).
void RefreshLooksInScene();

// ---- snake patterns
enum class SnakePattern
{
    Stripes,  // diagonal bands
    Dots,     // staggered spots
    Chevrons, // arrow heads pointing to the head
    Checks,   // a chequer board
    Rings,    // thin bands around the body
    Spine,    // one line along the body
};
inline constexpr int kSnakePatternCount = 6;

// The pattern of a snake by its letter (R G B Y M C); Stripes for any other.
SnakePattern SnakePatternForLetter(char a_Letter);
// How much of the point is covered by the pattern's marks (0 or 1; edges are smoothed by the texture).
// a_At is the place in the pattern's tile in cells: x along the body (0 ... 0.5, one tile is half
// a part), y across it as the viewer sees it (-0.28 below the body's middle ... 0.28 above).
float PatternCoverage(SnakePattern a_Pattern, glm::vec2 a_At);
// The pattern texture of a snake by its letter: marks (light on dark snakes, dark on light ones) on
// nothing, to repeat over the part meshes' uvs (u along a part, v around it: two tiles each way).
std::shared_ptr<Texture> MakeSnakePatternTexture(char a_Letter, bool a_LightMarks);
// The registered pattern texture of a snake by its letter (nullptr before RegisterSnakeArt, which
// makes them).
std::shared_ptr<Texture> SnakePatternTexture(char a_Letter);

// ---- fruit and portal marks
enum class MarkShape
{
    Circle,
    Square,
    Triangle,
    Diamond,
    Cross,
};
inline constexpr int kMarkShapeCount = 5;

MarkShape FruitMarkShape(int a_Variant);    // one shape per fruit kind
MarkShape PortalMarkShape(int a_PairIndex); // one shape per portal pair
// A white mark with a dark rim, a_Radius across from its centre.
void AddMark(MeshBuilder& a_Builder, MarkShape a_Shape, glm::vec2 a_Centre, float a_Radius);
// The fruit mesh of that kind with its mark on the skin (made once, shared).
std::shared_ptr<Mesh> MarkedFruitMesh(int a_Variant);
// The mark of a portal pair, on its own, centred on the origin (made once, shared).
std::shared_ptr<Mesh> PortalMarkMesh(int a_PairIndex);
} // namespace ff
