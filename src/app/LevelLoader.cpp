#include "app/LevelLoader.h"

#include "app/LevelExtras.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace ff
{
namespace
{
nlohmann::json CellList(const std::vector<Point2DI>& a_Cells, Point2DI a_Origin)
{
    nlohmann::json list = nlohmann::json::array();
    for (Point2DI c : a_Cells)
        list.push_back(nlohmann::json::array({c.X - a_Origin.X, c.Y - a_Origin.Y}));
    return list;
}

// The class name of the occupier a template carries, so its shape can be overridden.
std::string OccupierClassOf(const std::string& a_Template)
{
    const nlohmann::json* node = Resources::LoadJson("templates/" + a_Template + ".json");
    if (node == nullptr || !node->contains("components")) return "";
    for (const auto& c : (*node)["components"])
    {
        std::string type = c.value("type", "");
        if (type == "StaticOccupier" || type == "DynamicOccupier" || type == "StaticTransparentOccupier" ||
            type == "Spike")
            return type;
    }
    return "";
}

Color SnakeColorOf(char a_Letter)
{
    for (const auto& c : SnakeColors())
        if (c.Letter == a_Letter) return Color{c.R, c.G, c.B, 1.0f};
    return Color{1, 1, 1, 1};
}
} // namespace

std::string LevelSceneName(const std::filesystem::path& a_File)
{
    return a_File.stem().string();
}

std::string PieceTemplate(LevelPiece::Kind a_Kind)
{
    switch (a_Kind)
    {
    case LevelPiece::Kind::Ground:
        return "Pieces/Ground";
    case LevelPiece::Kind::Fruit:
        return "Pieces/Fruit";
    case LevelPiece::Kind::Goal:
        return "Pieces/Goal";
    case LevelPiece::Kind::Spike:
        return "Pieces/Spike";
    case LevelPiece::Kind::Box:
        return "Pieces/Box";
    case LevelPiece::Kind::Portal:
        return "Pieces/Portal";
    case LevelPiece::Kind::GoalSlot:
        return "Pieces/GoalSlot";
    case LevelPiece::Kind::Snake:
        return "Pieces/Snake";
    }
    return "";
}

std::string PieceName(const LevelPiece& a_Piece)
{
    switch (a_Piece.PieceKind)
    {
    case LevelPiece::Kind::Box:
        return std::string("Box") + a_Piece.Glyph;
    case LevelPiece::Kind::Portal:
        return std::string("Portal") + a_Piece.Glyph;
    default:
        return PieceTemplate(a_Piece.PieceKind).substr(std::string("Pieces/").size());
    }
}

std::optional<LevelDescription> ReadLevelFile(const std::filesystem::path& a_File, std::string& a_Error)
{
    std::ifstream in(a_File, std::ios::binary);
    if (!in)
    {
        a_Error = a_File.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    LevelError error;
    auto level = ParseLevel(text.str(), error);
    if (!level)
        a_Error = a_File.string() + ":" + std::to_string(error.Line) + ":" + std::to_string(error.Column) +
                  ": " + error.Message;
    return level;
}

namespace
{
// The extensions of the extras that apply to a piece: by its snake letter or by any of its cells.
std::vector<const nlohmann::json*> ExtensionsOf(const LevelPiece& a_Piece, const LevelExtras& a_Extras,
                                                std::set<std::string>& a_Used)
{
    std::vector<const nlohmann::json*> found;
    auto take = [&](const std::string& a_Target)
    {
        if (auto it = a_Extras.m_Extend.find(a_Target); it != a_Extras.m_Extend.end())
        {
            found.push_back(&it->second);
            a_Used.insert(a_Target);
        }
    };
    if (a_Piece.PieceKind == LevelPiece::Kind::Snake) take(std::string("snake ") + a_Piece.Glyph);
    for (Point2DI c : a_Piece.Cells)
        take("cell " + std::to_string(c.X) + "," + std::to_string(c.Y));
    return found;
}

// Builds a node that the extras shaped; a value of the wrong kind deep inside it is reported as a
// problem of the extras, never thrown out of the scene's set-up.
GameObject* BuildGuarded(const nlohmann::json& a_Node, GameObject* a_Parent,
                         std::vector<std::string>& a_Errors)
{
    try
    {
        return Resources::Build(a_Node, a_Parent, a_Errors);
    }
    catch (const nlohmann::json::exception& e)
    {
        a_Errors.push_back(std::string("extras: ") + e.what());
        return nullptr;
    }
}

// One of the scene's own objects from a_Node (a template include, perhaps with overrides), with the
// extras' extension when there is one, and then a_Final, which the extras cannot change.
void BuildSceneObject(nlohmann::json a_Node, const std::string& a_Target, const LevelExtras& a_Extras,
                      std::set<std::string>& a_Used, std::vector<std::string>& a_Errors,
                      const nlohmann::json& a_Final = nullptr)
{
    if (!Resources::Exists(a_Node["template"].get<std::string>())) return;
    if (!a_Final.is_null()) ExtendNode(a_Node, a_Final);
    const nlohmann::json plain = a_Node;
    if (auto it = a_Extras.m_Extend.find(a_Target); it != a_Extras.m_Extend.end())
    {
        a_Used.insert(a_Target);
        ExtendNode(a_Node, it->second);
        if (!a_Final.is_null()) ExtendNode(a_Node, a_Final);
    }
    if (BuildGuarded(a_Node, nullptr, a_Errors) == nullptr) Resources::Build(plain, nullptr, a_Errors);
}
} // namespace

bool BuildLevelScene(const LevelDescription& a_Level, std::vector<std::string>& a_Errors,
                     const LevelExtras& a_Extras, bool a_Standalone)
{
    Resources::ClearGeneratedTemplates();
    std::set<std::string> used; // the extras' targets that found their object
    // Played on its own, the level leads nowhere when it is done and input no longer hurries on,
    // whatever its extras say (the final level's lead to the credits, say).
    nlohmann::json standalone = nullptr;
    if (a_Standalone && ClassRegistry::Instance().Find("GameCameraMovement") != nullptr)
        standalone = {
            {"overrides", {{"GameCameraMovement", {{"m_FinnishedLevel", ""}, {"m_SupportHurry", false}}}}}};
    BuildSceneObject({{"template", "Level/GameCamera"}}, "GameCamera", a_Extras, used, a_Errors, standalone);
    if (a_Standalone && ClassRegistry::Instance().Find("StandaloneLevel") != nullptr)
        Resources::Build({{"name", "StandaloneLevel"}, {"components", {{{"type", "StandaloneLevel"}}}}},
                         nullptr, a_Errors);
    // The next start shows the title screen of the tile set played last.
    if (ClassRegistry::Instance().Find("TitleScreenSaver") != nullptr)
        Resources::Build({{"name", "TitleScreenSaver"},
                          {"components", {{{"type", "TitleScreenSaver"}, {"m_TileSet", a_Level.Tileset}}}}},
                         nullptr, a_Errors);
    // The interface, showing the level's number and title.
    BuildSceneObject(
        {{"template", "Level/GameUIRootJr"},
         {"overrides", {{"LevelHud", {{"m_LevelNumber", a_Level.Number}, {"m_LevelTitle", a_Level.Title}}}}}},
        "GameUIRootJr", a_Extras, used, a_Errors);
    // The audio root: music and ambience playlists (they carry on across levels) and the sound toggles.
    if (Resources::Exists("Sounds/AudioRoot")) Resources::Instantiate("Sounds/AudioRoot");
    if (Resources::Exists("Level/Backdrop"))
        Resources::Build({{"template", "Level/Backdrop"},
                          {"overrides", {{"LevelBackdrop", {{"m_Tileset", a_Level.Tileset}}}}}},
                         nullptr, a_Errors);

    // The hint giver: "Hint" plays the next move of a shortest solution from the board as it stands.
    if (ClassRegistry::Instance().Find("HintGiver") != nullptr)
        Resources::Build({{"name", "Hint"}, {"components", {{{"type", "HintGiver"}}}}}, nullptr, a_Errors);
    // The moves played, for the level-complete panel's "Copy solution".
    if (ClassRegistry::Instance().Find("SolutionRecorder") != nullptr)
        Resources::Build({{"name", "SolutionRecorder"}, {"components", {{{"type", "SolutionRecorder"}}}}},
                         nullptr, a_Errors);

    nlohmann::json gridComponents = nlohmann::json::array();
    gridComponents.push_back({{"type", "GridLogic"},
                              {"m_Width", static_cast<float>(a_Level.Width)},
                              {"m_Height", static_cast<float>(a_Level.Height)},
                              {"m_DeathY", a_Level.DeathY}});
    // The view's bounds: the field with a margin of two cells, down to below the death line so that
    // the water shows.
    {
        const float margin = 2.0f;
        const float left = -0.5f - margin, right = static_cast<float>(a_Level.Width) - 0.5f + margin;
        const float top = static_cast<float>(a_Level.Height) - 0.5f + margin;
        const float bottom = std::min(-0.5f, a_Level.DeathY) - margin;
        gridComponents.push_back({{"type", "BoxVolume"},
                                  {"m_Center", {(left + right) * 0.5f, (bottom + top) * 0.5f, 0.0f}},
                                  {"m_Size", {right - left, top - bottom, 1.0f}}});
    }
    auto addGoal = [&](bool a_On, const char* a_Class)
    {
        if (!a_On) return;
        if (ClassRegistry::Instance().Find(a_Class) == nullptr)
        {
            a_Errors.push_back(std::string("goal condition ") + a_Class + " is not available in this build");
            return;
        }
        gridComponents.push_back({{"type", a_Class}});
    };
    addGoal(a_Level.GoalSnakes, "AllSnakesInGoal");
    addGoal(a_Level.GoalFood, "TakeAllFoodGoal");
    addGoal(a_Level.GoalSlots, "FillAllWormHolesGoal");

    // The grid's own extras: components added or set.
    if (auto it = a_Extras.m_Extend.find("GridLogic"); it != a_Extras.m_Extend.end())
    {
        used.insert("GridLogic");
        const nlohmann::json& ext = it->second;
        for (const auto& c : ext.value("components", nlohmann::json::array()))
            gridComponents.push_back(c);
        const nlohmann::json overrides = ext.value("overrides", nlohmann::json::object());
        for (const auto& item : overrides.items())
        {
            const std::string cls = item.key();
            const nlohmann::json& fields = item.value();
            auto target = std::find_if(gridComponents.begin(), gridComponents.end(),
                                       [&](const nlohmann::json& c) { return c.value("type", "") == cls; });
            if (target == gridComponents.end())
                a_Errors.push_back("extras: GridLogic has no " + cls + " to override");
            else
                target->update(fields);
        }
        if (ext.contains("children"))
            a_Errors.push_back("extras: children of GridLogic are pieces; give them as objects with "
                               "\"parent\": \"GridLogic\" and a name");
    }

    // Names that several pieces share (every "Ground", two snakes): a piece with extras of its own
    // then needs a name of its own for its own template.
    std::map<std::string, int> nameCount;
    for (const LevelPiece& piece : a_Level.Pieces)
        ++nameCount[PieceName(piece)];

    nlohmann::json children = nlohmann::json::array();
    for (const LevelPiece& piece : a_Level.Pieces)
    {
        Point2DI origin = piece.Cells.front();
        std::string base = PieceTemplate(piece.PieceKind);
        std::string name = PieceName(piece);
        nlohmann::json node = {{"name", name}, {"position", {origin.X, origin.Y, 0}}};
        nlohmann::json own; // the piece's own template, when it has one

        std::string occupier = OccupierClassOf(base);
        bool ownShape = piece.Cells.size() > 1 && piece.PieceKind != LevelPiece::Kind::Snake;
        nlohmann::json overrides = nlohmann::json::object();
        if (ownShape && !occupier.empty()) overrides[occupier] = {{"m_Shape", CellList(piece.Cells, origin)}};

        if (piece.PieceKind == LevelPiece::Kind::Box || piece.PieceKind == LevelPiece::Kind::Portal)
        {
            // Its own template, so the undo history can rebuild it by its name.
            own = {{"template", base}, {"name", name}};
            if (!overrides.empty()) own["overrides"] = overrides;
            Resources::RegisterTemplate("Level/" + name, own);
            node["template"] = "Level/" + name;
        }
        else
        {
            node["template"] = base;
            if (!overrides.empty()) node["overrides"] = overrides;
        }

        if (piece.PieceKind == LevelPiece::Kind::Snake)
        {
            Color color = SnakeColorOf(piece.Glyph);
            if (ClassRegistry::Instance().Find("Snake") != nullptr)
                node["overrides"] = {{"Snake", {{"m_SnakeColor", color}}}};
            // One placeholder child per cell; the snake builds its parts from them at set-up.
            nlohmann::json placeholders = nlohmann::json::array();
            for (Point2DI c : piece.Cells)
                placeholders.push_back(
                    {{"name", "Placeholder"}, {"position", {c.X - origin.X, c.Y - origin.Y, 0}}});
            node["children"] = placeholders;
        }
        if (piece.PieceKind == LevelPiece::Kind::Portal && piece.PortalPair >= 0 &&
            ClassRegistry::Instance().Find("Portal") != nullptr)
            node["overrides"] = {
                {"Portal",
                 {{"m_EndPoint", PieceName(a_Level.Pieces[static_cast<size_t>(piece.PortalPair)])}}}};

        // Extras become part of the piece's own template, so that undo rebuilds the piece with them.
        if (const auto extensions = ExtensionsOf(piece, a_Extras, used); !extensions.empty())
        {
            if (own.is_null())
            {
                if (nameCount[name] > 1)
                    name = piece.PieceKind == LevelPiece::Kind::Snake
                               ? name + piece.Glyph
                               : name + "_" + std::to_string(origin.X) + "_" + std::to_string(origin.Y);
                own = {{"template", base}, {"name", name}};
                node["name"] = name;
                node["template"] = "Level/" + name;
            }
            if (node.contains("overrides"))
            {
                ExtendNode(own, {{"overrides", node["overrides"]}});
                node.erase("overrides");
            }
            for (const nlohmann::json* ext : extensions)
                ExtendNode(own, *ext);
            Resources::RegisterTemplate("Level/" + name, own);
        }
        children.push_back(node);
    }
    for (const auto& [target, ext] : a_Extras.m_Extend)
        if (used.count(target) == 0) a_Errors.push_back("extras: no " + target + " in this level");

    // New objects: pieces of the grid (each with a template of its own, for undo) and the others.
    std::vector<std::pair<std::string, nlohmann::json>> others; // parent name ("" for none), node
    for (nlohmann::json node : a_Extras.m_Objects)
    {
        const std::string parent = node.value("parent", "");
        node.erase("parent");
        if (parent != "GridLogic")
        {
            others.emplace_back(parent, std::move(node));
            continue;
        }
        const std::string name = node["name"].get<std::string>();
        if (nameCount.count(name) != 0 || !Resources::FindGeneratedTemplate(name).empty())
        {
            a_Errors.push_back("extras: a piece named " + name + " is there already; the object is left out");
            continue;
        }
        nlohmann::json placed = {{"name", name}, {"template", "Level/" + name}};
        if (node.contains("position")) placed["position"] = node["position"];
        node.erase("position");
        Resources::RegisterTemplate("Level/" + name, std::move(node));
        children.push_back(std::move(placed));
    }

    nlohmann::json grid = {{"name", "GridLogic"}, {"components", gridComponents}, {"children", children}};
    GameObject* root = BuildGuarded(grid, nullptr, a_Errors);
    for (const auto& [parentName, node] : others)
    {
        GameObject* parent =
            parentName.empty() ? nullptr : Engine::Instance().CurrentScene().Find(parentName, true);
        if (!parentName.empty() && parent == nullptr)
        {
            a_Errors.push_back("extras: no " + parentName + " in this scene for " +
                               node.value("name", "an object"));
            continue;
        }
        GameObject* built = BuildGuarded(node, parent, a_Errors);
        // A cell is a place on the field, whatever the parent.
        const nlohmann::json p = node.value("position", nlohmann::json());
        if (built != nullptr && parent != nullptr && p.is_array() && p.size() == 3 &&
            std::all_of(p.begin(), p.end(), [](const nlohmann::json& v) { return v.is_number(); }))
            built->GetTransform().SetPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    return root != nullptr;
}

bool BuildLevelScene(const LevelDescription& a_Level, std::vector<std::string>& a_Errors)
{
    return BuildLevelScene(a_Level, a_Errors, LevelExtras{});
}

namespace
{
// The level files behind the level scenes, each read once per change of the file. A level that cannot
// be read is no scene that can be loaded: asking for it keeps the scene that is running (with its
// camera and its input), and the reason is logged once per version of the file.
class LevelFileCache
{
  public:
    const LevelDescription* Get(const std::string& a_Name, const std::filesystem::path& a_File)
    {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(a_File, ec);
        Entry& entry = m_Entries[a_File];
        if (entry.m_Read && entry.m_Time == time) return entry.m_Level ? &*entry.m_Level : nullptr;
        entry.m_Read = true;
        entry.m_Time = time;
        std::string error;
        entry.m_Level = ReadLevelFile(a_File, error);
        // A level whose pieces have no template in this build could not be built either.
        if (entry.m_Level)
            for (const LevelPiece& piece : entry.m_Level->Pieces)
                if (const std::string base = PieceTemplate(piece.PieceKind); !Resources::Exists(base))
                {
                    error = a_File.string() + ": needs the template " + base + ", which the game data lacks";
                    entry.m_Level.reset();
                    break;
                }
        if (!entry.m_Level) EngineLog("Level " + a_Name + " cannot be played: " + error);
        return entry.m_Level ? &*entry.m_Level : nullptr;
    }

  private:
    struct Entry
    {
        bool m_Read = false;
        std::filesystem::file_time_type m_Time{};
        std::optional<LevelDescription> m_Level;
    };
    std::map<std::filesystem::path, Entry> m_Entries;
};
} // namespace

void AddLevelSceneSources(Engine& a_Engine, const std::filesystem::path& a_DataDir,
                          const std::filesystem::path& a_ExtraFile)
{
    const std::filesystem::path extraFile = a_ExtraFile;
    auto fileOf = [a_DataDir, a_ExtraFile](const std::string& a_Name) -> std::filesystem::path
    {
        if (!a_ExtraFile.empty() && LevelSceneName(a_ExtraFile) == a_Name) return a_ExtraFile;
        std::filesystem::path p = a_DataDir / "levels" / (a_Name + ".level");
        return std::filesystem::exists(p) ? p : std::filesystem::path();
    };
    auto cache = std::make_shared<LevelFileCache>();
    a_Engine.AddSceneSource(
        [fileOf, cache](const std::string& a_Name)
        {
            const std::filesystem::path file = fileOf(a_Name);
            return !file.empty() && cache->Get(a_Name, file) != nullptr;
        },
        [fileOf, cache, extraFile](const std::string& a_Name, Scene&)
        {
            const std::filesystem::path file = fileOf(a_Name);
            const LevelDescription* level = cache->Get(a_Name, file);
            if (level == nullptr) return false;
            std::vector<std::string> problems;
            // Read at every load of the level's scene, so that a designer's change shows the next time.
            const LevelExtras extras = ReadLevelExtras(file, problems);
            // A level file played on its own stays on its own.
            const bool oneOff = !extraFile.empty() && LevelSceneName(extraFile) == a_Name;
            bool built = BuildLevelScene(*level, problems, extras, oneOff);
            for (const auto& p : problems)
                EngineLog("Level " + a_Name + ": " + p);
            return built;
        },
        [fileOf, cache](const std::string& a_Name)
        {
            const LevelDescription* level = cache->Get(a_Name, fileOf(a_Name));
            return level != nullptr ? level->Title : std::string();
        });
}
} // namespace ff
