// A fresh engine for each test, with the game's components registered and the build's data folder.
#pragma once

#include "app/Game.h"
#include "app/register_components.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fftest
{
inline constexpr float kFrameTime = 1.0f / 60.0f;

class EngineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // A home of this test process: test processes run in parallel, and completing a level saves.
        m_Home = ::testing::TempDir() + "fruitfall-home-" + std::to_string(::getpid());
        std::error_code ec; // emptied first: another run may have left bindings or progress there
        std::filesystem::remove_all(m_Home, ec);
        ff::PrepareGame(FRUITFALL_TEST_DATA, m_Home);
        ff::SaveStateManager::Instance().Reset();
        m_Engine = std::make_unique<ff::Engine>();
    }
    void TearDown() override
    {
        m_Engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Home, ec);
    }

    void Frames(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            m_Engine->Frame(kFrameTime);
    }
    ff::Engine& Engine() { return *m_Engine; }

  private:
    std::unique_ptr<ff::Engine> m_Engine;
    std::string m_Home;
};
} // namespace fftest
