// Bindings files from a player's folder: loading never crashes, and what loads saves and loads back
// to the same bindings.
#include "input/MappedInput.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    static ff::Input input;
    static ff::MappedInput actions(input, "", "");
    actions.ClearBindings();
    actions.LoadFromText(std::string(reinterpret_cast<const char*>(a_Data), a_Size));
    const std::string saved = actions.SaveToText();
    actions.ClearBindings();
    actions.LoadFromText(saved);
    if (actions.SaveToText() != saved) std::abort();
    return 0;
}
