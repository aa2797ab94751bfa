// The real game in a window: the binary plays a short script on a test level under a virtual display
// (or offscreen when there is no X server to start) and writes a screenshot of its own frame, which
// must show the level with the snake where it stands.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace
{
struct Rgb
{
    int r, g, b;
};

std::string Quote(const std::string& a_Text) { return "'" + a_Text + "'"; }

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST(WindowPlay, ScreenshotShowsTheLevelAndTheSnakeWhereItStands)
{
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "fruitfall_window_play.png";
    std::filesystem::remove(shot);
    const std::string cases = FRUITFALL_WINDOW_PLAY_DIR;
    const std::string game = Quote(FRUITFALL_GAME_BINARY) + " --level-file " + Quote(cases + "/centre_snake.level") +
                             " --script " + Quote(cases + "/centre_snake.script") + " --screenshot " +
                             Quote(shot.string()) + " --home " + Quote(::testing::TempDir() + "fruitfall-window-home");
    const std::string command =
        HaveXvfb() ? "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " + game
                   : "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game;
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;

    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(img, nullptr) << "no readable screenshot at " << shot;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    auto at = [&](int x, int y) {
        const unsigned char* p = img + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return Rgb{p[0], p[1], p[2]};
    };

    std::set<int> colours;
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4)
        {
            Rgb p = at(x, y);
            colours.insert((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
        }
    EXPECT_GE(colours.size(), 40u) << "the frame looks blank";

    // The level is framed around its middle; after one move up the red snake's head stands just above
    // the middle of the screen, its body across the middle. Look for its red there.
    int red = 0;
    for (int y = h / 2 - 90; y < h / 2 + 40; ++y)
        for (int x = w / 2 - 90; x < w / 2 + 90; ++x)
        {
            Rgb p = at(x, y);
            if (p.r > 150 && p.r > p.g + 50 && p.r > p.b + 50) ++red;
        }
    EXPECT_GT(red, 400) << "no red snake near the middle of the screen";
    stbi_image_free(img);
}
// The frame 55 frames into a level (0.3 s into the clouds' opening): soft white clouds still cover a
// good part of the screen from its edges, and the level shows through the gap they open in the middle.
TEST(WindowPlay, TheCloudsPartMidTransition)
{
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "fruitfall_window_clouds.png";
    std::filesystem::remove(shot);
    const std::string cases = FRUITFALL_WINDOW_PLAY_DIR;
    const std::string game = Quote(FRUITFALL_GAME_BINARY) + " --level-file " + Quote(cases + "/centre_snake.level") +
                             " --frames 55 --screenshot " + Quote(shot.string()) + " --home " +
                             Quote(::testing::TempDir() + "fruitfall-window-clouds-home");
    ASSERT_EQ(std::system(("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + game + " >/dev/null 2>&1").c_str()), 0)
        << game;
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(img, nullptr) << "no readable screenshot at " << shot;
    auto cloudy = [&](int x0, int y0, int x1, int y1) {
        int white = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
            {
                const unsigned char* p = img + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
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
