#pragma once
// Small pieces the box opening's parts share: colours written as 0..255, the
// model holder's fixed content, and the roster looked up by identifier.
#include <string>

#include "platform/math_types.h"
#include "platform/scene_object.h"
#include "roster/MainShop.h"

namespace plonky::reveal {

inline Color col(int r, int g, int b, int a = 255) { return Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

// The model holder's own light and floor shadow belong to the scene, not to the
// revealed Tovaker: skipping to the next line and closing the reveal both keep them.
inline bool is_fixed_holder_content(const SceneObject& o) { return o.name == "Directional Light" || o.name == "Shadow"; }

inline const Tovakers* tovaker_at(const MainShop* shop, int id) {
  if (!shop || id < 0 || static_cast<std::size_t>(id) >= shop->knifelist.size()) return nullptr;
  return &shop->knifelist[static_cast<std::size_t>(id)];
}

inline std::string name_of(const MainShop* shop, int id) {
  const Tovakers* t = tovaker_at(shop, id);
  return t ? t->weapName : std::string();
}

}  // namespace plonky::reveal
