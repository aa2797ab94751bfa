// Point-cache animation files: any bytes load without crashing, keeping only whole samples.
#include "animation/PointCacheFile.h"
#include "platform/scene/Log.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    ff::SetLogCapture([](std::string_view) {}); // "Fail: " lines are expected here
    ff::PointCacheFile file;
    file.Load("fuzz.pc2", std::vector<uint8_t>(a_Data, a_Data + a_Size));
    for (const auto& sample : file.m_VertexCoords)
        if (sample.size() != file.m_VertexCoords.front().size()) std::abort();
    return 0;
}
