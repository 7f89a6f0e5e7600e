/*
 * Resolves a persistent call step by step (target, behaviour by type name, operation by name,
 * object arguments) and invokes it only when all are found, so a call stopped by one of these
 * checks has run nothing.
 */
#include "platform/action.h"

#include "platform/scene_object.h"

namespace plonky {

bool run_action(const Action& action, std::string& error) {
  if (!action.target || action.target->destroyed()) {
    error = "the action's target is gone";
    return false;
  }
  Behaviour* b = action.target->behaviour(action.type);
  if (!b) {
    error = "no " + action.type + " on " + object_path(action.target);
    return false;
  }
  const OpInfo* op = b->type().op(action.op);
  if (!op) {
    error = action.type + " has no operation " + action.op;
    return false;
  }
  // Only object arguments are checked here; count and kinds are left to op->call, which also fills
  // `error`.
  for (const Arg& a : action.args)
    if (a.kind == Arg::Kind::Object && (!a.obj || a.obj->destroyed())) {
      error = "an object argument of " + action.op + " is gone";
      return false;
    }
  return op->call(*b, action.args, error);
}

Action make_action(SceneObject* target, std::string type, std::string op, std::vector<Arg> args) {
  return Action{target, std::move(type), std::move(op), std::move(args)};
}

}  // namespace plonky
