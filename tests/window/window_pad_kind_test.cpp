// The window backend tells the kinds of pad apart: SDL virtual game controllers that present
// themselves as pads with symbols, with swapped letters and as an unknown pad are plugged in one after
// another, and the bindings' names follow the pad plugged in last.
#include "app/Game.h"
#include "input/BindingNames.h"
#include "persistence/SaveStateManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/WindowApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace ff
{
namespace
{
// A virtual game controller with the USB ids that SDL recognises a kind of pad by.
int AttachPad(Uint16 a_Vendor, Uint16 a_Product)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = a_Vendor;
    desc.product_id = a_Product;
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST(WindowPadKind, BindingsAreNamedAsThePadPluggedInLastPrintsItsButtons)
{
    Input::Instance().Reset();
    PrepareGame(FRUITFALL_TEST_DATA, ::testing::TempDir() + "fruitfall-pad-kind-home");
    SaveStateManager::Instance().Reset();
    Engine engine;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    sdl::WindowApp app;
    sdl::WindowOptions options;
    options.m_Width = 320;
    options.m_Height = 180;
    options.m_Hidden = true;
    options.m_Msaa = 0;
    options.m_FixedDeltaTime = 1.0f / 60.0f;
    std::string error;
    if (!app.Create(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    auto frames = [&](int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            app.RunFrame();
    };
    const auto bottom = [] { return ReadableBindingName(Binding::FromGamepadButton(GamepadButton::A)); };
    const auto top = [] { return ReadableBindingName(Binding::FromGamepadButton(GamepadButton::Y)); };

    const int symbols = AttachPad(0x054c, 0x09cc);
    ASSERT_GE(symbols, 0) << SDL_GetError();
    frames(3);
    EXPECT_EQ(Input::Instance().CurrentGamepadKind(), GamepadKind::SymbolFace);
    EXPECT_EQ(bottom(), "Pad Cross");
    EXPECT_EQ(top(), "Pad Triangle");

    const int swapped = AttachPad(0x057e, 0x2009);
    ASSERT_GE(swapped, 0) << SDL_GetError();
    frames(3);
    EXPECT_EQ(bottom(), "Pad B");
    EXPECT_EQ(top(), "Pad X");

    SDL_JoystickDetachVirtual(swapped);
    frames(3);
    EXPECT_EQ(bottom(), "Pad Cross") << "the pad still connected names the buttons again";

    const int unknown = AttachPad(0x1234, 0x5678);
    ASSERT_GE(unknown, 0) << SDL_GetError();
    frames(3);
    EXPECT_EQ(Input::Instance().CurrentGamepadKind(), GamepadKind::Generic);
    EXPECT_EQ(bottom(), "Pad A");

    SDL_JoystickDetachVirtual(unknown);
    SDL_JoystickDetachVirtual(symbols);
    frames(2);
    EXPECT_EQ(Input::Instance().GamepadCount(), 0);
    app.Destroy();
    Input::Instance().Reset();
}
} // namespace
} // namespace ff
