// The level checker's search: board states explored per second on one core, on the shipped level with
// the largest reachable space (two snakes in open sky), and the cost of one move on the board model.
#include "app/LevelLoader.h"
#include "app/SolverBoards.h"
#include "solver/BoardModel.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
using namespace ff;
using namespace ff::solver;

BoardLayout ShippedLayout(const char* a_Name)
{
    std::string error;
    std::optional<LevelDescription> level =
        ReadLevelFile(std::filesystem::path(FRUITFALL_BENCH_DATA) / "levels" / a_Name, error);
    return level ? LayoutFromLevel(*level) : BoardLayout{};
}

void BM_SolverStatesPerSecond(benchmark::State& a_State)
{
    BoardModel model(ShippedLayout("Level06.level"));
    std::vector<uint64_t> start(static_cast<size_t>(model.StateWords()));
    model.Initial(start.data(), true);
    SolveOptions options;
    options.StateBudget = 200'000;
    options.Exhaustive = true;
    uint64_t states = 0;
    for (auto _ : a_State)
    {
        const SolveResult result = Solve(model, start.data(), options);
        states += result.StatesExplored;
        benchmark::DoNotOptimize(result.StatesExplored);
    }
    a_State.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverStatesPerSecond)->Unit(benchmark::kMillisecond);

void BM_ModelMove(benchmark::State& a_State)
{
    BoardModel model(ShippedLayout("Level03.level"));
    std::vector<uint64_t> start(static_cast<size_t>(model.StateWords())), next(start.size());
    model.Initial(start.data(), true);
    for (auto _ : a_State)
        benchmark::DoNotOptimize(model.Apply(start.data(), 0, Dir::Right, next.data()));
}
BENCHMARK(BM_ModelMove);
} // namespace
