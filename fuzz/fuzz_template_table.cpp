// The template table "/prefabs.bin": any bytes read without crashing, and an accepted table written
// back reads to the same pairs.
#include "persistence/PackedTables.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    std::map<std::string, std::string> table;
    std::string error;
    if (!ff::ReadTemplateTable(std::span<const uint8_t>(a_Data, a_Size), table, error))
    {
        if (error.empty()) std::abort();
        return 0;
    }
    const ff::TablePairs pairs(table.begin(), table.end());
    std::map<std::string, std::string> again;
    if (!ff::ReadTemplateTable(ff::WriteTemplateTable(pairs), again, error) || again != table) std::abort();
    return 0;
}
