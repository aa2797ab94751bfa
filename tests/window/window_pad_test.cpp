// A pad alone drives the title menu: an SDL virtual game controller is plugged in, its d-pad moves the
// focus from Play down to Credits, and its A button presses Credits, through the window backend, the
// action map and the menu input, as with a real pad.
#include "app/Game.h"
#include "camera/InterfaceDump.h"
#include "input/MappedInput.h"
#include "persistence/SaveStateManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/WindowApp.h"
#include "platform/ui/UIKit.h"
#include "transitions/ScreenTransitionHandler.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace ff
{
namespace
{
TEST(WindowPad, TheTitleMenuIsPlayedWithAVirtualPadAlone)
{
    Input::Instance().Reset();
    UIKit::Reset();
    PrepareGame(FRUITFALL_TEST_DATA, ::testing::TempDir() + "fruitfall-pad-home");
    SaveStateManager::Instance().Reset();
    Engine engine;
    engine.AddFrameStartHook([] { MappedInput::Instance().Update(); });
    engine.AddSceneSource([](const std::string& n) { return n == "CreditsFromMenu"; },
                          [](const std::string&, Scene&) { return true; });
    // The hidden test window never has the focus; SDL drops pad input of unfocused windows otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    sdl::WindowApp app;
    sdl::WindowOptions options;
    options.m_Width = 640;
    options.m_Height = 360;
    options.m_Hidden = true;
    options.m_Msaa = 0;
    options.m_FixedDeltaTime = 1.0f / 60.0f;
    std::string error;
    if (!app.Create(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;

    GameObject* camera = GameObject::Create("GameCamera");
    camera->AddComponent<Camera>();
    auto* transition = camera->AddComponent<ScreenTransitionHandler>();
    ASSERT_NE(Resources::Instantiate("UI/TitleMenu"), nullptr);

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    auto frames = [&](int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            app.RunFrame();
    };
    auto tap = [&](SDL_GameControllerButton a_Button)
    {
        SDL_JoystickSetVirtualButton(pad, a_Button, 1);
        frames(2);
        SDL_JoystickSetVirtualButton(pad, a_Button, 0);
        frames(2);
    };
    frames(3);
    EXPECT_EQ(Input::Instance().GamepadCount(), 1) << "the virtual pad was not seen as a controller";
    EXPECT_EQ(DumpInterface(), "focus: Play\n");
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(DumpInterface(), "focus: Credits\n");
    EXPECT_EQ(UIKit::CurrentScheme(), ControlScheme::Controller);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(transition->Target(), "CreditsFromMenu");

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    app.Destroy();
    UIKit::Reset();
    Input::Instance().Reset();
}
} // namespace
} // namespace ff
