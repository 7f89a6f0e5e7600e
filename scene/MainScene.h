#pragma once
// Builds the main scene: the controllers, then the screens in the order
// content/screens/index.json lists them (screen files and the steps that are
// still code), and the wiring of the controllers' fields to their objects.
#include <string>
#include <vector>

#include "content/roster_content.h"
#include "platform/scene.h"

namespace plonky {

// Problems met in the screen files go to the log and, when asked, to `errors`
// ("FILE: OBJECT/PATH: problem"); the scene holds whatever could be built.
void build_main_scene(Scene& scene, const RosterContent& content, std::vector<std::string>* errors = nullptr);

// The folder of the screen files: content_dir()/screens.
std::string screens_dir(const Services& services);

}  // namespace plonky
