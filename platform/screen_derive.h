#pragma once
// A screen-file object may derive from an earlier sibling: {"like": "Other",
// "name": "Mine", ...overrides}. The object is the sibling's description with
// the overrides laid over it:
//
//   - a key the overrides name replaces the sibling's value, but
//   - an object value (image, text, anchor, button {...}) merges key by key,
//   - `null` removes the key (the derived object goes without it),
//   - `children` merge by name: a child of the overrides with a sibling
//     child's name merges into it (by these same rules), one with a new name
//     is added after the sibling's children, in the overrides' order,
//   - every other list (pos, size, actions, bind, behaviours) is replaced whole.
#include <nlohmann/json.hpp>

namespace plonky {

// `base` with `overrides` laid over it by the rules above; the "like" key of
// `overrides` is not copied.
nlohmann::json derive_object(const nlohmann::json& base, const nlohmann::json& overrides);

}  // namespace plonky
