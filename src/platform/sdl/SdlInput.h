// The input backend: SDL events into the engine's Input (keys, mouse, wheel, touches, gamepads).
//
// Positions are turned into drawable pixels with y up. Touches keep their own events: SDL's
// touch-to-mouse and mouse-to-touch emulation are switched off before SDL starts, and Input decides
// whether the first finger also drives the mouse.
#pragma once

#include "platform/input/Input.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

namespace ff::sdl
{
// Our key for an SDL scancode; nothing for keys the game does not know.
std::optional<Key> KeyFromScancode(SDL_Scancode a_Code);
std::optional<GamepadButton> ButtonFromSdl(int a_Button);
std::optional<GamepadAxis> AxisFromSdl(int a_Axis);
// How a pad of SDL's controller type labels its face buttons.
GamepadKind PadKindFromSdl(SDL_GameControllerType a_Type);

class SdlInput
{
  public:
    ~SdlInput();
    // Sets SDL's input hints; call before SDL_Init.
    static void PrepareHints();

    // The window's size in window units and in drawable pixels, for turning positions into pixels.
    void SetWindowSize(int a_WindowWidth, int a_WindowHeight, int a_DrawableWidth, int a_DrawableHeight);
    // Feeds one event into Input; false when the event is not an input event.
    bool Feed(const SDL_Event& a_Event, Input& a_Input);
    void CloseControllers();

  private:
    glm::vec2 MouseToPixels(int a_X, int a_Y) const;
    int FingerId(SDL_FingerID a_Finger, bool a_Begin);

    float m_ScaleX = 1.0f, m_ScaleY = 1.0f;
    int m_DrawableWidth = 1, m_DrawableHeight = 1;
    std::map<SDL_FingerID, int> m_Fingers;
    std::map<SDL_JoystickID, SDL_GameController*> m_Controllers;
};
} // namespace ff::sdl
