#include "scene/ProfileScene.h"

#include "roster/ManageProf.h"
#include "roster/tovakers.h"
#include "scene/SceneKit.h"

namespace plonky {

using namespace kit;

const std::vector<std::string>& milestone_pictures() {
  // The length has to equal ManageProf::kMilestoneIcons: the cell layout is chosen by that
  // constant, while the roster names start right after this list.
  static const std::vector<std::string> names = {
      "MilestoneDefault",      "MilestoneBoxes100",     "MilestoneBoxes200",     "MilestoneBoxes300",
      "MilestoneBoxes400",     "MilestoneBoxes500",     "MilestoneBoxes600",     "MilestoneBoxes700",
      "MilestoneTrophies500",  "MilestoneTrophies1000", "MilestoneTrophies2000", "MilestoneTrophies3000",
      "MilestoneTrophies5000", "MilestoneTrophies7000", "MilestoneTrophies10000", "MilestoneTrophies13000"};
  return names;
}

namespace {

constexpr float kCell = 180;

// A dark veil with a padlock over a locked icon; touches go through to the cell.
void add_lock(Scene& s, SceneObject& cell) {
  SceneObject& lock = panel(s, &cell, "Lock", kCell, kCell, rgb(6, 10, 30, 150));
  lock.anchors = Anchors{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, {}, {}, false};
  lock.touchable = false;
  lock.plate = false;  // a veil over the icon, meant to show it through
  SceneObject& padlock = picture(s, &lock, "Padlock", "LockGrey", 84, 84);
  padlock.anchors = Anchors{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {84, 84}, {}, {}, false};
  padlock.touchable = false;
}

}  // namespace

void build_profile_icons(Scene& s, ManageProf& prof, const std::vector<Tovakers>& roster) {
  prof.Avatars = milestone_pictures();
  for (const Tovakers& t : roster) prof.Avatars.push_back(t.weapName);
  if (!prof.AvatarContent) return;
  for (std::size_t i = 0; i < prof.Avatars.size(); ++i) {
    const int id = static_cast<int>(i);
    SceneObject& cell = button(s, prof.AvatarContent, "Icon" + std::to_string(i), kCell, kCell, Color{}, 0, 0,
                               {make_action(&prof.object(), "ManageProf", "SetAvatar", {Arg::of_int(id)})});
    // button() builds on panel(), which sets the image, so it can be written here without a check.
    cell.image->picture = prof.Avatars[i];
    if (id < ManageProf::kMilestoneIcons) {
      // Child 0: the milestone lock (icon 0 is never locked, its mark stays hidden).
      add_lock(s, cell);
      if (id == 0) cell.child(0)->set_active(false);
    } else {
      // Child 0: the Tovaker's name; child 1: its lock.
      SceneObject& name = label(s, &cell, "Name", prof.Avatars[i], 26, kCell, 40, 0, 0, Color{}, TextAlign::Center);
      name.anchors = Anchors{{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {kCell, 40}, {}, {}, false};
      name.text->min_size = 14;
      name.touchable = false;
      // Added after the name so that the lock becomes child 1; swapping the two steps would swap
      // the indices.
      add_lock(s, cell);
    }
  }
  // Avatars[0] exists even with an empty roster, because the milestone names come first.
  for (SceneObject* o : {prof.avatarprof, prof.avatarmenu})
    if (o && o->image) o->image->picture = prof.Avatars[0];
}

}  // namespace plonky
