// fruitfall-check LEVEL... : searches each level for a shortest solution with the board model.
//
//   fruitfall-check [--write] [--solutions DIR] [--budget N] LEVEL...
//   fruitfall-check --play SOLUTION LEVEL     the board after every letter of a solution text
//
// For each level it prints whether it is solvable, the length of a shortest solution (in moves;
// switching snakes is free), the boards explored, the time, and, when the search saw every reachable
// board, how many of them are dead ends. The solutions live in DIR/NAME.solution (default
// tests/levels): an "intended:" line, the designer's solution, and a "shortest:" line. Without --write
// the files are only checked: the intended solution must complete the level and the shortest must be
// as short as the search finds. --write updates the shortest (and takes the intended one from
// NAME.script when the file has none). A level whose shortest solution is less than half as long as
// the intended one gets a warning. A level beyond the state budget is reported, not failed.
#include "app/LevelLoader.h"
#include "app/SolverBoards.h"
#include "solver/BoardModel.h"
#include "solver/SolutionText.h"
#include "solver/Solver.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace ff;
using namespace ff::solver;

namespace
{
// What a NAME.solution file holds. An empty text means the line is absent or blank.
struct SolutionFile
{
    std::string Intended;
    std::string Shortest;
    // Kept apart from the texts, because a file without either line is still there, and a check
    // reports a missing file differently from a bad solution.
    bool Exists = false;
};

// A file that cannot be opened gives the empty result with Exists false. Lines that start with
// neither key, such as the "#" heading, are passed over, and a repeated key keeps its last value.
SolutionFile ReadSolutionFile(const fs::path& a_Path)
{
    SolutionFile file;
    std::ifstream in(a_Path);
    if (!in) return file;
    file.Exists = true;
    for (std::string line; std::getline(in, line);)
    {
        // Matches the key at the very start of the line and stores the rest without surrounding
        // spaces: "intended:  LRU " gives "LRU".
        auto take = [&](const char* a_Key, std::string& a_Into)
        {
            const std::string key = a_Key;
            if (line.rfind(key, 0) != 0) return;
            a_Into = line.substr(key.size());
            // When nothing but spaces follows the key, the search gives npos and erase() empties
            // the text.
            a_Into.erase(0, a_Into.find_first_not_of(' '));
            // getline leaves the '\r' of a Windows line ending in place, and it would otherwise
            // count as a move.
            while (!a_Into.empty() && (a_Into.back() == ' ' || a_Into.back() == '\r'))
                a_Into.pop_back();
        };
        take("intended:", file.Intended);
        take("shortest:", file.Shortest);
    }
    return file;
}

// A scripted solution (left, right, up, down, switch per line) as solution text.
std::string SolutionFromScript(const fs::path& a_Path)
{
    std::ifstream in(a_Path);
    std::string text;
    for (std::string line; std::getline(in, line);)
    {
        // The comment is cut off before the words are read, so "left # past the gap" still gives
        // 'L' and a pure comment line gives nothing.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "left")
            text += 'L';
        else if (word == "right")
            text += 'R';
        else if (word == "up")
            text += 'U';
        else if (word == "down")
            text += 'D';
        else if (word == "switch")
            text += '/';
    }
    return text;
}

// Counts everything but '/', as switching snakes is free: "LR/U" has 3 moves. The text must hold
// no blanks, since they would be counted too.
size_t MoveCount(const std::string& a_Text)
{
    size_t n = 0;
    for (char c : a_Text)
        n += c != '/' ? 1 : 0;
    return n;
}

// Plays a solution text on the model and prints the board after each letter.
int PlayOnModel(const fs::path& a_Level, const std::string& a_Text)
{
    std::string error;
    std::optional<LevelDescription> level = ReadLevelFile(a_Level, error);
    const std::optional<std::string> letters = NormalizeSolution(a_Text);
    // The file error is reported first. The complaint about letters appears when the level itself
    // was read.
    if (!level || !letters)
    {
        std::cerr << (level ? "a solution has only the letters L, R, U, D and '/'" : error) << "\n";
        return 1;
    }
    BoardModel model(LayoutFromLevel(*level));
    // Two buffers of the same size: Apply reads the board from one and writes the result to the
    // other, so a refused move leaves the current board as it was.
    std::vector<uint64_t> state(static_cast<size_t>(model.StateWords())), next(state.size());
    MoveOutcome out = model.Initial(state.data(), true);
    int selected = InitialSelection(model, state.data());
    // Captures by reference, so each call prints the board, selection and outcome of that moment.
    // A negative selection, meaning no snake, is shown as '-'.
    auto show = [&](const std::string& a_What)
    {
        std::cout << "-- " << a_What << " (selected "
                  << (selected >= 0 ? model.Layout().Snakes[static_cast<size_t>(selected)].Letter : '-')
                  << ")" << (out.Won ? " completed" : "") << "\n"
                  << model.Dump(state.data());
    };
    show("start");
    for (char c : *letters)
    {
        if (c == '/')
        {
            // Changes the selection and leaves the board alone.
            selected = NextAliveSnake(model, state.data(), selected);
            show("/");
            continue;
        }
        const Dir d = c == 'L' ? Dir::Left : c == 'R' ? Dir::Right : c == 'U' ? Dir::Up : Dir::Down;
        // Must be taken before the move: the swap below replaces the board, and SelectionAfterMove
        // needs the old order to find the successor of a removed snake.
        const std::vector<int> before = model.SnakeOrder(state.data());
        out = model.Apply(state.data(), selected, d, next.data());
        // Indexed by the number of the outcome's Kind, so the texts have to stay in the order of
        // that enumeration.
        static const char* kinds[] = {"refused", "taken back", "moved", "never at rest", "out of the model"};
        // These two outcomes leave a valid board in "next". With the others the old board stays,
        // and the play goes on from it.
        if (out.Result == MoveOutcome::Kind::TakenBack || out.Result == MoveOutcome::Kind::Moved)
            state.swap(next);
        if (out.Result == MoveOutcome::Kind::Moved)
            selected = SelectionAfterMove(model, before, state.data(), selected, out.RemovedSnakes);
        show(std::string(1, c) + ": " + kinds[static_cast<int>(out.Result)]);
    }
    return 0;
}

// Returns 2 for a wrong command line, which keeps it apart from 1 for levels that failed.
int Usage()
{
    std::cerr << "usage: fruitfall-check [--write] [--solutions DIR] [--budget N] LEVEL...\n"
                 "       fruitfall-check --play SOLUTION LEVEL\n";
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    bool write = false;
    fs::path solutions = "tests/levels";
    uint64_t budget = 10'000'000;
    std::vector<fs::path> levels;
    // An optional rather than an empty string, so that --play with an empty solution still plays
    // and shows the start board.
    std::optional<std::string> play;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--write")
            write = true;
        else if (arg == "--solutions" && i + 1 < argc)
            solutions = argv[++i];
        else if (arg == "--play" && i + 1 < argc)
            play = argv[++i];
        else if (arg == "--budget" && i + 1 < argc)
        {
            const std::string n = argv[++i];
            // The whole argument must be a number: "100k" stops before its end and is turned down,
            // as is 0. An option given last without its value matches no branch above and ends in
            // the usage text through its leading '-'.
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), budget);
            if (ec != std::errc() || end != n.data() + n.size() || budget == 0) return Usage();
        }
        else if (arg == "--help" || arg == "-h")
            return Usage();
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            levels.emplace_back(arg);
    }
    if (levels.empty()) return Usage();
    if (play) return levels.size() == 1 ? PlayOnModel(levels.front(), *play) : Usage();

    // Failures are counted instead of ending the run, so one bad level does not hide the results
    // of the rest.
    int failures = 0;
    for (const fs::path& levelPath : levels)
    {
        // The file name without folder and extension links a level to its NAME.solution and
        // NAME.script.
        const std::string name = levelPath.stem().string();
        std::string error;
        std::optional<LevelDescription> level = ReadLevelFile(levelPath, error);
        if (!level)
        {
            std::cout << name << ": cannot be read: " << error << "\n";
            ++failures;
            continue;
        }
        BoardModel model(LayoutFromLevel(*level));
        std::vector<uint64_t> start(static_cast<size_t>(model.StateWords()));
        const MoveOutcome initial = model.Initial(start.data(), true);
        // The search needs a resting board to start from. Without one, the level fails and the
        // next is taken.
        if (initial.Result != MoveOutcome::Kind::Moved)
        {
            std::cout << name << ": the level does not come to rest at its start\n";
            ++failures;
            continue;
        }
        SolveOptions options;
        options.StateBudget = budget;
        // Lets the search go on after the first solution, which is what makes the count of dead
        // ends possible.
        options.Exhaustive = true;
        const SolveResult result = Solve(model, start.data(), options);
        const std::string shortest = result.Outcome == SolveResult::Status::Solved
                                         ? FormatSolution(model, start.data(), result.Moves)
                                         : "";

        std::cout << name << ": ";
        switch (result.Outcome)
        {
        case SolveResult::Status::Solved:
            std::cout << "solvable, shortest " << result.Moves.size() << " moves";
            break;
        case SolveResult::Status::Unsolvable:
            std::cout << "NOT solvable";
            break;
        case SolveResult::Status::OverBudget:
            std::cout << "beyond the state budget of " << budget;
            break;
        case SolveResult::Status::Cancelled:
            std::cout << "cancelled";
            break;
        }
        std::cout << ", " << result.StatesExplored << " states, " << std::fixed << std::setprecision(3)
                  << result.Seconds << " s";
        // A negative count means that the dead ends are not known, because not all reachable
        // boards were seen.
        if (result.DeadEnds >= 0) std::cout << ", " << result.DeadEnds << " dead ends";
        if (result.Unsettled > 0) std::cout << ", " << result.Unsettled << " moves never come to rest";
        if (result.OutOfModel > 0) std::cout << ", " << result.OutOfModel << " moves leave the modelled area";
        std::cout << "\n";
        if (!shortest.empty()) std::cout << "  shortest: " << shortest << "\n";
        if (result.Outcome == SolveResult::Status::Unsolvable) ++failures;
        // In a plain check such a level is left before its solution file is opened, so it adds no
        // failure. With --write it goes on far enough to play the intended solution.
        if (result.Outcome == SolveResult::Status::OverBudget && !write) continue;

        const fs::path solutionPath = solutions / (name + ".solution");
        SolutionFile file = ReadSolutionFile(solutionPath);
        if (file.Intended.empty())
        {
            // The script stands in during a plain check as well, but the text reaches the solution
            // file only with --write.
            const fs::path script = solutions / (name + ".script");
            if (fs::exists(script)) file.Intended = SolutionFromScript(script);
        }
        std::string why;
        if (!file.Intended.empty())
        {
            // Played from the same resting board that the search began with. On failure, "why"
            // receives the reason.
            if (!PlaySolution(model, start.data(), file.Intended, &why))
            {
                std::cout << "  intended solution fails: " << why << "\n";
                ++failures;
            }
            else if (!shortest.empty() && MoveCount(file.Intended) >= 2 * result.Moves.size())
                std::cout << "  warning: the shortest solution (" << result.Moves.size()
                          << " moves) is far shorter than the intended one (" << MoveCount(file.Intended)
                          << ")\n";
        }
        if (write)
        {
            // Without a solution from the search there is nothing to store, and the existing file
            // stays untouched.
            if (shortest.empty()) continue;
            // Opening the file empties it. The intended text survives because it was read
            // beforehand and is written back, while other lines in the old file are lost.
            std::ofstream out(solutionPath);
            out << "# " << name << ": the designer's solution and a shortest one (fruitfall-check --write)\n";
            if (!file.Intended.empty()) out << "intended: " << file.Intended << "\n";
            out << "shortest: " << shortest << "\n";
            std::cout << "  wrote " << solutionPath.string() << "\n";
            continue;
        }
        if (!file.Exists)
        {
            std::cout << "  no solution file " << solutionPath.string()
                      << " (fruitfall-check --write makes it)\n";
            ++failures;
            continue;
        }
        if (result.Outcome == SolveResult::Status::Solved)
        {
            // The stored text must complete the level and then match the search in length. The
            // letters may differ, since a level can have several shortest solutions.
            if (!PlaySolution(model, start.data(), file.Shortest, &why))
            {
                std::cout << "  stored shortest solution fails: " << why << "\n";
                ++failures;
            }
            else if (MoveCount(file.Shortest) != result.Moves.size())
            {
                std::cout << "  stored shortest solution has " << MoveCount(file.Shortest)
                          << " moves, the search finds " << result.Moves.size() << "\n";
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
