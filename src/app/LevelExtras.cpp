/*
 * Turns a level's optional JSON companion file into a checked LevelExtras and merges extensions
 * into object nodes. ReadLevelExtras finds and measures the file, then hands its text to
 * ParseLevelExtras, which sends each extension through CheckExtension and each new object through
 * CheckObject. Faults are appended to the caller's problem list, and only the faulty part is
 * dropped unless the file or its root cannot be used. ExtendNode is a separate later step that
 * relies on the shapes CheckExtension lets through.
 */
#include "app/LevelExtras.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace ff
{
namespace
{
// Quoted in the messages of ParseLevelExtras; it has to list the same forms that IsTarget accepts.
constexpr const char* kTargets =
    "\"snake R\", \"cell X,Y\", \"GridLogic\", \"GameCamera\" or \"GameUIRootJr\"";
// A companion file is a few kilobytes of designer's text; anything far beyond is no level extra.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

// Line and column of a byte offset in a text, both from 1.
std::string LineColumn(const std::string& a_Text, std::size_t a_Byte)
{
    // An offset past the end is cut to the text's length, so it names the place just after the
    // last character. In "ab\ncd" offset 4 passes 'a', 'b', the newline and 'c', which gives
    // "2:2", the place of 'd'. Columns count bytes, so a multi-byte character takes several.
    const std::size_t end = std::min(a_Byte, a_Text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i)
    {
        if (a_Text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
        {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

bool IsTarget(const std::string& a_Name)
{
    if (a_Name == "GridLogic" || a_Name == "GameCamera" || a_Name == "GameUIRootJr") return true;
    // Only the form is checked: one character of any kind may follow "snake ", since no map is at
    // hand here to compare with.
    if (a_Name.size() == 7 && a_Name.rfind("snake ", 0) == 0) return true;
    int x = 0, y = 0;
    char comma = 0;
    // A name without the "cell " prefix becomes an empty stream, whose first read fails, so it is
    // no target. "cell 6,1" reads 6, ',' and 1 and then reaches the end; "cell 6,1x" stops before
    // the 'x' and is refused.
    std::istringstream cell(a_Name.rfind("cell ", 0) == 0 ? a_Name.substr(5) : std::string());
    return cell >> x >> comma >> y && comma == ',' && (cell >> std::ws).eof();
}

// Checks an extension ({ components, overrides, children }); what is wrong is reported and dropped.
nlohmann::json CheckExtension(const nlohmann::json& a_Ext, const std::string& a_Where,
                              std::vector<std::string>& a_Problems)
{
    // The result is an object even when the input is not, so ExtendNode can search it without a
    // check of its own.
    nlohmann::json out = nlohmann::json::object();
    if (!a_Ext.is_object())
    {
        a_Problems.push_back(a_Where +
                             " must be an object with \"components\", \"overrides\" or \"children\"");
        return out;
    }
    for (auto it = a_Ext.begin(); it != a_Ext.end(); ++it)
    {
        const std::string& key = it.key();
        if (key == "components" || key == "children")
        {
            if (!it->is_array())
            {
                a_Problems.push_back(a_Where + ": \"" + key + "\" must be a list");
                continue;
            }
            nlohmann::json list = nlohmann::json::array();
            for (const auto& entry : *it)
            {
                // A bad entry costs only itself: [{"type": "A"}, 5] keeps the first and reports
                // the second. Children need no "type"; they just have to be objects.
                if (!entry.is_object() || (key == "components" && !entry.contains("type")))
                {
                    a_Problems.push_back(a_Where + ": every entry of \"" + key + "\" must be an object" +
                                         (key == "components" ? " with a \"type\"" : ""));
                    continue;
                }
                list.push_back(entry);
            }
            out[key] = list;
        }
        else if (key == "overrides")
        {
            // Overrides are kept or dropped as a whole: one class name mapped to something other
            // than an object loses them all. ExtendNode walks two levels deep, class and then
            // field, and needs this shape.
            if (!it->is_object() ||
                !std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_object(); }))
            {
                a_Problems.push_back(a_Where + ": \"overrides\" must map class names to fields");
                continue;
            }
            out[key] = *it;
        }
        else
        {
            a_Problems.push_back(a_Where + ": unknown key \"" + key + "\" (components, overrides, children)");
        }
    }
    return out;
}

// Checks a new object; nothing when it cannot be used.
std::optional<nlohmann::json> CheckObject(const nlohmann::json& a_Node, const std::string& a_Where,
                                          std::vector<std::string>& a_Problems)
{
    if (!a_Node.is_object())
    {
        a_Problems.push_back(a_Where + " must be an object node");
        return std::nullopt;
    }
    nlohmann::json node = a_Node;
    if (auto parent = node.find("parent"); parent != node.end())
    {
        // A missing parent is allowed, but a present one that is not a known name drops the object
        // instead of placing it at the scene's root.
        const bool known = parent->is_string() &&
                           (*parent == "GridLogic" || *parent == "GameCamera" || *parent == "GameUIRootJr");
        if (!known)
        {
            a_Problems.push_back(a_Where +
                                 ": \"parent\" must be \"GridLogic\", \"GameCamera\" or \"GameUIRootJr\"");
            return std::nullopt;
        }
        // The order of the tests matters: contains comes first because node["name"] would add a
        // null entry when the name is missing, and is_string comes before get, which throws on
        // another type.
        if (*parent == "GridLogic" &&
            (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty() ||
             node["name"].get<std::string>().find('/') != std::string::npos))
        {
            // The undo history rebuilds a piece by its name, so a piece needs one of its own.
            a_Problems.push_back(a_Where + ": an object under GridLogic needs a \"name\" (without '/')");
            return std::nullopt;
        }
    }
    if (auto cell = node.find("cell"); cell != node.end())
    {
        if (!cell->is_array() || cell->size() != 2 || !(*cell)[0].is_number_integer() ||
            !(*cell)[1].is_number_integer())
        {
            a_Problems.push_back(a_Where + ": \"cell\" must be [x, y] in whole cells");
            return std::nullopt;
        }
        // The cell replaces x and y, while the z of a well-formed "position" survives: cell [3, 2]
        // with position [9, 9, 5] becomes position [3, 2, 5]. Without such a position z is 0.
        float z = 0.0f;
        if (auto position = node.find("position"); position != node.end() && position->is_array() &&
                                                   position->size() == 3 && (*position)[2].is_number())
            z = (*position)[2].get<float>();
        node["position"] = {(*cell)[0].get<int>(), (*cell)[1].get<int>(), z};
        node.erase("cell");
    }
    return node;
}
} // namespace

std::filesystem::path LevelExtrasFile(const std::filesystem::path& a_LevelFile)
{
    // Only the last extension is exchanged, so "a.b.level" gives "a.b.json".
    std::filesystem::path file = a_LevelFile;
    return file.replace_extension(".json");
}

LevelExtras ReadLevelExtras(const std::filesystem::path& a_LevelFile, std::vector<std::string>& a_Problems)
{
    const std::filesystem::path file = LevelExtrasFile(a_LevelFile);
    std::error_code ec;
    // With the error code overload a failed lookup does not throw; it counts as no file and yields
    // empty extras without a report.
    if (!std::filesystem::exists(file, ec)) return {};
    const std::string name = file.string();
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The test of ec must come first: it still holds the outcome of file_size, and is_regular_file
    // overwrites it.
    if (ec || !std::filesystem::is_regular_file(file, ec))
    {
        a_Problems.push_back(name + ": not a readable file, the level plays without its extras");
        return {};
    }
    // Measured before the file is opened, so an oversized one is never loaded into memory.
    if (size > kMaxFileBytes)
    {
        a_Problems.push_back(name + ": too large for level extras (" + std::to_string(size) +
                             " bytes), the level "
                             "plays without them");
        return {};
    }
    // Binary mode keeps the text byte for byte, so the parser's byte offsets match the file.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes and is reported by
    // ParseLevelExtras as invalid JSON, because an empty text is no JSON value.
    if (!in && !in.eof())
    {
        a_Problems.push_back(name + ": cannot be read, the level plays without its extras");
        return {};
    }
    return ParseLevelExtras(text.str(), name, a_Problems);
}

LevelExtras ParseLevelExtras(const std::string& a_Text, const std::string& a_FileName,
                             std::vector<std::string>& a_Problems)
{
    LevelExtras extras;
    nlohmann::json root;
    try
    {
        // parse_error must be caught before its base class exception, or the general handler would
        // take it and the line and column would be lost.
        root = nlohmann::json::parse(a_Text);
    }
    catch (const nlohmann::json::parse_error& e)
    {
        // The library's message repeats the position in its own words; ours says line and column.
        std::string what = e.what();
        if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        // The library counts bytes from 1 and uses 0 for no position, while LineColumn takes an
        // offset from 0: byte 1 becomes offset 0 and prints as "1:1".
        a_Problems.push_back(a_FileName + ":" + LineColumn(a_Text, e.byte == 0 ? 0 : e.byte - 1) +
                             ": not valid JSON (" + what + "), the level plays without its extras");
        return extras;
    }
    catch (const nlohmann::json::exception& e)
    {
        // A number too large for any type, say: the text is JSON in form but cannot be read.
        a_Problems.push_back(a_FileName + ": cannot be read (" + std::string(e.what()) +
                             "), the level plays without its extras");
        return extras;
    }
    if (!root.is_object())
    {
        a_Problems.push_back(a_FileName +
                             ": must hold one object with \"extend\" and \"objects\", the level plays "
                             "without its extras");
        return extras;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
    {
        if (it.key() == "extend")
        {
            if (!it->is_object())
            {
                a_Problems.push_back(a_FileName + ": \"extend\" must map targets (" + kTargets +
                                     ") to extensions");
                continue;
            }
            for (auto target = it->begin(); target != it->end(); ++target)
            {
                if (!IsTarget(target.key()))
                {
                    a_Problems.push_back(a_FileName + ": unknown target \"" + target.key() + "\" (" +
                                         kTargets + ")");
                    continue;
                }
                // An extension that fails its check still leaves an entry, an empty object, so
                // Empty() is then false although ExtendNode would add nothing from it.
                extras.m_Extend[target.key()] =
                    CheckExtension(*target, a_FileName + ": \"" + target.key() + "\"", a_Problems);
            }
        }
        else if (it.key() == "objects")
        {
            if (!it->is_array())
            {
                a_Problems.push_back(a_FileName + ": \"objects\" must be a list of object nodes");
                continue;
            }
            // Objects are numbered from 1 in the messages and dropped ones count too, so "object
            // 2" is the second entry as written in the file.
            for (std::size_t i = 0; i < it->size(); ++i)
                if (auto node =
                        CheckObject((*it)[i], a_FileName + ": object " + std::to_string(i + 1), a_Problems))
                    extras.m_Objects.push_back(std::move(*node));
        }
        else
        {
            a_Problems.push_back(a_FileName + ": unknown key \"" + it.key() + "\" (extend, objects)");
        }
    }
    return extras;
}

void ExtendNode(nlohmann::json& a_Node, const nlohmann::json& a_Extension)
{
    // Merges field by field: {"Snake": {"a": 1, "b": 2}} extended with {"Snake": {"b": 3}} keeps a
    // = 1 and sets b = 3. Missing levels are created by operator[].
    if (auto overrides = a_Extension.find("overrides"); overrides != a_Extension.end())
        for (auto cls = overrides->begin(); cls != overrides->end(); ++cls)
            for (auto field = cls->begin(); field != cls->end(); ++field)
                a_Node["overrides"][cls.key()][field.key()] = *field;
    // Entries are appended after those the node has, and a missing list is created by the first
    // push_back. Nothing is compared, so applying the same extension twice doubles its entries.
    for (const char* key : {"components", "children"})
        if (auto list = a_Extension.find(key); list != a_Extension.end())
            for (const auto& entry : *list)
                a_Node[key].push_back(entry);
}
} // namespace ff
