// Boxes: moved by the grid's messages, dust where they land, debris and removal below the level.
#include "grid_test_board.h"

#include "pieces/BoxLogic.h"

using namespace fftest;

namespace
{
std::vector<glm::vec3> DustAt(ff::Engine& a_Engine)
{
    std::vector<glm::vec3> at;
    for (GameObject* root : a_Engine.CurrentScene().Roots())
        if (root->Name() == "Dust" && !root->IsDestroyRequested())
            at.push_back(root->GetTransform().Position());
    return at;
}

ff::BoxLogic* WideBox(Board& a_Board, Point2DI a_At)
{
    GameObject* box = a_Board.Template("Pieces/Box", a_At);
    box->GetComponent<ff::IOccupier>()->m_Shape = {{0, 0}, {1, 0}};
    auto* logic = box->GetComponent<ff::BoxLogic>();
    logic->m_FallImpactEffect = "Test/Dust";
    logic->m_GibTemplate = "Test/Dust";
    return logic;
}
} // namespace

TEST(Box, FollowsPushesAndMovesAtOnce)
{
    Board board({"MB.", "###"});
    board.Start();
    ASSERT_TRUE(board.Step(kRight));
    EXPECT_EQ(board.Named("Box")->GetTransform().LocalPosition(), glm::vec3(2, 1, 0));
    board.Named("Box")->SendMessage("MovedTo", glm::ivec2(5, 7));
    EXPECT_EQ(board.Named("Box")->GetTransform().LocalPosition(), glm::vec3(5, 7, 0));
}

TEST(Box, DustOnlyUnderThePartsThatLand)
{
    // A two-cell box falls one row; only its left part comes down on the wall.
    Board board({"..", "..", "#."}, -1.0f, TestData::Dir());
    WideBox(board, {0, 2});
    board.Start();
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.At("Box"), Point2DI(0, 1));
    EXPECT_EQ(DustAt(board.m_Engine), (std::vector<glm::vec3>{{0, 1, 0}}));
}

TEST(Box, FallingBelowTheLevelLeavesDebrisAndNoBox)
{
    Board board({"..", ".."}, -1.0f, TestData::Dir());
    WideBox(board, {0, 1});
    board.Start();
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Named("Box"), nullptr);
    EXPECT_TRUE(board.m_Grid->m_Falling.empty());
    EXPECT_TRUE(board.m_Grid->m_CurrentTransient.empty());
    // The debris appears where the box was drawn when it died: just past the middle of the row above
    // the death line, where it entered the death line's cell.
    ASSERT_EQ(DustAt(board.m_Engine).size(), 1u);
    EXPECT_NEAR(DustAt(board.m_Engine).at(0).y, -0.5f, 0.1f);
}
