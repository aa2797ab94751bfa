#include "solver/BoardModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace ff::solver
{
namespace
{
constexpr int kNone = -1;
constexpr int kOccSlots = 4;
constexpr uint32_t kBoxGone = 0xFFFF;
constexpr int kPassLimit = 2000; // gravity passes or transfer rounds in one move before it counts as endless
// A falling piece gains this speed per second; the game runs its frames at this step.
constexpr float kAcceleration = 2.0f;
constexpr float kFrameTime = 1.0f / 60.0f;

// Fields of up to 32 bits, packed low bit first into words that start zeroed.
struct BitWriter
{
    uint64_t* Words;
    int Bit = 0;
    void Put(uint64_t a_Value, int a_Bits)
    {
        const int word = Bit / 64, shift = Bit % 64;
        Words[word] |= a_Value << shift;
        if (shift + a_Bits > 64) Words[word + 1] |= a_Value >> (64 - shift);
        Bit += a_Bits;
    }
};

struct BitReader
{
    const uint64_t* Words;
    int Bit = 0;
    uint64_t Get(int a_Bits)
    {
        const int word = Bit / 64, shift = Bit % 64;
        uint64_t v = Words[word] >> shift;
        if (shift + a_Bits > 64) v |= Words[word + 1] << (64 - shift);
        Bit += a_Bits;
        return v & ((uint64_t{1} << a_Bits) - 1);
    }
    void Skip(int a_Bits) { Bit += a_Bits; }
};

void DirStep(Dir a_Dir, int& a_DX, int& a_DY)
{
    a_DX = a_Dir == Dir::Left ? -1 : a_Dir == Dir::Right ? 1 : 0;
    a_DY = a_Dir == Dir::Down ? -1 : a_Dir == Dir::Up ? 1 : 0;
}

bool Contains(const std::vector<int>& a_List, int a_Value)
{
    return std::find(a_List.begin(), a_List.end(), a_Value) != a_List.end();
}
} // namespace

char DirLetter(Dir a_Dir)
{
    switch (a_Dir)
    {
    case Dir::Left:
        return 'L';
    case Dir::Right:
        return 'R';
    case Dir::Up:
        return 'U';
    case Dir::Down:
        return 'D';
    }
    return '?';
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

BoardModel::BoardModel(const BoardLayout& a_Layout) : m_Layout(a_Layout)
{
    int snakeCells = 0, boxCells = 0;
    for (const auto& s : m_Layout.Snakes)
        snakeCells += static_cast<int>(s.Cells.size());
    for (const auto& b : m_Layout.Boxes)
        boxCells += static_cast<int>(b.Cells.size());
    const int fruit = static_cast<int>(m_Layout.Fruit.size());
    // Pieces can stand above the map or past its sides, but no further than they can climb or be pushed.
    const int margin = std::clamp(snakeCells + fruit + boxCells + 2, 4, 64);
    m_DeathRow = static_cast<int>(std::floor(m_Layout.DeathY));
    m_OffX = margin;
    m_OffY = 2 - m_DeathRow;
    m_GW = m_Layout.Width + 2 * margin;
    m_GH = m_Layout.Height + margin + m_OffY;
    assert(m_GW * m_GH < 65535 && "a level too large for the board model");

    const size_t cells = static_cast<size_t>(m_GW * m_GH);
    m_Ground.assign(cells, 0);
    m_Spike.assign(cells, 0);
    m_Slot.assign(cells, 0);
    m_FruitIdx.assign(cells, -1);
    m_PortalIdx.assign(cells, -1);
    m_GoalIdx.assign(cells, -1);
    m_OccN.assign(cells, 0);
    m_Occ.assign(cells * kOccSlots, -1);
    auto inside = [&](Cell c)
    { return c.X + m_OffX >= 0 && c.X + m_OffX < m_GW && c.Y + m_OffY >= 0 && c.Y + m_OffY < m_GH; };
    for (Cell c : m_Layout.Ground)
        if (inside(c)) m_Ground[CellOf(c)] = 1;
    for (Cell c : m_Layout.Spikes)
        if (inside(c)) m_Spike[CellOf(c)] = 1;
    for (const auto& slot : m_Layout.Slots)
        for (Cell c : slot)
            if (inside(c)) m_Slot[CellOf(c)] = 1;
    for (size_t i = 0; i < m_Layout.Fruit.size(); ++i)
    {
        m_FruitCell.push_back(CellOf(m_Layout.Fruit[i]));
        m_FruitIdx[m_FruitCell.back()] = static_cast<int16_t>(i);
    }
    for (size_t i = 0; i < m_Layout.Portals.size(); ++i)
    {
        m_PortalCell.push_back(CellOf(m_Layout.Portals[i].At));
        m_PortalIdx[m_PortalCell.back()] = static_cast<int8_t>(i);
    }
    for (size_t i = 0; i < m_Layout.Goals.size(); ++i)
    {
        m_GoalCell.push_back(CellOf(m_Layout.Goals[i]));
        m_GoalIdx[m_GoalCell.back()] = static_cast<int8_t>(i);
    }
    for (const auto& b : m_Layout.Boxes)
    {
        std::vector<int> offsets;
        std::vector<std::pair<int, int>> shape;
        for (Cell c : b.Cells)
        {
            offsets.push_back(CellOf(c) - CellOf(b.Cells[0]));
            shape.emplace_back(c.X - b.Cells[0].X, c.Y - b.Cells[0].Y);
        }
        m_BoxOffsets.push_back(std::move(offsets));
        m_BoxShape.push_back(std::move(shape));
    }

    m_SnakePiece.assign(m_Layout.Snakes.size(), kNone);
    m_BoxPiece.assign(m_Layout.Boxes.size(), kNone);
    for (const auto& ref : m_Layout.DynamicOrder)
    {
        Piece p;
        p.IsSnake = ref.IsSnake;
        p.Index = ref.Index;
        (ref.IsSnake ? m_SnakePiece : m_BoxPiece)[static_cast<size_t>(ref.Index)] =
            static_cast<int>(m_Pieces.size());
        p.Cells.reserve(static_cast<size_t>(snakeCells + fruit + 4));
        m_Pieces.push_back(std::move(p));
    }
    assert(m_Pieces.size() <= 32 && "more snakes and boxes than the board model keeps");
    m_FruitLeft.assign(m_Layout.Fruit.size(), 0);
    m_PortalMemory.assign(m_Layout.Portals.size(), kNone);
    m_PortalSent.assign(m_Layout.Portals.size(), 0);
    m_RememberBits.assign(m_Layout.Portals.size(), 1);
    m_PortalSending.assign(m_Layout.Portals.size(), kNone);
    m_GoalSucking.assign(m_Layout.Goals.size(), kNone);

    int bits = 1;
    for (const auto& s : m_Layout.Snakes)
        bits += 1 + 16 + 8 + 2 * (static_cast<int>(s.Cells.size()) + fruit - 1);
    bits += 16 * static_cast<int>(m_Layout.Boxes.size()) + fruit;
    // Only portals change the order of the pieces (the carried piece comes last).
    m_TrackOrder = !m_Layout.Portals.empty() && m_Pieces.size() > 1 && m_Pieces.size() <= 16;
    if (m_TrackOrder) bits += 4 * static_cast<int>(m_Pieces.size());
    bits += static_cast<int>(m_Layout.Portals.size()); // whether each portal remembers what rests in it
    m_Words = (bits + 63) / 64;
    for (size_t i = 0; i < m_Pieces.size(); ++i)
        m_Order.push_back(static_cast<int>(i));
}

// ---------------------------------------------------------------------------------------------------------
// Cells and the working registry

bool BoardModel::Shift(int a_Index, int a_DX, int a_DY, int& a_Out) const
{
    const int x = a_Index % m_GW + a_DX, y = a_Index / m_GW + a_DY;
    if (x < 0 || x >= m_GW || y < 0 || y >= m_GH) return false;
    a_Out = y * m_GW + x;
    return true;
}

void BoardModel::OccAdd(int a_Cell, int a_Piece)
{
    uint8_t& n = m_OccN[static_cast<size_t>(a_Cell)];
    assert(n < kOccSlots && "more pieces in one cell than the model holds");
    if (n < kOccSlots) m_Occ[static_cast<size_t>(a_Cell * kOccSlots + n++)] = static_cast<int8_t>(a_Piece);
}

void BoardModel::OccRemove(int a_Cell, int a_Piece)
{
    uint8_t& n = m_OccN[static_cast<size_t>(a_Cell)];
    int8_t* list = &m_Occ[static_cast<size_t>(a_Cell * kOccSlots)];
    for (int i = 0; i < n; ++i)
        if (list[i] == a_Piece)
        {
            for (int j = i + 1; j < n; ++j)
                list[j - 1] = list[j];
            --n;
            return;
        }
}

bool BoardModel::FreeFor(int a_Piece, int a_Cell) const
{
    if (m_Ground[static_cast<size_t>(a_Cell)] || m_Spike[static_cast<size_t>(a_Cell)] || FruitAt(a_Cell))
        return false;
    const int n = m_OccN[static_cast<size_t>(a_Cell)];
    for (int i = 0; i < n; ++i)
        if (m_Occ[static_cast<size_t>(a_Cell * kOccSlots + i)] != a_Piece) return false;
    return true;
}

bool BoardModel::Occupies(int a_Piece, int a_Cell) const
{
    return Contains(m_Pieces[static_cast<size_t>(a_Piece)].Cells, a_Cell);
}

bool BoardModel::MayOccupyShifted(int a_Piece, int a_Delta, int a_DX, int a_DY) const
{
    for (int c : m_Pieces[static_cast<size_t>(a_Piece)].Cells)
    {
        int to = 0;
        if (!Shift(c, a_DX, a_DY, to)) return false;
        assert(to == c + a_Delta);
        (void)a_Delta;
        if (!FreeFor(a_Piece, to)) return false;
    }
    return true;
}

int BoardModel::AliveSnakes() const
{
    int n = 0;
    for (int p : m_SnakePiece)
        if (m_Pieces[static_cast<size_t>(p)].Alive) ++n;
    return n;
}

bool BoardModel::AllSlotsFilled() const
{
    for (const auto& slot : m_Layout.Slots)
        for (Cell c : slot)
        {
            const int cell = CellOf(c);
            bool snake = false;
            for (int i = 0; i < m_OccN[static_cast<size_t>(cell)]; ++i)
                snake =
                    snake ||
                    m_Pieces[static_cast<size_t>(m_Occ[static_cast<size_t>(cell * kOccSlots + i)])].IsSnake;
            if (!snake) return false;
        }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// States

void BoardModel::ClearBoard()
{
    for (Piece& p : m_Pieces)
        for (int c : p.Cells)
            m_OccN[static_cast<size_t>(c)] = 0;
}

void BoardModel::Decode(const uint64_t* a_State)
{
    BitReader r{a_State};
    for (size_t s = 0; s < m_SnakePiece.size(); ++s)
    {
        Piece& p = m_Pieces[static_cast<size_t>(m_SnakePiece[s])];
        p.Cells.clear();
        p.Alive = r.Get(1) != 0;
        if (!p.Alive) continue;
        int at = static_cast<int>(r.Get(16));
        const int len = static_cast<int>(r.Get(8));
        p.Cells.push_back(at);
        for (int k = 1; k < len; ++k)
        {
            static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const auto d = r.Get(2);
            at += kSteps[d][0] + kSteps[d][1] * m_GW;
            p.Cells.push_back(at);
        }
    }
    for (size_t b = 0; b < m_BoxPiece.size(); ++b)
    {
        Piece& p = m_Pieces[static_cast<size_t>(m_BoxPiece[b])];
        p.Cells.clear();
        const auto at = static_cast<uint32_t>(r.Get(16));
        p.Alive = at != kBoxGone;
        if (!p.Alive) continue;
        for (int off : m_BoxOffsets[b])
            p.Cells.push_back(static_cast<int>(at) + off);
    }
    m_FruitCount = 0;
    for (auto& f : m_FruitLeft)
    {
        f = static_cast<uint8_t>(r.Get(1));
        m_FruitCount += f;
    }
    m_AtStep0 = r.Get(1) != 0;
    if (m_TrackOrder)
        for (int& o : m_Order)
            o = static_cast<int>(r.Get(4));
    for (auto& bit : m_RememberBits)
        bit = static_cast<uint8_t>(r.Get(1));

    for (size_t i = 0; i < m_Pieces.size(); ++i)
    {
        Piece& p = m_Pieces[i];
        p.FallSpeed = 0.0f;
        p.LocalY = p.Alive ? static_cast<float>(YOf(p.Cells[0])) : 0.0f;
        p.FellLastPass = false;
        if (p.Alive)
            for (int c : p.Cells)
                OccAdd(c, static_cast<int>(i));
    }
    // A portal remembers what rests in it (after a load always), and does not send that on until it has
    // left; a piece that walked in while the twin still held it rests there unremembered.
    for (size_t i = 0; i < m_PortalCell.size(); ++i)
    {
        const int cell = m_PortalCell[i];
        const bool remembers = m_RememberBits[i] != 0;
        m_PortalMemory[i] = remembers && m_OccN[static_cast<size_t>(cell)] > 0
                                ? m_Occ[static_cast<size_t>(cell * kOccSlots)]
                                : kNone;
        m_PortalSending[i] = kNone;
    }
    std::fill(m_PortalSent.begin(), m_PortalSent.end(), 0u);
    m_GoalsOpen = m_FruitCount == 0;
    std::fill(m_GoalSucking.begin(), m_GoalSucking.end(), kNone);
    m_SuckNow.clear();
    m_SuckAtRest.clear();
    m_SpikeCaught.clear();
    m_EatenFruit = m_Eater = m_GrowCell = kNone;
    m_SnakesWon = false;
    m_Removed = 0;
    m_Dead = 0;
}

std::vector<uint64_t> BoardModel::BoardWords() const
{
    // Snakes, boxes and fruit only: what the game's board hash sees.
    size_t bits = m_FruitLeft.size() + 1;
    for (const Piece& p : m_Pieces)
        bits += 9 + 16 * p.Cells.size();
    std::vector<uint64_t> words(bits / 64 + 2, 0);
    BitWriter w{words.data()};
    for (const Piece& p : m_Pieces)
    {
        w.Put(p.Alive ? 1 : 0, 1);
        if (!p.Alive) continue;
        w.Put(p.Cells.size(), 8);
        for (int c : p.Cells)
            w.Put(static_cast<uint64_t>(c), 16);
    }
    for (uint8_t f : m_FruitLeft)
        w.Put(f, 1);
    return words;
}

void BoardModel::Encode(uint64_t* a_Out) const
{
    std::fill(a_Out, a_Out + m_Words, uint64_t{0});
    BitWriter w{a_Out};
    for (int pi : m_SnakePiece)
    {
        const Piece& p = m_Pieces[static_cast<size_t>(pi)];
        w.Put(p.Alive ? 1 : 0, 1);
        if (!p.Alive) continue;
        w.Put(static_cast<uint64_t>(p.Cells[0]), 16);
        w.Put(p.Cells.size(), 8);
        for (size_t k = 1; k < p.Cells.size(); ++k)
        {
            const int d = p.Cells[k] - p.Cells[k - 1];
            w.Put(d == 1 ? 0 : d == -1 ? 1 : d == m_GW ? 2 : 3, 2);
        }
    }
    for (int pi : m_BoxPiece)
    {
        const Piece& p = m_Pieces[static_cast<size_t>(pi)];
        w.Put(p.Alive ? static_cast<uint64_t>(p.Cells[0]) : kBoxGone, 16);
    }
    for (uint8_t f : m_FruitLeft)
        w.Put(f, 1);
    w.Put(m_AtStep0 ? 1 : 0, 1);
    if (m_TrackOrder)
        for (int o : m_Order)
            w.Put(static_cast<uint64_t>(o), 4);
    for (int memory : m_PortalMemory)
        w.Put(memory != kNone ? 1 : 0, 1);
}

MoveOutcome BoardModel::Initial(uint64_t* a_Out, bool a_Settle, bool a_AtStep0)
{
    ClearBoard();
    for (Piece& p : m_Pieces)
    {
        const auto& cells = p.IsSnake ? m_Layout.Snakes[static_cast<size_t>(p.Index)].Cells
                                      : m_Layout.Boxes[static_cast<size_t>(p.Index)].Cells;
        p.Cells.clear();
        for (Cell c : cells)
            p.Cells.push_back(CellOf(c));
        p.Alive = true;
    }
    std::fill(m_FruitLeft.begin(), m_FruitLeft.end(), 1);
    for (size_t i = 0; i < m_Order.size(); ++i)
        m_Order[i] = static_cast<int>(i);
    if (m_TrackOrder && m_Layout.CurrentOrder.size() == m_Order.size())
        for (size_t i = 0; i < m_Order.size(); ++i)
            m_Order[i] = m_Layout.CurrentOrder[i];
    std::fill(m_RememberBits.begin(), m_RememberBits.end(), 1);
    // At set-up every portal remembers what it holds (Decode finds the occupant); a board in play says.
    std::fill(m_PortalMemory.begin(), m_PortalMemory.end(), 0);
    if (m_Layout.PortalRemembers.size() == m_PortalMemory.size())
        for (size_t i = 0; i < m_PortalMemory.size(); ++i)
            m_PortalMemory[i] = m_Layout.PortalRemembers[i] ? 0 : kNone;
    m_AtStep0 = a_AtStep0;
    std::vector<uint64_t> start(static_cast<size_t>(m_Words));
    Encode(start.data());
    ClearBoard();
    Decode(start.data());
    Encode(start.data()); // as a load leaves it: the portals remember what they hold
    const std::vector<uint64_t> startBoard = BoardWords();
    MoveOutcome out;
    out.Result = MoveOutcome::Kind::Moved;
    if (a_Settle)
    {
        out = Resolve();
        if (out.Result != MoveOutcome::Kind::Moved)
        {
            ClearBoard();
            return out;
        }
    }
    Encode(a_Out);
    // Settling that changed the board is recorded as a step of its own.
    if (a_Settle && a_AtStep0 && BoardWords() != startBoard)
    {
        m_AtStep0 = false;
        Encode(a_Out);
    }
    ClearBoard();
    return out;
}

bool BoardModel::SnakeAlive(const uint64_t* a_State, int a_Snake)
{
    // Only the snakes' headers are read: alive, position, length.
    BitReader r{a_State};
    for (int s = 0;; ++s)
    {
        const bool alive = r.Get(1) != 0;
        if (s == a_Snake) return alive;
        if (!alive) continue;
        r.Skip(16);
        r.Skip(2 * (static_cast<int>(r.Get(8)) - 1));
    }
}

std::vector<int> BoardModel::SnakeOrder(const uint64_t* a_State)
{
    Decode(a_State);
    std::vector<int> order;
    for (int p : m_Order)
        if (m_Pieces[static_cast<size_t>(p)].IsSnake && m_Pieces[static_cast<size_t>(p)].Alive)
            order.push_back(m_Pieces[static_cast<size_t>(p)].Index);
    ClearBoard();
    return order;
}

bool BoardModel::AtStep0(const uint64_t* a_State)
{
    Decode(a_State);
    const bool atStep0 = m_AtStep0;
    ClearBoard();
    return atStep0;
}

MoveOutcome BoardModel::Apply(const uint64_t* a_From, int a_Snake, Dir a_Dir, uint64_t* a_To)
{
    Decode(a_From);
    const bool wasStep0 = m_AtStep0;
    std::vector<uint64_t> fromBoard;
    if (wasStep0) fromBoard = BoardWords();
    MoveOutcome out = Simulate(a_Snake, a_Dir);
    if (out.Result == MoveOutcome::Kind::Moved)
    {
        // The first snapshot stays current only while the pieces stand as they did (the board's hash
        // knows nothing of the portals' memory or the order of the pieces).
        m_AtStep0 = wasStep0 && BoardWords() == fromBoard;
        Encode(a_To);
    }
    ClearBoard();
    if (out.Result == MoveOutcome::Kind::TakenBack)
    {
        // The take-back reloads the board as it was: a load lists the pieces in the level's order, and
        // every portal remembers what rests in it.
        std::fill(m_RememberBits.begin(), m_RememberBits.end(), 1);
        Decode(a_From);
        std::fill(m_RememberBits.begin(), m_RememberBits.end(), 1);
        for (size_t i = 0; i < m_Order.size(); ++i)
            m_Order[i] = static_cast<int>(i);
        for (size_t i = 0; i < m_PortalCell.size(); ++i)
        {
            const auto cell = static_cast<size_t>(m_PortalCell[i]);
            m_PortalMemory[i] = m_OccN[cell] > 0 ? m_Occ[cell * kOccSlots] : kNone;
        }
        Encode(a_To);
        ClearBoard();
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// The move and its pushes

bool BoardModel::PushGroup(int a_Mover, const std::vector<int>& a_NewCells, int a_DX, int a_DY,
                           std::vector<int>& a_Group)
{
    a_Group.assign(1, a_Mover);
    // What stands in the cells a member of the group enters: solid pieces refuse the move, pieces that
    // move push along. The mover alone may step onto fruit.
    auto search = [&](int a_Member, const std::vector<int>& a_Targets)
    {
        for (int t : a_Targets)
        {
            const auto cell = static_cast<size_t>(t);
            if (m_Ground[cell] || m_Spike[cell]) return false;
            if (FruitAt(t) && a_Member != a_Mover) return false;
            for (int i = 0; i < m_OccN[cell]; ++i)
            {
                const int other = m_Occ[cell * kOccSlots + static_cast<size_t>(i)];
                if (other == a_Mover) continue;
                if (!Contains(a_Group, other)) a_Group.push_back(other);
            }
        }
        return true;
    };
    if (!search(a_Mover, a_NewCells)) return false;
    std::vector<int>& targets = m_Scratch.Targets;
    for (size_t i = 1; i < a_Group.size(); ++i)
    {
        const Piece& p = m_Pieces[static_cast<size_t>(a_Group[i])];
        targets.clear();
        for (int c : p.Cells)
        {
            int to = 0;
            if (!Shift(c, a_DX, a_DY, to))
            {
                m_Stop = MoveOutcome::Kind::OutOfModel;
                return false;
            }
            targets.push_back(to);
        }
        if (!search(a_Group[i], targets)) return false;
    }
    // No two cells of the moved group may coincide afterwards.
    std::vector<int>& cells = m_Scratch.Cells;
    cells.assign(a_NewCells.begin(), a_NewCells.end());
    for (size_t i = 1; i < a_Group.size(); ++i)
        for (int c : m_Pieces[static_cast<size_t>(a_Group[i])].Cells)
            cells.push_back(c + a_DX + a_DY * m_GW);
    std::sort(cells.begin(), cells.end());
    return std::adjacent_find(cells.begin(), cells.end()) == cells.end();
}

MoveOutcome BoardModel::Simulate(int a_Snake, Dir a_Dir)
{
    MoveOutcome refused;
    if (a_Snake < 0 || a_Snake >= SnakeCount()) return refused;
    const int mover = m_SnakePiece[static_cast<size_t>(a_Snake)];
    Piece& snake = m_Pieces[static_cast<size_t>(mover)];
    if (!snake.Alive || snake.Cells.size() < 2) return refused;
    int dx = 0, dy = 0;
    DirStep(a_Dir, dx, dy);
    std::vector<int>& old = m_Scratch.Old;
    old.assign(snake.Cells.begin(), snake.Cells.end());
    int target = 0;
    if (!Shift(old[0], dx, dy, target)) return MoveOutcome{MoveOutcome::Kind::OutOfModel};
    // Only the head's new row is tested against the death line.
    if (m_Layout.DeathY >= static_cast<float>(YOf(target))) return refused;
    // The head never enters a cell the snake itself holds, not even the one its tail is leaving; outside
    // the field the registry reads as the grid's own border, so there only the new shape is checked,
    // and a head may follow its tail round.
    const int tx = XOf(target), ty = YOf(target);
    const bool inField = tx >= 0 && tx < m_Layout.Width && ty >= 0 && ty < m_Layout.Height;
    if (inField ? Contains(old, target) : std::find(old.begin(), old.end() - 1, target) != old.end() - 1)
        return refused;
    std::vector<int>& next = m_Scratch.Next;
    next.clear();
    next.push_back(target);
    next.insert(next.end(), old.begin(), old.end() - 1);

    std::vector<int>& group = m_Scratch.Group;
    m_Stop = MoveOutcome::Kind::Refused;
    if (!PushGroup(mover, next, dx, dy, group)) return MoveOutcome{m_Stop};

    // Every member takes its new place first; the cells then move piece by piece, pushed pieces first,
    // and each cell's watchers run as soon as that cell changes.
    for (size_t i = 1; i < group.size(); ++i)
    {
        Piece& p = m_Pieces[static_cast<size_t>(group[i])];
        std::vector<int>& from = m_Scratch.PushFrom;
        from.assign(p.Cells.begin(), p.Cells.end());
        for (int& c : p.Cells)
            c += dx + dy * m_GW;
        for (size_t k = 0; k < from.size(); ++k)
        {
            OccRemove(from[k], group[i]);
            Left(from[k], group[i]);
            OccAdd(p.Cells[k], group[i]);
            Entered(p.Cells[k], from[k], group[i]);
        }
    }
    snake.Cells.assign(next.begin(), next.end());
    for (size_t k = 0; k < old.size(); ++k)
    {
        OccRemove(old[k], mover);
        Left(old[k], mover);
        OccAdd(next[k], mover);
        Entered(next[k], old[k], mover);
    }
    if (FruitAt(target))
    {
        m_EatenFruit = m_FruitIdx[static_cast<size_t>(target)];
        m_Eater = mover;
        m_GrowCell = old.back();
    }
    return Resolve();
}

// ---------------------------------------------------------------------------------------------------------
// Watchers

void BoardModel::Entered(int a_Cell, int a_From, int a_Piece)
{
    const auto cell = static_cast<size_t>(a_Cell);
    Piece& piece = m_Pieces[static_cast<size_t>(a_Piece)];
    if (m_Spike[cell] && piece.IsSnake && !Contains(m_SpikeCaught, a_Piece)) m_SpikeCaught.push_back(a_Piece);

    if (const int portal = m_PortalIdx[cell]; portal >= 0)
    {
        const auto p = static_cast<size_t>(portal);
        if (a_Piece == m_PortalMemory[p]) return;
        if (a_From == kNone)
        {
            m_PortalMemory[p] = a_Piece; // placed here, not moved in: it rests in the portal
            return;
        }
        const int twin = m_Layout.Portals[p].Twin;
        // What the twin has just delivered or still holds (a snake lying across both portals), or is
        // sending itself, is not sent back: the pair would hand it to and fro for ever.
        if (a_Piece == m_PortalMemory[static_cast<size_t>(twin)] ||
            a_Piece == m_PortalSending[static_cast<size_t>(twin)])
            return;
        // Sent once already in this step, it has fallen back in (the twin stands above this portal): it
        // would go round for ever, so it rests here instead.
        if ((m_PortalSent[p] >> a_Piece) & 1u)
        {
            m_PortalMemory[p] = a_Piece;
            return;
        }
        const int twinCell = m_PortalCell[static_cast<size_t>(twin)];
        const int dx = XOf(twinCell) - XOf(a_Cell), dy = YOf(twinCell) - YOf(a_Cell);
        if (MayOccupyShifted(a_Piece, twinCell - a_Cell, dx, dy))
        {
            if (piece.IsSnake && Contains(m_SpikeCaught, a_Piece))
                return; // caught: neither sent nor remembered
            m_PortalSending[p] = a_Piece;
            m_PortalSent[p] |= 1u << a_Piece;
            return;
        }
        m_PortalMemory[p] = a_Piece; // refused: it rests in the portal until it leaves
        return;
    }

    if (const int goal = m_GoalIdx[cell]; goal >= 0)
    {
        const auto g = static_cast<size_t>(goal);
        // Only a snake's head moving in counts, one snake at a time.
        if (!m_GoalsOpen || m_GoalSucking[g] != kNone || a_From == kNone || !piece.IsSnake) return;
        if (piece.Cells[0] != a_Cell) return;
        m_GoalSucking[g] = a_Piece;
        // Coming in vertically, the goal waits until the rest of the step has settled.
        (YOf(a_From) != YOf(a_Cell) ? m_SuckAtRest : m_SuckNow).push_back(goal);
    }
}

void BoardModel::Left(int a_Cell, int a_Piece)
{
    const int portal = m_PortalIdx[static_cast<size_t>(a_Cell)];
    if (portal < 0) return;
    const auto p = static_cast<size_t>(portal);
    if (m_PortalMemory[p] == kNone || Occupies(a_Piece, a_Cell)) return;
    m_PortalMemory[p] = kNone;
}

void BoardModel::RemovePiece(int a_Piece)
{
    Piece& p = m_Pieces[static_cast<size_t>(a_Piece)];
    if (!p.Alive) return;
    for (int c : p.Cells)
        OccRemove(c, a_Piece);
    p.Alive = false;
    p.FellLastPass = false;
    // A removed piece is destroyed: whatever remembered or was sending it lets go.
    for (size_t i = 0; i < m_PortalMemory.size(); ++i)
    {
        if (m_PortalMemory[i] == a_Piece) m_PortalMemory[i] = kNone;
        if (m_PortalSending[i] == a_Piece) m_PortalSending[i] = kNone;
    }
    if (p.IsSnake) m_Removed |= 1u << p.Index;
    // Cells of a removed piece are cleared by ClearBoard through the live pieces only.
    p.Cells.clear();
}

void BoardModel::JumpPiece(int a_Piece, int a_Delta)
{
    Piece& p = m_Pieces[static_cast<size_t>(a_Piece)];
    std::vector<int>& from = m_Scratch.JumpFrom;
    from.assign(p.Cells.begin(), p.Cells.end());
    for (int& c : p.Cells)
        c += a_Delta;
    for (size_t k = 0; k < from.size(); ++k)
    {
        OccRemove(from[k], a_Piece);
        OccAdd(p.Cells[k], a_Piece);
    }
    // A jump calls its watchers once the whole shape has moved: all that left, then all that entered.
    for (int c : from)
        Left(c, a_Piece);
    for (size_t k = 0; k < from.size(); ++k)
        if (p.Alive) Entered(p.Cells[k], from[k], a_Piece);
}

// ---------------------------------------------------------------------------------------------------------
// Resolving a step

bool BoardModel::Transfers(bool& a_Overflow)
{
    bool any = false;
    for (size_t i = 0; i < m_PortalSending.size(); ++i)
    {
        const int piece = m_PortalSending[i];
        if (piece == kNone) continue;
        m_PortalSending[i] = kNone;
        any = true;
        if (!m_Pieces[static_cast<size_t>(piece)].Alive) continue;
        const int twin = m_Layout.Portals[i].Twin;
        const int from = m_PortalCell[i], to = m_PortalCell[static_cast<size_t>(twin)];
        const int dx = XOf(to) - XOf(from), dy = YOf(to) - YOf(from);
        for (int c : m_Pieces[static_cast<size_t>(piece)].Cells)
        {
            int shifted = 0;
            if (!Shift(c, dx, dy, shifted)) a_Overflow = true;
        }
        if (a_Overflow) return any;
        // Swallowed, the piece leaves the level's list of pieces; it comes back last, at the middle of its
        // cell, keeping the speed of its fall.
        m_Order.erase(std::find(m_Order.begin(), m_Order.end(), piece));
        m_Order.push_back(piece);
        // The exit is checked again on delivery: something may have taken it meanwhile. Then the piece
        // comes back out of this portal and rests in it.
        if (!MayOccupyShifted(piece, to - from, dx, dy))
        {
            m_PortalMemory[i] = piece;
        }
        else
        {
            m_PortalMemory[static_cast<size_t>(twin)] = piece;
            JumpPiece(piece, to - from);
        }
        m_Pieces[static_cast<size_t>(piece)].LocalY =
            static_cast<float>(YOf(m_Pieces[static_cast<size_t>(piece)].Cells[0]));
    }
    return any;
}

bool BoardModel::Immediate()
{
    for (int round = 0; round < kPassLimit; ++round)
    {
        bool progress = false;
        if (m_EatenFruit != kNone)
        {
            // The fruit makes its eater grow at the back: the tail returns to the cell it has just left.
            Piece& eater = m_Pieces[static_cast<size_t>(m_Eater)];
            if (eater.Alive && FreeFor(m_Eater, m_GrowCell))
            {
                const size_t n = eater.Cells.size();
                eater.Cells.push_back(m_GrowCell);
                for (size_t k = 0; k < n; ++k)
                {
                    const int c = eater.Cells[k];
                    OccRemove(c, m_Eater);
                    Left(c, m_Eater);
                    OccAdd(c, m_Eater);
                    Entered(c, c, m_Eater);
                }
                OccAdd(m_GrowCell, m_Eater);
                Entered(m_GrowCell, kNone, m_Eater);
            }
            m_FruitLeft[static_cast<size_t>(m_EatenFruit)] = 0;
            --m_FruitCount;
            if (m_FruitCount == 0) m_GoalsOpen = true;
            m_EatenFruit = m_Eater = m_GrowCell = kNone;
            progress = true;
        }
        if (!m_SpikeCaught.empty())
        {
            // A death is taken back by reloading the current step, except on the level's first snapshot,
            // where the snake is only removed.
            for (int s : m_SpikeCaught)
                m_Dead |= 1u << m_Pieces[static_cast<size_t>(s)].Index;
            if (!m_AtStep0) return false;
            for (int s : m_SpikeCaught)
                RemovePiece(s);
            m_SpikeCaught.clear();
            progress = true;
        }
        bool overflow = false;
        if (Transfers(overflow)) progress = true;
        if (overflow)
        {
            m_Stop = MoveOutcome::Kind::OutOfModel;
            return false;
        }
        if (!m_SuckNow.empty())
        {
            for (int g : m_SuckNow)
            {
                const int snake = m_GoalSucking[static_cast<size_t>(g)];
                if (snake != kNone && m_Pieces[static_cast<size_t>(snake)].Alive)
                {
                    if (AliveSnakes() == 1) m_SnakesWon = true;
                    RemovePiece(snake);
                }
                m_GoalSucking[static_cast<size_t>(g)] = kNone;
            }
            m_SuckNow.clear();
            progress = true;
        }
        if (!progress) return true;
    }
    m_Stop = MoveOutcome::Kind::Unsettled; // transfers that never end
    return false;
}

bool BoardModel::GravityPass(bool& a_Fell, bool& a_Overflow)
{
    a_Fell = false;
    const size_t count = m_Pieces.size();
    std::vector<uint8_t>& held = m_Scratch.Held;
    std::vector<uint8_t>& candidate = m_Scratch.Candidate;
    std::vector<std::vector<int>>& standingOn = m_Scratch.StandingOn;
    held.assign(count, 0);
    candidate.assign(count, 0);
    standingOn.resize(count);
    for (auto& list : standingOn)
        list.clear();
    for (size_t i = 0; i < count; ++i)
    {
        Piece& p = m_Pieces[i];
        if (!p.Alive) continue;
        bool isHeld = false;
        // A snake whose head is in an open goal is held there.
        if (p.IsSnake && m_GoalIdx[static_cast<size_t>(p.Cells[0])] >= 0 && m_GoalsOpen) isHeld = true;
        for (size_t k = 0; k < p.Cells.size() && !isHeld; ++k)
        {
            const int c = p.Cells[k];
            const int below = c - m_GW;
            if (Contains(p.Cells, below)) continue; // resting on itself
            if (below < 0) continue;
            const auto b = static_cast<size_t>(below);
            if (m_Ground[b] || FruitAt(below) || (m_Spike[b] && !p.IsSnake))
            {
                isHeld = true;
                break;
            }
            for (int j = 0; j < m_OccN[b]; ++j)
            {
                const int other = m_Occ[b * kOccSlots + static_cast<size_t>(j)];
                if (!Contains(standingOn[i], other)) standingOn[i].push_back(other);
            }
        }
        if (isHeld)
            held[i] = 1;
        else
            candidate[i] = 1;
    }
    for (bool changed = true; changed;)
    {
        changed = false;
        for (size_t i = 0; i < count; ++i)
        {
            if (!candidate[i]) continue;
            for (int other : standingOn[i])
                if (held[static_cast<size_t>(other)])
                {
                    held[i] = 1;
                    candidate[i] = 0;
                    changed = true;
                    break;
                }
        }
    }

    // Fall: a piece that covers a cell on or below the death line dies there.
    std::vector<int>& falling = m_Scratch.Falling;
    std::vector<int>& dying = m_Scratch.Dying;
    falling.clear();
    dying.clear();
    for (size_t i = 0; i < count; ++i)
    {
        if (!candidate[i]) continue;
        Piece& p = m_Pieces[i];
        bool killed = false;
        for (int c : p.Cells)
            if (m_Layout.DeathY >= static_cast<float>(YOf(c)))
            {
                killed = true;
                break;
            }
        if (!killed)
        {
            falling.push_back(static_cast<int>(i));
            continue;
        }
        if (p.IsSnake)
        {
            m_Dead |= 1u << p.Index;
            if (!m_AtStep0) return false;
            dying.push_back(static_cast<int>(i));
        }
        else
        {
            RemovePiece(static_cast<int>(i)); // a box that falls off the level is simply gone
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        Piece& p = m_Pieces[i];
        if (p.FellLastPass && !Contains(falling, static_cast<int>(i)))
        {
            p.FellLastPass = false;
            p.FallSpeed = 0.0f; // landed: it glides to its cell and stops dead
            p.LocalY = static_cast<float>(YOf(p.Cells[0]));
        }
    }
    // Each falling piece moves on frame by frame and changes cell once past the middle of the next one:
    // the faster and the further along reach it first; pieces crossing in one frame do so in the order
    // the frame visits them, the level's current order.
    std::vector<int>& rank = m_Scratch.Rank;
    std::vector<int>& frames = m_Scratch.Frames;
    rank.assign(count, 0);
    frames.assign(count, 0);
    for (size_t i = 0; i < m_Order.size(); ++i)
        rank[static_cast<size_t>(m_Order[i])] = static_cast<int>(i);
    for (int i : falling)
    {
        Piece& p = m_Pieces[static_cast<size_t>(i)];
        const int cellY = YOf(p.Cells[0]);
        int frame = 0;
        do
        {
            p.FallSpeed += kAcceleration * kFrameTime;
            p.LocalY -= p.FallSpeed;
            ++frame;
        } while (std::nearbyint(static_cast<double>(p.LocalY)) == static_cast<double>(cellY) && frame < 1000);
        frames[static_cast<size_t>(i)] = frame;
    }
    std::sort(falling.begin(), falling.end(),
              [&](int a, int b)
              {
                  const int fa = frames[static_cast<size_t>(a)], fb = frames[static_cast<size_t>(b)];
                  return fa != fb ? fa < fb : rank[static_cast<size_t>(a)] < rank[static_cast<size_t>(b)];
              });
    for (int i : falling)
    {
        Piece& p = m_Pieces[static_cast<size_t>(i)];
        if (!p.Alive) continue;
        for (int c : p.Cells)
        {
            int below = 0;
            if (!Shift(c, 0, -1, below))
            {
                a_Overflow = true;
                return false;
            }
        }
        p.FellLastPass = true;
        JumpPiece(i, -m_GW);
    }
    for (int i : dying)
        RemovePiece(i);
    a_Fell = !falling.empty() || !dying.empty();
    return true;
}

MoveOutcome BoardModel::Resolve()
{
    m_Stop = MoveOutcome::Kind::TakenBack;
    MoveOutcome out = Settle();
    // A step that stopped for another reason than a death says why.
    if (out.Result == MoveOutcome::Kind::TakenBack) out.Result = m_Stop;
    out.DeadSnakes = m_Dead;
    return out;
}

MoveOutcome BoardModel::Settle()
{
    MoveOutcome out;
    out.Result = MoveOutcome::Kind::TakenBack;
    if (!Immediate()) return out;
    int passes = 0;
    for (;;)
    {
        if (++passes > kPassLimit)
        {
            out.Result = MoveOutcome::Kind::Unsettled;
            return out;
        }
        bool fell = false, overflow = false;
        if (!GravityPass(fell, overflow))
        {
            if (overflow) out.Result = MoveOutcome::Kind::OutOfModel;
            return out;
        }
        if (!Immediate()) return out;
        if (fell) continue;
        if (m_SuckAtRest.empty()) break;
        // The step has otherwise settled: it resolves (the portals forget what they sent in it), and the
        // goals that wait now draw their snakes in.
        std::fill(m_PortalSent.begin(), m_PortalSent.end(), 0u);
        for (int g : m_SuckAtRest)
        {
            const int snake = m_GoalSucking[static_cast<size_t>(g)];
            if (snake != kNone && m_Pieces[static_cast<size_t>(snake)].Alive)
            {
                if (AliveSnakes() == 1) m_SnakesWon = true;
                RemovePiece(snake);
            }
            m_GoalSucking[static_cast<size_t>(g)] = kNone;
        }
        m_SuckAtRest.clear();
        if (!Immediate()) return out;
    }
    out.Result = MoveOutcome::Kind::Moved;
    out.Won = (!m_Layout.GoalSnakes || m_SnakesWon) && (!m_Layout.GoalFood || m_FruitCount == 0) &&
              (!m_Layout.GoalSlots || AllSlotsFilled());
    out.RemovedSnakes = m_Removed;
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Dump

std::string BoardModel::Dump(const uint64_t* a_State)
{
    Decode(a_State);
    const int w = m_Layout.Width, h = m_Layout.Height;
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    std::vector<std::string> rank(static_cast<size_t>(h), std::string(static_cast<size_t>(w), char(0)));
    auto put = [&](Cell c, char glyph, char prec)
    {
        if (c.X < 0 || c.X >= w || c.Y < 0 || c.Y >= h) return;
        auto& r = rank[static_cast<size_t>(h - 1 - c.Y)][static_cast<size_t>(c.X)];
        if (prec <= r) return;
        r = prec;
        rows[static_cast<size_t>(h - 1 - c.Y)][static_cast<size_t>(c.X)] = glyph;
    };
    auto cellAt = [&](int i) { return Cell{XOf(i), YOf(i)}; };
    for (Cell c : m_Layout.Ground)
        put(c, '#', 1);
    for (const auto& slot : m_Layout.Slots)
        for (Cell c : slot)
            put(c, '+', 2);
    for (Cell c : m_Layout.Goals)
        put(c, '@', 3);
    for (const auto& portal : m_Layout.Portals)
        put(portal.At, portal.Glyph, 4);
    for (Cell c : m_Layout.Spikes)
        put(c, '^', 5);
    for (size_t i = 0; i < m_FruitLeft.size(); ++i)
        if (m_FruitLeft[i]) put(m_Layout.Fruit[i], '*', 6);
    for (const Piece& p : m_Pieces)
    {
        if (!p.Alive) continue;
        if (p.IsSnake)
        {
            const char letter = m_Layout.Snakes[static_cast<size_t>(p.Index)].Letter;
            for (size_t k = 0; k < p.Cells.size(); ++k)
                put(cellAt(p.Cells[k]), k == 0 ? letter : static_cast<char>(letter - 'A' + 'a'), 8);
        }
        else
        {
            for (int c : p.Cells)
                put(cellAt(c), m_Layout.Boxes[static_cast<size_t>(p.Index)].Digit, 7);
        }
    }
    std::string out = "map:\n";
    for (const auto& r : rows)
        out += r + "\n";
    // Snakes in the order the level set them up, as the game's dump lists them.
    for (int pi : m_SnakePiece)
    {
        const Piece& p = m_Pieces[static_cast<size_t>(pi)];
        if (!p.Alive || !p.IsSnake) continue;
        out += "snake ";
        out += m_Layout.Snakes[static_cast<size_t>(p.Index)].Letter;
        out += ":";
        for (int c : p.Cells)
            out += " " + std::to_string(XOf(c)) + "," + std::to_string(YOf(c));
        out += "\n";
    }
    ClearBoard();
    return out;
}
} // namespace ff::solver
