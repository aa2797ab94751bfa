#include "app/GameFrame.h"

#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "settings/AnimationSpeed.h"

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
    RunExtraLogicFrames(a_Engine);
    EndGameFrame();
}

namespace
{
bool BoardAtRest(Engine& a_Engine)
{
    GameObject* o = a_Engine.Find("GridLogic");
    GridLogic* grid = o != nullptr ? o->GetComponent<GridLogic>() : nullptr;
    return grid == nullptr || (grid->IsResolved() && grid->PiecesResolved());
}
} // namespace

int RunExtraLogicFrames(Engine& a_Engine)
{
    constexpr float kLogicFrame = 1.0f / 60.0f;
    const AnimationSpeed speed = StoredAnimationSpeed();
    int run = 1;
    // At the normal speed no extra frame runs, whatever the board does: it is not even looked at.
    while (speed != AnimationSpeed::Normal && WantsAnotherFrame(speed, run, BoardAtRest(a_Engine)))
    {
        // This frame's presses were seen by the ordinary frame; the extra ones see only held keys.
        Input::Instance().EndFrame();
        MappedInput::Instance().Update();
        a_Engine.Frame(kLogicFrame);
        Audio::Instance().Update(kLogicFrame);
        ++run;
    }
    return run - 1;
}
} // namespace ff
