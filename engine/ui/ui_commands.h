// Script commands that work the UI the way a finger does, through Input's pointers, so scripted
// runs press the same buttons a player would.
#pragma once

namespace engine {

class Engine;
class ScriptRunner;
class UiSystem;

//   tap NAME       press and release at the element's centre (between two frames)
//   press NAME     press at the element's centre and hold (each NAME is its own finger)
//   release NAME   lift the finger that pressed NAME
//   tap-at X Y     press and release at reference pixels of the 1080x1920 layout, origin top left,
//                  scaled to the screen (X / 1080 of its width, Y / 1920 of its height)
//   drag X1 Y1 X2 Y2 SECONDS
//                  a finger down at X1 Y1 (reference pixels), moved evenly to X2 Y2 over SECONDS,
//                  held there for a frame and lifted (a swipe; each drag is its own finger)
// NAME is an active object's name or its path from a scene root ("Canvas/Panel/playBtn"). tap and
// press fail the run when no such element is active, or when something else takes the hit at its
// centre (a popup over it, a scroll view clipping it away).
void addUiCommands(ScriptRunner& runner, Engine& engine, UiSystem& ui);

}  // namespace engine
