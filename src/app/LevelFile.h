// Level files: the text form in which designers and tests write levels.
//
//     title: First Flight          (required)
//     number: 1
//     tileset: T1
//     goals: snakes food slots     (any of them; default snakes)
//     death: -1                    (the death line, default -1)
//     snake R: 3,2 2,2 2,1         (cells head first, where a body could chain in several ways)
//     map:
//     .......@.
//     .Rrr..#..
//     #########
//
// The bottom line of the map is row 0. `#` in a header line starts a comment when it begins the line
// or follows a blank; in the map it is ground. Map characters:
//   .  empty        #  ground       *  fruit        @  goal          ^  spike
//   1-9 box (cells with one digit are one rigid box)  () [] {}  the two portals of a pair
//   +  goal slot cell (touching cells form one slot)
//   R G B Y M C  a snake's head; the same letter in lower case its body
#pragma once

#include "grid/Point2DI.h"
#include "pieces/SnakeColors.h" // the snake letters of the level text

#include <optional>
#include <string>
#include <vector>

namespace ff
{
struct LevelError
{
    int Line = 0;   // 1-based
    int Column = 0; // 1-based
    std::string Message;
};

struct LevelPiece
{
    enum class Kind
    {
        Ground,
        Fruit,
        Goal,
        Spike,
        Box,
        Portal,
        GoalSlot,
        Snake,
    };
    Kind PieceKind = Kind::Ground;
    char Glyph = '.';            // the map character (a snake's head letter, a box's digit, a bracket)
    std::vector<Point2DI> Cells; // absolute cells; the first is the piece's position (a snake's head)
    int PortalPair = -1;         // the index of the twin piece in LevelDescription::Pieces
};

struct LevelDescription
{
    std::string Title;
    int Number = 0;
    std::string Tileset = "T1";
    bool GoalSnakes = true;
    bool GoalFood = false;
    bool GoalSlots = false;
    float DeathY = -1.0f;
    int Width = 0;
    int Height = 0;
    std::vector<std::string> Map;   // top line first, padded to the width
    std::vector<LevelPiece> Pieces; // in reading order of their first cell
};

// Parses a level text; on failure returns nothing and fills a_Error (line and column of the fault).
std::optional<LevelDescription> ParseLevel(const std::string& a_Text, LevelError& a_Error);
} // namespace ff
