#pragma once
// Object paths, as screen-file arguments and the console name objects:
//
//   /Canvas/MainMenu/#0     from the scene root, by name or #index
//   @Class                  the controller's own object
//   @Class.field            the object a field holds
//   @Class.field[3]         an element of a list field
//
// each of the @ forms may go on with "/name" or "/#k" steps. A list field
// always takes an index, even while it holds one element, so a path means the
// same whatever the list's length is at the moment.
#include <string>
#include <string_view>

namespace plonky {

class Scene;
class SceneObject;

// The object `path` names, or null with `error` saying why.
SceneObject* resolve_object_path(Scene& scene, std::string_view path, std::string& error);

}  // namespace plonky
