// Board dumps: the board written in the level file's own notation, so that expected results in tests
// are pictures.
//
//     step: 3 of 5
//     state: resolved
//     level: playing
//     selected: R
//     map:
//     .......@.
//     ..Rrr.#..
//     #########
//     snake R: 2,1 3,1 4,1
//
// Each cell shows one piece, by precedence: snake > box digit > fruit > spike > portal > goal >
// goal slot > ground > empty. Only the field is drawn; the snake lines give every living registered
// snake's cells, head first, inside the field or not, in the order the level set the snakes up (the
// same after portal transfers and loads).
#pragma once

#include <string>

namespace ff
{
class GridLogic;

struct DumpContext
{
    bool LevelCompleted = false;
    char SelectedSnake = '-';
};

std::string DumpBoard(const GridLogic& a_Grid, const DumpContext& a_Context);

// The letter of a snake object's colour, or 0 when the object is not a snake.
char SnakeLetter(const class GameObject& a_Object);
} // namespace ff
