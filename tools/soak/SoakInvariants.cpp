/*
 * Consistency checks on a grid and on its text dump, reported as readable messages; an empty list
 * means no fault was found. CheckRegistry compares the grid's two records, positions by piece and
 * pieces by cell, in both directions. CheckSnakeLines works from the dump text alone, and DumpStep
 * reads the step number out of the same kind of text.
 */
#include "SoakInvariants.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "platform/scene/GameObject.h"

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace ff::soak
{
namespace
{
std::string Describe(const GameObject& a_Object, Point2DI a_Cell)
{
    return a_Object.Name() + " at " + std::to_string(a_Cell.X) + "," + std::to_string(a_Cell.Y);
}

bool IsSolid(const GameObject& a_Object)
{
    // A piece without an occupier, or with a StaticTransparent one, may share its cell with a
    // solid piece.
    const IOccupier* occupier = a_Object.GetComponent<IOccupier>();
    return occupier != nullptr && occupier->Type() != IOccupier::EType::StaticTransparent;
}
} // namespace

std::vector<std::string> CheckRegistry(const GridLogic& a_Grid)
{
    std::vector<std::string> faults;
    // Which cells each registered piece should cover, counted, against what the cells list.
    std::map<const GameObject*, std::multiset<std::pair<int, int>>> expected, listed;
    for (const auto& [id, entry] : a_Grid.m_Positions)
    {
        const GameObject* object = entry.first.Get();
        if (object == nullptr)
        {
            faults.push_back("a destroyed piece is still registered (instance " + std::to_string(id) + ")");
            // Without a live object there is no shape to expand, so only the stale entry is
            // reported.
            continue;
        }
        for (Point2DI offset : IOccupier::GetShape(object))
        {
            const Point2DI cell = entry.second + offset;
            // Multisets keep repeats, so a piece listed twice in one cell differs from a shape
            // that covers it once.
            expected[object].insert({cell.X, cell.Y});
        }
    }
    for (const auto& [cell, gridEntry] : a_Grid.m_Grid)
    {
        int solid = 0;
        for (const auto& ref : gridEntry.GOs)
        {
            const GameObject* object = ref.Get();
            if (object == nullptr)
            {
                faults.push_back("cell " + std::to_string(cell.X) + "," + std::to_string(cell.Y) +
                                 " lists a destroyed piece");
                continue;
            }
            listed[object].insert({cell.X, cell.Y});
            if (!a_Grid.IsRegistered(object))
                faults.push_back(Describe(*object, cell) + " is listed but not registered");
            if (IsSolid(*object)) ++solid;
        }
        if (solid > 1)
        {
            std::string names;
            for (const auto& ref : gridEntry.GOs)
                if (const GameObject* object = ref.Get()) names += " " + object->Name();
            faults.push_back("two solid pieces share " + std::to_string(cell.X) + "," +
                             std::to_string(cell.Y) + ":" + names);
        }
    }
    // A registered piece that no cell lists gets an empty set from listed[object] and so fails the
    // comparison. The reverse case, listed but unregistered, never enters this loop and is caught
    // by IsRegistered above.
    for (const auto& [object, cells] : expected)
        if (listed[object] != cells)
            faults.push_back(object->Name() + ": the cells listing it differ from its shape at its position");
    return faults;
}

std::vector<std::string> CheckSnakeLines(const std::string& a_Dump)
{
    std::vector<std::string> faults;
    std::istringstream lines(a_Dump);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("snake ", 0) != 0) continue;
        std::istringstream cells(line.substr(line.find(':') + 1));
        std::set<std::pair<int, int>> seen;
        bool first = true;
        int px = 0, py = 0;
        for (std::string word; cells >> word;)
        {
            const size_t comma = word.find(',');
            const int x = std::atoi(word.substr(0, comma).c_str()),
                      y = std::atoi(word.substr(comma + 1).c_str());
            // A repeat is reported but the walk goes on, so one line can yield several faults.
            if (!seen.insert({x, y}).second)
                faults.push_back(line.substr(0, 7) + " covers " + word + " twice");
            // Consecutive cells must be one orthogonal step apart: 3,2 to 4,2 gives 1 and passes,
            // while the diagonal 3,2 to 4,3 gives 2 and counts as a gap.
            if (!first && std::abs(x - px) + std::abs(y - py) != 1)
                faults.push_back(line.substr(0, 7) + " has a gap before " + word);
            first = false;
            // Moving on even after a gap keeps one jump from being reported again at each later
            // cell.
            px = x;
            py = y;
        }
    }
    return faults;
}

int DumpStep(const std::string& a_Dump)
{
    const size_t at = a_Dump.find("step: ");
    // The 6 skips the length of "step: "; -1 means the dump has no such text.
    return at == std::string::npos ? -1 : std::atoi(a_Dump.c_str() + at + 6);
}
} // namespace ff::soak
