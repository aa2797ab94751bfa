// One frame of the game, in the order every front end keeps:
//
//     Input::BeginFrame()         scripted taps go down, last frame's taps come up
//     MappedInput::Update()       the actions read this frame's input
//     Engine::Frame(dt)           every component runs (the cameras read the actions)
//     Audio::Update(dt)           voices and playlists move on
//     Input::EndFrame()           this frame's edges, wheel and finished touches are cleared
//
// A front end that does more between the engine frame and the end of the input frame (the window
// renders there) calls the two halves itself.
//
// The player's animation speed (settings/AnimationSpeed.h) adds logic frames of 1/60 s each after the
// engine frame (RunExtraLogicFrames): they read no new input, so a key pressed this frame acts once.
#pragma once

namespace ff
{
class Engine;

void BeginGameFrame();
void EndGameFrame();
void RunGameFrame(Engine& a_Engine, float a_DeltaSeconds);
// The extra frames of the chosen animation speed; the number run.
int RunExtraLogicFrames(Engine& a_Engine);
} // namespace ff
