// SnapshotList: the undo history of a level as encoded board snapshots, oldest first. The grid
// controller and the progress store share one list when a level is interrupted and picked up again.
#pragma once

#include <cstdint>
#include <vector>

namespace ff
{
using SnapshotList = std::vector<std::vector<uint8_t>>;
}
