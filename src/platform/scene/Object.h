// Base of everything that lives in a scene (objects and their components), and the weak handle
// `Ref<T>` through which one scene thing refers to another.
//
// A Ref never dangles: once the thing it names is destroyed (at the end of the frame in which it was
// asked to go), the Ref reads as none everywhere. Components keep Refs, never raw pointers, across
// frames.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// Handles and the table of live scene things

struct Handle
{
    uint32_t Index = 0;
    uint32_t Generation = 0; // 0 means "no thing"

    friend bool operator==(const Handle&, const Handle&) = default;
};

class Object
{
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return m_Handle; }
    // Unique over the whole run, increasing in creation order.
    int64_t GetInstanceID() const { return m_InstanceId; }

    // Finds a live thing by handle; nullptr once it is destroyed.
    static Object* Resolve(Handle a_Handle);

  private:
    Handle m_Handle;
    int64_t m_InstanceId;
};

// ---------------------------------------------------------------------------------------------------------
// Ref<T>: weak reference to an object, a component, or a component through one of its interfaces

template <class T> class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* a_Thing)
    {
        if (a_Thing == nullptr) return;
        if constexpr (std::is_base_of_v<Object, T>)
            m_Handle = static_cast<const Object*>(a_Thing)->GetHandle();
        else
        {
            m_Handle = dynamic_cast<const Object*>(a_Thing)->GetHandle();
            m_Interface = a_Thing;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& a_Other) : Ref(a_Other.Get())
    {
    }

    T* Get() const
    {
        Object* o = Object::Resolve(m_Handle);
        if (o == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
        {
            // A live handle names the very thing it named when the cast was made.
            if (m_Interface == nullptr) m_Interface = dynamic_cast<T*>(o);
            return m_Interface;
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    Handle GetHandle() const { return m_Handle; }
    // Two Refs are equal when they name the same thing (two Refs to destroyed things are both none).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.IsNone(); }

  private:
    Handle m_Handle;
    // For interfaces: the thing seen through T, found once (casting across classes is slow).
    mutable T* m_Interface = nullptr;
};
} // namespace ff

// Handles as keys of hashed sets and maps.
template <> struct std::hash<ff::Handle>
{
    size_t operator()(const ff::Handle& a_Handle) const noexcept
    {
        return std::hash<uint64_t>()((static_cast<uint64_t>(a_Handle.Generation) << 32) | a_Handle.Index);
    }
};
