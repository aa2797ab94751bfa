/*
 * Pins down the value rules of a grid cell: rounding from floats, ordering, direction and
 * neighbour tests, hashing and the binary record. Each test builds its points directly and shares
 * no state with the others. The stream test is the one with an order of calls, since the bytes it
 * writes are read back and then cut short.
 */
#include "grid/Point2DI.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"

#include <gtest/gtest.h>

using ff::Point2DI;

TEST(Point2DI, FloatConstructionRoundsHalvesToEven)
{
    struct Case
    {
        float X, Y;
        Point2DI Expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and 0.5 and -0.5 both give 0.
    const Case cases[] = {
        {2.5f, -2.5f, {2, -2}}, {3.5f, -3.5f, {4, -4}}, {1.5f, 0.5f, {2, 0}},
        {-0.5f, 1.49f, {0, 1}}, {0.6f, -0.4f, {1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Point2DI(c.X, c.Y), c.Expected) << c.X << " " << c.Y;
    EXPECT_EQ(Point2DI(glm::vec3(0.6f, -0.4f, 7.0f)), Point2DI(1, 0));
}

TEST(Point2DI, OrderingIsRowByRowBottomUp)
{
    // The row decides before the column: (5, 1) sorts ahead of (0, 2) although its x is larger.
    EXPECT_LT(Point2DI(5, 1).CompareTo(Point2DI(0, 2)), 0);
    EXPECT_LT(Point2DI(-3, 2).CompareTo(Point2DI(0, 2)), 0);
    EXPECT_EQ(Point2DI(4, 4).CompareTo(Point2DI(4, 4)), 0);
    EXPECT_GT(Point2DI(1, 3).CompareTo(Point2DI(9, 2)), 0);
}

TEST(Point2DI, NormalizeNeighboursAndText)
{
    // The longer axis wins and keeps its sign; on a tie, as with 3 and -3, x wins.
    EXPECT_EQ(Point2DI(3, -3).Normalize(), Point2DI(1, 0));
    EXPECT_EQ(Point2DI(-2, 5).Normalize(), Point2DI(0, 1));
    EXPECT_EQ(Point2DI(0, -4).Normalize(), Point2DI(0, -1));
    EXPECT_EQ(Point2DI(0, 0).Normalize(), Point2DI(0, 0));

    // A cell counts as its own neighbour, while a diagonal does not.
    EXPECT_TRUE(Point2DI(2, 3).Neighbors(Point2DI(2, 3)));
    EXPECT_TRUE(Point2DI(2, 3).Neighbors(Point2DI(2, 4)));
    EXPECT_FALSE(Point2DI(2, 3).Neighbors(Point2DI(3, 4)));
    EXPECT_FALSE(Point2DI(2, 3).Neighbors(Point2DI(2, 5)));

    EXPECT_EQ(Point2DI(-1, 0).ToString(), "-1 0");
    EXPECT_EQ(Point2DI(3, -2).ToString(), "3 -2");
    EXPECT_FALSE(Point2DI(1, 1).Equals(std::nullopt));
}

TEST(Point2DI, HashSharesValuesAndEqualityDecides)
{
    ff::Point2DICompare cmp;
    // The values fit x | (y << 16): 1 | 2 * 65536 is 131073. An x of -1 has every bit set already,
    // so y vanishes and unequal cells collide.
    EXPECT_EQ(cmp.GetHashCode(Point2DI(1, 2)), 131073);
    EXPECT_EQ(cmp.GetHashCode(Point2DI(-1, 5)), -1);
    EXPECT_EQ(cmp.GetHashCode(Point2DI(-1, 0)), -1);
    EXPECT_FALSE(cmp.Equals(Point2DI(-1, 5), Point2DI(-1, 0)));
}

TEST(Point2DI, StreamRecordIsTwoLittleEndianInts)
{
    std::vector<uint8_t> bytes;
    ff::BinaryWriter writer(bytes);
    Point2DI(1, -1).Save(writer);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    Point2DI back;
    ff::BinaryReader reader(bytes);
    ASSERT_TRUE(back.Load(reader));
    EXPECT_EQ(back, Point2DI(1, -1));

    // Six bytes hold all of x but half of y. The failed load must leave x at 7 too, not at the 1
    // it could have read.
    std::vector<uint8_t> shortBytes(bytes.begin(), bytes.begin() + 6);
    ff::BinaryReader shortReader(shortBytes);
    Point2DI untouched(7, 7);
    EXPECT_FALSE(untouched.Load(shortReader));
    EXPECT_EQ(untouched, Point2DI(7, 7));
}
