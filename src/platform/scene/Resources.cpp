/*
 * Turns JSON nodes into object trees, either directly or by copying a prototype kept per template
 * path. A template request goes from generated or file JSON through BuildNode into a hidden
 * prototype, which CopyTree then duplicates; Build skips the prototype. Both ways keep one order:
 * create objects and fill fields, run the deferred steps once the tree is complete, move the tree
 * to its parent, then finish construction. The JSON cache, the generated templates and the
 * prototypes are shared state, and a change to a source must drop the prototypes made from it.
 */
#include "platform/scene/Resources.h"

#include "platform/files/JsonValues.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

namespace ff
{
namespace
{
std::filesystem::path g_DataDir = "data";
// LoadJson hands out raw pointers into this cache. They stay valid while other files are added and
// end with ClearCache.
std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> g_JsonCache;
// Searched before the files, so a generated template hides a file of the same path.
std::map<std::string, nlohmann::json, std::less<>> g_Generated;

// A template built once, under a root that is inactive and stays under construction, in a scene of its
// own that no engine walks: nothing in it is ever awakened or found.
struct Prototype
{
    // Weak, so PrototypeOf can tell that the object is gone and build it again.
    Ref<GameObject> Object;
    std::vector<std::string> Errors; // reported again at every instantiation, as a fresh build would
};
struct PrototypeStore
{
    std::unique_ptr<Scene> Holder;
    GameObject* Root = nullptr;
    // The number of registered classes when Root was made. A different number later makes
    // PrototypeOf drop the whole store, since the same JSON could then yield other components.
    size_t ClassCount = 0;
    std::map<std::string, Prototype, std::less<>> ByPath;
};
PrototypeStore g_Prototypes;

const nlohmann::json* FindTemplate(const std::string& a_Path)
{
    if (auto it = g_Generated.find(a_Path); it != g_Generated.end()) return &it->second;
    return Resources::LoadJson("templates/" + a_Path + ".json");
}

constexpr int kMaxTemplateDepth = 32;

// The templates being built, outermost first: a template met again inside itself is refused.
std::vector<std::string> g_TemplateChain;

// Keeps the chain in step with the nesting of includes: the path is popped however the scope is
// left, by an early return or an exception too.
struct TemplateChainEntry
{
    explicit TemplateChainEntry(const std::string& a_Path) { g_TemplateChain.push_back(a_Path); }
    ~TemplateChainEntry() { g_TemplateChain.pop_back(); }
    TemplateChainEntry(const TemplateChainEntry&) = delete;
    TemplateChainEntry& operator=(const TemplateChainEntry&) = delete;
};

GameObject* BuildNode(const nlohmann::json& a_Node, GameObject* a_Parent, LoadContext& a_Ctx,
                      std::vector<std::string>& a_Errors, int a_Depth);

// Absent keys leave what the object already has, which is how a template's values survive under
// the node that includes it. One try covers all keys, so the first value of a wrong type ends the
// placement: with a bad "layer", name and tag are set but the active flag and transform stay as
// they were.
void ApplyPlacement(GameObject& a_Object, const nlohmann::json& a_Node, std::vector<std::string>& a_Errors)
{
    try
    {
        if (auto it = a_Node.find("name"); it != a_Node.end()) a_Object.SetName(it->get<std::string>());
        if (auto it = a_Node.find("tag"); it != a_Node.end()) a_Object.SetTag(it->get<std::string>());
        if (auto it = a_Node.find("layer"); it != a_Node.end()) a_Object.SetLayer(it->get<int>());
        if (auto it = a_Node.find("active"); it != a_Node.end()) a_Object.SetActive(it->get<bool>());
        Transform& t = a_Object.GetTransform();
        if (auto it = a_Node.find("position"); it != a_Node.end()) t.SetLocalPosition(it->get<glm::vec3>());
        if (auto it = a_Node.find("rotation"); it != a_Node.end()) t.SetLocalRotation(it->get<glm::quat>());
        if (auto it = a_Node.find("scale"); it != a_Node.end()) t.SetLocalScale(it->get<glm::vec3>());
    }
    catch (const nlohmann::json::exception& e)
    {
        a_Errors.push_back("object '" + a_Object.Name() + "': " + e.what());
    }
}

// On a node built from a template, an entry of a class the template already put on the object
// overrides that component's fields (each component once, in order); other entries add components.
void AddComponents(GameObject& a_Object, const nlohmann::json& a_Node, LoadContext& a_Ctx,
                   std::vector<std::string>& a_Errors, bool a_OverrideExisting)
{
    // Taken before anything is added, so a component added by this node is never overridden by a
    // later entry of the same node. If the template has two components of a class and the node
    // lists three entries of it, the first two override them in order and the third adds a new
    // one.
    std::vector<Component*> overridable =
        a_OverrideExisting ? a_Object.Components() : std::vector<Component*>{};
    auto list = a_Node.find("components");
    if (list == a_Node.end()) return;
    if (!list->is_array())
    {
        a_Errors.push_back("object '" + a_Object.Name() + "': components must be a list");
        return;
    }
    for (const auto& entry : *list)
    {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        {
            a_Errors.push_back("object '" + a_Object.Name() + "': a component without a type");
            continue;
        }
        std::string type = entry["type"].get<std::string>();
        const ComponentClass* cls = ClassRegistry::Instance().Find(type);
        if (cls == nullptr)
        {
            a_Errors.push_back("object '" + a_Object.Name() + "': unknown component class " + type);
            continue;
        }
        Component* c = nullptr;
        auto existing = std::find_if(overridable.begin(), overridable.end(),
                                     [&](Component* o) { return &o->Class() == cls; });
        if (existing != overridable.end())
        {
            c = *existing;
            // Taken off the list so that the next entry of this class reaches the next component.
            overridable.erase(existing);
        }
        else
        {
            c = a_Object.AddComponent(*cls);
        }
        if (c == nullptr) continue;
        for (auto it = entry.begin(); it != entry.end(); ++it)
        {
            // Already used to choose the class; looked up as a field it would be reported as
            // unknown.
            if (it.key() == "type") continue;
            if (it.key() == "enabled")
            {
                if (it->is_boolean()) c->SetEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* field = cls->FindField(it.key());
            if (field == nullptr)
            {
                a_Errors.push_back(type + " on '" + a_Object.Name() + "' has no field " + it.key());
                continue;
            }
            // Caught per field, so a bad value costs that field alone and the rest of the entry
            // still loads.
            try
            {
                // Steps that a load puts into a_Ctx.Deferred wait until the context's whole tree
                // is built, when objects further down exist too.
                field->Load(*c, *it, a_Ctx);
            }
            catch (const nlohmann::json::exception& e)
            {
                a_Errors.push_back(type + "." + it.key() + " on '" + a_Object.Name() + "': " + e.what());
            }
        }
    }
}

// Sets the fields of an existing component of the named class ("overrides" of an included template).
void ApplyOverrides(GameObject& a_Object, const nlohmann::json& a_Node, LoadContext& a_Ctx,
                    std::vector<std::string>& a_Errors)
{
    // Runs after AddComponents, so it also reaches components this node has just added, and its
    // value wins when both set the same field. Each class name leads to the one component
    // GetComponent returns.
    auto overrides = a_Node.find("overrides");
    if (overrides == a_Node.end()) return;
    if (!overrides->is_object())
    {
        a_Errors.push_back("object '" + a_Object.Name() + "': overrides must map class names to fields");
        return;
    }
    for (auto cls = overrides->begin(); cls != overrides->end(); ++cls)
    {
        Component* c = a_Object.GetComponent(cls.key());
        // One message serves both cases: no such component, and a value that is not a map of
        // fields.
        if (c == nullptr || !cls->is_object())
        {
            a_Errors.push_back("object '" + a_Object.Name() + "' has no component " + cls.key() +
                               " to override");
            continue;
        }
        for (auto it = cls->begin(); it != cls->end(); ++it)
        {
            // Looked up in the component's actual class, not in a class found by the key.
            const FieldInfo* field = c->Class().FindField(it.key());
            if (field == nullptr)
            {
                a_Errors.push_back(cls.key() + " on '" + a_Object.Name() + "' has no field " + it.key());
                continue;
            }
            try
            {
                field->Load(*c, *it, a_Ctx);
            }
            catch (const nlohmann::json::exception& e)
            {
                a_Errors.push_back(cls.key() + "." + it.key() + " on '" + a_Object.Name() + "': " + e.what());
            }
        }
    }
}

// Works from the inside out: an included template is built completely first, then this node's
// placement, components, overrides and children are laid over it. A null result means the node
// gave no object and a_Errors has the reason.
GameObject* BuildNode(const nlohmann::json& a_Node, GameObject* a_Parent, LoadContext& a_Ctx,
                      std::vector<std::string>& a_Errors, int a_Depth)
{
    if (!a_Node.is_object())
    {
        a_Errors.push_back("an object node must be a JSON object");
        return nullptr;
    }
    // Only an include adds to the depth; children pass it on unchanged. The limit therefore bounds
    // nested templates and not the height of the tree: depth 32 still builds, 33 is refused.
    if (a_Depth > kMaxTemplateDepth)
    {
        a_Errors.push_back("templates nest too deep (does a template include itself?)");
        return nullptr;
    }
    GameObject* object = nullptr;
    bool fromTemplate = false;
    if (auto it = a_Node.find("template"); it != a_Node.end() && it->is_string())
    {
        const std::string path = it->get<std::string>();
        // If A includes B and B includes A, the chain holds A, B when A is met again, and that
        // node is refused. Two siblings naming the same template are fine, because the first has
        // left the chain by then.
        if (std::find(g_TemplateChain.begin(), g_TemplateChain.end(), path) != g_TemplateChain.end())
        {
            a_Errors.push_back("template " + path + " includes itself");
            return nullptr;
        }
        const nlohmann::json* base = FindTemplate(path);
        if (base == nullptr)
        {
            a_Errors.push_back("missing template " + path);
            return nullptr;
        }
        // Lasts to the end of this block, so it covers the template's own content but not the
        // extra children this node adds below.
        TemplateChainEntry entry(path);
        fromTemplate = true;
        // The included template resolves its own references against its own root.
        LoadContext inner;
        object = BuildNode(*base, a_Parent, inner, a_Errors, a_Depth + 1);
        if (object == nullptr) return nullptr;
        inner.Root = object;
        // Run before this node renames the object or adds to it, so the template's references are
        // settled in the tree as the template describes it.
        for (auto& d : inner.Deferred)
            d();
        for (auto& e : inner.Errors)
            a_Errors.push_back(e);
    }
    else
    {
        object = GameObject::Create("GameObject", a_Parent);
    }
    // The first object made with a context becomes its root, before any of its fields load.
    // Children share the context and find the root already set.
    if (a_Ctx.Root == nullptr) a_Ctx.Root = object;
    ApplyPlacement(*object, a_Node, a_Errors);
    AddComponents(*object, a_Node, a_Ctx, a_Errors, fromTemplate);
    ApplyOverrides(*object, a_Node, a_Ctx, a_Errors);
    // A child that fails leaves its error in a_Errors; its siblings and this object are still
    // built.
    if (auto it = a_Node.find("children"); it != a_Node.end() && it->is_array())
        for (const auto& child : *it)
            BuildNode(child, object, a_Ctx, a_Errors, a_Depth);
    return object;
}

// Creates each object and component anew and records the pair in a_Ctx.Remap. The caller must run
// a_Ctx.Deferred afterwards: a parent's fields are copied before its children have copies, so a
// reference down the tree cannot be settled on the spot.
GameObject* CopyTree(const GameObject& a_Original, GameObject* a_Parent, CopyContext& a_Ctx,
                     bool a_WithChildren = true)
{
    GameObject* copy = GameObject::Create(a_Original.Name(), a_Parent);
    a_Ctx.Remap[&a_Original] = copy;
    copy->SetTag(a_Original.Tag());
    copy->SetLayer(a_Original.Layer());
    // The object's own flag, not its state within the tree: a prototype lies below an inactive
    // root, yet its copy must be as active as the template says.
    copy->SetActive(a_Original.ActiveSelf());
    const Transform& from = a_Original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (Component* c : a_Original.Components())
    {
        Component* cc = copy->AddComponent(c->Class());
        if (cc == nullptr) continue;
        a_Ctx.Remap[c] = cc;
        // Only the fields registered with the class are carried over; other members stay as
        // AddComponent left them.
        for (const FieldInfo& f : c->Class().Fields)
            f.Copy(*c, *cc, a_Ctx);
        cc->SetEnabled(c->IsEnabled());
    }
    // A tree being built (the copy itself, when an object is copied below itself) is not copied; a
    // prototype is under construction as a whole and is copied whole.
    for (size_t i = 0; i < a_Original.ChildCount() && a_WithChildren; ++i)
        if (a_Original.IsUnderConstruction() || !a_Original.Child(i)->IsUnderConstruction())
            CopyTree(*a_Original.Child(i), copy, a_Ctx);
    return copy;
}

// Builds a new tree below a holder object that is under construction, so that nothing in it is
// awakened before every field and reference is in place; then moves it to its parent.
GameObject* BuildUnderConstruction(GameObject* a_Parent,
                                   const std::function<GameObject*(GameObject*)>& a_Build)
{
    GameObject* holder = GameObject::Create("(building)", a_Parent);
    holder->MarkUnderConstruction();
    GameObject* built = a_Build(holder);
    // Must come before the holder is destroyed, or the new tree would go with it. The caller still
    // has to call FinishConstruction on the result.
    if (built != nullptr) built->SetParent(a_Parent);
    GameObject::DestroyImmediate(holder);
    return built;
}
} // namespace

void Resources::SetDataDir(std::filesystem::path a_Dir)
{
    g_DataDir = std::move(a_Dir);
    // The cache is keyed by relative path, so entries of the old folder would otherwise answer for
    // the new one.
    ClearCache();
}

const std::filesystem::path& Resources::DataDir()
{
    return g_DataDir;
}

// Ends every pointer LoadJson has returned. Generated templates stay registered.
void Resources::ClearCache()
{
    g_JsonCache.clear();
    ClearPrototypes();
}

void Resources::ClearPrototypes()
{
    g_Prototypes.ByPath.clear();
    // Points into Holder's scene, so it must not outlive it; null also tells PrototypeOf to set up
    // a new store.
    g_Prototypes.Root = nullptr;
    g_Prototypes.Holder.reset(); // destroys the prototypes at once, without callbacks (none woke)
}

const nlohmann::json* Resources::LoadJson(const std::string& a_RelativePath)
{
    if (auto it = g_JsonCache.find(a_RelativePath); it != g_JsonCache.end()) return it->second.get();
    std::ifstream in(g_DataDir / a_RelativePath);
    // Failures are not cached, so a file that appears or is mended later is picked up by the next
    // call.
    if (!in) return nullptr;
    // The flags turn exceptions off, so a syntax error gives a discarded value, and let the files
    // contain comments.
    auto parsed = std::make_unique<nlohmann::json>(nlohmann::json::parse(in, nullptr, false, true));
    if (parsed->is_discarded())
    {
        EngineLog("Resources: " + a_RelativePath + " is not valid JSON");
        return nullptr;
    }
    return g_JsonCache.emplace(a_RelativePath, std::move(parsed)).first->second.get();
}

void Resources::RegisterTemplate(const std::string& a_Path, nlohmann::json a_Node)
{
    g_Generated[a_Path] = std::move(a_Node);
    ClearPrototypes(); // other templates may include this one
}

void Resources::ClearGeneratedTemplates()
{
    g_Generated.clear();
    ClearPrototypes();
}

std::string Resources::FindGeneratedTemplate(const std::string& a_Name)
{
    for (const auto& [path, node] : g_Generated)
    {
        auto slash = path.rfind('/');
        // A path without a slash is compared whole. The map is ordered by path, so with both
        // "A/Box1" and "B/Box1" registered, "Box1" gives "A/Box1".
        if ((slash == std::string::npos ? path : path.substr(slash + 1)) == a_Name) return path;
    }
    return "";
}

bool Resources::Exists(const std::string& a_Path)
{
    // Tests presence without parsing, so true does not promise that Instantiate succeeds.
    if (g_Generated.count(a_Path) != 0) return true;
    return std::filesystem::exists(g_DataDir / "templates" / (a_Path + ".json"));
}

GameObject* Resources::Build(const nlohmann::json& a_Node, GameObject* a_Parent,
                             std::vector<std::string>& a_Errors)
{
    LoadContext ctx;
    GameObject* built = BuildUnderConstruction(a_Parent,
                                               [&](GameObject* holder)
                                               {
                                                   GameObject* root =
                                                       BuildNode(a_Node, holder, ctx, a_Errors, 0);
                                                   if (root == nullptr) return root;
                                                   ctx.Root = root;
                                                   // Run while the tree is still below the holder, so
                                                   // that references are in place before anything can
                                                   // wake.
                                                   for (auto& d : ctx.Deferred)
                                                       d();
                                                   for (auto& e : ctx.Errors)
                                                       a_Errors.push_back(e);
                                                   return root;
                                               });
    // Comes last, after the move to a_Parent, so that whatever wakes finds its fields, references
    // and parent set.
    if (built != nullptr) built->FinishConstruction();
    return built;
}

namespace
{
// The prototype of a template, built on first use; nullptr when the template builds nothing.
const Prototype* PrototypeOf(const std::string& a_Path, const nlohmann::json& a_Node)
{
    PrototypeStore& store = g_Prototypes;
    if (store.Root != nullptr && store.ClassCount != ClassRegistry::Instance().ClassCount())
        Resources::ClearPrototypes();
    // A stored entry counts only while its object lives; otherwise the template is built again and
    // the entry replaced.
    if (auto it = store.ByPath.find(a_Path); it != store.ByPath.end() && it->second.Object.Get() != nullptr)
        return &it->second;
    if (store.Root == nullptr)
    {
        store.Holder = std::make_unique<Scene>("(prototypes)");
        store.Root = GameObject::CreateRootIn(*store.Holder, "(prototypes)");
        store.Root->SetActive(false);
        store.Root->MarkUnderConstruction();
        store.ClassCount = ClassRegistry::Instance().ClassCount();
    }
    Prototype proto;
    LoadContext ctx;
    GameObject* root = nullptr;
    {
        // Puts the template itself on the chain. Without it, a template A that includes A would be
        // built one level deep before the second include was refused.
        TemplateChainEntry entry(a_Path);
        root = BuildNode(a_Node, store.Root, ctx, proto.Errors, 0);
    }
    if (root == nullptr)
    {
        // Logged here because nothing is stored on failure; the next request tries again. Errors
        // of a stored prototype are left to Instantiate.
        for (const auto& e : proto.Errors)
            EngineLog("Template " + a_Path + ": " + e);
        return nullptr;
    }
    ctx.Root = root;
    for (auto& d : ctx.Deferred)
        d();
    for (auto& e : ctx.Errors)
        proto.Errors.push_back(e);
    proto.Object = root;
    // Map entries do not move, so the pointer holds until the prototypes are cleared, even as
    // other templates are added.
    return &(store.ByPath[a_Path] = std::move(proto));
}
} // namespace

GameObject* Resources::Instantiate(const std::string& a_Path, GameObject* a_Parent)
{
    const nlohmann::json* node = FindTemplate(a_Path);
    if (node == nullptr)
    {
        EngineLog("Resources: no template " + a_Path);
        return nullptr;
    }
    const Prototype* proto = PrototypeOf(a_Path, *node);
    if (proto == nullptr) return nullptr;
    for (const auto& e : proto->Errors)
        EngineLog("Template " + a_Path + ": " + e);
    return Instantiate(*proto->Object.Get(), a_Parent);
}

GameObject* Resources::Instantiate(const GameObject& a_Original, GameObject* a_Parent,
                                   CopyChildren a_Children)
{
    CopyContext ctx;
    GameObject* built =
        BuildUnderConstruction(a_Parent,
                               [&](GameObject* holder)
                               {
                                   GameObject* root =
                                       CopyTree(a_Original, holder, ctx, a_Children == CopyChildren::Yes);
                                   // Remap is complete only now, so a reference can be told apart
                                   // as inside or outside the copied tree.
                                   for (auto& d : ctx.Deferred)
                                       d();
                                   return root;
                               });
    if (built != nullptr) built->FinishConstruction();
    return built;
}

bool Resources::SceneFileExists(const std::string& a_Name)
{
    return std::filesystem::exists(g_DataDir / "scenes" / (a_Name + ".json"));
}

// Returns true once the file has a list of objects; nodes that fail are only logged. Each node has
// its own context and is finished before the next begins, so nothing that wakes in one can count
// on those after it.
bool Resources::BuildSceneFile(const std::string& a_Name, Scene&)
{
    const nlohmann::json* scene = LoadJson("scenes/" + a_Name + ".json");
    if (scene == nullptr || !scene->contains("objects") || !(*scene)["objects"].is_array()) return false;
    std::vector<std::string> errors;
    for (const auto& node : (*scene)["objects"])
        Build(node, nullptr, errors);
    for (const auto& e : errors)
        EngineLog("Scene " + a_Name + ": " + e);
    return true;
}

std::vector<std::string> Resources::ReadSceneList()
{
    std::vector<std::string> names;
    const nlohmann::json* index = LoadJson("scenes/index.json");
    if (index == nullptr || !index->contains("scenes")) return names;
    // Entries that are not strings are left out and later names move up: ["A", 5, "B"] gives B
    // position 1.
    for (const auto& n : (*index)["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}
} // namespace ff
