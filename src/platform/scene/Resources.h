// Object templates and scene files.
//
// A template is a JSON file under <data>/templates/, addressed by its resource path without the
// extension ("Pieces/Box"). One object node reads:
//
//     { "name": "Box", "tag": "Box", "layer": 0, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],
//       "components": [ { "type": "DynamicOccupier", "m_Pushable": true }, ... ],
//       "children": [ { ... }, { "template": "Effects/Dust", "name": "Dust" } ] }
//
// A child naming a "template" is built from that template, then takes the node's own name, tag,
// placement, active flag, components and extra children: a component entry of a class the template
// already has overrides that component's fields, any other adds a component ("overrides":
// { "Class": { "m_Field": value } } does the same and only overrides). A template that includes
// itself, directly or through others, is refused there with a log line. A scene file under
// <data>/scenes/ is { "objects": [ node, ... ] }; <data>/scenes/index.json lists the scenes by build
// position.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ff
{
class GameObject;
class Scene;

class Resources
{
  public:
    // ---- the data folder (the packed-files root)
    static void SetDataDir(std::filesystem::path a_Dir);
    static const std::filesystem::path& DataDir();

    // ---- templates
    static bool Exists(const std::string& a_Path);
    // Builds the template under a_Parent (nullptr: a root of the current scene); nullptr when it is
    // missing or unreadable, with a log line.
    static GameObject* Instantiate(const std::string& a_Path, GameObject* a_Parent = nullptr);
    // Copies a live object (components, fields, children) under a_Parent; references inside the copied
    // tree point to the copies, references outside keep their target. Without its children, only the
    // object and its components are copied.
    enum class CopyChildren : bool
    {
        No,
        Yes
    };
    static GameObject* Instantiate(const GameObject& a_Original, GameObject* a_Parent = nullptr,
                                   CopyChildren a_Children = CopyChildren::Yes);
    // Builds one object node (as in a template file) under a_Parent. Errors are appended to a_Errors.
    static GameObject* Build(const nlohmann::json& a_Node, GameObject* a_Parent,
                             std::vector<std::string>& a_Errors);
    // Forgets the parsed files and the prototypes built from them.
    static void ClearCache();
    // Instantiating a template copies a prototype built from it once (kept unawakened, out of every
    // scene); copying gives the same objects as building from the JSON, only faster. Changing the
    // data folder, the generated templates or the component classes drops the prototypes; so does the
    // end of an engine.
    static void ClearPrototypes();
    // Templates made while the game runs (a level's pieces of its own shape), addressed like files.
    static void RegisterTemplate(const std::string& a_Path, nlohmann::json a_Node);
    static void ClearGeneratedTemplates();
    // The path of a generated template whose last path part is a_Name ("Box1" -> "Level/Box1"), or "".
    static std::string FindGeneratedTemplate(const std::string& a_Name);

    // ---- scenes
    static bool SceneFileExists(const std::string& a_Name);
    static bool BuildSceneFile(const std::string& a_Name, Scene& a_Into);
    static std::vector<std::string> ReadSceneList();

    // Parsed JSON of a file under the data folder, cached; nothing when missing or broken (logged).
    static const nlohmann::json* LoadJson(const std::string& a_RelativePath);
};
} // namespace ff
