// InterfaceArt: the pictures of the interface, made by code and registered by name with RenderAssets.
//
//   Art/Cloud/LL, Art/Cloud/UL, Art/Cloud/UR, Art/Cloud/LR   the four clouds of the scene transition;
//       each is a soft white mass filling the picture from its own corner (lower-left, ...) with a puffy
//       edge towards the opposite corner, so that four of them stacked in the middle cover the screen
//   Art/Cursor/Normal, Art/Cursor/Hover, Art/Cursor/Drag, Art/Cursor/Click   the software cursor:
//       an arrow; a pointing hand over a snake; a closed fist while dragging one; an arrow with a
//       pressed ring while clicking elsewhere. The hot spot of each is given in the templates.
#pragma once

namespace ff
{
// Registers every picture above (again: replaces them). Call before the first scene loads.
void RegisterInterfaceArt();
} // namespace ff
