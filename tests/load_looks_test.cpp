// After a snapshot load every piece looks as it did when the snapshot was recorded: each snake's parts
// stand in their cells (not at the grid's origin), and each fruit keeps its kind.
#include "test_engine.h"

#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "art/PieceLooks.h"
#include "grid/GridLogic.h"
#include "pieces/Food.h"
#include "pieces/Snake.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace
{
using ff::GameObject;
using ff::GridLogic;
using ff::Point2DI;

class LoadLooksTest : public fftest::EngineTest
{
  protected:
    void Level(const std::string& a_Text)
    {
        ff::LevelError error;
        auto level = ff::ParseLevel(a_Text, error);
        ASSERT_TRUE(level.has_value()) << error.Message;
        std::vector<std::string> problems;
        ASSERT_TRUE(ff::BuildLevelScene(*level, problems));
        Frames(1);
        m_Grid = Engine().Find("GridLogic")->GetComponent<GridLogic>();
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 600; ++i)
        {
            Frames(1);
            if (m_Grid->IsResolved() && m_Grid->TestResolved() && m_Grid->m_SpawningFood.empty()) return;
        }
        FAIL() << "the board did not settle";
    }
    std::vector<ff::Snake*> Snakes() const
    {
        return m_Grid->GetGameObject().GetComponentsInChildren<ff::Snake>();
    }

    // Every part of the snake drawn on its registered cell.
    void ExpectPartsInTheirCells(ff::Snake& a_Snake) const
    {
        GameObject& self = a_Snake.GetGameObject();
        const Point2DI head = m_Grid->GetPosition(&self);
        const std::vector<Point2DI> shape = a_Snake.GetShape();
        ASSERT_EQ(a_Snake.m_BodyParts.size(), shape.size());
        const ff::Transform& board = m_Grid->GetGameObject().GetTransform();
        for (size_t k = 0; k < shape.size(); ++k)
        {
            glm::vec3 drawn = a_Snake.m_BodyParts[k]->GetTransform().Position();
            glm::vec3 cell = board.TransformPoint(static_cast<glm::vec3>(head + shape[k]));
            EXPECT_LT(glm::length(glm::vec2(drawn) - glm::vec2(cell)), 0.01f)
                << "part " << k << " drawn at " << drawn.x << "," << drawn.y;
        }
    }

    GridLogic* m_Grid = nullptr;
};

TEST_F(LoadLooksTest, UndoShowsSnakesInTheirCellsAndFruitOfTheirKind)
{
    Level("title: T\ngoals: food\nmap:\n.*.....*.\n.........\n..rR..Gg.\n#########\n");
    std::vector<Point2DI> heads; // in child order, which a load keeps
    for (ff::Snake* s : Snakes())
        heads.push_back(m_Grid->GetPosition(&s->GetGameObject()));
    ASSERT_EQ(heads.size(), 2u);
    // The fruit tints, which follow their kinds; at least one differs from the kind of the origin's
    // cell, or this test could not tell a fruit that lost its kind.
    std::vector<ff::Food::Color32> tints;
    bool unlikeTheOrigin = false;
    for (ff::Food* food : m_Grid->GetGameObject().GetComponentsInChildren<ff::Food>())
    {
        tints.push_back(food->m_FruitColorForFX);
        Point2DI at = m_Grid->GetPosition(&food->GetGameObject());
        unlikeTheOrigin =
            unlikeTheOrigin || ff::FruitLook::VariantForCell(at) != ff::FruitLook::VariantForCell({0, 0});
    }
    ASSERT_EQ(tints.size(), 2u);
    ASSERT_TRUE(unlikeTheOrigin);

    ASSERT_TRUE(Snakes().front()->Move({1, 0, 0}));
    Settle();
    ASSERT_EQ(m_Grid->CurrentStep(), 1);
    m_Grid->SetCurrentStep(0);
    Frames(2);

    const std::vector<ff::Snake*> snakes = Snakes();
    ASSERT_EQ(snakes.size(), 2u);
    for (size_t i = 0; i < snakes.size(); ++i)
    {
        SCOPED_TRACE("snake " + std::to_string(i));
        EXPECT_EQ(m_Grid->GetPosition(&snakes[i]->GetGameObject()), heads[i]);
        ExpectPartsInTheirCells(*snakes[i]);
    }
    std::vector<ff::Food::Color32> after;
    for (ff::Food* food : m_Grid->GetGameObject().GetComponentsInChildren<ff::Food>())
        after.push_back(food->m_FruitColorForFX);
    EXPECT_EQ(after, tints);
}
} // namespace
