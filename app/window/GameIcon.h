#pragma once
// The game's own icon: a gold star with a smile of a stripe across it, on a
// deep blue rounded tile. The window shows it, and the install puts it at the
// usual sizes into the desktop's icon theme.
#include "app/window/Raster.h"

namespace plonky::window {

// Painted at `size` x `size` pixels; it reads from 16 px up.
Raster paint_game_icon(int size);

}  // namespace plonky::window
