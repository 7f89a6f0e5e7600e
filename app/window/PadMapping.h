#pragma once
// How a game controller and a phone's accelerometer play the game, as pure
// functions: the left stick or the d-pad tilts (analogue, -1 to +1 g), A holds
// (the flying game), starts a game and confirms, B goes back, Start pauses;
// the accelerometer's x reading, in m/s², becomes a tilt in g.
namespace plonky::window {

enum class PadAction { None, Hold, Back, Pause };

// An SDL game-controller button (SDL_GameControllerButton).
PadAction pad_action(int button);

// The stick's x axis (-32768..32767) as a tilt: nothing inside the dead zone,
// then rising evenly to a full 1 g at the end of its travel.
float stick_tilt(int axis);
inline constexpr float kStickDeadZone = 0.18f;  // of the travel

// The d-pad's left and right as a full tilt (both or neither: none).
float dpad_tilt(bool left, bool right);

// SDL's accelerometer x reading (m/s², positive when the device is pushed to
// its right, so negative when it leans right under gravity) as the game's
// tilt in g (positive when the device is tilted to the right). Not a number: 0.
float accel_tilt(float x_metres_per_s2);

}  // namespace plonky::window
