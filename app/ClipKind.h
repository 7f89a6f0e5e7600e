#pragma once
// What each of the game's named clips does to an object on screen. The window's
// Motion plays them as tweens; the console needs only where they leave the
// object, so that it touches what a player would see.
//
//   "111" and the reveal's line clips    pop in, with a little overshoot
//   "222"                                the box shakes, harder and harder, then bursts
//   "rightmenu" / "rightmenuoff"         slide in from / out to the right edge (stays out)
//   "chatopen" / "chatclose"             slide up from / down to the bottom edge (stays out)
//   "gameoverin"                         the game-over card slides up into place
//   "hintrock"                           rocks side to side, on and on (a phone tilted, keys)
//   "hintpress"                          presses down and lets go, on and on (a finger holding)
//   "boxpodtvflip", "boxpodtvflipback"   the card turns over
//   "lightpowkrut"                       the light keeps turning
//   "countpower"                         a pulse; "slidepowerup" slides across
//   anything else                        a small pop
#include <string>

namespace plonky {

enum class ClipKind {
  Pop, Shake, SlideInRight, SlideOutRight, SlideInUp, SlideOutDown, Flip, Spin, Pulse, SlideAcross, Rock, Press
};

ClipKind clip_kind(const std::string& clip);

// True for the clips after which the object stays shown but out of view.
inline bool leaves_view(ClipKind k) { return k == ClipKind::SlideOutRight || k == ClipKind::SlideOutDown; }

}  // namespace plonky
