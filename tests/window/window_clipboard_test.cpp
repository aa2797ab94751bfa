// The window puts the game's clipboard on the system's: what the game copies while a window is open
// is SDL's clipboard text, and once the window is gone the game copies into memory again.
#include "platform/Clipboard.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/WindowApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace ff
{
namespace
{
TEST(WindowClipboard, TheWindowCopiesToTheSystemsClipboardAndMemoryTakesOverWithoutIt)
{
    Input::Instance().Reset();
    Engine engine;
    sdl::WindowApp app;
    sdl::WindowOptions options;
    options.m_Width = 160;
    options.m_Height = 90;
    options.m_Hidden = true;
    options.m_FixedDeltaTime = 1.0f / 60.0f;
    std::string error;
    if (!app.Create(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    ASSERT_TRUE(Clipboard().SetText("LLURR/DD"));
    char* system = SDL_GetClipboardText();
    ASSERT_NE(system, nullptr);
    EXPECT_STREQ(system, "LLURR/DD");
    SDL_free(system);
    SDL_SetClipboardText("RR/U");
    EXPECT_EQ(Clipboard().Text(), "RR/U") << "the game reads what the system holds";
    app.Destroy();

    Clipboard().SetText("D");
    EXPECT_EQ(Clipboard().Text(), "D");
}
} // namespace
} // namespace ff
