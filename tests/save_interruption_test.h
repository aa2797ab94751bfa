// Runs a save in a child process whose files may grow only to a given size, so that the save is cut
// off at that byte: either the child is killed there (as by a crash or a power cut) or its writes
// fail from there on (as on a full disk). The parent then reads back what is on disk.
#pragma once

#include <functional>
#include <sys/types.h>

namespace ff::test
{
enum class Cutoff
{
    Killed,   // the child dies at the first write past the limit
    DiskFull, // the write fails and the child goes on; it exits with a_Save's result
};

// Returns the child's exit status: 0/1 as a_Save returned true/false, or -1 when it was killed.
int SaveWithSizeLimit(const std::function<bool()>& a_Save, off_t a_LimitBytes, Cutoff a_Cutoff);
} // namespace ff::test
