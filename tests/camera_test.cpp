// The cameras: pan, zoom and bounds of the shared camera; the in-level camera's pointer geometry, drag
// arrows, swipes and steering, goal arrows, selection by colour across snapshot loads, keys through the
// action map, and the end of a level.
#include "test_engine.h"

#include "app/GameFrame.h"
#include "app/HeadlessPlay.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "camera/CameraMovementBase.h"
#include "camera/GameCameraMovement.h"
#include "camera/InterfaceDump.h"
#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "pieces/Snake.h"
#include "pieces/WormGoal.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/scene/BoxVolume.h"
#include "platform/scene/GameObject.h"
#include "transitions/ScreenTransitionHandler.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace ff;

namespace
{
// A level condition that is never met, so that resolved steps record snapshots instead of ending the level.
class NeverMetGoal : public Component, public IGoal
{
  public:
    bool Completed() override { return false; }
};

// Records the cells a piece is moved to and what its arrow is told about visibility.
class MoveSpy : public Component
{
  public:
    std::vector<glm::ivec2> m_MovedTo;
    std::vector<bool> m_Visible;
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("MovedTo", &MoveSpy::MovedTo);
        b.Message("Visible", &MoveSpy::Visible);
    }
    void MovedTo(glm::ivec2 a_Cell) { m_MovedTo.push_back(a_Cell); }
    void Visible(bool a_Shown) { m_Visible.push_back(a_Shown); }
};

class CameraTestBase : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ClassRegistry::Instance().Register<NeverMetGoal>("NeverMetGoal");
        ClassRegistry::Instance().Register<MoveSpy>("MoveSpy");
        Screen::SetSize(1280, 720);
        Input::Instance().Reset();
        MappedInput::Instance().Update();
    }
    void TearDown() override
    {
        Input::Instance().Reset();
        EngineTest::TearDown();
    }
    void GameFrames(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            RunGameFrame(Engine(), fftest::kFrameTime);
    }
};

// ---------------------------------------------------------------------------------------------------------
// The shared pan-and-zoom camera, driven block by block

class CameraBaseTest : public CameraTestBase
{
  protected:
    GameObject* m_Object = nullptr;
    GameObject* m_GridObject = nullptr;
    Camera* m_Camera = nullptr;
    CameraMovementBase* m_Base = nullptr;
    BoxVolume* m_Box = nullptr;

    void SetUp() override
    {
        CameraTestBase::SetUp();
        m_GridObject = GameObject::Create("Grid");
        m_Box = m_GridObject->AddComponent<BoxVolume>();
        m_Box->m_Center = {0.0f, 0.0f, 0.0f};
        m_Box->m_Size = {100.0f, 100.0f, 1.0f};
        m_Object = GameObject::Create("Cam");
        m_Object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        m_Camera = m_Object->AddComponent<Camera>();
        m_Camera->m_OrthographicSize = 5.0f;
        m_Base = m_Object->AddComponent<CameraMovementBase>();
        m_Base->m_Grid = m_GridObject;
        m_Base->m_MinZoom = 1.0f;
        GameFrames(1); // Start
    }
    glm::vec3 CamPos() const { return m_Object->GetTransform().Position(); }
    // Screen pixels per world unit at the current size.
    float PixelsPerUnit() const { return 720.0f / (2.0f * m_Camera->m_OrthographicSize); }
    // A frame of input only: what was fed since the last one, read by the blocks called in a_Blocks.
    template <class F> void InputFrame(F&& a_Blocks)
    {
        Input::Instance().BeginFrame();
        MappedInput::Instance().Update();
        a_Blocks();
        Input::Instance().EndFrame();
    }
};

TEST_F(CameraBaseTest, ScreenPointsMeetThePlayPlaneUnderThePixel)
{
    m_Object->GetTransform().SetPosition({3.0f, -2.0f, -10.0f});
    const float ppu = PixelsPerUnit(); // 72 pixels per unit
    const glm::vec3 centre = m_Base->ScreenToXYPlane({640.0f, 360.0f});
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -2.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-4f);
    const glm::vec3 corner = m_Base->ScreenToXYPlane({0.0f, 0.0f});
    EXPECT_NEAR(corner.x, 3.0f - 640.0f / ppu, 1e-3f);
    EXPECT_NEAR(corner.y, -2.0f - 5.0f, 1e-3f);
}

TEST_F(CameraBaseTest, SecondaryButtonDragsTheWorldWithThePointer)
{
    Input& in = Input::Instance();
    in.FeedMouseMove({600.0f, 300.0f});
    in.FeedMouseButton(MouseButton::Right, true);
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_EQ(CamPos(), glm::vec3(0.0f, 0.0f, -10.0f)) << "the frame the button goes down only anchors";

    in.FeedMouseMove({600.0f + 72.0f, 300.0f - 36.0f}); // one unit right, half a unit down
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_NEAR(CamPos().x, -1.0f, 1e-3f);
    EXPECT_NEAR(CamPos().y, 0.5f, 1e-3f);
    EXPECT_EQ(CamPos().z, -10.0f);
}

TEST_F(CameraBaseTest, PanActionBelowItsThresholdDoesNothingAndAboveMovesAFixedStepPerFrame)
{
    Input& in = Input::Instance();
    in.FeedGamepadConnected(0, true);
    in.FeedGamepadAxis(0, GamepadAxis::RightX, 0.1f);
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_EQ(CamPos(), glm::vec3(0.0f, 0.0f, -10.0f));

    in.FeedGamepadAxis(0, GamepadAxis::RightX, 1.0f);
    m_Base->SetLookAt(m_GridObject); // the grid object stands at the origin
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_NEAR(CamPos().x, 10.0f / PixelsPerUnit(), 1e-4f) << "10 pixels of view per frame";
    EXPECT_TRUE(m_Base->m_TargetLookAt.IsNone()) << "a pan stops the glide";
}

TEST_F(CameraBaseTest, TouchPanWaitsForAFreeScreenAndNeverMovesInAFrameAFingerTouchedDown)
{
    Input& in = Input::Instance();
    // Fingers that were down before the first free frame never pan.
    in.FeedTouch(1, TouchPhase::Began, {100, 100});
    in.FeedTouch(2, TouchPhase::Began, {200, 100});
    InputFrame([&] { m_Base->HandlePan(); });
    in.FeedTouch(1, TouchPhase::Moved, {172, 100});
    in.FeedTouch(2, TouchPhase::Moved, {272, 100});
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_EQ(CamPos(), glm::vec3(0.0f, 0.0f, -10.0f));
    in.FeedTouch(1, TouchPhase::Ended, {172, 100});
    in.FeedTouch(2, TouchPhase::Ended, {272, 100});
    InputFrame([&] { m_Base->HandlePan(); });
    InputFrame([&] { m_Base->HandlePan(); }); // the screen is free: the count drops to 0

    // Three fingers, then one lifted: the other two do not pan until all have gone.
    in.FeedTouch(3, TouchPhase::Began, {100, 100});
    in.FeedTouch(4, TouchPhase::Began, {200, 100});
    in.FeedTouch(5, TouchPhase::Began, {300, 100});
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_EQ(CamPos(), glm::vec3(0.0f, 0.0f, -10.0f)) << "touch-down frame only anchors";
    in.FeedTouch(3, TouchPhase::Moved, {172, 100});
    in.FeedTouch(4, TouchPhase::Moved, {272, 100});
    in.FeedTouch(5, TouchPhase::Moved, {372, 100});
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_NEAR(CamPos().x, -1.0f, 1e-3f) << "three fingers dragged one unit right";
    in.FeedTouch(5, TouchPhase::Ended, {372, 100});
    InputFrame([&] { m_Base->HandlePan(); });
    in.FeedTouch(3, TouchPhase::Moved, {244, 100});
    in.FeedTouch(4, TouchPhase::Moved, {344, 100});
    InputFrame([&] { m_Base->HandlePan(); });
    EXPECT_NEAR(CamPos().x, -1.0f, 1e-3f) << "two of three fingers left: no pan";
}

TEST_F(CameraBaseTest, PendingZoomIsAppliedThirtyPercentAtATimeAndSmallRestsAtOnce)
{
    m_Base->m_TargetZoom = {640.0f, 360.0f, 0.005f};
    m_Base->HandleZoom();
    EXPECT_EQ(m_Base->m_TargetZoom.z, 0.0f);
    EXPECT_NEAR(m_Camera->m_OrthographicSize, 5.0f * 1.005f, 1e-5f);

    m_Camera->m_OrthographicSize = 5.0f;
    m_Base->m_TargetZoom = {640.0f, 360.0f, 1.0f};
    m_Base->HandleZoom();
    EXPECT_NEAR(m_Base->m_TargetZoom.z, 0.7f, 1e-6f);
    EXPECT_NEAR(m_Camera->m_OrthographicSize, 5.0f * 1.3f, 1e-5f);
    m_Base->HandleZoom();
    EXPECT_NEAR(m_Base->m_TargetZoom.z, 0.49f, 1e-6f);
    EXPECT_NEAR(m_Camera->m_OrthographicSize, 5.0f * 1.3f * 1.21f, 1e-4f);
}

TEST_F(CameraBaseTest, ZoomKeepsThePointUnderItsCentreAndStopsAtTheSmallestSize)
{
    const glm::vec2 pointer(1000.0f, 200.0f);
    const glm::vec3 before = m_Base->ScreenToXYPlane(pointer);
    m_Base->m_TargetZoom = {pointer.x, pointer.y, -0.5f};
    m_Base->HandleZoom();
    const glm::vec3 after = m_Base->ScreenToXYPlane(pointer);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    for (int i = 0; i < 40; ++i)
        m_Base->HandleZoom();
    m_Base->m_TargetZoom.z = -5.0f;
    for (int i = 0; i < 40; ++i)
        m_Base->HandleZoom();
    EXPECT_FLOAT_EQ(m_Camera->m_OrthographicSize, m_Base->m_MinZoom);
}

TEST_F(CameraBaseTest, PinchAnchorsOnTouchDownThenZoomsByTheGrowthOfTheFingerDistance)
{
    Input& in = Input::Instance();
    in.FeedTouch(1, TouchPhase::Began, {500, 360});
    in.FeedTouch(2, TouchPhase::Began, {780, 360});
    InputFrame([&] { EXPECT_TRUE(m_Base->HandleZoom()); });
    EXPECT_FLOAT_EQ(m_Camera->m_OrthographicSize, 5.0f) << "both fingers just touched down";
    EXPECT_NEAR(glm::length(m_Base->m_LastAvgDist), 280.0f / 72.0f, 1e-3f);

    const glm::vec3 midBefore = m_Base->ScreenToXYPlane({640.0f, 360.0f});
    in.FeedTouch(1, TouchPhase::Moved, {464, 360});
    in.FeedTouch(2, TouchPhase::Moved, {816, 360}); // one unit further apart
    InputFrame([&] { EXPECT_TRUE(m_Base->HandleZoom()); });
    EXPECT_NEAR(m_Camera->m_OrthographicSize, 4.0f, 1e-3f) << "spreading zooms in";
    const glm::vec3 midAfter = m_Base->ScreenToXYPlane({640.0f, 360.0f});
    EXPECT_NEAR(midAfter.x, midBefore.x, 1e-3f);
    EXPECT_NEAR(midAfter.y, midBefore.y, 1e-3f);

    in.FeedTouch(2, TouchPhase::Ended, {816, 360});
    InputFrame([&] { m_Base->HandleZoom(); }); // the lifted finger is listed for this frame
    InputFrame([&] { EXPECT_FALSE(m_Base->HandleZoom()) << "one finger left"; });
}

TEST_F(CameraBaseTest, ClipKeepsTheViewInTheBoxAndANarrowBoxBeatsTheSmallestSize)
{
    m_Box->m_Size = {4.0f, 30.0f, 1.0f}; // hx 2 < size x aspect
    m_Base->m_MinZoom = 3.0f;
    m_Base->Clip();
    EXPECT_NEAR(m_Camera->m_OrthographicSize, 2.0f / m_Camera->Aspect(), 1e-5f);

    m_Box->m_Size = {40.0f, 10.0f, 1.0f};
    m_Box->m_Center = {0.0f, 1.0f, 0.0f};
    m_GridObject->GetTransform().SetPosition({10.0f, 0.0f, 0.0f}); // box centre (10, 1)
    m_Camera->m_OrthographicSize = 3.0f;
    m_Object->GetTransform().SetPosition({100.0f, -100.0f, -10.0f});
    m_Base->Clip();
    const float w = 3.0f * m_Camera->Aspect();
    EXPECT_NEAR(CamPos().x, 10.0f + 20.0f - w, 1e-4f);
    EXPECT_NEAR(CamPos().y, 1.0f - 5.0f + 3.0f, 1e-4f);
    EXPECT_EQ(CamPos().z, -10.0f);
}

TEST_F(CameraBaseTest, TheFollowedObjectIsGlidedToThenSnappedOntoWhenClose)
{
    GameObject* target = GameObject::Create("Target");
    target->GetTransform().SetPosition({2.0f, 0.0f, 5.0f});
    m_Base->m_TargetLookAt = target;
    m_Base->m_AnimTowardsSnakeFactor = 1.0f;
    GameFrames(1); // sets the frame time
    m_Base->HandleLookAt();
    EXPECT_NEAR(CamPos().x, 2.0f * fftest::kFrameTime, 1e-5f);
    EXPECT_EQ(CamPos().z, -10.0f);
    m_Object->GetTransform().SetPosition({1.996f, 0.0f, -10.0f});
    m_Base->HandleLookAt();
    EXPECT_EQ(CamPos(), glm::vec3(2.0f, 0.0f, -10.0f));
    EXPECT_EQ(m_Base->m_TargetLookAt.Get(), target) << "still followed";
}

// ---------------------------------------------------------------------------------------------------------
// The in-level camera on a level scene

class GameCameraTest : public CameraTestBase
{
  protected:
    GameCameraMovement* m_Cam = nullptr;

    // Builds the level; a_KeepPlaying adds a condition that is never met.
    void Load(const std::string& a_Text, bool a_KeepPlaying = true)
    {
        LevelError error;
        auto level = ParseLevel(a_Text, error);
        ASSERT_TRUE(level.has_value()) << error.Message;
        std::vector<std::string> problems;
        ASSERT_TRUE(BuildLevelScene(*level, problems));
        if (a_KeepPlaying) Engine().Find("GridLogic")->AddComponent<NeverMetGoal>();
        m_Cam = Engine().Find("GameCamera")->GetComponent<GameCameraMovement>();
        ASSERT_NE(m_Cam, nullptr);
    }
    // Plays a script as scripted play does; returns what it printed.
    std::string Play(const std::string& a_Script)
    {
        std::ostringstream out, err;
        HeadlessPlay play(Engine(), out);
        std::istringstream script(a_Script);
        EXPECT_EQ(play.Run(script, err), 0) << err.str();
        return out.str();
    }
    GridLogic* Grid() { return Engine().Find("GridLogic")->GetComponent<GridLogic>(); }
    GameObject* SnakeObject(char a_Letter)
    {
        for (Snake* s : Grid()->GetGameObject().GetComponentsInChildren<Snake>())
            if (SnakeLetterOf(s->m_SnakeColor.r, s->m_SnakeColor.g, s->m_SnakeColor.b) == a_Letter)
                return &s->GetGameObject();
        return nullptr;
    }
    Point2DI Head(char a_Letter) { return Grid()->GetPosition(SnakeObject(a_Letter)); }
    glm::vec2 ScreenOf(glm::vec3 a_World)
    {
        return glm::vec2(m_Cam->GetCamera()->WorldToScreenPoint(a_World));
    }
    // Keeps the view still, so that screen positions stay where they were computed.
    void FreezeView()
    {
        m_Cam->m_AnimTowardsSnakeFactor = 0.0f;
        m_Cam->m_TargetLookAt = nullptr;
    }
};

// Lines of a dump that start with a_Key.
std::string Line(const std::string& a_Dump, const std::string& a_Key, int a_Index = 0)
{
    std::istringstream in(a_Dump);
    int seen = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(a_Key, 0) == 0 && seen++ == a_Index) return line;
    return "";
}

// Two upright snakes on the ground: a step sideways tips one over, which is a fall and so a step.
const char* kStairs = "title: Stairs\n"
                      "goals: food\n"
                      "map:\n"
                      ".........\n"
                      "..R...G..\n"
                      "..r...g..\n"
                      "#########\n";

TEST_F(GameCameraTest, UndoAndRestartKeysRestoreTheBoardAndTheSnakeOfTheSameColourStaysSelected)
{
    Load(kStairs);
    const std::string out = Play("dump\n"
                                 "left\n" // R tips over to the left: step 1
                                 "switch\n"
                                 "dump\n"
                                 "left\n" // G tips over: step 2
                                 "dump\n"
                                 "undo\n" // back to step 1, G still selected
                                 "dump\n"
                                 "restart\n"
                                 "dump\n");
    EXPECT_EQ(Line(out, "selected:", 0), "selected: R");
    EXPECT_EQ(Line(out, "step:", 1), "step: 1 of 1");
    EXPECT_EQ(Line(out, "snake R:", 1), "snake R: 1,1 2,1");
    EXPECT_EQ(Line(out, "selected:", 1), "selected: G");
    EXPECT_EQ(Line(out, "step:", 2), "step: 2 of 2");
    EXPECT_EQ(Line(out, "snake G:", 2), "snake G: 5,1 6,1");
    EXPECT_EQ(Line(out, "step:", 3), "step: 1 of 2");
    EXPECT_EQ(Line(out, "snake G:", 3), "snake G: 6,2 6,1");
    EXPECT_EQ(Line(out, "selected:", 3), "selected: G");
    EXPECT_EQ(Line(out, "step:", 4), "step: 0 of 2");
    EXPECT_EQ(Line(out, "snake R:", 4), "snake R: 2,2 2,1");
    EXPECT_EQ(Line(out, "selected:", 4), "selected: G");
    // The selection is the rebuilt snake of that colour, not the destroyed one.
    GameObject* g = SnakeObject('G');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(m_Cam->m_CurSnake.Get(), g);
    EXPECT_TRUE(g->GetComponent<Snake>()->m_Selected);
}

// R pushes the box off its ledge: the box falls four cells, one per frame, and the board stays busy.
const char* kPit = "title: Pit\n"
                   "goals: food\n"
                   "map:\n"
                   ".........\n"
                   "....1Rr..\n"
                   "....####.\n"
                   ".........\n"
                   "G........\n"
                   "g........\n"
                   "#########\n";

TEST_F(GameCameraTest, APressWhileTheBoardIsBusyIsDroppedAndNotRemembered)
{
    Load(kPit);
    const std::string out = Play("press Left\n" // the box starts to fall
                                 "press Left\n" // busy: dropped
                                 "settle\n"
                                 "dump\n");
    EXPECT_EQ(Line(out, "snake R:"), "snake R: 4,5 5,5");
    EXPECT_EQ(Line(out, "step:"), "step: 1 of 1");
    EXPECT_EQ(Line(out, "g..1"), "g..1.....") << "the box lies at the bottom of the pit";
}

TEST_F(GameCameraTest, ResetLevelIsHonouredWhileTheBoardIsBusy)
{
    Load(kPit);
    const std::string out = Play("switch\n"
                                 "right\n" // G tips over: step 1
                                 "switch\n"
                                 "press Left\n"        // the box starts to fall
                                 "press Reset Level\n" // honoured at once
                                 "settle\n"
                                 "dump\n");
    EXPECT_EQ(Line(out, "step:"), "step: 0 of 1");
    EXPECT_EQ(Line(out, "snake R:"), "snake R: 5,5 6,5");
    EXPECT_EQ(Line(out, "snake G:"), "snake G: 0,2 0,1");
}

TEST_F(GameCameraTest, ASnakeClickedWhileTheBoardIsBusyIsSelectedButAMoveInThatFrameIsDropped)
{
    Load(kPit);
    Play("press Left\n"); // the box is falling
    ASSERT_FALSE(Grid()->m_CurrentStepResolved);
    FreezeView();
    Input& in = Input::Instance();
    in.FeedMouseMove(ScreenOf(SnakeObject('G')->GetTransform().Position()));
    in.FeedMouseButton(MouseButton::Left, true);
    in.TapKey(Key::Up);
    GameFrames(1);
    EXPECT_EQ(m_Cam->m_CurSnake.Get(), SnakeObject('G')) << "selecting works while busy";
    EXPECT_EQ(Head('G'), Point2DI(0, 2)) << "the move of the same frame is dropped";
    in.FeedMouseButton(MouseButton::Left, false);
    const std::string out = Play("settle\ndump\n");
    EXPECT_EQ(Line(out, "snake G:"), "snake G: 0,2 0,1");
    EXPECT_EQ(Line(out, "selected:"), "selected: G");
}

TEST_F(GameCameraTest, AHeldDirectionMovesOnceAndUndoAtStepZeroDoesNothing)
{
    Load(kStairs);
    Play("settle\n");
    Input::Instance().FeedKey(Key::Left, true);
    GameFrames(120);
    Input::Instance().FeedKey(Key::Left, false);
    GameFrames(2);
    EXPECT_EQ(Head('R'), Point2DI(1, 1));
    EXPECT_EQ(Grid()->CurrentStep(), 1);
    Play("undo\nundo\n");
    EXPECT_EQ(Grid()->CurrentStep(), 0);
    EXPECT_EQ(Head('R'), Point2DI(2, 2));
}

TEST_F(GameCameraTest, SwitchSnakeCyclesInChildOrderAndWraps)
{
    Load("title: Three\ngoals: food\nmap:\nRr.Gg.Bb.\n#########\n");
    const std::string out = Play("dump\nswitch\ndump\nswitch\ndump\nswitch\ndump\n");
    EXPECT_EQ(Line(out, "selected:", 0), "selected: R");
    EXPECT_EQ(Line(out, "selected:", 1), "selected: G");
    EXPECT_EQ(Line(out, "selected:", 2), "selected: B");
    EXPECT_EQ(Line(out, "selected:", 3), "selected: R");
}

TEST_F(GameCameraTest, TheCellUnderAScreenPointIsReadInTheGridsOwnPlane)
{
    Load("title: Plane\ngoals: food\nmap:\n.........\nRr.......\n#########\n");
    Play("settle\n");
    FreezeView();
    GameObject* gridObject = &Grid()->GetGameObject();
    gridObject->GetTransform().SetPosition({0.5f, -2.0f, 3.0f}); // shifted and set back in depth
    const struct
    {
        glm::vec3 World; // a point on the grid's plane, in world units
        Point2DI Cell;
    } cases[] = {
        {{0.5f, -2.0f, 3.0f}, {0, 0}},
        {{3.9f, -0.9f, 3.0f}, {3, 1}},
        {{3.1f, -0.6f, 3.0f}, {3, 1}},
        {{-0.2f, -2.4f, 3.0f}, {-1, 0}},
    };
    for (const auto& c : cases)
    {
        const glm::vec2 screen = ScreenOf(c.World);
        const glm::vec3 p = m_Cam->GridPlanePoint(screen);
        EXPECT_NEAR(p.x, c.World.x - 0.5f, 1e-3f);
        EXPECT_NEAR(p.y, c.World.y + 2.0f, 1e-3f);
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        EXPECT_EQ(m_Cam->CellUnder(screen), c.Cell) << c.World.x << "," << c.World.y;
    }
}

TEST_F(GameCameraTest, MouseDragMovesOneCellPerCellOfDragAndShowsTheArrows)
{
    Load("title: Drag\ngoals: food\nmap:\n.........\n....Rr...\n#########\n");
    Play("settle\n");
    ASSERT_NE(m_Cam->m_MoveHelperInst[0].Get(), nullptr);
    EXPECT_FALSE(m_Cam->m_MoveHelperInst[0]->ActiveSelf());
    // A drawing child, so that the arrow's growth shows.
    GameObject* shaft = GameObject::Create("Shaft", m_Cam->m_MoveHelperInst[0].Get());
    shaft->AddComponent<MeshRenderer>();
    FreezeView();
    Input& in = Input::Instance();
    auto mouseAt = [&](glm::vec2 a_Cell) { in.FeedMouseMove(ScreenOf(glm::vec3(a_Cell, 0.0f))); };

    mouseAt({4.0f, 1.0f}); // on R's head
    in.FeedMouseButton(MouseButton::Left, true);
    GameFrames(1);
    FreezeView();
    EXPECT_FALSE(m_Cam->m_Swiping);

    mouseAt({3.1f, 1.0f}); // 0.9 cells to the left: arrows, no move
    GameFrames(1);
    EXPECT_TRUE(m_Cam->m_MoveHelperInst[0]->ActiveSelf());
    EXPECT_TRUE(m_Cam->m_MoveHelperInst[1]->ActiveSelf());
    EXPECT_EQ(Head('R'), Point2DI(4, 1));
    EXPECT_NEAR(shaft->GetTransform().LocalScale().x, 0.9f, 1e-3f);
    EXPECT_NEAR(m_Cam->m_MoveHelperInst[0]->FindChild("MovingArrow")->GetTransform().LocalPosition().x, 0.9f,
                1e-3f);
    const glm::quat turned = m_Cam->m_MoveHelperInst[0]->GetTransform().Rotation();
    EXPECT_NEAR(std::abs(glm::dot(turned, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)))), 1.0f,
                1e-4f)
        << "the horizontal arrow points along the drag, to the left";

    const glm::vec3 anchor = m_Cam->m_Start;
    mouseAt({2.9f, 1.2f}); // 1.1 cells left, 0.2 up: one cell left, re-anchored
    GameFrames(1);
    EXPECT_EQ(Head('R'), Point2DI(3, 1));
    EXPECT_NE(m_Cam->m_Start, anchor);

    // Dragging right now pulls into the body: refused, |dy| <= 1, the anchor stays.
    const glm::vec3 anchor2 = m_Cam->m_Start;
    in.FeedMouseMove(glm::vec2(anchor2) + ScreenOf(glm::vec3(4.2f, 1.0f, 0.0f)) -
                     ScreenOf(glm::vec3(3.0f, 1.0f, 0.0f)));
    GameFrames(1);
    EXPECT_EQ(Head('R'), Point2DI(3, 1));
    EXPECT_EQ(m_Cam->m_Start, anchor2);

    in.FeedMouseButton(MouseButton::Left, false);
    GameFrames(1);
    EXPECT_TRUE(m_Cam->m_Swiping);
}

TEST_F(GameCameraTest, ASwipeMovesAlongItsDirectionOnlyWhenLongerThanFortyPixels)
{
    const struct
    {
        glm::vec2 Swipe; // pixels
        bool Moves;
        glm::ivec2 Head; // the first cell the head is moved to
    } cases[] = {
        {{40.0f, 0.0f}, false, {}},     {{-41.0f, 0.0f}, true, {3, 2}},
        {{0.0f, 60.0f}, true, {4, 3}},  {{29.0f, 29.0f}, true, {3, 2}}, // exactly 45 degrees goes left
        {{50.0f, -5.0f}, true, {5, 2}},
    };
    for (const auto& c : cases)
    {
        Load("title: Swipe\ngoals: food\nmap:\n.........\n....R....\n....r....\n#########\n");
        Play("settle\n");
        MoveSpy* spy = SnakeObject('R')->AddComponent<MoveSpy>();
        Input& in = Input::Instance();
        const glm::vec2 from(100.0f, 100.0f); // away from the snake
        in.FeedTouch(7, TouchPhase::Began, from);
        GameFrames(1);
        in.FeedTouch(7, TouchPhase::Moved, from + c.Swipe * 0.5f);
        GameFrames(1);
        EXPECT_TRUE(spy->m_MovedTo.empty()) << "nothing moves before the finger is lifted";
        in.FeedTouch(7, TouchPhase::Ended, from + c.Swipe);
        GameFrames(1);
        ASSERT_EQ(spy->m_MovedTo.empty(), !c.Moves) << c.Swipe.x << "," << c.Swipe.y;
        if (c.Moves)
        {
            EXPECT_EQ(spy->m_MovedTo.front(), c.Head) << c.Swipe.x << "," << c.Swipe.y;
        }
        GameFrames(60);
        Engine().CurrentScene().Clear();
    }
}

TEST_F(GameCameraTest, AfterAResetAFingerSteersTheSnakeTowardsItselfAndTwoFingersDenySingleControl)
{
    Load("title: Steer\ngoals: food\nmap:\n.........\n....R....\n....r....\n#########\n");
    Play("settle\n");
    FreezeView();
    MoveSpy* spy = SnakeObject('R')->AddComponent<MoveSpy>();
    Input& in = Input::Instance();
    in.FeedTouch(1, TouchPhase::Began, ScreenOf(glm::vec3(4.0f, 2.0f, 0.0f)));
    GameFrames(1);
    m_Cam->ResetSnake(); // clears the swipe mode while the finger stays down
    EXPECT_FALSE(m_Cam->m_Swiping);
    in.FeedTouch(1, TouchPhase::Moved, ScreenOf(glm::vec3(4.5f, 2.3f, 0.0f))); // within 0.7 cells: nothing
    GameFrames(1);
    EXPECT_TRUE(spy->m_MovedTo.empty());
    in.FeedTouch(1, TouchPhase::Moved, ScreenOf(glm::vec3(6.2f, 2.4f, 0.0f)));
    GameFrames(1);
    ASSERT_EQ(spy->m_MovedTo.size(), 1u);
    EXPECT_EQ(spy->m_MovedTo.front(), glm::ivec2(5, 2));

    in.FeedTouch(2, TouchPhase::Began, {900, 600});
    GameFrames(1);
    EXPECT_TRUE(m_Cam->m_DenyingSingle);
    in.FeedTouch(2, TouchPhase::Ended, {900, 600});
    GameFrames(30);
    const size_t moves = spy->m_MovedTo.size();
    in.FeedTouch(1, TouchPhase::Moved, ScreenOf(glm::vec3(1.0f, 2.0f, 0.0f)));
    GameFrames(2);
    EXPECT_EQ(spy->m_MovedTo.size(), moves) << "one finger left of two: still denied";
    in.FeedTouch(1, TouchPhase::Ended, ScreenOf(glm::vec3(1.0f, 2.0f, 0.0f)));
    GameFrames(2);
    EXPECT_FALSE(m_Cam->m_DenyingSingle);
}

TEST_F(GameCameraTest, AGoalOutOfViewGetsAnArrowAtTheViewsEdgePointingAtIt)
{
    Load("title: Far\ngoals: food\nmap:\n"
         "..............................@\n"
         "Rr.............................\n"
         "###############################\n");
    // The goal piece's own behaviour comes with the goals; the camera needs only its WormGoal.
    GameObject* goal = Grid()->GetGameObject().FindChild("Goal");
    ASSERT_NE(goal, nullptr);
    if (goal->GetComponent<WormGoal>() == nullptr) goal->AddComponent<WormGoal>();
    Play("settle\n");
    ASSERT_EQ(m_Cam->m_GoalPointersInst.size(), 1u);
    GameObject* arrow = m_Cam->m_GoalPointersInst[0].m_First.Get();
    MoveSpy* spy = arrow->AddComponent<MoveSpy>();
    FreezeView();
    Camera* camera = m_Cam->GetCamera();
    camera->m_OrthographicSize = 2.0f;
    m_Cam->GetTransform().SetPosition({3.0f, 1.0f, -10.0f});
    m_Cam->UpdateGoalArrows();
    const float h = 2.0f, w = h * camera->Aspect();
    ASSERT_FALSE(spy->m_Visible.empty());
    EXPECT_TRUE(spy->m_Visible.back());
    const glm::vec3 at = arrow->GetTransform().Position();
    EXPECT_NEAR(at.x, 3.0f + w - 0.2f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f) << "the goal's own height, inside the view";
    EXPECT_NEAR(at.z, -9.0f, 1e-4f);
    const glm::vec3 up = arrow->GetTransform().Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.x, 1.0f, 1e-4f) << "its up direction points at the goal";

    // Less than the visible distance outside the view: hidden, still kept inside the padding.
    const float cx = 30.0f - w - 0.1f;
    m_Cam->GetTransform().SetPosition({cx, 1.0f, -10.0f});
    m_Cam->UpdateGoalArrows();
    EXPECT_FALSE(spy->m_Visible.back());
    EXPECT_NEAR(arrow->GetTransform().Position().x, cx + w - 0.2f, 1e-4f);
    // Inside the view: placed on the goal.
    m_Cam->GetTransform().SetPosition({28.0f, 1.0f, -10.0f});
    m_Cam->UpdateGoalArrows();
    EXPECT_FALSE(spy->m_Visible.back());
    EXPECT_NEAR(arrow->GetTransform().Position().x, 30.0f, 1e-4f);
}

TEST_F(GameCameraTest, TheGridHandsTheColourBackAroundEverySnapshotLoad)
{
    Load(kStairs);
    Play("left\nswitch\n");
    ASSERT_EQ(Grid()->CurrentStep(), 1);
    // Whatever the camera holds before a load is what it holds after it; the snapshot's own record of
    // the colour at save time (R) is not used.
    const Color green = m_Cam->m_CurSnakeColor;
    Grid()->SetCurrentStep(1);
    EXPECT_EQ(m_Cam->m_CurSnakeColor, green);
    EXPECT_TRUE(m_Cam->m_FindSnake);
    GameFrames(1);
    EXPECT_EQ(m_Cam->m_CurSnake.Get(), SnakeObject('G'));
}

TEST_F(GameCameraTest, AFinishedLevelOnlyHurriesItsTransitionThenPlaysAgainOnAKey)
{
    // A loadable level scene, so that it can be played again.
    Engine().AddSceneSource([](const std::string& a_Name) { return a_Name == "Stairs"; },
                            [this](const std::string&, Scene&)
                            {
                                Load(kStairs);
                                return true;
                            });
    ASSERT_TRUE(Engine().LoadSceneNow("Stairs"));
    Play("settle\n");
    GameFrames(40); // past the start wait and the opening
    ScreenTransitionHandler* handler = m_Cam->screenTransitionHandler.Get();
    ASSERT_NE(handler, nullptr);
    Grid()->FinnishedLevel.Invoke();
    EXPECT_TRUE(m_Cam->m_Finnished);
    EXPECT_EQ(handler->GetState(), ScreenTransitionHandler::State::Delayed);
    EXPECT_EQ(handler->Target(), "LevelSelector");
    EXPECT_NE(m_Cam->GetGameObject().FindChild("FinnishedLevelEffect"), nullptr);

    Input::Instance().TapKey(Key::Left); // hurries instead of moving
    GameFrames(2);
    EXPECT_EQ(Head('R'), Point2DI(2, 2));
    EXPECT_TRUE(handler->isHurrying);
    // Hurried: 0.1 s, then a closing of 0.5 s; there is no world map here, so the level shows as done.
    GameFrames(45);
    EXPECT_EQ(handler->GetState(), ScreenTransitionHandler::State::Opening)
        << "the clouds open on the done level";
    GameFrames(40);
    EXPECT_EQ(handler->GetState(), ScreenTransitionHandler::State::Done);

    // Accept presses the panel's focused "Copy solution" and stays; the next other key plays the level
    // again from its start.
    GameObject* oldGrid = &Grid()->GetGameObject();
    Input::Instance().TapKey(Key::Enter);
    GameFrames(3);
    EXPECT_EQ(&Grid()->GetGameObject(), oldGrid);
    Input::Instance().TapKey(Key::Space);
    GameFrames(3);
    EXPECT_NE(&Grid()->GetGameObject(), oldGrid);
    GameCameraMovement* fresh = Engine().Find("GameCamera")->GetComponent<GameCameraMovement>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->m_Finnished);
}

TEST_F(GameCameraTest, TheFadeWaitsItsDelayWhenNotHurried)
{
    Load(kStairs);
    Play("settle\n");
    GameFrames(40);
    m_Cam->m_FinnishedFadeTime = 0.5f;
    Grid()->FinnishedLevel.Invoke();
    ScreenTransitionHandler* handler = m_Cam->screenTransitionHandler.Get();
    GameFrames(25);
    EXPECT_EQ(handler->GetState(), ScreenTransitionHandler::State::Delayed);
    GameFrames(10);
    EXPECT_EQ(handler->GetState(), ScreenTransitionHandler::State::Closing);
}
} // namespace

namespace
{
// A quick tap of Escape, down and up within one frame, opens the menu; another closes it.
TEST_F(GameCameraTest, AQuickTapOfTheMenuKeyOpensAndClosesTheMenu)
{
    Load("title: T\nmap:\n.Rr....@\n########\n");
    Play("wait 40\n");
    auto tap = [&]
    {
        Input::Instance().FeedKey(Key::Escape, true);
        Input::Instance().FeedKey(Key::Escape, false);
        Play("wait 3\n");
    };
    tap();
    EXPECT_TRUE(InterfaceMenuOpen());
    tap();
    EXPECT_FALSE(InterfaceMenuOpen());
}
} // namespace
