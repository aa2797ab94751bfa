// The progress file: any bytes read without crashing or allocating beyond what they hold, and whatever
// was accepted writes back to bytes that read to the same store.
#include "persistence/SaveStateManager.h"
#include "platform/scene/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    ff::SetLogCapture([](std::string_view) {}); // the missing tables are reported once, as expected
    ff::SaveStateManager& store = ff::SaveStateManager::Instance();
    store.Reset();
    std::string error;
    const bool read = store.ReadBytes(std::span<const uint8_t>(a_Data, a_Size), error);
    if (!read && error.empty()) std::abort();
    if (store.m_Step < 0 ||
        (store.m_Step > 0 && static_cast<size_t>(store.m_Step) >= store.m_SavedStates->size()))
        std::abort();

    const std::vector<uint8_t> written = store.ToBytes();
    store.Reset();
    if (!store.ReadBytes(written, error) || store.ToBytes() != written) std::abort();
    return 0;
}
