// The first view of every shipped level: no piece may start under the level's title panel or its row
// of buttons, where a player could not see it (a goal hidden there makes a level look unfinishable).
#include "test_engine.h"

#include "app/GameFrame.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "input/MappedInput.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/Widget.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace ff;

namespace
{
class LevelViewTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetSize(1280, 720);
        Input::Instance().Reset();
        UIKit::Reset();
        MappedInput::Instance().Update();
    }
    void TearDown() override
    {
        Input::Instance().Reset();
        UIKit::Reset();
        EngineTest::TearDown();
    }

    // The cells of a level text that hold a piece a player has to see, each with its map character,
    // and whether one of them lies under the title panel or the buttons once the level has started.
    std::vector<std::string> HiddenPieces(const std::string& a_Text)
    {
        LevelError error;
        std::optional<LevelDescription> level = ParseLevel(a_Text, error);
        EXPECT_TRUE(level.has_value()) << error.Message;
        if (!level) return {"the level does not parse"};
        std::vector<std::string> problems;
        EXPECT_TRUE(BuildLevelScene(*level, problems));
        // About a second and a half: the camera has found the snake and the interface is laid out.
        for (int i = 0; i < 90; ++i)
            RunGameFrame(Engine(), fftest::kFrameTime);

        GameObject* cameraObject = Engine().Find("GameCamera");
        GameObject* grid = Engine().Find("GridLogic");
        GameObject* root = Engine().Find("GameUIRootJr");
        if (cameraObject == nullptr || grid == nullptr || root == nullptr)
            return {"the level scene is incomplete"};
        const Camera* camera = cameraObject->GetComponent<Camera>();
        std::vector<Rect> panels;
        for (const char* name : {"Info", "Buttons"})
            if (GameObject* o = Utility::RecurseFind(name, root);
                o != nullptr && o->GetComponent<Widget>() != nullptr)
                panels.push_back(o->GetComponent<Widget>()->ScreenRect());
        EXPECT_EQ(panels.size(), 2u) << "the title panel and the buttons";

        std::vector<std::string> hidden;
        const glm::vec3 origin = grid->GetTransform().Position();
        for (int row = 0; row < level->Height; ++row)
            for (int x = 0; x < level->Width; ++x)
            {
                const char c = level->Map[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (c == '.' || c == '#') continue;
                const int y = level->Height - 1 - row;
                const glm::vec3 screen = camera->WorldToScreenPoint(origin + glm::vec3(x, y, 0.0f));
                // Widgets measure from the top of the screen, the camera from the bottom.
                const float sx = screen.x, sy = static_cast<float>(Screen::Height()) - screen.y;
                for (const Rect& r : panels)
                    if (sx >= r.x && sx <= r.x + r.width && sy >= r.y && sy <= r.y + r.height)
                        hidden.push_back(std::string(1, c) + " at " + std::to_string(x) + "," +
                                         std::to_string(y));
            }
        return hidden;
    }
};

std::string ReadFile(const std::filesystem::path& a_Path)
{
    std::ifstream in(a_Path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LevelViewTest, AGoalAtTheTopLeftOfANarrowLevelStartsUnderTheTitle)
{
    // A level as wide as the view, climbing to a goal in its top-left corner: the view rests on the
    // snake at the bottom, and the goal's cell falls under the title panel.
    const std::vector<std::string> hidden = HiddenPieces("title: Corner\n"
                                                         "map:\n"
                                                         ".@..................\n"
                                                         "###.................\n"
                                                         "###.................\n"
                                                         "###.................\n"
                                                         "###.................\n"
                                                         "###.................\n"
                                                         "###.................\n"
                                                         "###.................\n"
                                                         "###.................\n"
                                                         ".rR.................\n"
                                                         "####################\n");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0], "@ at 1,10");
}

TEST_F(LevelViewTest, NoShippedLevelStartsWithAPieceUnderTheInterface)
{
    const std::filesystem::path levels = std::filesystem::path(FRUITFALL_SOURCE_DIR) / "data" / "levels";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(levels))
    {
        if (entry.path().extension() != ".level") continue;
        TearDown();
        SetUp();
        const std::vector<std::string> hidden = HiddenPieces(ReadFile(entry.path()));
        std::string list;
        for (const std::string& h : hidden)
            list += " " + h + ";";
        EXPECT_TRUE(hidden.empty()) << entry.path().filename().string() << ":" << list;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no level found in " << levels.string();
}
} // namespace
