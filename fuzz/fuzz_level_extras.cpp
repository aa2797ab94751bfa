// Level companion files from anywhere: reading never crashes, every problem names the file, and what is
// kept is in the shape the level builder relies on.
#include "app/LevelExtras.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    std::vector<std::string> problems;
    const ff::LevelExtras extras =
        ff::ParseLevelExtras(std::string(reinterpret_cast<const char*>(a_Data), a_Size), "x.json", problems);
    for (const std::string& problem : problems)
        if (problem.rfind("x.json", 0) != 0) std::abort();
    for (const auto& [target, ext] : extras.m_Extend)
        if (!ext.is_object()) std::abort();
    for (const auto& node : extras.m_Objects)
    {
        if (!node.is_object() || node.contains("cell")) std::abort();
        if (node.value("parent", "") == "GridLogic" && !node["name"].is_string()) std::abort();
    }
    return 0;
}
