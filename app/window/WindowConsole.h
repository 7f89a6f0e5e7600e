#pragma once
// Console commands against the live window: a --script FILE runs line by line
// in real time (wait and frames run real frames, screenshot FILE.png saves the
// frame as drawn). When the script ends without quit, the game goes on until
// the window is closed.
//
// Besides the console's commands, the window takes the player's own input as
// real window events, so a script goes through the same path as a hand:
//   pointer X Y              a tap (press, release) at canvas point X Y
//   drag X1 Y1 X2 Y2         press at the first point, move to the second, release
//   key NAME [down|up]       a key by its SDL name ("Escape", "Left", "Space", "F12"); both when not given
//   textinput "TEXT"         text from the keyboard or the input method
// Each runs two frames so the game has seen it.
#include <istream>
#include <ostream>

#include "app/GameApp.h"

namespace plonky::window {

class WindowLoop;

// The exit status: 0 on quit or when the window is closed, 2 after a failed command.
int run_window_script(GameApp& app, WindowLoop& loop, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace plonky::window
