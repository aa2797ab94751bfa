/*
 * Searches breadth first by walking StateSet in insertion order, so the set of seen boards is also
 * the queue. Solve copies a board out, has the model apply the moves of its living snakes, and
 * inserts the results that count as moved. The vectors parent, via and won share StateSet's
 * indices, so a new board must be pushed to all three. Afterwards the parent links lead back from
 * the first win to the start, and the recorded edges let CountDeadEnds work backwards from the
 * wins.
 */
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>

namespace ff::solver
{
namespace
{
constexpr Dir kDirs[4] = {Dir::Left, Dir::Right, Dir::Up, Dir::Down};
constexpr uint32_t kEmpty = 0;
// Edges are kept for counting dead ends only while they fit in a sane amount of memory.
constexpr uint64_t kEdgeLimit = 60'000'000;

// The SplitMix64 finalizer. The table uses only the low bits of a hash, so the high bits of a word
// have to be folded down into them.
uint64_t Mix(uint64_t a_X)
{
    a_X ^= a_X >> 30;
    a_X *= 0xbf58476d1ce4e5b9ull;
    a_X ^= a_X >> 27;
    a_X *= 0x94d049bb133111ebull;
    a_X ^= a_X >> 31;
    return a_X;
}

// The boards seen so far: state words in one arena, found again through an open-addressing table.
class StateSet
{
  public:
    explicit StateSet(int a_Words) : m_Words(static_cast<size_t>(a_Words)), m_Table(1u << 12, kEmpty) {}

    size_t Size() const { return m_Count; }
    // The pointer holds only until the next Insert of a new board, which may reallocate m_Arena.
    const uint64_t* At(size_t a_Index) const { return &m_Arena[a_Index * m_Words]; }

    // Inserts a board; returns its index and whether it was new.
    std::pair<uint32_t, bool> Insert(const uint64_t* a_State)
    {
        // Keeps the table at most half full, so probing always ends at an empty slot. With 4096
        // slots, the call that finds 2048 boards stored doubles it to 8192. The size stays a power
        // of two, as the mask requires.
        if ((m_Count + 1) * 2 > m_Table.size()) Grow();
        const size_t mask = m_Table.size() - 1;
        for (size_t slot = Hash(a_State) & mask;; slot = (slot + 1) & mask)
        {
            const uint32_t entry = m_Table[slot];
            if (entry == kEmpty)
            {
                // a_State must not point into m_Arena, because the vector cannot insert a range of
                // itself.
                m_Arena.insert(m_Arena.end(), a_State, a_State + m_Words);
                // Entries are the board's index plus one, since 0 marks an empty slot: board 0 is
                // stored as 1.
                m_Table[slot] = static_cast<uint32_t>(++m_Count);
                return {static_cast<uint32_t>(m_Count - 1), true};
            }
            if (std::equal(a_State, a_State + m_Words, At(entry - 1))) return {entry - 1, false};
        }
    }

  private:
    uint64_t Hash(const uint64_t* a_State) const
    {
        // Mix(0) is 0, so the nonzero start lets zero words change the hash too. Chaining makes
        // the order of the words count.
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (size_t i = 0; i < m_Words; ++i)
            h = Mix(h ^ a_State[i]);
        return h;
    }

    void Grow()
    {
        std::vector<uint32_t> table(m_Table.size() * 2, kEmpty);
        const size_t mask = table.size() - 1;
        // Stored boards are distinct, so each one goes into the first free slot without being
        // compared.
        for (size_t i = 0; i < m_Count; ++i)
        {
            size_t slot = Hash(At(i)) & mask;
            while (table[slot] != kEmpty)
                slot = (slot + 1) & mask;
            table[slot] = static_cast<uint32_t>(i + 1);
        }
        m_Table.swap(table);
    }

    size_t m_Words;
    size_t m_Count = 0;
    std::vector<uint64_t> m_Arena;
    std::vector<uint32_t> m_Table;
};

int64_t CountDeadEnds(size_t a_Count, const std::vector<std::pair<uint32_t, uint32_t>>& a_Edges,
                      const std::vector<uint8_t>& a_Won)
{
    // Backwards from the winning boards: every board that can reach one is not a dead end.
    std::vector<uint32_t> start(a_Count + 1, 0);
    // Groups the edges by target with a counting sort. For edges 0-1, 0-2 and 1-2 over three
    // boards, start becomes 0, 0, 1, 3, so the predecessors of board 2 are from[1] and from[2].
    for (const auto& e : a_Edges)
        ++start[e.second + 1];
    for (size_t i = 0; i < a_Count; ++i)
        start[i + 1] += start[i];
    std::vector<uint32_t> from(a_Edges.size());
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (const auto& e : a_Edges)
        from[fill[e.second]++] = e.first;
    std::vector<uint8_t> good(a_Won);
    std::vector<uint32_t> queue;
    for (size_t i = 0; i < a_Count; ++i)
        if (good[i]) queue.push_back(static_cast<uint32_t>(i));
    // The queue grows while it is read. Marking a board good before queueing it means it enters
    // once, even when cycles or repeated edges lead to it.
    for (size_t q = 0; q < queue.size(); ++q)
        for (uint32_t k = start[queue[q]]; k < start[queue[q] + 1]; ++k)
            if (!good[from[k]])
            {
                good[from[k]] = 1;
                queue.push_back(from[k]);
            }
    return static_cast<int64_t>(std::count(good.begin(), good.end(), uint8_t{0}));
}
} // namespace

SolveResult Solve(BoardModel& a_Model, const uint64_t* a_Start, const SolveOptions& a_Options)
{
    const auto began = std::chrono::steady_clock::now();
    SolveResult result;
    const int words = a_Model.StateWords();
    const int snakes = a_Model.SnakeCount();
    StateSet seen(words);
    std::vector<uint32_t> parent;
    std::vector<uint8_t> via; // snake * 4 + direction of the move that first reached a board
    std::vector<uint8_t> won;
    std::vector<std::pair<uint32_t, uint32_t>> edges;
    bool keepEdges = a_Options.Exhaustive;
    int64_t firstWin = -1;

    seen.Insert(a_Start);
    parent.push_back(0);
    via.push_back(0);
    won.push_back(0);
    std::vector<uint64_t> from(static_cast<size_t>(words)), to(static_cast<size_t>(words));
    bool budgetHit = false, cancelled = false;
    for (size_t index = 0; index < seen.Size(); ++index)
    {
        if (won[index]) continue; // a completed level takes no more moves
        // Polled once per board. Relaxed order is enough because the flag is the only thing read
        // from the other thread here.
        if (a_Options.Cancel != nullptr && a_Options.Cancel->load(std::memory_order_relaxed))
        {
            cancelled = true;
            break;
        }
        // Insert below may move the arena, so the board being expanded needs its own copy.
        std::copy(seen.At(index), seen.At(index) + words, from.begin());
        for (int s = 0; s < snakes && !budgetHit; ++s)
        {
            if (!a_Model.SnakeAlive(from.data(), s)) continue;
            for (Dir d : kDirs)
            {
                const MoveOutcome out = a_Model.Apply(from.data(), s, d, to.data());
                if (out.Result == MoveOutcome::Kind::Unsettled) ++result.Unsettled;
                if (out.Result == MoveOutcome::Kind::OutOfModel) ++result.OutOfModel;
                if (out.Result != MoveOutcome::Kind::Moved) continue;
                const auto [at, fresh] = seen.Insert(to.data());
                if (fresh)
                {
                    parent.push_back(static_cast<uint32_t>(index));
                    // One byte holds the move, which fits snake indices up to 63 (63 * 4 + 3 =
                    // 255).
                    via.push_back(static_cast<uint8_t>(s * 4 + static_cast<int>(d)));
                    won.push_back(out.Won ? 1 : 0);
                    // Boards are discovered in order of depth, so the first win is also a shortest
                    // one.
                    if (out.Won && firstWin < 0) firstWin = at;
                }
                // A move back to the same board cannot help it reach a win, so it needs no edge.
                if (keepEdges && at != index)
                {
                    edges.emplace_back(static_cast<uint32_t>(index), at);
                    if (edges.size() > kEdgeLimit)
                    {
                        // A partial edge list would count too many dead ends, so all of it goes
                        // and DeadEnds stays at -1 if a win exists.
                        keepEdges = false;
                        edges.clear();
                        edges.shrink_to_fit();
                    }
                }
                if (seen.Size() >= a_Options.StateBudget)
                {
                    budgetHit = true;
                    break;
                }
            }
        }
        if (firstWin >= 0 && !a_Options.Exhaustive) break;
        if (budgetHit) break;
    }

    result.StatesExplored = seen.Size();
    // Without Exhaustive a win ends the search early, so only a search that found none can have
    // seen everything.
    result.Complete = !budgetHit && !cancelled && (a_Options.Exhaustive || firstWin < 0);
    if (firstWin >= 0)
    {
        result.Outcome = SolveResult::Status::Solved;
        // Board 0 is the start and has no move of its own, so the walk ends there. A via of 6
        // decodes to snake 1 and direction value 2.
        for (auto i = static_cast<uint32_t>(firstWin); i != 0; i = parent[i])
            result.Moves.push_back(SolveStep{via[i] / 4, static_cast<Dir>(via[i] % 4)});
        std::reverse(result.Moves.begin(), result.Moves.end());
    }
    else if (cancelled)
        result.Outcome = SolveResult::Status::Cancelled;
    else if (budgetHit)
        result.Outcome = SolveResult::Status::OverBudget;
    else
        result.Outcome = SolveResult::Status::Unsolvable;
    if (result.Complete)
    {
        // With no win reachable, every board seen is a dead end, and no edges are needed to know
        // it.
        if (firstWin < 0)
            result.DeadEnds = static_cast<int64_t>(seen.Size());
        else if (keepEdges)
            result.DeadEnds = CountDeadEnds(seen.Size(), edges, won);
    }
    result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}
} // namespace ff::solver
