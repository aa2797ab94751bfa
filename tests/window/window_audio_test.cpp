// The sound card's device decodes sounds on a worker and can be opened while the window already shows
// frames; both with or without a sound card (SDL's dummy driver stands in).
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/WindowApp.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using namespace ff;

using fftest::SilenceWav;
} // namespace

TEST(SoundCardDevice, SoundsPlayWhetherOrNotTheirDecodingHadItsTurn)
{
    auto device = sdl::SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    WavInfo info;
    std::string error;
    const std::vector<uint8_t> wav = SilenceWav(5);
    ASSERT_TRUE(ParseWav(wav, info, error)) << error;
    for (int id = 1; id <= 30; ++id)
        ASSERT_TRUE(device->LoadSound(id, wav, info, error));

    // The last one queued plays at once: it is decoded on the spot or waited for.
    const int last = device->Play(30, 1.0f, false);
    ASSERT_GE(last, 0);
    EXPECT_TRUE(device->IsPlaying(last));
    device->FinishDecoding();
    const int first = device->Play(1, 0.5f, true);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_EQ(device->Play(99, 1.0f, false), -1); // never loaded

    // New bytes for a sound replace it; what played the old ones stops.
    ASSERT_TRUE(device->LoadSound(1, SilenceWav(2), info, error));
    const int replaced = device->Play(1, 1.0f, false);
    ASSERT_GE(replaced, 0);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(replaced));
}

TEST(SoundCardDevice, BytesThatDoNotDecodeLeaveTheSoundSilent)
{
    auto device = sdl::SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    std::vector<uint8_t> broken = SilenceWav(1);
    broken[20] = 0x55; // an unknown sample format
    std::string error;
    ASSERT_TRUE(device->LoadSound(7, broken, WavInfo{}, error));
    EXPECT_EQ(device->Play(7, 1.0f, false), -1);
}

TEST(SoundCardDevice, TheWindowShowsFramesWhileTheDeviceOpensAndThenUsesIt)
{
    Engine engine;
    Audio& audio = Audio::Instance();
    audio.Reset();
    ASSERT_TRUE(audio.RegisterSound("blip", SilenceWav(1)));
    sdl::WindowOptions options;
    options.m_Width = 160;
    options.m_Height = 90;
    options.m_HighDpi = false;
    options.m_Hidden = true;
    options.m_PaceFrames = false;
    options.m_FixedDeltaTime = 1.0f / 60.0f;
    options.m_AudioInBackground = true;
    sdl::WindowApp app;
    std::string error;
    if (!app.Create(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    // Frames go on meanwhile; within a few seconds the device is in.
    for (int frame = 0; frame < 5000 && audio.Device().Name().find("SDL_mixer") == std::string::npos; ++frame)
    {
        app.RunFrame();
        SDL_Delay(1);
    }
    ASSERT_NE(audio.Device().Name().find("SDL_mixer"), std::string::npos) << audio.Device().Name();
    EXPECT_TRUE(audio.PlaySound("blip"));
    app.RunFrame();
    audio.Reset();
}
