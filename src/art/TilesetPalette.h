// TilesetPalette: the colours of one tile set. Tile sets differ by palette and background only, so a
// level's whole look (sky, hills, clouds, ground, its top edge, the water below the death line) is
// read from here by the tile set's name ("T1", "T2", ...).
#pragma once

#include "platform/render/Color.h"

#include <string>
#include <vector>

namespace ff
{
struct TilesetPalette
{
    std::string m_Name;

    // ---- background
    Color m_SkyTop;
    Color m_SkyBottom;
    Color m_FarHills;  // the distant range
    Color m_NearHills; // the nearer range, still well behind the board
    Color m_Cloud;
    bool m_PointedHills = false; // peaks (mountains, dunes) rather than round hills

    // ---- ground
    Color m_Outline;    // the dark rim around every mass
    Color m_GroundTop;  // fill near the surface
    Color m_GroundDeep; // fill further down
    Color m_Speck;      // the odd stone in the fill
    Color m_Cap;        // the top edge on cells with open sky above (grass, sand, snow)
    Color m_CapLight;   // its highlight
    Color m_CapDark;    // its underside

    // ---- below the death line
    Color m_WaterTop;
    Color m_WaterDeep;
    Color m_WaterFoam;

    // ---- goal slots
    Color m_SlotFill;
    Color m_SlotRim;
};

// The palette of a tile set; an unknown name gives T1's palette (with a diagnostic line).
const TilesetPalette& PaletteFor(const std::string& a_Tileset);
// Every tile set that has a palette of its own, T1 first.
const std::vector<TilesetPalette>& AllPalettes();
} // namespace ff
