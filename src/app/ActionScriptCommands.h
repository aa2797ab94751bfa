// The script commands that play through the player's input path: each presses the first key bound to
// an action of the action map for one frame (Input::TapKey), so the press goes through the action map
// and the in-level camera exactly as a player's would.
//
//   left, right, up, down   "Left", "Right", "Up", "Down", then frames until the board is at rest
//   switch                  "Switch Bird", then frames until at rest
//   undo                    "Undo", then frames until at rest
//   restart                 "Reset Level", then frames until at rest
//   press ACTION            one press of any action by its name ("press Right", "press Reset Level")
//                           and exactly two frames (key down, key up), with no settling: presses that
//                           follow land while the board may still be busy
//   key NAME                one tap of any key by its name ("key Space"), the same two frames
//   hint                    "Hint", then frames until the hint's search is done and its move is at
//                           rest; prints "hint: " and what the hint said
//   copy                    clicks "Copy solution" on the level-complete panel (an error while it is not
//                           shown), one frame, then prints "copy: " and what the panel says, and
//                           "clipboard: " and the clipboard's text
//   clipboard               prints "clipboard: " and the clipboard's text
// A dying snake or one being drawn into the goal keeps the board busy.
#pragma once

namespace ff
{
class HeadlessPlay;

void DefineActionCommands(HeadlessPlay& a_Play);
} // namespace ff
