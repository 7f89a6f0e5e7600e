#pragma once
// The profile's avatar icons: the picture list (16 milestone icons, then one
// per Tovaker in roster order) and one grid cell per icon with its lock marks,
// built into the grid content/screens/profile.json gives the profile controller.
#include "platform/scene.h"

namespace plonky {

class ManageProf;
struct Tovakers;

// Picture names of the 16 milestone icons, in icon order.
const std::vector<std::string>& milestone_pictures();

// Fills prof.Avatars and prof.AvatarContent from the roster; shows icon 0
// until the stored choice is applied.
void build_profile_icons(Scene& s, ManageProf& prof, const std::vector<Tovakers>& roster);

}  // namespace plonky
