// Instantiating a template copies a prototype built from it once. Every shipped template must come out
// of the copy exactly as a fresh build from its JSON: names, flags, placement, components, every field
// (references as paths inside the copy), down the whole tree.
#include "test_engine.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace ff;

nlohmann::json Describe(const GameObject& a_Object)
{
    const Transform& t = a_Object.GetTransform();
    const glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
    const glm::quat r = t.LocalRotation();
    nlohmann::json node = {{"name", a_Object.Name()},
                           {"tag", a_Object.Tag()},
                           {"layer", a_Object.Layer()},
                           {"active", a_Object.ActiveSelf()},
                           {"placement", {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z}}};
    for (const Component* c : a_Object.Components())
    {
        nlohmann::json fields = nlohmann::json::object();
        for (const FieldInfo& f : c->Class().Fields)
            fields[f.Name] = f.Save(*c);
        node["components"].push_back(
            {{"class", c->ClassName()}, {"enabled", c->IsEnabled()}, {"fields", fields}});
    }
    for (size_t i = 0; i < a_Object.ChildCount(); ++i)
        node["children"].push_back(Describe(*a_Object.Child(i)));
    return node;
}

std::vector<std::string> ShippedTemplates()
{
    std::vector<std::string> paths;
    const std::filesystem::path root = std::filesystem::path(FRUITFALL_TEST_DATA) / "templates";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".json")
            paths.push_back(
                std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    return paths;
}
} // namespace

using Prototypes = fftest::EngineTest;

TEST_F(Prototypes, EveryTemplateCopiesAsAFreshBuildOfItsJson)
{
    const std::vector<std::string> paths = ShippedTemplates();
    ASSERT_GT(paths.size(), 20u);
    GameObject* parent = GameObject::Create("Parent");
    for (const std::string& path : paths)
    {
        const nlohmann::json* node = Resources::LoadJson("templates/" + path + ".json");
        ASSERT_NE(node, nullptr) << path;
        std::vector<std::string> errors;
        GameObject* fresh = Resources::Build(*node, parent, errors);
        ASSERT_NE(fresh, nullptr) << path;
        EXPECT_TRUE(errors.empty()) << path << ": " << errors.front();
        GameObject* first = Resources::Instantiate(path, parent);  // builds the prototype
        GameObject* second = Resources::Instantiate(path, parent); // copies it as it stands
        ASSERT_NE(first, nullptr) << path;
        ASSERT_NE(second, nullptr) << path;
        const nlohmann::json expected = Describe(*fresh);
        EXPECT_EQ(Describe(*first), expected) << path;
        EXPECT_EQ(Describe(*second), expected) << path;
        // Copies are awake and in the scene.
        EXPECT_TRUE(second->ActiveInHierarchy()) << path;
        EXPECT_EQ(second->Parent(), parent) << path;
    }
    Frames(2); // the copies start and run like any built object
}

TEST_F(Prototypes, AChangedGeneratedTemplateIsBuiltAfresh)
{
    Resources::RegisterTemplate("Level/ProtoCheck", {{"name", "One"}});
    EXPECT_EQ(Resources::Instantiate("Level/ProtoCheck")->Name(), "One");
    Resources::RegisterTemplate("Level/ProtoCheck", {{"name", "Two"}});
    EXPECT_EQ(Resources::Instantiate("Level/ProtoCheck")->Name(), "Two");
    // A template including it sees the change too.
    Resources::RegisterTemplate("Level/ProtoOuter", {{"template", "Level/ProtoCheck"}});
    EXPECT_EQ(Resources::Instantiate("Level/ProtoOuter")->Name(), "Two");
    Resources::RegisterTemplate("Level/ProtoCheck", {{"name", "Three"}});
    EXPECT_EQ(Resources::Instantiate("Level/ProtoOuter")->Name(), "Three");
    Resources::ClearGeneratedTemplates();
}
