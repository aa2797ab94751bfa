// Point2DI: an integer cell of a level grid. X grows to the right, Y upward (gravity pulls towards
// smaller Y). A cell (X, Y) is the local position (X, Y, 0) under the grid's object, one unit per cell.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace ff
{
class BinaryWriter;
class BinaryReader;

struct Point2DI
{
    int32_t X = 0;
    int32_t Y = 0;

    // ---- construction
    constexpr Point2DI() = default;
    constexpr Point2DI(int32_t a_X, int32_t a_Y) : X(a_X), Y(a_Y) {}
    // Rounded to the nearest cell, halves to the even neighbour (in double precision).
    Point2DI(float a_X, float a_Y);
    explicit Point2DI(const glm::vec3& a_Pos); // z is ignored
    explicit Point2DI(const glm::ivec2& a_Cell) : X(a_Cell.x), Y(a_Cell.y) {}

    // ---- arithmetic (new points; operands unchanged)
    friend constexpr Point2DI operator+(Point2DI a_LHS, Point2DI a_RHS)
    {
        return {a_LHS.X + a_RHS.X, a_LHS.Y + a_RHS.Y};
    }
    friend constexpr Point2DI operator-(Point2DI a_LHS, Point2DI a_RHS)
    {
        return {a_LHS.X - a_RHS.X, a_LHS.Y - a_RHS.Y};
    }
    friend constexpr Point2DI operator-(Point2DI a_Target) { return {-a_Target.X, -a_Target.Y}; }
    // Point minus float vector and float vector plus point, in single precision, then rounded.
    friend Point2DI operator-(Point2DI a_LHS, const glm::vec3& a_RHS);
    friend Point2DI operator+(const glm::vec3& a_LHS, Point2DI a_RHS);
    friend constexpr bool operator==(Point2DI, Point2DI) = default;

    explicit operator glm::vec3() const { return {static_cast<float>(X), static_cast<float>(Y), 0.0f}; }
    explicit operator glm::vec2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
    glm::ivec2 ToIVec2() const { return {X, Y}; }

    // ---- methods
    // Row by row: Y - other.Y when the rows differ, otherwise X - other.X.
    int32_t CompareTo(Point2DI a_Other) const;
    bool Equals(const std::optional<Point2DI>& a_Other) const
    {
        return a_Other.has_value() && *a_Other == *this;
    }
    std::string ToString() const; // "3 -2"
    double Length() const;
    // Same cell or one of the four orthogonal neighbours.
    bool Neighbors(Point2DI a_Other) const;
    // Turns this point into a unit step along its dominant axis (ties go to X) and returns it.
    Point2DI& Normalize();
    // Index 0 sets X, any other index sets Y.
    void Set(int a_Index, int32_t a_Value);

    void Save(BinaryWriter& a_Writer) const; // X then Y, 32-bit little-endian each
    bool Load(BinaryReader& a_Reader);       // false when the stream ran short

    // Rounds to nearest, halves to even, on the value widened to double.
    static int32_t RoundHalfEven(double a_Value);
};

// A cell that may be missing (the from- or to-cell of a cell-change notification).
using OptPoint = std::optional<Point2DI>;

// Row-major ordering for ordered maps keyed by cell.
struct Point2DILess
{
    bool operator()(Point2DI a, Point2DI b) const { return a.CompareTo(b) < 0; }
};

// Equality and hashing rule for hash sets of cells: X | (Y << 16).
struct Point2DICompare
{
    bool Equals(Point2DI a_LHS, Point2DI a_RHS) const { return a_LHS == a_RHS; }
    int32_t GetHashCode(Point2DI a_Obj) const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(a_Obj.X) | (static_cast<uint32_t>(a_Obj.Y) << 16));
    }
    size_t operator()(Point2DI a_Obj) const { return static_cast<uint32_t>(GetHashCode(a_Obj)); }
};

// Level data stores a point as [X, Y].
void to_json(nlohmann::json& a_Json, const Point2DI& a_Point);
void from_json(const nlohmann::json& a_Json, Point2DI& a_Point);
} // namespace ff
