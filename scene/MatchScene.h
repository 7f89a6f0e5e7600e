#pragma once
// The mini-games' part of the main scene.
//
// On the match screen (the main menu's Resultssimpan panel, or a new "Results"
// panel of the canvas when there is no menu): the running score, the
// game-over panel (under the menu's results board, which shows what the match
// paid and leads out) and the two start buttons on top.
//
// In the world, under the root object "MiniGames": the main camera and the
// two playing fields, each hidden until its game is prepared and carrying its
// own camera. The front end draws a shown field through its camera with the
// portrait view of minigames/GameTuning.h (16 world units tall, 9 wide);
// world objects give their rectangle sizes in world units.
//   JumpField   the jumping camera with the two wrap-around edges and the
//               death zone below the view (all moving up with it), the level
//               generator with the start platform "platform", the player.
//   FlyField    its camera, the solid bounds above and below the view, the
//               obstacle spawner, the removal zone past the left edge, the player.
// Templates (in the library, "MiniGameTemplates"): the four platform kinds and
// the obstacle.
//
// The mini-game manager is created under "/Game" (or the root) and every
// field of it, of the level generator and of the small behaviours is wired here.
#include "platform/scene.h"

namespace plonky {

void build_match_screens(Scene& s, SceneObject& canvas);

}  // namespace plonky
