/*
 * Converts float positions to cells, compares and measures cells, and stores them in binary and
 * JSON. Float input, the mixed vector operators included, reaches RoundHalfEven through the float
 * constructor, so 0.5 gives 0 and 1.5 gives 2.
 */
#include "grid/Point2DI.h"

#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace ff
{
int32_t Point2DI::RoundHalfEven(double a_Value)
{
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(a_Value));
}

Point2DI::Point2DI(float a_X, float a_Y)
    : X(RoundHalfEven(static_cast<double>(a_X))), Y(RoundHalfEven(static_cast<double>(a_Y)))
{
}

Point2DI::Point2DI(const glm::vec3& a_Pos) : Point2DI(a_Pos.x, a_Pos.y) {}

Point2DI operator-(Point2DI a_LHS, const glm::vec3& a_RHS)
{
    return Point2DI(static_cast<float>(a_LHS.X) - a_RHS.x, static_cast<float>(a_LHS.Y) - a_RHS.y);
}

Point2DI operator+(const glm::vec3& a_LHS, Point2DI a_RHS)
{
    return Point2DI(a_LHS.x + static_cast<float>(a_RHS.X), a_LHS.y + static_cast<float>(a_RHS.Y));
}

// (5, 0) against (2, 1) gives -1, so the lower row sorts first whatever X is. The sign is a true
// order only while the compared coordinates differ by less than 2^31.
int32_t Point2DI::CompareTo(Point2DI a_Other) const
{
    // A plain 32-bit difference, wrapping as the stored format's arithmetic does.
    if (Y != a_Other.Y)
        return static_cast<int32_t>(static_cast<uint32_t>(Y) - static_cast<uint32_t>(a_Other.Y));
    return static_cast<int32_t>(static_cast<uint32_t>(X) - static_cast<uint32_t>(a_Other.X));
}

std::string Point2DI::ToString() const
{
    return std::to_string(X) + " " + std::to_string(Y);
}

double Point2DI::Length() const
{
    double x = X, y = Y;
    return std::sqrt(x * x + y * y);
}

bool Point2DI::Neighbors(Point2DI a_Other) const
{
    // Orthogonal neighbours lie at distance 1 and diagonal ones at about 1.414, so 1.02 separates
    // them with room for rounding.
    return (*this - a_Other).Length() < 1.02;
}

Point2DI& Point2DI::Normalize()
{
    auto sign = [](int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    // Widened to 64 bits because the absolute value of the smallest int32_t does not fit in 32.
    // (2, -5) becomes (0, -1), (3, -3) becomes (1, 0), and (0, 0) stays zero.
    if (std::abs(static_cast<int64_t>(X)) < std::abs(static_cast<int64_t>(Y)))
    {
        Y = sign(Y);
        X = 0;
    }
    else
    {
        X = sign(X);
        Y = 0;
    }
    return *this;
}

void Point2DI::Set(int a_Index, int32_t a_Value)
{
    if (a_Index == 0)
        X = a_Value;
    else
        Y = a_Value;
}

void Point2DI::Save(BinaryWriter& a_Writer) const
{
    a_Writer.WriteInt32(X);
    a_Writer.WriteInt32(Y);
}

bool Point2DI::Load(BinaryReader& a_Reader)
{
    // Read into locals first, so a stream that ends after X leaves the point unchanged.
    int32_t x = 0, y = 0;
    if (!a_Reader.ReadInt32(x) || !a_Reader.ReadInt32(y)) return false;
    X = x;
    Y = y;
    return true;
}

void to_json(nlohmann::json& a_Json, const Point2DI& a_Point)
{
    a_Json = nlohmann::json::array({a_Point.X, a_Point.Y});
}

void from_json(const nlohmann::json& a_Json, Point2DI& a_Point)
{
    // Checked before any assignment: [3] or [1, 2, 3] throws with a_Point untouched.
    if (!a_Json.is_array() || a_Json.size() != 2)
        throw nlohmann::json::type_error::create(302, "a cell is [X, Y]", &a_Json);
    a_Point.X = a_Json[0].get<int32_t>();
    a_Point.Y = a_Json[1].get<int32_t>();
}
} // namespace ff
