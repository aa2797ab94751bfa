// Event: a list of handlers called in the order they were added.
//
// A handler is a method of a scene thing (object or component) or a free callable. Adding the same
// method of the same thing twice makes it run twice; removing takes away its most recent addition and
// does nothing when it is not there. Handlers whose thing has been destroyed are skipped. Raising an
// event works on a copy of the list, so handlers may add and remove handlers while it runs.
#pragma once

#include "platform/scene/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace ff
{
template <class... Args> class Event
{
  public:
    template <class T> void Add(T* a_Target, void (T::*a_Method)(Args...))
    {
        m_Entries.push_back(Entry{TargetOf(a_Target), KeyOf(a_Method),
                                  [a_Target, a_Method](Args... a) { (a_Target->*a_Method)(a...); }});
    }
    template <class T> void Remove(T* a_Target, void (T::*a_Method)(Args...))
    {
        Handle target = TargetOf(a_Target);
        MethodKey key = KeyOf(a_Method);
        for (size_t i = m_Entries.size(); i-- > 0;)
            if (m_Entries[i].Target == target && m_Entries[i].Key == key)
            {
                m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // A free handler; it can only be removed by Clear().
    void Add(std::function<void(Args...)> a_Call)
    {
        m_Entries.push_back(Entry{Handle{}, MethodKey{}, std::move(a_Call)});
    }

    bool HasHandlers() const { return !m_Entries.empty(); }
    size_t Count() const { return m_Entries.size(); }
    void Clear() { m_Entries.clear(); }

    void Invoke(Args... a_Args) const
    {
        if (m_Entries.empty()) return;
        std::vector<Entry> calls = m_Entries;
        for (const Entry& e : calls)
        {
            if (e.Target.Generation != 0 && Object::Resolve(e.Target) == nullptr) continue;
            e.Call(a_Args...);
        }
    }

  private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry
    {
        Handle Target;
        MethodKey Key;
        std::function<void(Args...)> Call;
    };
    template <class T> static Handle TargetOf(T* a_Target)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(a_Target)->GetHandle();
        else
            return Handle{};
    }
    template <class M> static MethodKey KeyOf(M a_Method)
    {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &a_Method, sizeof(M));
        return key;
    }
    std::vector<Entry> m_Entries;
};
} // namespace ff
