// What the tests of the game as played share: a headless play script run on the current scene, and an
// engine test whose screen, input and interface start fresh for each test (a 1280x720 screen).
#pragma once

#include "app/HeadlessPlay.h"
#include "input/MappedInput.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIKit.h"
#include "test_engine.h"

#include <sstream>
#include <string>

namespace fftest
{
// Runs a_Script as headless play does and returns what it printed; a failing script fails the test
// with the script's own errors.
inline std::string PlayScript(ff::Engine& a_Engine, const std::string& a_Script)
{
    std::ostringstream out, err;
    ff::HeadlessPlay play(a_Engine, out);
    std::istringstream script(a_Script);
    EXPECT_EQ(play.Run(script, err), 0) << err.str();
    return out.str();
}

class ScreenTest : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ff::Screen::SetSize(1280, 720);
        ff::Input::Instance().Reset();
        ff::UIKit::Reset();
        ff::MappedInput::Instance().Update();
    }
    void TearDown() override
    {
        ff::Input::Instance().Reset();
        ff::UIKit::Reset();
        EngineTest::TearDown();
    }
};
} // namespace fftest
