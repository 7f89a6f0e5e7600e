// A model's spin switched by its written type name: the check must refuse both.
inline void planted_spin(SceneObject& model, SceneObject* copy) {
  if (Behaviour* spin = model.behaviour("RotateController")) spin->enabled = false;
  if (Behaviour* turn = copy->behaviour( "rotate" )) turn->enabled = false;
  if (auto* typed = model.get<RotateController>()) typed->enabled = true;
}
