/*
 * Tests the index first, so an object already at the head isn't moved.
 */
#include "effects/vsegdasverhy.h"

#include "platform/scene_object.h"

namespace plonky {

void vsegdasverhy::fixed_update(float) {
  if (object().parent() && object().sibling_index() != 0) object().set_first_sibling();
}

}  // namespace plonky
