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
#pragma once

namespace ff
{
class Engine;

void BeginGameFrame();
void EndGameFrame();
void RunGameFrame(Engine& a_Engine, float a_DeltaSeconds);
} // namespace ff
