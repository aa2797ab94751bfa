// The mesh that shows a map node's number: one quad per character over the digit atlas.
//
// With n characters, quad i spans x from c - 0.5 to c + 0.5 with c = i - (n - 1) / 2, y from -1 to +1,
// at z = -0.2; its corners are top-left, top-right, bottom-left, bottom-right and its triangles
// (0, 1, 2) and (1, 3, 2). The atlas has 16 rows (a digit's row is its value, "*" is row 10) and two
// columns: the left one for levels not yet completed, the right one for completed levels. A
// character without a row (a letter, say) takes the blank row 15.
#pragma once

#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace ff
{
constexpr int kDigitAtlasRows = 16;
constexpr int kDigitAtlasStarRow = 10;
constexpr int kDigitAtlasBlankRow = 15;

// The atlas row of a character.
int DigitAtlasRow(char a_Char);

std::shared_ptr<Mesh> BuildNumberMesh(const std::string& a_Number, bool a_Completed);
} // namespace ff
