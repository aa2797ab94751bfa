/*
 * Renders the grid as text: a few state lines, a character map and one line per snake. Snakes are
 * drawn from the grid's recorded pieces, the rest from the children of its object, and
 * unregistered pieces are left out of both. All drawing goes through put, where Rank settles which
 * glyph keeps a shared cell, so a snake covers a goal whichever is drawn first.
 */
#include "app/BoardDump.h"

#include "app/LevelFile.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/GameObject.h"

#include <cctype>
#include <vector>

namespace ff
{
namespace
{
// Lower rank wins the cell.
int Rank(char a_Glyph)
{
    // Head and body letters rank alike. The cast is needed because isalpha is undefined for
    // negative char values.
    if (std::isalpha(static_cast<unsigned char>(a_Glyph))) return 0;
    if (a_Glyph >= '0' && a_Glyph <= '9') return 1;
    switch (a_Glyph)
    {
    case '*':
        return 2;
    case '^':
        return 3;
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
        return 4;
    case '@':
        return 5;
    case '+':
        return 6;
    case '#':
        return 7;
    // The '.' of an empty cell lands here, so every glyph ranked above replaces it.
    default:
        return 8;
    }
}

// The glyph of a non-snake piece, from the name the level gave it (a piece with extras of its own
// among several of its kind is named after its cell, "Fruit_3_2").
char GlyphOf(const GameObject& a_Object)
{
    // "Fruit_3_2" becomes "Fruit". Without an underscore find returns npos and substr keeps the
    // whole name.
    const std::string n = a_Object.Name().substr(0, a_Object.Name().find('_'));
    if (n == "Ground") return '#';
    if (n == "Fruit") return '*';
    if (n == "Goal") return '@';
    if (n == "Spike") return '^';
    if (n == "GoalSlot") return '+';
    // "Box3" gives '3'. Any other name starting with "Box", such as "Box" or "Box12", gives '0' on
    // the next line.
    if (n.size() == 4 && n.rfind("Box", 0) == 0) return n[3];
    if (n.rfind("Box", 0) == 0) return '0';
    // The seventh character is the glyph itself: "Portal(" gives '('.
    if (n.size() == 7 && n.rfind("Portal", 0) == 0) return n[6];
    // Zero means no glyph, and DumpBoard then leaves the piece out of the map.
    return 0;
}

// Shape offsets are added to the piece's position in their own order. DumpBoard relies on that
// order: it takes the first cell of a snake as its head.
std::vector<Point2DI> CellsOf(const GridLogic& a_Grid, const GameObject& a_Object)
{
    std::vector<Point2DI> cells;
    Point2DI p = a_Grid.GetPosition(&a_Object);
    for (Point2DI o : IOccupier::GetShape(&a_Object))
        cells.push_back(p + o);
    return cells;
}
} // namespace

// Reads the colour through the class registry as saved JSON, so this file needs no Snake type.
// Only the first three numbers are used. Renaming the field or the component would make snakes
// vanish from the dump.
char SnakeLetter(const GameObject& a_Object)
{
    const Component* snake = a_Object.GetComponent("Snake");
    if (snake == nullptr) return 0;
    const FieldInfo* field = snake->Class().FindField("m_SnakeColor");
    if (field == nullptr) return 0;
    nlohmann::json c = field->Save(*snake);
    if (!c.is_array() || c.size() < 3) return 0;
    return SnakeLetterOf(c[0].get<float>(), c[1].get<float>(), c[2].get<float>());
}

std::string DumpBoard(const GridLogic& a_Grid, const DumpContext& a_Context)
{
    int width = static_cast<int>(a_Grid.m_Width), height = static_cast<int>(a_Grid.m_Height);
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    auto put = [&](Point2DI c, char g)
    {
        if (c.X < 0 || c.Y < 0 || c.X >= width || c.Y >= height) return;
        // Row 0 is the top line while Y grows upwards: at height 3, Y 0 goes to row 2.
        char& cell = rows[static_cast<size_t>(height - 1 - c.Y)][static_cast<size_t>(c.X)];
        // Strictly lower, so between equal ranks the piece drawn first stays.
        if (Rank(g) < Rank(cell)) cell = g;
    };

    // Snakes in the order the level set them up: the recorded pieces keep that order through loads,
    // while the children's order changes whenever a portal carries a snake and hands it back.
    std::string snakeLines;
    for (const Ref<GameObject>& ref : a_Grid.m_CurrentTransient)
    {
        const GameObject* piece = ref.Get();
        // A recorded piece may have been destroyed or taken off the grid since.
        if (piece == nullptr || !a_Grid.IsRegistered(piece)) continue;
        char letter = SnakeLetter(*piece);
        if (letter == 0) continue;
        std::vector<Point2DI> cells = CellsOf(a_Grid, *piece);
        snakeLines += std::string("snake ") + letter + ":";
        for (size_t k = 0; k < cells.size(); ++k)
        {
            put(cells[k],
                k == 0 ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
            snakeLines += " " + std::to_string(cells[k].X) + "," + std::to_string(cells[k].Y);
        }
        snakeLines += "\n";
    }
    GameObject& gridObject = a_Grid.GetGameObject();
    for (size_t i = 0; i < gridObject.ChildCount(); ++i)
    {
        const GameObject& piece = *gridObject.Child(i);
        // Snakes were handled above and are skipped here.
        if (!a_Grid.IsRegistered(&piece) || SnakeLetter(piece) != 0) continue;
        if (char g = GlyphOf(piece))
            for (Point2DI c : CellsOf(a_Grid, piece))
                put(c, g);
    }

    std::string out;
    out += "step: " + std::to_string(a_Grid.CurrentStep()) + " of " + std::to_string(a_Grid.MaxStep()) + "\n";
    out += std::string("state: ") + (a_Grid.IsResolved() ? "resolved" : "busy") + "\n";
    out += std::string("level: ") + (a_Context.LevelCompleted ? "completed" : "playing") + "\n";
    out += std::string("selected: ") + a_Context.SelectedSnake + "\n";
    out += "map:\n";
    for (const auto& r : rows)
        out += r + "\n";
    out += snakeLines;
    return out;
}
} // namespace ff
