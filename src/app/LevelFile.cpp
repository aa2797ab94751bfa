/*
 * Turns the text of a level into a LevelDescription, or into one LevelError with the line and
 * column of the first fault found. ParseLevel builds a LevelParser for each text, and its Parse
 * runs the stages in a fixed order, because each reads members the earlier ones filled: the line
 * list, the map's bounds, the padded map, the pieces and the taken cells. Snake orders are read
 * with the header but compared with the map only when their head is reached, and portals are
 * linked last, once both ends can have an index. The small functions at the top decide which
 * characters mean what.
 */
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
// The letters must match those of IsSnakeBody one for one, since ChainSnake and CheckLeftovers go
// from one case to the other with tolower and toupper. The '\0' that At returns outside the map is
// not found, because a string_view leaves out the terminator.
bool IsSnakeHead(char c)
{
    return std::string_view("RGBYMC").find(c) != std::string_view::npos;
}
bool IsSnakeBody(char c)
{
    return std::string_view("rgbymc").find(c) != std::string_view::npos;
}
// Also serves as the test for a portal: any character that is no bracket gives 0.
char PortalTwin(char c)
{
    switch (c)
    {
    case '(':
        return ')';
    case ')':
        return '(';
    case '[':
        return ']';
    case ']':
        return '[';
    case '{':
        return '}';
    case '}':
        return '{';
    default:
        return 0;
    }
}
// Each character let through here needs a branch in CollectPieces or has to be skipped there. '0'
// and the space are not cells, so a blank at the end of a map row is a fault.
bool IsKnownCell(char c)
{
    return std::string_view(".#*@^+").find(c) != std::string_view::npos || (c >= '1' && c <= '9') ||
           PortalTwin(c) != 0 || IsSnakeHead(c) || IsSnakeBody(c);
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    // A blank text has no first character to keep, and substr would throw on npos.
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A header line without its comment.
std::string StripComment(const std::string& a_Line)
{
    // A '#' opens a comment only at the start or after a blank: "title: A#1 # note" keeps "title:
    // A#1 ". Map rows must not pass through here, where '#' is a cell.
    for (size_t i = 0; i < a_Line.size(); ++i)
        if (a_Line[i] == '#' && (i == 0 || a_Line[i - 1] == ' ' || a_Line[i - 1] == '\t'))
            return a_Line.substr(0, i);
    return a_Line;
}

// Reads "3,2 3,1" as two cells. Both numbers must fill their side of the comma, so "3,2x" and "3,
// 2" fail. An empty list fails too, which lets ChainSnake call front() on a stored order. After a
// failure a_Out may hold the cells read so far.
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
        if (c1 != std::errc() || c2 != std::errc() || e1 != item.data() + comma ||
            e2 != item.data() + item.size())
            return false;
        a_Out.emplace_back(x, y);
    }
    return !a_Out.empty();
}

} // namespace

namespace
{
using CellSet = std::set<std::pair<int, int>>;

// Reads one level text in stages: the header, the map, the pieces, and the checks that need the whole
// board. Each stage stops at the first fault, which Fail records with its line and column.
class LevelParser
{
  public:
    explicit LevelParser(LevelError& a_Error) : m_Error(a_Error) {}

    std::optional<LevelDescription> Parse(const std::string& a_Text)
    {
        SplitLines(a_Text);
        // The order is fixed: ReadMap needs the bounds from ReadSections, CollectPieces needs the
        // padded map and CheckLeftovers needs the taken cells. The first false ends the chain with
        // m_Error already set.
        if (!ReadSections() || !ReadMap() || !CollectPieces() || !CheckLeftovers()) return std::nullopt;
        return m_Level;
    }

  private:
    static constexpr std::array<Point2DI, 4> kDirections = {Point2DI(1, 0), Point2DI(-1, 0), Point2DI(0, 1),
                                                            Point2DI(0, -1)};

    // Returns false so that a caller can record the fault and leave in one statement. Lines and
    // columns count from 1.
    bool Fail(int a_Line, int a_Column, std::string a_Message)
    {
        m_Error = LevelError{a_Line, a_Column, std::move(a_Message)};
        return false;
    }
    // Usable only once ReadMap has set the height, because LineOf counts rows from the top of the
    // map.
    bool FailAt(Point2DI a_Cell, std::string a_Message)
    {
        return Fail(LineOf(a_Cell), a_Cell.X + 1, std::move(a_Message));
    }

    // ---- lines and sections

    void SplitLines(const std::string& a_Text)
    {
        std::istringstream in(a_Text);
        std::string line;
        while (std::getline(in, line))
        {
            // Files with Windows line ends would otherwise leave a '\r' in each map row, which is
            // no known cell.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            m_Lines.push_back(line);
        }
    }

    // Header lines, "map:", the map rows (up to a blank line or a 'snake X:' line), then only such lines.
    bool ReadSections()
    {
        size_t i = 0;
        // Comments are stripped before the comparison, so "map: # note" also starts the map. A
        // line such as "map: .." does not match and fails in ParseHeaderLine with the column of
        // its value.
        for (; i < m_Lines.size() && Trim(StripComment(m_Lines[i])) != "map:"; ++i)
            if (!ParseHeaderLine(i)) return false;
        if (i == m_Lines.size())
            return Fail(static_cast<int>(m_Lines.size()) + 1, 1, "the level has no 'map:' section");
        m_MapLine = static_cast<int>(i) + 1;
        m_MapStart = i + 1;
        m_MapEnd = m_MapStart;
        // Rows are taken raw because '#' is ground here. A row can't be mistaken for a snake line,
        // since 's' is not a map character.
        while (m_MapEnd < m_Lines.size() && !Trim(m_Lines[m_MapEnd]).empty() &&
               m_Lines[m_MapEnd].rfind("snake ", 0) != 0)
            ++m_MapEnd;
        // Lines below the map go through the same function and share m_SeenKeys, so a key given
        // above and below is a duplicate. The title may stand below the map, which is why it is
        // checked only after this loop.
        for (size_t j = m_MapEnd; j < m_Lines.size(); ++j)
            if (!ParseHeaderLine(j)) return false;
        if (!m_HaveTitle) return Fail(1, 1, "the level has no title (add 'title: ...')");
        if (m_MapEnd == m_MapStart) return Fail(m_MapLine, 1, "the map is empty");
        return true;
    }

    bool ParseHeaderLine(size_t a_Index)
    {
        const std::string& raw = m_Lines[a_Index];
        const int line = static_cast<int>(a_Index) + 1;
        std::string text = Trim(StripComment(raw));
        if (text.empty()) return true;
        // Splits at the first colon, so "title: A: B" has the title "A: B".
        auto colon = text.find(':');
        if (colon == std::string::npos)
            return Fail(line, 1,
                        "expected 'key: value' (keys: title, number, tileset, goals, death, snake X, map)");
        std::string key = Trim(text.substr(0, colon));
        std::string value = Trim(text.substr(colon + 1));
        // An empty value has no place of its own, so its column is that of the colon.
        int valueColumn = static_cast<int>(raw.find(value.empty() ? std::string(":") : value)) + 1;
        if (key != "map" && !m_SeenKeys.insert(key).second)
            return Fail(line, 1, "duplicate header key '" + key + "'");

        if (key == "title")
        {
            if (value.empty()) return Fail(line, valueColumn, "the title is empty");
            m_Level.Title = value;
            m_HaveTitle = true;
        }
        else if (key == "number")
        {
            // from_chars stops at the first character that doesn't fit, so the end is compared as
            // well: "12a" stops at 'a' and is refused. An empty value fails through ec.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), m_Level.Number);
            if (ec != std::errc() || end != value.data() + value.size())
                return Fail(line, valueColumn, "number must be a whole number, not '" + value + "'");
        }
        else if (key == "tileset")
        {
            if (value.empty() || value.find(' ') != std::string::npos)
                return Fail(line, valueColumn, "tileset must be one word such as T1");
            m_Level.Tileset = value;
        }
        else if (key == "goals")
        {
            return ParseGoals(raw, line, value, valueColumn);
        }
        else if (key == "death")
        {
            // stof throws when there is no number or it is out of range, but accepts trailing
            // text. For "-3x" used is 2 while the size is 3, and the throw sends that case to the
            // same message.
            try
            {
                size_t used = 0;
                m_Level.DeathY = std::stof(value, &used);
                if (used != value.size()) throw std::invalid_argument("trailing");
            }
            catch (const std::exception&)
            {
                return Fail(line, valueColumn, "death must be a number, not '" + value + "'");
            }
        }
        else if (key.size() == 7 && key.rfind("snake ", 0) == 0 && IsSnakeHead(key[6]))
        {
            std::vector<Point2DI> cells;
            if (!ParseCells(value, cells))
                return Fail(line, valueColumn, "snake cells are written 'x,y x,y ...', head first");
            // The line is stored with the cells because ChainSnake and CheckLeftovers find
            // mismatches only after the map is read and must still point here.
            m_SnakeOrders[key[6]] = {line, cells};
        }
        else if (key == "map")
        {
            if (!value.empty()) return Fail(line, valueColumn, "the map starts on the line after 'map:'");
        }
        else
        {
            return Fail(line, 1, "unknown header key '" + key + "'");
        }
        return true;
    }

    bool ParseGoals(const std::string& a_Raw, int a_Line, const std::string& a_Value, int a_ValueColumn)
    {
        // The line replaces the goals set by default instead of adding to them: "goals: food"
        // leaves food as the only one.
        m_Level.GoalSnakes = m_Level.GoalFood = m_Level.GoalSlots = false;
        std::istringstream in(a_Value);
        std::string word;
        bool any = false;
        while (in >> word)
        {
            any = true;
            if (word == "snakes")
                m_Level.GoalSnakes = true;
            else if (word == "food")
                m_Level.GoalFood = true;
            else if (word == "slots")
                m_Level.GoalSlots = true;
            else
                return Fail(a_Line, static_cast<int>(a_Raw.find(word)) + 1,
                            "unknown goal '" + word + "' (snakes, food, slots)");
        }
        if (!any) return Fail(a_Line, a_ValueColumn, "goals needs at least one of snakes, food, slots");
        return true;
    }

    // ---- the map

    bool ReadMap()
    {
        // The height is the number of rows and the width that of the longest row, so both are
        // known before any row is padded.
        m_Level.Height = static_cast<int>(m_MapEnd - m_MapStart);
        for (size_t j = m_MapStart; j < m_MapEnd; ++j)
            m_Level.Width = std::max(m_Level.Width, static_cast<int>(m_Lines[j].size()));
        for (size_t j = m_MapStart; j < m_MapEnd; ++j)
        {
            std::string row = m_Lines[j];
            for (size_t c = 0; c < row.size(); ++c)
                if (!IsKnownCell(row[c]))
                    return Fail(static_cast<int>(j) + 1, static_cast<int>(c) + 1,
                                std::string("unknown map character '") + row[c] + "'");
            // Short rows are filled with empty cells on the right: beside "###" a row "#" becomes
            // "#..". At relies on all rows having this length.
            row.resize(static_cast<size_t>(m_Level.Width), '.');
            m_Level.Map.push_back(row);
        }
        return true;
    }

    // The character at a cell; the map's top line is the highest row. '\0' outside the map.
    char At(int a_X, int a_Y) const
    {
        // The '\0' matches no kind of cell, so Flood may ask for neighbours beyond the edge
        // without testing bounds.
        if (a_X < 0 || a_Y < 0 || a_X >= m_Level.Width || a_Y >= m_Level.Height) return '\0';
        // Rows are stored from the top while y counts from the bottom: with height 3, y = 2 is row
        // 0 and y = 0 is row 2.
        return m_Level.Map[static_cast<size_t>(m_Level.Height - 1 - a_Y)][static_cast<size_t>(a_X)];
    }
    int LineOf(Point2DI a_Cell) const
    {
        return static_cast<int>(m_MapStart) + (m_Level.Height - 1 - a_Cell.Y) + 1;
    }

    // ---- pieces, in reading order of their first cell

    bool CollectPieces()
    {
        // Every cell of one digit is one box, touching or not.
        std::map<char, std::vector<Point2DI>> boxCells;
        // Gathered in a pass of its own because the cells of a box may lie apart, and the main
        // pass needs all of them when it meets the first.
        for (int y = m_Level.Height - 1; y >= 0; --y)
            for (int x = 0; x < m_Level.Width; ++x)
                if (char c = At(x, y); c >= '1' && c <= '9') boxCells[c].emplace_back(x, y);

        for (int y = m_Level.Height - 1; y >= 0; --y)
            for (int x = 0; x < m_Level.Width; ++x)
            {
                char c = At(x, y);
                Point2DI cell(x, y);
                // m_Taken keeps the later cells of a region, a box or a snake from starting a
                // second piece. Body cells that no head claims are skipped here and reported by
                // CheckLeftovers.
                if (c == '.' || IsSnakeBody(c) || m_Taken.count({x, y})) continue; // bodies chain from heads
                LevelPiece piece;
                piece.Glyph = c;
                if (c == '#' || c == '+')
                {
                    piece.PieceKind = c == '#' ? LevelPiece::Kind::Ground : LevelPiece::Kind::GoalSlot;
                    // Each connected region is a piece of its own: "##.#" on a single row gives
                    // two pieces of ground.
                    piece.Cells = Flood(cell, c);
                }
                else if (c >= '1' && c <= '9')
                {
                    piece.PieceKind = LevelPiece::Kind::Box;
                    piece.Cells = boxCells[c];
                }
                else if (c == '*' || c == '@' || c == '^')
                {
                    piece.PieceKind = c == '*'   ? LevelPiece::Kind::Fruit
                                      : c == '@' ? LevelPiece::Kind::Goal
                                                 : LevelPiece::Kind::Spike;
                    piece.Cells = {cell};
                }
                else if (PortalTwin(c) != 0)
                {
                    if (m_PortalIndex.count(c))
                        return FailAt(cell, std::string("a second portal '") + c + "'");
                    piece.PieceKind = LevelPiece::Kind::Portal;
                    piece.Cells = {cell};
                    // The size before the push_back below is the index this piece will get, so
                    // nothing may be pushed in between. The twin may come later in the scan, so
                    // the pair is linked in CheckLeftovers.
                    m_PortalIndex[c] = m_Level.Pieces.size();
                }
                else if (IsSnakeHead(c))
                {
                    if (!m_SnakesSeen.insert(c).second)
                        return FailAt(cell, std::string("a second snake head '") + c + "'");
                    piece.PieceKind = LevelPiece::Kind::Snake;
                    // ChainSnake has recorded its fault by the time it returns false.
                    if (!ChainSnake(c, cell, piece.Cells)) return false;
                }
                for (Point2DI taken : piece.Cells)
                    m_Taken.insert({taken.X, taken.Y});
                m_Level.Pieces.push_back(piece);
            }
        return true;
    }

    // The touching cells of the same character, the first one first, the rest in reading order.
    std::vector<Point2DI> Flood(Point2DI a_Start, char a_Kind)
    {
        std::vector<Point2DI> cells{a_Start}, stack{a_Start};
        // Cells are marked when found, not when taken from the stack, so none is listed or stacked
        // twice. The explicit stack keeps large regions from deepening the call stack.
        CellSet seen{{a_Start.X, a_Start.Y}};
        while (!stack.empty())
        {
            Point2DI c = stack.back();
            stack.pop_back();
            for (Point2DI d : kDirections)
            {
                Point2DI n = c + d;
                if (At(n.X, n.Y) != a_Kind || !seen.insert({n.X, n.Y}).second) continue;
                cells.push_back(n);
                stack.push_back(n);
            }
        }
        // The search finds cells in stack order, so they are sorted afterwards. The start stays in
        // front because the sort begins at the second cell.
        std::sort(cells.begin() + 1, cells.end(),
                  [](Point2DI a, Point2DI b) { return a.Y != b.Y ? a.Y > b.Y : a.X < b.X; });
        return cells;
    }

    // A snake's cells, head first: from its 'snake X:' line when the level gives one, else the one way
    // its body chains from the head.
    bool ChainSnake(char a_Head, Point2DI a_Cell, std::vector<Point2DI>& a_Cells)
    {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        const char body = static_cast<char>(std::tolower(static_cast<unsigned char>(a_Head)));
        // Holds each cell with this snake's body letter, wherever it lies, so that a stray one far
        // from the head is noticed too.
        CellSet bodySet;
        for (int y = 0; y < m_Level.Height; ++y)
            for (int x = 0; x < m_Level.Width; ++x)
                if (At(x, y) == body) bodySet.insert({x, y});
        const std::string snake = std::string("snake ") + a_Head;

        if (auto order = m_SnakeOrders.find(a_Head); order != m_SnakeOrders.end())
        {
            const auto& [line, cells] = order->second;
            // The order has to begin at the head the map shows, as the steps below only link each
            // cell to the one before it.
            if (cells.front() != a_Cell)
                return Fail(line, 1, snake + ": the first cell must be its head at " + a_Cell.ToString());
            CellSet given;
            for (size_t k = 1; k < cells.size(); ++k)
            {
                if (!cells[k].Neighbors(cells[k - 1]) || cells[k] == cells[k - 1])
                    return Fail(line, 1,
                                snake + ": cells " + cells[k - 1].ToString() + " and " + cells[k].ToString() +
                                    " do not touch");
                given.insert({cells[k].X, cells[k].Y});
            }
            // The sets catch missing and foreign cells, the count catches repeats: for body cells
            // a and b, the order head, a, b, a gives the right set, but its size 2 differs from 3.
            if (given != bodySet || given.size() != cells.size() - 1)
                return Fail(line, 1, snake + ": the cells do not match the map's '" + body + "' cells");
            a_Cells = cells;
            return true;
        }

        // Without an order the body chains only while every step has exactly one next cell, so that
        // reading stays linear in the body's size; a fork (a blob, a loop) asks for the order.
        a_Cells = {a_Cell};
        CellSet used;
        // Each round adds one cell to used, so the loop ends when the body is used up; a head
        // without a body is a snake of one cell. From a head at 3,2 with body cells 2,2 and 1,2 it
        // takes 2,2 and then 1,2, since the head is not in bodySet and can't be stepped back onto.
        for (Point2DI at = a_Cell; used.size() < bodySet.size();)
        {
            std::vector<Point2DI> next;
            for (Point2DI d : kDirections)
                if (Point2DI n = at + d; bodySet.count({n.X, n.Y}) && !used.count({n.X, n.Y}))
                    next.push_back(n);
            // Cells are left over but none touches the current end: the body has a gap, or the
            // chain ran into a dead end.
            if (next.empty())
                return FailAt(a_Cell, snake + " has a broken body: its '" + body +
                                          "' cells do not chain from the head");
            // With body cells both right of the head and above it, next holds two cells and the
            // map alone can't tell which comes first. The fault points at the fork, not at the
            // head.
            if (next.size() > 1)
                return FailAt(at, snake + "'s body can go more than one way from " + std::to_string(at.X) +
                                      "," + std::to_string(at.Y) + ": give the order with 'snake " + a_Head +
                                      ": x,y ...' (head first)");
            at = next.front();
            used.insert({at.X, at.Y});
            a_Cells.push_back(at);
        }
        return true;
    }

    // ---- what only the whole board shows: bodies without heads, orders for missing snakes, portal pairs

    bool CheckLeftovers()
    {
        // ChainSnake succeeds only when it has used all cells of its letter, so a body cell not
        // taken by now belongs to a letter without a head.
        for (int y = m_Level.Height - 1; y >= 0; --y)
            for (int x = 0; x < m_Level.Width; ++x)
                if (char c = At(x, y); IsSnakeBody(c) && !m_Taken.count({x, y}))
                    return FailAt({x, y}, std::string("snake body '") + c + "' without a head '" +
                                              static_cast<char>(std::toupper(static_cast<unsigned char>(c))) +
                                              "'");
        for (const auto& [letter, order] : m_SnakeOrders)
            if (!m_SnakesSeen.count(letter))
                return Fail(order.first, 1, std::string("snake ") + letter + " is not on the map");
        for (const auto& [bracket, index] : m_PortalIndex)
        {
            auto twin = m_PortalIndex.find(PortalTwin(bracket));
            if (twin == m_PortalIndex.end())
                return FailAt(m_Level.Pieces[index].Cells.front(), std::string("portal '") + bracket +
                                                                       "' has no twin '" +
                                                                       PortalTwin(bracket) + "'");
            // The loop visits both brackets, so the link goes both ways: with '(' as piece 2 and
            // ')' as piece 5, piece 2 gets 5 and piece 5 gets 2. These are indices into Pieces, so
            // the list must not be reordered afterwards.
            m_Level.Pieces[index].PortalPair = static_cast<int>(twin->second);
        }
        return true;
    }

    // The caller's object, written only by Fail; it must outlive the parser.
    LevelError& m_Error;
    LevelDescription m_Level;
    std::vector<std::string> m_Lines;
    std::set<std::string> m_SeenKeys;
    std::map<char, std::pair<int, std::vector<Point2DI>>> m_SnakeOrders; // letter -> (line, cells)
    bool m_HaveTitle = false;
    // Counts from 1 for messages, while m_MapStart and m_MapEnd are indices into m_Lines from 0,
    // with m_MapEnd one past the last row.
    int m_MapLine = 0;
    size_t m_MapStart = 0;
    size_t m_MapEnd = 0;
    CellSet m_Taken;
    // Bracket to its index in m_Level.Pieces.
    std::map<char, size_t> m_PortalIndex;
    std::set<char> m_SnakesSeen;
};
} // namespace

std::optional<LevelDescription> ParseLevel(const std::string& a_Text, LevelError& a_Error)
{
    // A fresh parser for each call matters, because its members only gather and are never cleared.
    // On success a_Error is left as it was.
    return LevelParser(a_Error).Parse(a_Text);
}
} // namespace ff
