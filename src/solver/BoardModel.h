// BoardModel: the rules of a level on plain arrays, fast enough to search every board a level can reach.
//
// A board state is a short row of 64-bit words (StateWords() of them): each snake's cells, each box's
// position, which fruit are left, and whether the board is the level's first snapshot. Apply plays one
// move of one snake the way the game plays it, all the way to the board at rest: the push, the cell
// watchers (spikes, portals, goals) in the order the registry calls them, the growth after eating, the
// portal transfers, the gravity passes one cell at a time, the goal drawing snakes in, deaths and
// their take-back. Nothing here runs frames or animations; only the order of events that decides the
// outcome is kept.
//
// The model sees the board through a margin around the map (pieces may climb above it or walk past its
// sides). A move that would carry a piece beyond that margin is reported as OutOfModel.
#pragma once

#include "solver/BoardLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ff::solver
{
enum class Dir : uint8_t
{
    Left,
    Right,
    Up,
    Down,
};
char DirLetter(Dir a_Dir); // 'L', 'R', 'U', 'D'

struct MoveOutcome
{
    enum class Kind : uint8_t
    {
        Refused,    // the move is not allowed; nothing changes
        TakenBack,  // a snake died and the game restores the board as it was before the move
        Moved,      // the board changed (or came back to itself) and is at rest
        Unsettled,  // the board would never come to rest (a piece circling through portals)
        OutOfModel, // a piece would leave the area the model keeps
    };
    Kind Result = Kind::Refused;
    bool Won = false; // the level is completed when this move has resolved
    uint32_t RemovedSnakes =
        0;                   // bit per snake that left the board in this move (drawn in, or died at step 0)
    uint32_t DeadSnakes = 0; // bit per snake whose death made the move TakenBack
};

class BoardModel
{
  public:
    explicit BoardModel(const BoardLayout& a_Layout);

    const BoardLayout& Layout() const { return m_Layout; }
    int StateWords() const { return m_Words; }
    int SnakeCount() const { return static_cast<int>(m_Layout.Snakes.size()); }

    // The board as the layout gives it. With a_Settle the pieces first come to rest as at the level's
    // start (a_AtStep0 then says whether that settling recorded no step of its own). a_Won tells
    // whether that settling already completed the level.
    MoveOutcome Initial(uint64_t* a_Out, bool a_Settle, bool a_AtStep0 = true);

    // One move of snake a_Snake. a_To receives the board at rest when the outcome is Moved, and the board
    // as the take-back restores it when the outcome is TakenBack.
    MoveOutcome Apply(const uint64_t* a_From, int a_Snake, Dir a_Dir, uint64_t* a_To);

    bool SnakeAlive(const uint64_t* a_State, int a_Snake);
    // The living snakes in the order the level lists its pieces now (a portal transfer puts the piece it
    // carried last, a snapshot load restores the level's order): the order the switch action cycles.
    std::vector<int> SnakeOrder(const uint64_t* a_State);
    bool AtStep0(const uint64_t* a_State);

    // The board in the level's notation, as the game's board dump draws it: the map rows, then one
    // "snake X: x,y ..." line per living snake.
    std::string Dump(const uint64_t* a_State);

  private:
    struct Piece
    {
        bool Alive = false;
        bool IsSnake = false;
        int Index = 0;          // snake or box index
        std::vector<int> Cells; // cell indices; the first is the piece's position
        // The fall as the piece animates it: its speed (a distance per frame, growing each frame) and
        // the height of its object, which moves one cell down in the registry once past the middle.
        float FallSpeed = 0.0f;
        float LocalY = 0.0f;
        bool FellLastPass = false;
    };

    // ---- cells
    int CellOf(Cell a_Cell) const { return (a_Cell.Y + m_OffY) * m_GW + (a_Cell.X + m_OffX); }
    int XOf(int a_Index) const { return a_Index % m_GW - m_OffX; }
    int YOf(int a_Index) const { return a_Index / m_GW - m_OffY; }
    bool Shift(int a_Index, int a_DX, int a_DY, int& a_Out) const; // false when it leaves the model
    bool FreeFor(int a_Piece, int a_Cell) const;                   // no solid piece but a_Piece there
    bool FruitAt(int a_Cell) const { return m_FruitIdx[a_Cell] >= 0 && m_FruitLeft[m_FruitIdx[a_Cell]]; }
    void OccAdd(int a_Cell, int a_Piece);
    void OccRemove(int a_Cell, int a_Piece);

    // ---- state
    void Decode(const uint64_t* a_State);
    void Encode(uint64_t* a_Out) const;
    std::vector<uint64_t> BoardWords() const; // the pieces only, to compare boards as the game's hash does
    void ClearBoard();

    // ---- rules
    MoveOutcome Simulate(int a_Snake, Dir a_Dir);
    MoveOutcome Resolve(); // Settle, with the deaths it saw
    MoveOutcome Settle();
    bool PushGroup(int a_Mover, const std::vector<int>& a_NewCells, int a_DX, int a_DY,
                   std::vector<int>& a_Group);
    bool Immediate(); // growth, spike kills, transfers, goal suction; false when the move is taken back
    bool GravityPass(bool& a_Fell, bool& a_Overflow);
    bool Transfers(bool& a_Overflow);
    void RemovePiece(int a_Piece);
    void JumpPiece(int a_Piece, int a_Delta); // a fall or a portal transfer: watchers see the final board
    void Entered(int a_Cell, int a_From, int a_Piece);
    void Left(int a_Cell, int a_Piece);
    bool Occupies(int a_Piece, int a_Cell) const;
    bool MayOccupyShifted(int a_Piece, int a_Delta, int a_DX, int a_DY) const;
    bool AllSlotsFilled() const;
    int AliveSnakes() const;

    BoardLayout m_Layout;
    int m_GW = 0, m_GH = 0, m_OffX = 0, m_OffY = 0;
    int m_Words = 0;
    int m_DeathRow = 0; // the highest y that is off the level

    // static cells
    std::vector<uint8_t> m_Ground, m_Spike, m_Slot;
    std::vector<int16_t> m_FruitIdx;
    std::vector<int8_t> m_PortalIdx, m_GoalIdx;
    std::vector<int> m_PortalCell, m_GoalCell, m_FruitCell;
    std::vector<std::vector<int>> m_BoxOffsets;               // cell index offsets from the box's position
    std::vector<std::vector<std::pair<int, int>>> m_BoxShape; // (dx, dy) from the position

    // the working board
    std::vector<uint8_t> m_OccN;
    std::vector<int8_t> m_Occ;   // 4 per cell
    std::vector<Piece> m_Pieces; // dynamic pieces in registration order
    std::vector<int> m_SnakePiece, m_BoxPiece;
    std::vector<int> m_Order; // pieces in the level's current child order (kept in the state with portals)
    bool m_TrackOrder = false;
    std::vector<uint8_t> m_FruitLeft;
    int m_FruitCount = 0;
    bool m_AtStep0 = false;
    bool m_GoalsOpen = false;
    std::vector<int> m_PortalMemory, m_PortalSending;
    std::vector<uint32_t> m_PortalSent;  // bit per piece each portal has sent since the step last resolved
    std::vector<uint8_t> m_RememberBits; // read from the state: which portals remember their occupant
    std::vector<int> m_GoalSucking;
    std::vector<int> m_SuckNow, m_SuckAtRest; // goal indices
    std::vector<int> m_SpikeCaught;           // snake pieces
    int m_EatenFruit = -1, m_Eater = -1, m_GrowCell = -1;
    bool m_SnakesWon = false;
    // Scratch lists reused by every move, so that a search allocates nothing per move.
    struct Scratch
    {
        std::vector<int> Old, Next, Group, Targets, Cells, PushFrom, JumpFrom, Falling, Dying, Rank, Frames;
        std::vector<uint8_t> Held, Candidate;
        std::vector<std::vector<int>> StandingOn;
    } m_Scratch;
    uint32_t m_Removed = 0;
    uint32_t m_Dead = 0;
    MoveOutcome::Kind m_Stop = MoveOutcome::Kind::TakenBack; // why a step stopped before coming to rest
};
} // namespace ff::solver
