// The registry of component classes: a factory by class name, the declared fields of each class and
// the messages it answers.
//
// A component class describes itself once, next to its fields:
//
//     template <class Self> static void Describe(ClassBuilder<Self>& b)
//     {
//         IOccupier::Describe(b);                 // base class fields first
//         b.Field("m_DeathY", &GridLogic::m_DeathY);
//         b.Message("Setup", &Snake::Setup);      // void() or void(T) for a message argument T
//     }
//
// and the module it belongs to registers it (`RegisterGridComponents()` and the like, called from
// `app/register_components.cpp`). Fields are read from JSON (templates, scenes), written back, and
// copied when a live object is duplicated; `Ref` fields are written as paths inside the template ("" the
// root, "Head/Eye" a descendant, "Head/Eye:Animator" a component of a class). They are also hashed, so
// that components with equal settings can be told apart from others (see FieldInfo::ValueHash).
#pragma once

#include "platform/files/JsonValues.h"
#include "platform/scene/Log.h"
#include "platform/scene/Message.h"
#include "platform/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ff
{
class Component;
class GameObject;

// ---------------------------------------------------------------------------------------------------------
// Contexts for loading and copying: references between objects are resolved once the whole tree exists

struct LoadContext
{
    GameObject* Root = nullptr;
    std::vector<std::function<void()>> Deferred;
    std::vector<std::string> Errors;
    // Resolves "path" or "path:Class" below Root; nullptr when missing.
    Object* FindByPath(const std::string& a_Path) const;
};

struct CopyContext
{
    std::unordered_map<const Object*, Object*> Remap; // originals -> copies, for the copied tree
    std::vector<std::function<void()>> Deferred;
    Object* Map(Object* a_Original) const
    {
        auto it = Remap.find(a_Original);
        return it != Remap.end() ? it->second : a_Original;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Class descriptions

struct FieldInfo
{
    std::string Name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> Load;
    std::function<nlohmann::json(const Component&)> Save;
    std::function<void(const Component&, Component&, CopyContext&)> Copy;
    // The hash of the field's current value, for this run: equal values hash alike (numbers, texts and
    // other plain values by value, a float's -0 as 0); references to scene things, meshes, materials and
    // textures hash by the identity of what they name; a reference to none hashes to kNoneHash.
    std::function<std::uint32_t(const Component&)> ValueHash;
};

inline constexpr std::uint32_t kNoneHash = 0x6e6f6e65u; // what a field that names nothing contributes

using MessageHandler = std::function<void(Component&, const MessageArg&)>;

struct ComponentClass
{
    std::string Name;
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create;
    std::vector<FieldInfo> Fields;
    std::map<std::string, MessageHandler, std::less<>> Messages;
    // Which frame callbacks the class overrides; the engine calls no others.
    bool HasStart = false, HasUpdate = false, HasFixedUpdate = false, HasLateUpdate = false, HasOnGUI = false;

    const FieldInfo* FindField(std::string_view a_Name) const;

    // Where a component of this class keeps each base or interface asked for so far (the pointer
    // offset a dynamic_cast found the first time, or kNotA): component searches ask once per class.
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    mutable std::vector<std::pair<const void*, std::ptrdiff_t>> CastCache;
};

namespace detail
{
template <class M> struct FieldCodec
{
    static void Load(M& a_Field, const nlohmann::json& a_Json, LoadContext&) { a_Json.get_to(a_Field); }
    static nlohmann::json Save(const M& a_Field) { return nlohmann::json(a_Field); }
    static void Copy(const M& a_From, M& a_To, CopyContext&) { a_To = a_From; }
};

std::string PathOf(const Object* a_Thing);

template <class T> struct FieldCodec<Ref<T>>
{
    static void Load(Ref<T>& a_Field, const nlohmann::json& a_Json, LoadContext& a_Ctx)
    {
        if (a_Json.is_null())
        {
            a_Field = nullptr;
            return;
        }
        std::string path = a_Json.get<std::string>();
        a_Ctx.Deferred.push_back(
            [&a_Field, path, &a_Ctx]
            {
                Object* o = a_Ctx.FindByPath(path);
                T* t = nullptr;
                if constexpr (std::is_base_of_v<Object, T>)
                    t = dynamic_cast<T*>(o);
                else
                    t = dynamic_cast<T*>(o);
                if (t == nullptr)
                    a_Ctx.Errors.push_back("reference '" + path + "' names nothing of the right kind");
                a_Field = t;
            });
    }
    static nlohmann::json Save(const Ref<T>& a_Field)
    {
        T* t = a_Field.Get();
        if (t == nullptr) return nullptr;
        return PathOf(dynamic_cast<const Object*>(t));
    }
    static void Copy(const Ref<T>& a_From, Ref<T>& a_To, CopyContext& a_Ctx)
    {
        a_To = a_From;
        a_Ctx.Deferred.push_back(
            [&a_To, a_From, &a_Ctx]
            {
                T* t = a_From.Get();
                if (t == nullptr) return;
                a_To = dynamic_cast<T*>(a_Ctx.Map(dynamic_cast<Object*>(t)));
            });
    }
};

template <class T> struct FieldCodec<std::vector<Ref<T>>>
{
    static void Load(std::vector<Ref<T>>& a_Field, const nlohmann::json& a_Json, LoadContext& a_Ctx)
    {
        a_Field.assign(a_Json.size(), Ref<T>());
        for (size_t i = 0; i < a_Json.size(); ++i)
            FieldCodec<Ref<T>>::Load(a_Field[i], a_Json[i], a_Ctx);
    }
    static nlohmann::json Save(const std::vector<Ref<T>>& a_Field)
    {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& r : a_Field)
            j.push_back(FieldCodec<Ref<T>>::Save(r));
        return j;
    }
    static void Copy(const std::vector<Ref<T>>& a_From, std::vector<Ref<T>>& a_To, CopyContext& a_Ctx)
    {
        a_To.assign(a_From.size(), Ref<T>());
        for (size_t i = 0; i < a_From.size(); ++i)
            FieldCodec<Ref<T>>::Copy(a_From[i], a_To[i], a_Ctx);
    }
};

// ---- value hashes of fields: by value through the data form, by identity for references

std::uint32_t HashBytes(const void* a_Data, std::size_t a_Size, std::uint32_t a_Seed = 2166136261u);
std::uint32_t HashIdentity(std::int64_t a_Id);

template <class M> struct FieldHash
{
    static std::uint32_t Of(const M& a_Field)
    {
        if constexpr (std::is_floating_point_v<M>)
        {
            const M value = a_Field == M(0) ? M(0) : a_Field; // -0 and 0 are one value
            return HashBytes(&value, sizeof value);
        }
        else if constexpr (std::is_integral_v<M> || std::is_enum_v<M>)
            return HashBytes(&a_Field, sizeof a_Field);
        else if constexpr (std::is_same_v<M, std::string>)
            return HashBytes(a_Field.data(), a_Field.size());
        else
        {
            // Any other value hashes as the data writes it.
            const std::string text = FieldCodec<M>::Save(a_Field).dump();
            return HashBytes(text.data(), text.size());
        }
    }
};

template <class T> struct FieldHash<Ref<T>>
{
    static std::uint32_t Of(const Ref<T>& a_Field)
    {
        const T* t = a_Field.Get();
        if (t == nullptr) return kNoneHash;
        return HashIdentity(dynamic_cast<const Object*>(t)->GetInstanceID());
    }
};

template <class T> struct FieldHash<std::shared_ptr<T>>
{
    static std::uint32_t Of(const std::shared_ptr<T>& a_Field)
    {
        if (a_Field == nullptr) return kNoneHash;
        return HashIdentity(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(a_Field.get())));
    }
};

template <class T> struct FieldHash<std::vector<T>>
{
    static std::uint32_t Of(const std::vector<T>& a_Field)
    {
        std::uint32_t h = HashIdentity(static_cast<std::int64_t>(a_Field.size()));
        for (const T& item : a_Field)
        {
            const std::uint32_t one = FieldHash<T>::Of(item);
            h = HashBytes(&one, sizeof one, h);
        }
        return h;
    }
};

template <class T>
inline constexpr bool IsMessageArgType =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, glm::ivec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, Ref<GameObject>>;

void ReportMessageMismatch(const std::string& a_Class, std::string_view a_Message, const MessageArg& a_Arg);
} // namespace detail

// ---------------------------------------------------------------------------------------------------------
// ClassBuilder: what a class's Describe() fills in

template <class Self> class ClassBuilder
{
  public:
    explicit ClassBuilder(ComponentClass& a_Class) : m_Class(a_Class) {}

    template <class Owner, class M> ClassBuilder& Field(const char* a_Name, M Owner::*a_Member)
    {
        M Self::*member = a_Member;
        FieldInfo f;
        f.Name = a_Name;
        f.Load = [member](Component& c, const nlohmann::json& j, LoadContext& ctx)
        { detail::FieldCodec<M>::Load(static_cast<Self&>(c).*member, j, ctx); };
        f.Save = [member](const Component& c)
        { return detail::FieldCodec<M>::Save(static_cast<const Self&>(c).*member); };
        f.Copy = [member](const Component& from, Component& to, CopyContext& ctx) {
            detail::FieldCodec<M>::Copy(static_cast<const Self&>(from).*member,
                                        static_cast<Self&>(to).*member, ctx);
        };
        f.ValueHash = [member](const Component& c)
        { return detail::FieldHash<M>::Of(static_cast<const Self&>(c).*member); };
        for (auto& existing : m_Class.Fields)
            if (existing.Name == a_Name)
            {
                existing = std::move(f);
                return *this;
            }
        m_Class.Fields.push_back(std::move(f));
        return *this;
    }

    // A message without argument: any argument sent is ignored.
    template <class Owner> ClassBuilder& Message(const char* a_Name, void (Owner::*a_Method)())
    {
        void (Self::*method)() = a_Method;
        m_Class.Messages[a_Name] = [method](Component& c, const MessageArg&)
        { (static_cast<Self&>(c).*method)(); };
        return *this;
    }

    // A message that takes whatever argument comes (none included) and sorts it out itself.
    template <class Owner>
    ClassBuilder& Message(const char* a_Name, void (Owner::*a_Method)(const MessageArg&))
    {
        void (Self::*method)(const MessageArg&) = a_Method;
        m_Class.Messages[a_Name] = [method](Component& c, const MessageArg& arg)
        { (static_cast<Self&>(c).*method)(arg); };
        return *this;
    }

    // A message with one argument of a message argument kind.
    template <class Owner, class A> ClassBuilder& Message(const char* a_Name, void (Owner::*a_Method)(A))
    {
        using Arg = std::remove_cvref_t<A>;
        static_assert(detail::IsMessageArgType<Arg>, "message argument must be a MessageArg kind");
        void (Self::*method)(A) = a_Method;
        std::string cls = m_Class.Name;
        std::string name = a_Name;
        m_Class.Messages[a_Name] = [method, cls, name](Component& c, const MessageArg& arg)
        {
            if (const Arg* v = std::get_if<Arg>(&arg))
                (static_cast<Self&>(c).*method)(*v);
            else
                detail::ReportMessageMismatch(cls, name, arg);
        };
        return *this;
    }

  private:
    ComponentClass& m_Class;
};

// ---------------------------------------------------------------------------------------------------------
// ClassRegistry

namespace detail
{
template <class T, class = void> struct HasDescribe : std::false_type
{
};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<ClassBuilder<T>&>()))>> : std::true_type
{
};
} // namespace detail

class ClassRegistry
{
  public:
    static ClassRegistry& Instance();

    // Registers T under its own class name, without the namespace ("GridLogic"): the class's name is
    // written once, in its declaration. Registering again returns the existing class.
    template <class T> ComponentClass& Register() { return Register<T>(NameOf<T>()); }

    // Registers T under a_Name (once; registering again returns the existing class). For stand-ins
    // whose name in the data differs from their class's.
    template <class T> ComponentClass& Register(const std::string& a_Name)
    {
        if (auto it = m_ByType.find(typeid(T)); it != m_ByType.end()) return *it->second;
        auto cls = std::make_unique<ComponentClass>();
        cls->Name = a_Name;
        cls->Type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            cls->Create = [] { return std::unique_ptr<Component>(new T()); };
        cls->HasStart = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
        cls->HasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        cls->HasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        cls->HasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        cls->HasOnGUI = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
        if constexpr (detail::HasDescribe<T>::value)
        {
            ClassBuilder<T> builder(*cls);
            T::Describe(builder);
        }
        ComponentClass& ref = *cls;
        m_ByName[a_Name] = &ref;
        m_ByType[typeid(T)] = &ref;
        m_Classes.push_back(std::move(cls));
        return ref;
    }

    // The class of T; a class used in code before it is listed is registered under its own name, the
    // name Register<T>() gives it, so the order of the two does not matter.
    template <class T> const ComponentClass& ClassOf()
    {
        if (auto it = m_ByType.find(typeid(T)); it != m_ByType.end()) return *it->second;
        return Register<T>();
    }

    // The registered name of a class: its C++ name without the namespace.
    template <class T> static std::string NameOf() { return DemangledName(typeid(T)); }

    const ComponentClass* Find(std::string_view a_Name) const;
    const ComponentClass* Find(std::type_index a_Type) const;
    std::vector<const ComponentClass*> All() const;
    // Grows with every class registered (classes are never removed).
    size_t ClassCount() const { return m_Classes.size(); }

  private:
    static std::string DemangledName(const std::type_info& a_Type);
    std::vector<std::unique_ptr<ComponentClass>> m_Classes;
    std::map<std::string, ComponentClass*, std::less<>> m_ByName;
    std::unordered_map<std::type_index, ComponentClass*> m_ByType;
};
} // namespace ff
