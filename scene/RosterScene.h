#pragma once
// Builds the roster's screens: the roster window with its two item groups and
// the item templates, the character page with its information panel, the
// selected Tovaker's summary on the main menu and the token bars, and wires
// the roster controller to them.
#include "platform/scene.h"

namespace plonky {

class MainShop;
struct RosterContent;

// `canvas` holds the windows; the main menu window and the season pass window
// already exist under it (the summary and the token bars go into them).
void build_roster_screens(Scene& s, SceneObject& canvas, MainShop& shop);
// The same, and the character information (built with the box screens) gets
// the ratings of the roster content.
void build_roster_screens(Scene& s, SceneObject& canvas, MainShop& shop, const RosterContent& content);

}  // namespace plonky
