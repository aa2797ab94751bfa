// A fresh engine for each test, with the game's components registered, the build's data folder and a
// save folder of its own: emptied for every test and named after the process, since ctest runs the
// tests side by side and a bindings or progress file one of them writes must not reach another.
#pragma once

#include "app/Game.h"
#include "app/register_components.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace fftest
{
inline constexpr float kFrameTime = 1.0f / 60.0f;

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string home = ::testing::TempDir() + "fruitfall-home-" + std::to_string(getpid());
        std::filesystem::remove_all(home);
        ff::PrepareGame(FRUITFALL_TEST_DATA, home);
        ff::SaveStateManager::Instance().Reset();
        m_Engine = std::make_unique<ff::Engine>();
    }
    void TearDown() override { m_Engine.reset(); }

    void Frames(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i) m_Engine->Frame(kFrameTime);
    }
    ff::Engine& Engine() { return *m_Engine; }

private:
    std::unique_ptr<ff::Engine> m_Engine;
};
} // namespace fftest
