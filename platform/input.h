#pragma once
// The player's input as the game reads it each frame. The front end (or the
// console) writes it; behaviours only read it.
namespace plonky {

struct InputState {
  // What the player steers with, as the front end last saw: the keyboard (the
  // default, and the console's), a tilting device, or a controller's stick.
  // A game shows its how-to-play in these terms.
  enum class Steering { Keys, Tilt, Stick };
  Steering steering = Steering::Keys;

  float tilt_x = 0;           // accelerometer x, in g (-1 full left, +1 full right)
  bool primary_held = false;  // the primary pointer (or the space bar) is held
  int touch_count = 0;
  float touch_delta_x = 0;    // movement of the first touch since the last frame, in pixels
  float touch_delta_y = 0;
};

}  // namespace plonky
