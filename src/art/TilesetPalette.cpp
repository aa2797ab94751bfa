/*
 * Builds four fixed colour sets and finds one by name. MakePalettes fills a vector, AllPalettes
 * keeps it as the single shared copy, and PaletteFor searches that copy and hands out a reference
 * into it. The vector is const and lives until the program ends, so those references stay valid
 * and callers need not copy a palette. The order of the entries matters, since the first one is
 * the fallback for an unknown name.
 */
#include "art/TilesetPalette.h"

#include "art/ArtMesh.h"
#include "platform/scene/Log.h"

namespace ff
{
namespace
{
std::vector<TilesetPalette> MakePalettes()
{
    std::vector<TilesetPalette> all;

    // T1: a spring meadow by the sea.
    TilesetPalette t1;
    // The name is the lookup key and is compared exactly, so "t1" or "T1 " would not find this
    // entry.
    t1.m_Name = "T1";
    t1.m_SkyTop = Rgb(0x5fb4e8);
    t1.m_SkyBottom = Rgb(0xd6f0fb);
    t1.m_FarHills = Rgb(0xa9d8e6);
    t1.m_NearHills = Rgb(0x8fcdb8);
    t1.m_Cloud = Rgb(0xffffff);
    t1.m_Outline = Rgb(0x3b2618);
    t1.m_GroundTop = Rgb(0xa8703f);
    t1.m_GroundDeep = Rgb(0x7b4e2b);
    t1.m_Speck = Rgb(0x6a4224);
    t1.m_Cap = Rgb(0x63c04a);
    t1.m_CapLight = Rgb(0x9be36a);
    t1.m_CapDark = Rgb(0x3f8f35);
    t1.m_WaterTop = Rgb(0x2f8fd0);
    t1.m_WaterDeep = Rgb(0x1b4f8c);
    t1.m_WaterFoam = Rgb(0xc9eefc);
    t1.m_SlotFill = Rgb(0x5d3b22);
    t1.m_SlotRim = Rgb(0xf3d9a4);
    // push_back stores a copy, so a field set on t1 after this line would not reach the table.
    all.push_back(t1);

    // T2: desert dunes at sunset.
    TilesetPalette t2;
    t2.m_Name = "T2";
    t2.m_SkyTop = Rgb(0xf08a5d);
    t2.m_SkyBottom = Rgb(0xfbe3b0);
    t2.m_FarHills = Rgb(0xf2b27e);
    t2.m_NearHills = Rgb(0xe39a63);
    t2.m_Cloud = Rgb(0xfff3e0);
    // T2 and T3 set this flag; T1 and T4 leave it at the struct's default of false and so get
    // round hills.
    t2.m_PointedHills = true;
    t2.m_Outline = Rgb(0x4a2a1a);
    t2.m_GroundTop = Rgb(0xd08a4e);
    t2.m_GroundDeep = Rgb(0xa5603a);
    t2.m_Speck = Rgb(0x8c4f2e);
    t2.m_Cap = Rgb(0xf4d27a);
    t2.m_CapLight = Rgb(0xfff0b0);
    t2.m_CapDark = Rgb(0xd6a84f);
    t2.m_WaterTop = Rgb(0x2aa6a0);
    t2.m_WaterDeep = Rgb(0x17606e);
    t2.m_WaterFoam = Rgb(0xd4f6ee);
    t2.m_SlotFill = Rgb(0x6e3b22);
    t2.m_SlotRim = Rgb(0xfff0c8);
    all.push_back(t2);

    // T3: snowy peaks over a cold lake.
    TilesetPalette t3;
    t3.m_Name = "T3";
    t3.m_SkyTop = Rgb(0x8fb3dc);
    t3.m_SkyBottom = Rgb(0xeef4fa);
    t3.m_FarHills = Rgb(0xc3d4e8);
    t3.m_NearHills = Rgb(0xa9bfd8);
    t3.m_Cloud = Rgb(0xffffff);
    t3.m_PointedHills = true;
    t3.m_Outline = Rgb(0x232c3d);
    t3.m_GroundTop = Rgb(0x6f7f97);
    t3.m_GroundDeep = Rgb(0x4c5870);
    t3.m_Speck = Rgb(0x3f4a60);
    t3.m_Cap = Rgb(0xf4f8fc);
    t3.m_CapLight = Rgb(0xffffff);
    t3.m_CapDark = Rgb(0xbcd0e6);
    t3.m_WaterTop = Rgb(0x3a6ea5);
    t3.m_WaterDeep = Rgb(0x1c3660);
    t3.m_WaterFoam = Rgb(0xe3f1ff);
    t3.m_SlotFill = Rgb(0x333d52);
    t3.m_SlotRim = Rgb(0xd6ecff);
    all.push_back(t3);

    // T4: a mossy grove at night, above a dark void.
    TilesetPalette t4;
    t4.m_Name = "T4";
    t4.m_SkyTop = Rgb(0x1e2250);
    t4.m_SkyBottom = Rgb(0x5a4f8f);
    t4.m_FarHills = Rgb(0x3c3a78);
    t4.m_NearHills = Rgb(0x2e2d63);
    t4.m_Cloud = Rgb(0x8e88c4);
    t4.m_Outline = Rgb(0x120f24);
    t4.m_GroundTop = Rgb(0x6b5a8e);
    t4.m_GroundDeep = Rgb(0x4a3d6b);
    t4.m_Speck = Rgb(0x3d3259);
    t4.m_Cap = Rgb(0x58c29a);
    t4.m_CapLight = Rgb(0x98f0c8);
    t4.m_CapDark = Rgb(0x2f8a6c);
    // The dark void goes into the three water fields, because the struct has no fields of its own
    // for it.
    t4.m_WaterTop = Rgb(0x2b1f4a);
    t4.m_WaterDeep = Rgb(0x0d0a1c);
    t4.m_WaterFoam = Rgb(0x9b8fe0);
    t4.m_SlotFill = Rgb(0x2a2145);
    t4.m_SlotRim = Rgb(0xc8f5e2);
    all.push_back(t4);
    return all;
}
} // namespace

const std::vector<TilesetPalette>& AllPalettes()
{
    // Built on the first call only. Later calls return the same vector, which is never resized, so
    // its elements do not move.
    static const std::vector<TilesetPalette> s_All = MakePalettes();
    return s_All;
}

const TilesetPalette& PaletteFor(const std::string& a_Tileset)
{
    for (const TilesetPalette& p : AllPalettes())
        if (p.m_Name == a_Tileset) return p;
    // Logged on each call with an unknown name, not just on the first, so a caller that asks every
    // frame would flood the log.
    DiagnosticLog("Art: no palette for the tile set '" + a_Tileset + "'; drawing it as T1");
    // front() needs a non-empty table, and it is T1 only as long as MakePalettes pushes T1 first.
    return AllPalettes().front();
}
} // namespace ff
