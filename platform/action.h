#pragma once
// Running a persistent call (a button's click, an input field's change).
#include <string>

#include "platform/components.h"

namespace plonky {

// Runs the operation on the target's behaviour of that type. False, with the
// reason, when the target, the behaviour or the operation is missing or the
// arguments do not fit; nothing runs then.
bool run_action(const Action& action, std::string& error);

// Shorthand for scene wiring: Action{target, type, op, args}.
Action make_action(SceneObject* target, std::string type, std::string op, std::vector<Arg> args = {});

}  // namespace plonky
