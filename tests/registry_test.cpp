// The list of component classes: every class the shipped data names is registered by the modules'
// own lists, and a class is known by one name however it is first met.
#include "app/register_components.h"
#include "grid/GridLogic.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
// Every "type" of a component anywhere in a template or scene file.
void CollectTypes(const nlohmann::json& a_Node, std::set<std::string>& a_Types)
{
    if (a_Node.is_object())
    {
        if (auto components = a_Node.find("components"); components != a_Node.end() && components->is_array())
            for (const auto& c : *components)
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    a_Types.insert(c["type"].get<std::string>());
        for (const auto& [key, value] : a_Node.items())
            CollectTypes(value, a_Types);
    }
    else if (a_Node.is_array())
        for (const auto& value : a_Node)
            CollectTypes(value, a_Types);
}
} // namespace

namespace ff::registry_test
{
// Used in code (ClassOf) before any list registers it.
class MetInCodeFirst : public Component
{
};
} // namespace ff::registry_test

TEST(ComponentList, EveryClassTheShippedDataNamesIsRegisteredByTheModules)
{
    namespace fs = std::filesystem;
    ff::RegisterComponents();
    const fs::path data = fs::path(FRUITFALL_SOURCE_DIR) / "data";
    std::set<std::string> types;
    int files = 0;
    for (const char* folder : {"templates", "scenes"})
        for (const auto& entry : fs::recursive_directory_iterator(data / folder))
        {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            CollectTypes(nlohmann::json::parse(in, nullptr, false), types);
            ++files;
        }
    ASSERT_GT(files, 20);
    ASSERT_GT(types.size(), 30u);
    for (const std::string& type : types)
        EXPECT_NE(ff::ClassRegistry::Instance().Find(type), nullptr)
            << type << " is named in data/ but not registered";
}

TEST(ComponentList, AClassIsKnownByItsOwnNameWhetherListedOrMetInCodeFirst)
{
    auto& registry = ff::ClassRegistry::Instance();
    ff::RegisterComponents();
    const ff::ComponentClass* grid = registry.Find("GridLogic");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid, &registry.ClassOf<ff::GridLogic>());

    const ff::ComponentClass& early = registry.ClassOf<ff::registry_test::MetInCodeFirst>();
    EXPECT_EQ(early.Name, "registry_test::MetInCodeFirst");
    EXPECT_EQ(&registry.Register<ff::registry_test::MetInCodeFirst>(), &early);
    EXPECT_EQ(registry.Find("registry_test::MetInCodeFirst"), &early);
}
