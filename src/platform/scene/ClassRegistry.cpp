/*
 * Looks up component classes by name or type and turns object paths into objects. Register() in
 * the header fills one owning list and two indexes into it, and the Find() overloads read those
 * indexes. Reference fields are saved through PathOf() and resolved through
 * LoadContext::FindByPath(), which runs as a deferred step once the whole tree exists. The hash
 * helpers serve the field hashes that the class builder sets up.
 */
#include "platform/scene/ClassRegistry.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <cstdlib>
#include <cxxabi.h>

namespace ff
{
ClassRegistry& ClassRegistry::Instance()
{
    static ClassRegistry registry;
    return registry;
}

const ComponentClass* ClassRegistry::Find(std::string_view a_Name) const
{
    auto it = m_ByName.find(a_Name);
    return it != m_ByName.end() ? it->second : nullptr;
}

const ComponentClass* ClassRegistry::Find(std::type_index a_Type) const
{
    auto it = m_ByType.find(a_Type);
    return it != m_ByType.end() ? it->second : nullptr;
}

std::vector<const ComponentClass*> ClassRegistry::All() const
{
    // Follows registration order. The pointers stay valid as more classes register, since each
    // class has its own allocation.
    std::vector<const ComponentClass*> out;
    for (const auto& c : m_Classes)
        out.push_back(c.get());
    return out;
}

std::string ClassRegistry::DemangledName(const std::type_info& a_Type)
{
    int status = 0;
    char* raw = abi::__cxa_demangle(a_Type.name(), nullptr, nullptr, &status);
    // When demangling fails the raw type name is used instead.
    std::string name = status == 0 && raw != nullptr ? raw : a_Type.name();
    // The demangler allocates with malloc, so the caller frees; name already holds its own copy,
    // and freeing null does nothing.
    std::free(raw);
    // Searching backwards from position 0 tests the prefix only: "ff::GridLogic" becomes
    // "GridLogic".
    if (name.rfind("ff::", 0) == 0) name = name.substr(4);
    return name;
}

namespace detail
{
// FNV-1a: small, and the same on every machine.
std::uint32_t HashBytes(const void* a_Data, std::size_t a_Size, std::uint32_t a_Seed)
{
    // Passing an earlier result as the seed chains several blocks into one hash, as the vector
    // hash does. Zero bytes return the seed unchanged.
    std::uint32_t h = a_Seed;
    const auto* bytes = static_cast<const unsigned char*>(a_Data);
    for (std::size_t i = 0; i < a_Size; ++i)
    {
        h ^= bytes[i];
        h *= 16777619u;
    }
    return h;
}

std::uint32_t HashIdentity(std::int64_t a_Id)
{
    return HashBytes(&a_Id, sizeof a_Id);
}
} // namespace detail

const FieldInfo* ComponentClass::FindField(std::string_view a_Name) const
{
    // Names are unique here because the builder replaces a field declared again under the same
    // name.
    for (const auto& f : Fields)
        if (f.Name == a_Name) return &f;
    return nullptr;
}

Object* LoadContext::FindByPath(const std::string& a_Path) const
{
    std::string objectPath = a_Path;
    std::string className;
    if (auto colon = a_Path.find(':'); colon != std::string::npos)
    {
        objectPath = a_Path.substr(0, colon);
        className = a_Path.substr(colon + 1);
    }
    GameObject* object = Root;
    size_t start = 0;
    // "Head/Eye:Animator" steps to "Head", then "Eye", then asks for the component "Animator". An
    // empty object part skips the loop and stays at Root; a missing child ends it with null.
    while (object != nullptr && start < objectPath.size())
    {
        size_t slash = objectPath.find('/', start);
        std::string part =
            objectPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        object = object->FindChild(part);
        start = slash == std::string::npos ? objectPath.size() : slash + 1;
    }
    if (object == nullptr || className.empty()) return object;
    return object->GetComponent(className);
}

namespace detail
{
std::string PathOf(const Object* a_Thing)
{
    const GameObject* object = dynamic_cast<const GameObject*>(a_Thing);
    std::string suffix;
    if (const Component* c = dynamic_cast<const Component*>(a_Thing))
    {
        // A component is named by its object's path plus its class, the form FindByPath() splits
        // at the colon.
        object = &c->GetGameObject();
        suffix = ":" + c->ClassName();
    }
    if (object == nullptr) return "";
    std::string path = object->Name();
    for (const GameObject* p = object->Parent(); p != nullptr; p = p->Parent())
        path = p->Name() + "/" + path;
    return path + suffix;
}

void ReportMessageMismatch(const std::string& a_Class, std::string_view a_Message, const MessageArg& a_Arg)
{
    // The handler calls this in place of the method, so a mismatched message is logged and
    // otherwise dropped.
    EngineLog("message " + std::string(a_Message) + " to " + a_Class + " cannot take an argument of kind " +
              MessageArgKindName(a_Arg));
}
} // namespace detail
} // namespace ff
