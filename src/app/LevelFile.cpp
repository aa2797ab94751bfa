#include "app/LevelFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <sstream>

namespace ff
{
namespace
{
const std::vector<SnakeColorEntry> kSnakeColors = {
    {'R', 0.90f, 0.28f, 0.24f}, {'G', 0.34f, 0.76f, 0.30f}, {'B', 0.22f, 0.45f, 0.92f},
    {'Y', 0.98f, 0.84f, 0.22f}, {'M', 0.82f, 0.32f, 0.78f}, {'C', 0.30f, 0.84f, 0.88f},
};

bool IsSnakeHead(char c) { return std::string_view("RGBYMC").find(c) != std::string_view::npos; }
bool IsSnakeBody(char c) { return std::string_view("rgbymc").find(c) != std::string_view::npos; }
char PortalTwin(char c)
{
    switch (c)
    {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    default: return 0;
    }
}
bool IsKnownCell(char c)
{
    return std::string_view(".#*@^+").find(c) != std::string_view::npos || (c >= '1' && c <= '9') ||
           PortalTwin(c) != 0 || IsSnakeHead(c) || IsSnakeBody(c);
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A header line without its comment.
std::string StripComment(const std::string& a_Line)
{
    for (size_t i = 0; i < a_Line.size(); ++i)
        if (a_Line[i] == '#' && (i == 0 || a_Line[i - 1] == ' ' || a_Line[i - 1] == '\t')) return a_Line.substr(0, i);
    return a_Line;
}

struct Parser
{
    LevelError& Error;
    bool Fail(int a_Line, int a_Column, std::string a_Message)
    {
        Error = LevelError{a_Line, a_Column, std::move(a_Message)};
        return false;
    }
};

bool ParseCells(const std::string& a_Text, std::vector<Point2DI>& a_Out)
{
    std::istringstream in(a_Text);
    std::string item;
    while (in >> item)
    {
        auto comma = item.find(',');
        if (comma == std::string::npos) return false;
        int x = 0, y = 0;
        auto [e1, c1] = std::from_chars(item.data(), item.data() + comma, x);
        auto [e2, c2] = std::from_chars(item.data() + comma + 1, item.data() + item.size(), y);
        if (c1 != std::errc() || c2 != std::errc() || e1 != item.data() + comma || e2 != item.data() + item.size())
            return false;
        a_Out.emplace_back(x, y);
    }
    return !a_Out.empty();
}

// Counts the ways (up to 2) to chain every body cell from the head through orthogonal neighbours.
struct ChainSearch
{
    const std::set<std::pair<int, int>>& Body;
    std::vector<Point2DI> Path, Found;
    std::set<std::pair<int, int>> Used;
    int Solutions = 0;
    long Budget = 2'000'000;

    void Run(Point2DI a_At)
    {
        if (Solutions >= 2 || --Budget < 0) return;
        if (Path.size() == Body.size() + 1)
        {
            if (++Solutions == 1) Found = Path;
            return;
        }
        static const std::array<Point2DI, 4> dirs = {Point2DI(1, 0), Point2DI(-1, 0), Point2DI(0, 1), Point2DI(0, -1)};
        for (Point2DI d : dirs)
        {
            Point2DI n = a_At + d;
            std::pair<int, int> key{n.X, n.Y};
            if (!Body.count(key) || Used.count(key)) continue;
            Used.insert(key);
            Path.push_back(n);
            Run(n);
            Path.pop_back();
            Used.erase(key);
        }
    }
};
} // namespace

const std::vector<SnakeColorEntry>& SnakeColors() { return kSnakeColors; }

char SnakeLetterOf(float a_R, float a_G, float a_B)
{
    char best = '?';
    float bestDist = 1e9f;
    for (const auto& c : kSnakeColors)
    {
        float d = (c.R - a_R) * (c.R - a_R) + (c.G - a_G) * (c.G - a_G) + (c.B - a_B) * (c.B - a_B);
        if (d < bestDist)
        {
            bestDist = d;
            best = c.Letter;
        }
    }
    return best;
}

std::optional<LevelDescription> ParseLevel(const std::string& a_Text, LevelError& a_Error)
{
    Parser p{a_Error};
    LevelDescription level;
    std::vector<std::string> lines;
    {
        std::istringstream in(a_Text);
        std::string line;
        while (std::getline(in, line))
        {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }

    std::set<std::string> seenKeys;
    std::map<char, std::pair<int, std::vector<Point2DI>>> snakeOrders; // letter -> (line, cells)
    bool haveTitle = false;
    size_t mapStart = 0;
    bool haveMap = false;
    int mapLineNumber = 0;

    auto parseHeader = [&](size_t i) -> bool {
        int lineNo = static_cast<int>(i) + 1;
        std::string text = Trim(StripComment(lines[i]));
        if (text.empty()) return true;
        auto colon = text.find(':');
        if (colon == std::string::npos)
            return p.Fail(lineNo, 1, "expected 'key: value' (keys: title, number, tileset, goals, death, snake X, map)");
        std::string key = Trim(text.substr(0, colon));
        std::string value = Trim(text.substr(colon + 1));
        int valueColumn = static_cast<int>(lines[i].find(value.empty() ? std::string(":") : value)) + 1;
        if (key != "map" && !seenKeys.insert(key).second) return p.Fail(lineNo, 1, "duplicate header key '" + key + "'");
        if (key == "title")
        {
            if (value.empty()) return p.Fail(lineNo, valueColumn, "the title is empty");
            level.Title = value;
            haveTitle = true;
        }
        else if (key == "number")
        {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level.Number);
            if (ec != std::errc() || end != value.data() + value.size())
                return p.Fail(lineNo, valueColumn, "number must be a whole number, not '" + value + "'");
        }
        else if (key == "tileset")
        {
            if (value.empty() || value.find(' ') != std::string::npos)
                return p.Fail(lineNo, valueColumn, "tileset must be one word such as T1");
            level.Tileset = value;
        }
        else if (key == "goals")
        {
            level.GoalSnakes = level.GoalFood = level.GoalSlots = false;
            std::istringstream in(value);
            std::string word;
            bool any = false;
            while (in >> word)
            {
                any = true;
                if (word == "snakes") level.GoalSnakes = true;
                else if (word == "food") level.GoalFood = true;
                else if (word == "slots") level.GoalSlots = true;
                else
                    return p.Fail(lineNo, static_cast<int>(lines[i].find(word)) + 1,
                                  "unknown goal '" + word + "' (snakes, food, slots)");
            }
            if (!any) return p.Fail(lineNo, valueColumn, "goals needs at least one of snakes, food, slots");
        }
        else if (key == "death")
        {
            try
            {
                size_t used = 0;
                level.DeathY = std::stof(value, &used);
                if (used != value.size()) throw std::invalid_argument("trailing");
            }
            catch (const std::exception&)
            {
                return p.Fail(lineNo, valueColumn, "death must be a number, not '" + value + "'");
            }
        }
        else if (key.size() == 7 && key.rfind("snake ", 0) == 0 && IsSnakeHead(key[6]))
        {
            std::vector<Point2DI> cells;
            if (!ParseCells(value, cells))
                return p.Fail(lineNo, valueColumn, "snake cells are written 'x,y x,y ...', head first");
            snakeOrders[key[6]] = {lineNo, cells};
        }
        else if (key == "map")
        {
            if (!value.empty()) return p.Fail(lineNo, valueColumn, "the map starts on the line after 'map:'");
        }
        else
        {
            return p.Fail(lineNo, 1, "unknown header key '" + key + "'");
        }
        return true;
    };

    size_t i = 0;
    for (; i < lines.size(); ++i)
    {
        std::string text = Trim(StripComment(lines[i]));
        if (text == "map:")
        {
            haveMap = true;
            mapStart = i + 1;
            mapLineNumber = static_cast<int>(i) + 1;
            break;
        }
        if (!parseHeader(i)) return std::nullopt;
    }
    if (!haveMap) return p.Fail(static_cast<int>(lines.size()) + 1, 1, "the level has no 'map:' section"), std::nullopt;

    // The map runs to the first blank line or the first 'snake X:' line; after it only such lines.
    size_t mapEnd = mapStart;
    while (mapEnd < lines.size() && !Trim(lines[mapEnd]).empty() && lines[mapEnd].rfind("snake ", 0) != 0) ++mapEnd;
    for (size_t j = mapEnd; j < lines.size(); ++j)
        if (!parseHeader(j)) return std::nullopt;
    if (!haveTitle) return p.Fail(1, 1, "the level has no title (add 'title: ...')"), std::nullopt;
    if (mapEnd == mapStart) return p.Fail(mapLineNumber, 1, "the map is empty"), std::nullopt;

    level.Height = static_cast<int>(mapEnd - mapStart);
    for (size_t j = mapStart; j < mapEnd; ++j)
        level.Width = std::max(level.Width, static_cast<int>(lines[j].size()));
    for (size_t j = mapStart; j < mapEnd; ++j)
    {
        std::string row = lines[j];
        for (size_t c = 0; c < row.size(); ++c)
            if (!IsKnownCell(row[c]))
                return p.Fail(static_cast<int>(j) + 1, static_cast<int>(c) + 1,
                              std::string("unknown map character '") + row[c] + "'"),
                       std::nullopt;
        row.resize(static_cast<size_t>(level.Width), '.');
        level.Map.push_back(row);
    }

    // Cell lookups: the map's top line is the highest row.
    auto at = [&](int x, int y) -> char {
        if (x < 0 || y < 0 || x >= level.Width || y >= level.Height) return '\0';
        return level.Map[static_cast<size_t>(level.Height - 1 - y)][static_cast<size_t>(x)];
    };
    auto lineOf = [&](Point2DI c) { return static_cast<int>(mapStart) + (level.Height - 1 - c.Y) + 1; };
    auto columnOf = [&](Point2DI c) { return c.X + 1; };

    // Pieces in reading order of their first cell.
    std::set<std::pair<int, int>> taken;
    std::map<char, size_t> portalIndex;
    std::set<char> snakesSeen;
    static const std::array<Point2DI, 4> dirs = {Point2DI(1, 0), Point2DI(-1, 0), Point2DI(0, 1), Point2DI(0, -1)};

    auto flood = [&](Point2DI a_Start, auto a_Same) {
        std::vector<Point2DI> cells{a_Start}, stack{a_Start};
        taken.insert({a_Start.X, a_Start.Y});
        while (!stack.empty())
        {
            Point2DI c = stack.back();
            stack.pop_back();
            for (Point2DI d : dirs)
            {
                Point2DI n = c + d;
                if (!a_Same(at(n.X, n.Y)) || taken.count({n.X, n.Y})) continue;
                taken.insert({n.X, n.Y});
                cells.push_back(n);
                stack.push_back(n);
            }
        }
        // Offsets follow reading order so the piece's first cell stays first.
        std::sort(cells.begin() + 1, cells.end(), [](Point2DI a, Point2DI b) {
            return a.Y != b.Y ? a.Y > b.Y : a.X < b.X;
        });
        return cells;
    };

    // Boxes: every cell of a digit is one box, touching or not.
    std::map<char, std::vector<Point2DI>> boxCells;
    for (int y = level.Height - 1; y >= 0; --y)
        for (int x = 0; x < level.Width; ++x)
            if (char c = at(x, y); c >= '1' && c <= '9') boxCells[c].emplace_back(x, y);

    for (int y = level.Height - 1; y >= 0; --y)
        for (int x = 0; x < level.Width; ++x)
        {
            char c = at(x, y);
            Point2DI cell(x, y);
            if (c == '.' || taken.count({x, y})) continue;
            LevelPiece piece;
            piece.Glyph = c;
            if (c == '#')
            {
                piece.PieceKind = LevelPiece::Kind::Ground;
                piece.Cells = flood(cell, [](char k) { return k == '#'; });
            }
            else if (c == '+')
            {
                piece.PieceKind = LevelPiece::Kind::GoalSlot;
                piece.Cells = flood(cell, [](char k) { return k == '+'; });
            }
            else if (c >= '1' && c <= '9')
            {
                piece.PieceKind = LevelPiece::Kind::Box;
                piece.Cells = boxCells[c];
                for (Point2DI b : piece.Cells) taken.insert({b.X, b.Y});
            }
            else if (c == '*' || c == '@' || c == '^')
            {
                piece.PieceKind = c == '*' ? LevelPiece::Kind::Fruit
                                  : c == '@' ? LevelPiece::Kind::Goal
                                             : LevelPiece::Kind::Spike;
                piece.Cells = {cell};
                taken.insert({x, y});
            }
            else if (PortalTwin(c) != 0)
            {
                piece.PieceKind = LevelPiece::Kind::Portal;
                piece.Cells = {cell};
                taken.insert({x, y});
                if (portalIndex.count(c))
                    return p.Fail(lineOf(cell), columnOf(cell), std::string("a second portal '") + c + "'"),
                           std::nullopt;
                portalIndex[c] = level.Pieces.size();
            }
            else if (IsSnakeBody(c))
            {
                continue; // chained from its head below
            }
            else if (IsSnakeHead(c))
            {
                if (!snakesSeen.insert(c).second)
                    return p.Fail(lineOf(cell), columnOf(cell), std::string("a second snake head '") + c + "'"),
                           std::nullopt;
                piece.PieceKind = LevelPiece::Kind::Snake;
                char body = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                std::set<std::pair<int, int>> bodySet;
                for (int by = 0; by < level.Height; ++by)
                    for (int bx = 0; bx < level.Width; ++bx)
                        if (at(bx, by) == body) bodySet.insert({bx, by});
                if (auto order = snakeOrders.find(c); order != snakeOrders.end())
                {
                    const auto& cells = order->second.second;
                    int line = order->second.first;
                    std::set<std::pair<int, int>> given;
                    if (cells.front() != cell)
                        return p.Fail(line, 1, std::string("snake ") + c + ": the first cell must be its head at " +
                                                   cell.ToString()),
                               std::nullopt;
                    for (size_t k = 1; k < cells.size(); ++k)
                    {
                        if (!cells[k].Neighbors(cells[k - 1]) || cells[k] == cells[k - 1])
                            return p.Fail(line, 1, std::string("snake ") + c + ": cells " + cells[k - 1].ToString() +
                                                       " and " + cells[k].ToString() + " do not touch"),
                                   std::nullopt;
                        given.insert({cells[k].X, cells[k].Y});
                    }
                    if (given != bodySet || given.size() != cells.size() - 1)
                        return p.Fail(line, 1, std::string("snake ") + c + ": the cells do not match the map's '" +
                                                   body + "' cells"),
                               std::nullopt;
                    piece.Cells = cells;
                }
                else
                {
                    ChainSearch search{bodySet, {cell}, {}, {}, 0};
                    search.Run(cell);
                    if (search.Solutions == 0)
                        return p.Fail(lineOf(cell), columnOf(cell),
                                      std::string("snake ") + c + " has a broken body: its '" + body +
                                          "' cells do not chain from the head"),
                               std::nullopt;
                    if (search.Solutions > 1)
                        return p.Fail(lineOf(cell), columnOf(cell),
                                      std::string("snake ") + c +
                                          "'s body chains in more than one way: give the order with 'snake " + c +
                                          ": x,y ...' (head first)"),
                               std::nullopt;
                    piece.Cells = search.Found;
                }
                for (Point2DI b : piece.Cells) taken.insert({b.X, b.Y});
            }
            level.Pieces.push_back(piece);
        }

    // Body letters without a head, orders for snakes that do not exist, unpaired portals.
    for (int y = level.Height - 1; y >= 0; --y)
        for (int x = 0; x < level.Width; ++x)
            if (IsSnakeBody(at(x, y)) && !taken.count({x, y}))
                return p.Fail(lineOf({x, y}), columnOf({x, y}),
                              std::string("snake body '") + at(x, y) + "' without a head '" +
                                  static_cast<char>(std::toupper(static_cast<unsigned char>(at(x, y)))) + "'"),
                       std::nullopt;
    for (const auto& [letter, order] : snakeOrders)
        if (!snakesSeen.count(letter))
            return p.Fail(order.first, 1, std::string("snake ") + letter + " is not on the map"), std::nullopt;
    for (const auto& [bracket, index] : portalIndex)
    {
        auto twin = portalIndex.find(PortalTwin(bracket));
        if (twin == portalIndex.end())
        {
            Point2DI c = level.Pieces[index].Cells.front();
            return p.Fail(lineOf(c), columnOf(c),
                          std::string("portal '") + bracket + "' has no twin '" + PortalTwin(bracket) + "'"),
                   std::nullopt;
        }
        level.Pieces[index].PortalPair = static_cast<int>(twin->second);
    }
    return level;
}
} // namespace ff
