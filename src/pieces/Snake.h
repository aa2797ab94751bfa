// Snake: a bird made of a chain of cells, head first, steered by the player.
// (To be completed by the snake work: body, moves, falling, death, suction, state record, looks. For
// now the class exists so that the grid can tell a snake from other pieces.)
#pragma once

#include "platform/Component.h"

namespace ff
{
class Snake : public Component
{
};
} // namespace ff
