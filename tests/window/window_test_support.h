// What the tests that draw in a real window share: the options of a small hidden window that steps a
// fixed 1/60 s per frame, a main camera at the origin looking into the scene, and a short silent sound.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/WindowApp.h"

#include <cstdint>
#include <vector>

namespace fftest
{
// Hidden, at one pixel per point, 1/60 s per frame; sound and pacing as the window's defaults.
inline ff::sdl::WindowOptions HiddenWindow(int a_Width, int a_Height)
{
    ff::sdl::WindowOptions options;
    options.m_Width = a_Width;
    options.m_Height = a_Height;
    options.m_HighDpi = false;
    options.m_Hidden = true;
    options.m_FixedDeltaTime = 1.0f / 60.0f;
    return options;
}

// The main camera ("Camera", tagged "MainCamera") 10 units in front of the origin, orthographic.
inline ff::Camera* MainCameraAtOrigin(float a_OrthographicSize, ff::Color a_Background)
{
    ff::GameObject* object = ff::GameObject::Create("Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition({0, 0, -10});
    ff::Camera* camera = object->AddComponent<ff::Camera>();
    camera->m_OrthographicSize = a_OrthographicSize;
    camera->m_BackgroundColor = a_Background;
    return camera;
}

// a_Tenths tenths of a second of silence, 16-bit mono at 8 kHz, as a WAV file.
inline std::vector<uint8_t> SilenceWav(int a_Tenths)
{
    const uint32_t dataBytes = 1600u * static_cast<uint32_t>(a_Tenths);
    std::vector<uint8_t> wav = {'R',  'I',  'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm',
                                't',  ' ',  16,  0,   0, 0, 1,  0, 1,   0,   0x40, 0x1F, 0,   0,
                                0x80, 0x3E, 0,   0,   2, 0, 16, 0, 'd', 'a', 't',  'a'};
    for (int i = 0; i < 4; ++i)
        wav.push_back(static_cast<uint8_t>(dataBytes >> (8 * i)));
    wav.resize(wav.size() + dataBytes, 0);
    const uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
    for (int i = 0; i < 4; ++i)
        wav[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
    return wav;
}
} // namespace fftest
