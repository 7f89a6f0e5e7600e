/*
 * Fits a canvas into a window by the smaller axis ratio and converts points through the canvas
 * centre, flipping y. fit_canvas fills in the values the conversions read, and a scale of 0 marks
 * a fit with no usable area.
 */
#include "app/window/Letterbox.h"

#include <algorithm>

namespace plonky::window {

Letterbox fit_canvas(int window_width, int window_height, float canvas_width, float canvas_height) {
  Letterbox b;
  if (window_width <= 0 || window_height <= 0 || canvas_width <= 0 || canvas_height <= 0) {
    b.scale = 0;
    b.left = std::max(0, window_width) * 0.5f;
    b.top = std::max(0, window_height) * 0.5f;
    return b;
  }
  const float w = static_cast<float>(window_width);
  const float h = static_cast<float>(window_height);
  // A 1080x1080 window with a 1080x1920 canvas gives min(1, 0.5625): width 607.5, left 236.25, top
  // 0.
  b.scale = std::min(w / canvas_width, h / canvas_height);
  b.width = canvas_width * b.scale;
  b.height = canvas_height * b.scale;
  b.left = (w - b.width) * 0.5f;
  b.top = (h - b.height) * 0.5f;
  return b;
}

Vec2 Letterbox::to_canvas(Vec2 p) const {
  // Also keeps the division below away from zero.
  if (scale <= 0) return {0, 0};
  const float cx = left + width * 0.5f;
  const float cy = top + height * 0.5f;
  return {(p.x - cx) / scale, (cy - p.y) / scale};
}

Vec2 Letterbox::to_window(Vec2 c) const {
  const float cx = left + width * 0.5f;
  const float cy = top + height * 0.5f;
  return {cx + c.x * scale, cy - c.y * scale};
}

bool Letterbox::on_canvas(Vec2 p) const {
  return scale > 0 && p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
}

}  // namespace plonky::window
