#include "platform/scene/Object.h"

#include <vector>

namespace ff
{
namespace
{
struct Slot
{
    Object* Thing = nullptr;
    uint32_t Generation = 1;
};

// Slots are reused through a free list; a slot's generation grows each time it is freed, so an old
// handle to it no longer resolves.
std::vector<Slot>& Slots()
{
    static std::vector<Slot> slots(1); // slot 0 is never used
    return slots;
}
std::vector<uint32_t>& FreeSlots()
{
    static std::vector<uint32_t> free;
    return free;
}
int64_t g_NextInstanceId = 1;
} // namespace

Object::Object() : m_InstanceId(g_NextInstanceId++)
{
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty())
    {
        index = free.back();
        free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].Thing = this;
    m_Handle = Handle{index, slots[index].Generation};
}

Object::~Object()
{
    auto& slot = Slots()[m_Handle.Index];
    slot.Thing = nullptr;
    ++slot.Generation;
    if (slot.Generation == 0) slot.Generation = 1;
    FreeSlots().push_back(m_Handle.Index);
}

Object* Object::Resolve(Handle a_Handle)
{
    if (a_Handle.Generation == 0) return nullptr;
    auto& slots = Slots();
    if (a_Handle.Index >= slots.size()) return nullptr;
    const Slot& slot = slots[a_Handle.Index];
    return slot.Generation == a_Handle.Generation ? slot.Thing : nullptr;
}
} // namespace ff
