// The real game in a window: the binary plays a short script on a test level under a virtual display
// (or offscreen when there is no X server to start) and writes a screenshot of its own frame, which
// must show the level with the snake where it stands.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Rgb
{
    int r, g, b;
};

std::string Quote(const std::string& a_Text)
{
    return "'" + a_Text + "'";
}

bool HaveXvfb()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The screenshot of the game after playing one of the window cases, as RGB rows; empty when it failed.
struct Shot
{
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;
    Rgb at(int x, int y) const
    {
        const unsigned char* p =
            pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return Rgb{p[0], p[1], p[2]};
    }
    static bool Red(Rgb p) { return p.r > 150 && p.r > p.g + 50 && p.r > p.b + 50; }
    int CountRed(int x0, int y0, int x1, int y1) const
    {
        int red = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Red(at(x, y))) ++red;
        return red;
    }
};

Shot PlayCase(const std::string& a_Case)
{
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("fruitfall_window_" + a_Case + ".png");
    std::filesystem::remove(shot);
    const std::string cases = FRUITFALL_WINDOW_PLAY_DIR;
    const std::string home = ::testing::TempDir() + "fruitfall-window-home-" + a_Case;
    std::filesystem::remove_all(home);
    const std::string game = Quote(FRUITFALL_GAME_BINARY) + " --level-file " +
                             Quote(cases + "/" + a_Case + ".level") + " --script " +
                             Quote(cases + "/" + a_Case + ".script") + " --screenshot " +
                             Quote(shot.string()) + " --home " + Quote(home);
    const std::string command =
        HaveXvfb()
            ? "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " + game
            : "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game;
    Shot out;
    EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    int n = 0;
    unsigned char* img = stbi_load(shot.string().c_str(), &out.w, &out.h, &n, 3);
    EXPECT_NE(img, nullptr) << "no readable screenshot at " << shot;
    if (img == nullptr) return out;
    out.pixels.assign(img, img + static_cast<size_t>(out.w) * static_cast<size_t>(out.h) * 3);
    stbi_image_free(img);
    return out;
}

TEST(WindowPlay, ScreenshotShowsTheLevelAndTheSnakeWhereItStands)
{
    const Shot shot = PlayCase("centre_snake");
    ASSERT_FALSE(shot.pixels.empty());
    EXPECT_EQ(shot.w, 1280);
    EXPECT_EQ(shot.h, 720);
    const int w = shot.w, h = shot.h;

    std::set<int> colours;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4)
        {
            Rgb p = shot.at(x, y);
            colours.insert((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
        }
    EXPECT_GE(colours.size(), 40u) << "the frame looks blank";

    // The level is framed around its middle; after one move up the red snake's head stands just above
    // the middle of the screen, its body across the middle. Look for its red there.
    EXPECT_GT(shot.CountRed(w / 2 - 90, h / 2 - 90, w / 2 + 90, h / 2 + 40), 400)
        << "no red snake near the middle of the screen";
}

TEST(WindowPlay, AfterAnUndoTheSnakeIsDrawnWhereItStands)
{
    // One move and its undo: the board is rebuilt from the first snapshot. The red snake stands on the
    // ledge across the middle of the screen again, not at the grid's origin low on the left.
    const Shot shot = PlayCase("undo_snake");
    ASSERT_FALSE(shot.pixels.empty());
    const int w = shot.w, h = shot.h;
    EXPECT_GT(shot.CountRed(w / 2 - 140, h / 2 - 60, w / 2 + 140, h / 2 + 20), 2000)
        << "no red snake on the ledge in the middle of the screen";
    EXPECT_LT(shot.CountRed(0, h * 5 / 8, w / 3, h * 5 / 6), 50)
        << "red drawn low on the left, at the origin";
}
// The frame 55 frames into a level (0.3 s into the clouds' opening): soft white clouds still cover a
// good part of the screen from its edges, and the level shows through the gap they open in the middle.
TEST(WindowPlay, TheCloudsPartMidTransition)
{
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "fruitfall_window_clouds.png";
    std::filesystem::remove(shot);
    const std::string cases = FRUITFALL_WINDOW_PLAY_DIR;
    const std::string game = Quote(FRUITFALL_GAME_BINARY) + " --level-file " +
                             Quote(cases + "/centre_snake.level") + " --frames 55 --screenshot " +
                             Quote(shot.string()) + " --home " +
                             Quote(::testing::TempDir() + "fruitfall-window-clouds-home");
    ASSERT_EQ(
        std::system(("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game + " >/dev/null 2>&1").c_str()),
        0)
        << game;
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(img, nullptr) << "no readable screenshot at " << shot;
    auto cloudy = [&](int x0, int y0, int x1, int y1)
    {
        int white = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
            {
                const unsigned char* p =
                    img + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
                ++all;
                if (p[0] > 215 && p[1] > 215 && p[2] > 225) ++white;
            }
        return static_cast<float>(white) / static_cast<float>(all);
    };
    const float frame = cloudy(0, 0, w, h);
    EXPECT_GT(frame, 0.25f) << "too little cloud for the middle of a transition";
    EXPECT_LT(frame, 0.9f) << "the clouds have not parted";
    EXPECT_GT(cloudy(0, h / 2, w / 6, h), 0.6f) << "no cloud at the lower left";
    EXPECT_GT(cloudy(w * 5 / 6, h / 2, w, h), 0.6f) << "no cloud at the lower right";
    EXPECT_LT(cloudy(w / 2 - 80, h / 2 - 80, w / 2 + 80, h / 2 + 20), 0.3f) << "the middle is still covered";
    stbi_image_free(img);
}
} // namespace
