#include "app/LevelLoader.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/render/Color.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <algorithm>
#include <map>
#include <memory>
#include <fstream>
#include <sstream>

namespace ff
{
namespace
{
nlohmann::json CellList(const std::vector<Point2DI>& a_Cells, Point2DI a_Origin)
{
    nlohmann::json list = nlohmann::json::array();
    for (Point2DI c : a_Cells) list.push_back(nlohmann::json::array({c.X - a_Origin.X, c.Y - a_Origin.Y}));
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

std::string LevelSceneName(const std::filesystem::path& a_File) { return a_File.stem().string(); }

std::string PieceTemplate(LevelPiece::Kind a_Kind)
{
    switch (a_Kind)
    {
    case LevelPiece::Kind::Ground: return "Pieces/Ground";
    case LevelPiece::Kind::Fruit: return "Pieces/Fruit";
    case LevelPiece::Kind::Goal: return "Pieces/Goal";
    case LevelPiece::Kind::Spike: return "Pieces/Spike";
    case LevelPiece::Kind::Box: return "Pieces/Box";
    case LevelPiece::Kind::Portal: return "Pieces/Portal";
    case LevelPiece::Kind::GoalSlot: return "Pieces/GoalSlot";
    case LevelPiece::Kind::Snake: return "Pieces/Snake";
    }
    return "";
}

std::string PieceName(const LevelPiece& a_Piece)
{
    switch (a_Piece.PieceKind)
    {
    case LevelPiece::Kind::Box: return std::string("Box") + a_Piece.Glyph;
    case LevelPiece::Kind::Portal: return std::string("Portal") + a_Piece.Glyph;
    default: return PieceTemplate(a_Piece.PieceKind).substr(std::string("Pieces/").size());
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
        a_Error = a_File.string() + ":" + std::to_string(error.Line) + ":" + std::to_string(error.Column) + ": " +
                  error.Message;
    return level;
}

bool BuildLevelScene(const LevelDescription& a_Level, std::vector<std::string>& a_Errors)
{
    Resources::ClearGeneratedTemplates();
    if (Resources::Exists("Level/GameCamera")) Resources::Instantiate("Level/GameCamera");
    if (Resources::Exists("Level/GameUIRootJr")) Resources::Instantiate("Level/GameUIRootJr");
    // The audio root: music and ambience playlists (they carry on across levels) and the sound toggles.
    if (Resources::Exists("Sounds/AudioRoot")) Resources::Instantiate("Sounds/AudioRoot");
    if (Resources::Exists("Level/Backdrop"))
        Resources::Build({{"template", "Level/Backdrop"},
                          {"overrides", {{"LevelBackdrop", {{"m_Tileset", a_Level.Tileset}}}}}},
                         nullptr, a_Errors);

    // The hint giver: "Hint" plays the next move of a shortest solution from the board as it stands.
    if (ClassRegistry::Instance().Find("HintGiver") != nullptr)
        Resources::Build({{"name", "Hint"}, {"components", {{{"type", "HintGiver"}}}}}, nullptr, a_Errors);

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
    auto addGoal = [&](bool a_On, const char* a_Class) {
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

    nlohmann::json children = nlohmann::json::array();
    for (const LevelPiece& piece : a_Level.Pieces)
    {
        Point2DI origin = piece.Cells.front();
        std::string base = PieceTemplate(piece.PieceKind);
        std::string name = PieceName(piece);
        nlohmann::json node = {{"name", name}, {"position", {origin.X, origin.Y, 0}}};

        std::string occupier = OccupierClassOf(base);
        bool ownShape = piece.Cells.size() > 1 && piece.PieceKind != LevelPiece::Kind::Snake;
        nlohmann::json overrides = nlohmann::json::object();
        if (ownShape && !occupier.empty()) overrides[occupier] = {{"m_Shape", CellList(piece.Cells, origin)}};

        if (piece.PieceKind == LevelPiece::Kind::Box || piece.PieceKind == LevelPiece::Kind::Portal)
        {
            // Its own template, so the undo history can rebuild it by its name.
            nlohmann::json own = {{"template", base}, {"name", name}};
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
                placeholders.push_back({{"name", "Placeholder"}, {"position", {c.X - origin.X, c.Y - origin.Y, 0}}});
            node["children"] = placeholders;
        }
        if (piece.PieceKind == LevelPiece::Kind::Portal && piece.PortalPair >= 0 &&
            ClassRegistry::Instance().Find("Portal") != nullptr)
            node["overrides"] = {{"Portal", {{"m_EndPoint", PieceName(a_Level.Pieces[static_cast<size_t>(piece.PortalPair)])}}}};
        children.push_back(node);
    }

    nlohmann::json grid = {{"name", "GridLogic"}, {"components", gridComponents}, {"children", children}};
    GameObject* root = Resources::Build(grid, nullptr, a_Errors);
    return root != nullptr;
}

namespace
{
// The shipped levels in play order (their file names sort in it).
std::vector<std::string> ShippedLevels(const std::filesystem::path& a_DataDir)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(a_DataDir / "levels", ec))
        if (entry.path().extension() == ".level") names.push_back(LevelSceneName(entry.path()));
    std::sort(names.begin(), names.end());
    return names;
}

// Until the world map exists, finishing a shipped level leads on to the next one.
void LeadOnToNextLevel(const std::string& a_Level, const std::filesystem::path& a_DataDir)
{
    std::vector<std::string> levels = ShippedLevels(a_DataDir);
    auto it = std::find(levels.begin(), levels.end(), a_Level);
    if (it == levels.end() || std::next(it) == levels.end()) return;
    GameObject* camera = Engine::Instance().CurrentScene().Find("GameCamera", true);
    Component* movement = camera != nullptr ? camera->GetComponent("GameCameraMovement") : nullptr;
    const FieldInfo* field = movement != nullptr ? movement->Class().FindField("m_FinnishedLevel") : nullptr;
    if (field == nullptr) return;
    LoadContext unused;
    field->Load(*movement, nlohmann::json(*std::next(it)), unused);
}
} // namespace

std::string FirstShippedLevel(const std::filesystem::path& a_DataDir)
{
    std::vector<std::string> levels = ShippedLevels(a_DataDir);
    return levels.empty() ? "" : levels.front();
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
    const std::filesystem::path dataDir = a_DataDir;
    const std::filesystem::path extraFile = a_ExtraFile;
    auto fileOf = [a_DataDir, a_ExtraFile](const std::string& a_Name) -> std::filesystem::path {
        if (!a_ExtraFile.empty() && LevelSceneName(a_ExtraFile) == a_Name) return a_ExtraFile;
        std::filesystem::path p = a_DataDir / "levels" / (a_Name + ".level");
        return std::filesystem::exists(p) ? p : std::filesystem::path();
    };
    auto cache = std::make_shared<LevelFileCache>();
    a_Engine.AddSceneSource(
        [fileOf, cache](const std::string& a_Name) {
            const std::filesystem::path file = fileOf(a_Name);
            return !file.empty() && cache->Get(a_Name, file) != nullptr;
        },
        [fileOf, cache, dataDir, extraFile](const std::string& a_Name, Scene&) {
            const LevelDescription* level = cache->Get(a_Name, fileOf(a_Name));
            if (level == nullptr) return false;
            std::vector<std::string> problems;
            bool built = BuildLevelScene(*level, problems);
            for (const auto& p : problems) EngineLog("Level " + a_Name + ": " + p);
            // A level file played on its own stays on its own.
            bool oneOff = !extraFile.empty() && LevelSceneName(extraFile) == a_Name;
            if (built && !oneOff) LeadOnToNextLevel(a_Name, dataDir);
            return built;
        });
}
} // namespace ff
