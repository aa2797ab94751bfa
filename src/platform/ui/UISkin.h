// UISkin: the pictures the widget kit draws with, made by code and cached by size: rounded boxes with
// a darker rim (tinted by the Gui colour), rings for the selection, discs and a check mark.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string_view>

namespace ff::UISkin
{
// A white rounded box of that pixel size with a grey rim (the tint darkens the rim with the fill).
std::shared_ptr<Texture> Box(int a_Width, int a_Height);
// Only the rim of a rounded box, a_Thickness pixels wide: the selection ring.
std::shared_ptr<Texture> Ring(int a_Width, int a_Height, int a_Thickness);
// A white disc with a soft edge.
std::shared_ptr<Texture> Disc(int a_Size);
// A white check mark.
std::shared_ptr<Texture> Check(int a_Size);

// Draws a box of the colour over the rectangle (pixel sizes rounded for the cache).
void DrawBox(const Rect& a_Rect, Color a_Color);
void DrawRing(const Rect& a_Rect, Color a_Color, int a_Thickness);
// A label centred in the rectangle, font size in layout units (scaled by UIKit::Scale()).
void DrawText(const Rect& a_Rect, std::string_view a_Text, float a_FontSize, Color a_Color, int a_Anchor = 4,
              bool a_Wrap = false);

// The kit's colours.
inline constexpr Color kInk{0.22f, 0.17f, 0.14f, 1.0f};
inline constexpr Color kFocus{1.0f, 0.80f, 0.18f, 1.0f};
} // namespace ff::UISkin
