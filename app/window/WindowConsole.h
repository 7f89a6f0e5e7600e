#pragma once
// Console commands against the live window: a --script FILE runs line by line
// in real time (wait and frames run real frames, screenshot FILE.png saves the
// frame as drawn). When the script ends without quit, the game goes on until
// the window is closed.
#include <istream>
#include <ostream>

#include "app/GameApp.h"

namespace plonky::window {

class WindowLoop;

// The exit status: 0 on quit or when the window is closed, 2 after a failed command.
int run_window_script(GameApp& app, WindowLoop& loop, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace plonky::window
