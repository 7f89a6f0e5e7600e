#pragma once
// A skin tile's picture is drawn only while the tile can be seen: its first
// child is hidden when the tile goes out of view and shown when it comes back.
// On the canvas "in view" means its rectangle overlaps the canvas, checked
// each frame.
#include "platform/behaviour.h"

namespace plonky {

class skininvis : public BehaviourOf<skininvis> {
 public:
  static constexpr const char* kTypeName = "skininvis";
  static void describe(Describe<skininvis>&) {}

  void on_became_invisible();
  void on_became_visible();
  void late_update(float dt) override;

 private:
  int seen_ = -1;  // -1 not yet known, 0 out of view, 1 in view
};

}  // namespace plonky
