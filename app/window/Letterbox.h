#pragma once
// Where the 1080x1920 reference canvas sits inside a window of any size.
//
// The canvas keeps its aspect: it is scaled to the largest size that fits and
// centred, leaving bars on two sides. Canvas coordinates have their origin at
// the canvas centre with y up, as the scene places its objects; window pixels
// have theirs at the top-left corner with y down.
#include "platform/layout.h"  // kCanvasWidth, kCanvasHeight
#include "platform/math_types.h"

namespace plonky::window {

struct Letterbox {
  float scale = 1;     // window pixels per canvas pixel
  float left = 0;      // window x of the canvas's left edge
  float top = 0;       // window y of the canvas's top edge
  float width = 0;     // the canvas's size in window pixels
  float height = 0;

  // Window pixel -> canvas point, and back.
  Vec2 to_canvas(Vec2 window_px) const;
  Vec2 to_window(Vec2 canvas_pt) const;
  // A length in canvas pixels, in window pixels.
  float to_window_length(float canvas_len) const { return canvas_len * scale; }
  // True when the window pixel lies on the canvas (not on a bar).
  bool on_canvas(Vec2 window_px) const;
};

// The fit for a window of that many pixels. A window with no area gets scale 0
// and maps everything to the canvas centre.
Letterbox fit_canvas(int window_width, int window_height, float canvas_width = kCanvasWidth,
                     float canvas_height = kCanvasHeight);

}  // namespace plonky::window
