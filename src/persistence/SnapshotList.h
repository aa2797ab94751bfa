// The undo history as bytes: one stream per recorded step, step 0 first. The grid records and reads
// them; the progress store keeps the list of a level left unfinished and writes it to its file.
#pragma once

#include <cstdint>
#include <vector>

namespace ff
{
using SnapshotList = std::vector<std::vector<std::uint8_t>>;
} // namespace ff
