// The boot scene's SaveStateRestore: saved sound settings applied, the splash ended by its time or by
// a key (on the frame after the press), and the title screen of the tile set played last.
#include "persistence/SaveStateManager.h"
#include "persistence/SaveStateRestore.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using ff::GameObject;

class BootTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ff::Input::Instance().Reset();
        // Two title scenes that can be loaded; every other name cannot.
        Engine().AddSceneSource([](const std::string& a_Name)
                                { return a_Name == "T1_TitleScreen" || a_Name == "T3_TitleScreen"; },
                                [](const std::string&, ff::Scene&) { return true; });
        Engine().AddSceneSource([](const std::string& a_Name) { return a_Name == "RestoreState"; },
                                [](const std::string&, ff::Scene&) { return true; });
        ASSERT_TRUE(Engine().LoadSceneNow("RestoreState"));
    }
    void TearDown() override
    {
        ff::Input::Instance().Reset();
        EngineTest::TearDown();
    }

    ff::SaveStateRestore& Boot(float a_Duration)
    {
        auto* restore = GameObject::Create("Boot")->AddComponent<ff::SaveStateRestore>();
        restore->splashScreenDuration = a_Duration;
        return *restore;
    }

    // One frame as the backend runs it: the input's frame around the engine's.
    void Frame()
    {
        ff::Input::Instance().BeginFrame();
        Frames(1);
        ff::Input::Instance().EndFrame();
    }
};

TEST_F(BootTest, TheSplashEndsAfterItsTimeOnTheTitleOfTheLastTileSet)
{
    struct Case
    {
        const char* m_Tileset;
        const char* m_Title;
    };
    for (const Case& c :
         {Case{"", "T1_TitleScreen"}, Case{"T3", "T3_TitleScreen"}, Case{"T7", "T1_TitleScreen"}})
    {
        SCOPED_TRACE(c.m_Tileset);
        ASSERT_TRUE(Engine().LoadSceneNow("RestoreState"));
        ff::SaveStateManager::Instance().m_LastTileSetLoaded = c.m_Tileset;
        Boot(0.5f);
        for (int i = 0; i < 30; ++i)
            Frame(); // half a second
        EXPECT_EQ(Engine().CurrentSceneName(), "RestoreState");
        Frame(); // the duration runs below 0
        Frame(); // and the title loads at the end of the next frame
        EXPECT_EQ(Engine().CurrentSceneName(), c.m_Title);
    }
}

TEST_F(BootTest, AKeyEndsTheSplashOnTheFrameAfterThePress)
{
    Boot(10.0f);
    Frame();
    ff::Input::Instance().TapKey(ff::Key::Space);
    Frame(); // the press
    EXPECT_EQ(Engine().CurrentSceneName(), "RestoreState");
    Frame();
    EXPECT_EQ(Engine().CurrentSceneName(), "T1_TitleScreen");
}

TEST_F(BootTest, SavedSoundSettingsAreApplied)
{
    ff::SaveStateManager& store = ff::SaveStateManager::Instance();
    ff::Audio& audio = ff::Audio::Instance();
    struct Case
    {
        const char* m_Music; // nullptr: no entry, the default "true" applies
        const char* m_Sfx;
        bool m_MusicOn;
        bool m_SfxOn;
    };
    for (const Case& c : {Case{"False", "true", false, true}, Case{"TRUE", "false", true, false},
                          Case{nullptr, nullptr, true, true}})
    {
        SCOPED_TRACE(std::string(c.m_Music ? c.m_Music : "-") + " " + (c.m_Sfx ? c.m_Sfx : "-"));
        store.m_ValMap.clear();
        if (c.m_Music) store.m_ValMap["Music"] = c.m_Music;
        if (c.m_Sfx) store.m_ValMap["SFX"] = c.m_Sfx;
        audio.SetPlaylistMuted("PlaylistController", c.m_MusicOn);
        audio.SetPlaylistMuted("PlaylistController_Ambience", c.m_MusicOn);
        audio.SetBusMuted("SFX", c.m_SfxOn);
        ASSERT_TRUE(Engine().LoadSceneNow("RestoreState"));
        Boot(5.0f);
        Frame();
        EXPECT_EQ(audio.IsPlaylistMuted("PlaylistController"), !c.m_MusicOn);
        EXPECT_EQ(audio.IsPlaylistMuted("PlaylistController_Ambience"), !c.m_MusicOn);
        EXPECT_EQ(audio.IsBusMuted("SFX"), !c.m_SfxOn);
        EXPECT_EQ(store.m_ValMap.count("Music"), 1u) << "the default reaches the file with the next save";
    }
    EXPECT_FALSE(ff::Input::Instance().MouseFromTouches());
}
} // namespace
