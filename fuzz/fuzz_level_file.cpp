// Level texts from anywhere: parsing never crashes, and a refused text always says where and why.
#include "app/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    ff::LevelError error;
    auto level = ff::ParseLevel(std::string(reinterpret_cast<const char*>(a_Data), a_Size), error);
    if (!level && (error.Line < 1 || error.Column < 1 || error.Message.empty())) std::abort();
    if (level)
        for (const auto& piece : level->Pieces)
            if (piece.Cells.empty()) std::abort();
    return 0;
}
