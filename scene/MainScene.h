#pragma once
// Builds the main scene: every window, panel and template, the controllers, and
// the wiring of the controllers' fields to the objects they address.
#include "content/roster_content.h"
#include "platform/scene.h"

namespace plonky {

void build_main_scene(Scene& scene, const RosterContent& content);

}  // namespace plonky
