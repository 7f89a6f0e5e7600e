#pragma once
// The box screens: the shop's box offers, the purchase confirmation panel with
// its two faces, the box information window, the full-screen reveal with its
// summary tiles, and the controllers that run them (Opencases, InfoPers).
#include "content/roster_content.h"
#include "platform/scene.h"

namespace plonky {

// Builds the box screens on `canvas` and wires the box opening controller.
// The shop's box offers go on the main menu's shop panel; when the menu has
// none yet, they go on a new "Shop" panel of the canvas, which becomes it.
void build_box_screens(Scene& s, SceneObject& canvas, const RosterContent& content);

}  // namespace plonky
