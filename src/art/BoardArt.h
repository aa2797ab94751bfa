// BoardArt: the looks of the board, made by code at start-up and registered by name so that the
// templates can name them (`"m_Mesh": "Art/Spike"`, `"m_Materials": ["Art/Flat"]`).
//
// Materials
//   Art/Flat           unlit vertex colours, opaque: every board mesh
//   Art/FlatBlend      the same, alpha blended: water, glows, shadows
//   Art/ParticleAlpha  particles, alpha blended (dust, crumbs, markers)
//   Art/ParticleAdd    particles, additive (sparkles, swirls)
// Particle textures
//   Art/Dot, Art/Puff, Art/Star, Art/Cross, Art/Crumb, Art/Ring
// Meshes (one cell is one unit, centred on the piece's position)
//   Art/Fruit/0 ... Art/Fruit/4   round glossy fruit with a leaf, one colour each (see FruitColor)
//   Art/Spike                     a row of pale, sharp spikes on a base plate
//   Art/Portal/Ring/0 ... 2       a portal ring with its swirl, per pair colour (see PortalColor)
//   Art/Portal/Off                the grey bars laid over a portal whose pair is occupied
//   Art/Goal/Petals, Art/Goal/Core, Art/Goal/Glow, Art/Goal/Mask   the rainbow flower of the goal
//   Art/DragArrow                 the arrow that grows under the pointer while a snake is dragged (+x)
//   Art/GoalArrow/Back, Art/GoalArrow/Spinner        the edge arrow that points at a goal (+y)
#pragma once

#include "platform/render/Color.h"

#include <memory>
#include <string>

namespace ff
{
class GameObject;
struct Mesh;

// Registers every material, texture and mesh above (again: replaces them). Call before the first
// scene loads.
void RegisterBoardArt();

// ---- palettes of the pieces
constexpr int kFruitColorCount = 5;
Color FruitColor(int a_Index); // the skin colour of Art/Fruit/<index>
constexpr int kPortalColorCount = 3;
Color PortalColor(int a_Index);
// Which portal colour a portal of that name wears: the pair's bracket decides ("Portal(" and
// "Portal)" share one).
int PortalColorIndex(const std::string& a_PortalName);

// ---- helpers for the looks
// Gives a_Object a MeshFilter and a MeshRenderer (or reuses them) showing a_Mesh with the named
// material. Returns false, with a diagnostic line, when the material is not registered.
bool ShowMesh(GameObject& a_Object, std::shared_ptr<Mesh> a_Mesh, const std::string& a_Material = "Art/Flat");
} // namespace ff
