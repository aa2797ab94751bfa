// Food: a fruit on the grid. Snakes that land on it eat it and grow.
// (Eating, spawning and the goal arrows arrive with the fruit's full behaviour.)
#pragma once

#include "platform/Component.h"

namespace ff
{
class Food : public Component
{
};
} // namespace ff
