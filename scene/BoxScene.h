#pragma once
// The box screens: the shop's box offers and free-box buttons, the purchase
// confirmation panel with its two faces, the box information window, the
// full-screen reveal with its summary tiles (content/screens/shop.json,
// box_confirm.json, box_reveal.json, box_tiles.json), and the controllers that
// run them (Opencases, InfoPers).
#include "content/roster_content.h"
#include "platform/scene.h"

namespace plonky {

// Before the box screen files load: the controllers, off the canvas so switching
// windows never hides them, with the picture and sound names they use.
void build_box_controllers(Scene& s, const RosterContent& content);

// After the files: what needs code. The reveal's patterned background becomes
// the first child of its backdrop (the drifting copies go in front of it).
void finish_box_screens(Scene& s);

}  // namespace plonky
