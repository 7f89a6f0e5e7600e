#pragma once
// The scene's ambient light: every frame both the sky and the equator colour
// become white when `colorcheck` is set, black otherwise.
#include "platform/behaviour.h"

namespace plonky {

class changefoncolor : public BehaviourOf<changefoncolor> {
 public:
  static constexpr const char* kTypeName = "changefoncolor";
  static void describe(Describe<changefoncolor>& d) { d.field("colorcheck", &changefoncolor::colorcheck); }

  bool colorcheck = false;

  void update(float dt) override;
};

}  // namespace plonky
