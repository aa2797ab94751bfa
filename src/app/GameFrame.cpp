#include "app/GameFrame.h"

#include "input/MappedInput.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/input/Input.h"

namespace ff
{
void BeginGameFrame()
{
    Input::Instance().BeginFrame();
    MappedInput::Instance().Update();
}

void EndGameFrame()
{
    Input::Instance().EndFrame();
}

void RunGameFrame(Engine& a_Engine, float a_DeltaSeconds)
{
    BeginGameFrame();
    a_Engine.Frame(a_DeltaSeconds);
    Audio::Instance().Update(a_DeltaSeconds); // sounds keep time even on the silent device
    EndGameFrame();
}
} // namespace ff
