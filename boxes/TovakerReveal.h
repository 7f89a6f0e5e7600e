#pragma once
// Presenting a Tovaker or a skin on the reveal: its turning model, its
// rarity's backdrop, lights, particles and sound, and the collection count.
// One from the road or the pass is unlocked, with its claim, before it shows.
#include <string>

#include "boxes/Drop.h"

namespace plonky {

class Opencases;
struct Tovakers;
class SceneObject;

class TovakerReveal {
 public:
  explicit TovakerReveal(Opencases& box) : b(box) {}
  // whois -1: the box's new Tovaker; else the Tovaker whois, or its skin skins.
  void present(int whois, int skins);
 private:
  void present_tovaker(int whois, int skins, const Tovakers& t);
  // The unlock of a presented Tovaker in a change of its own (or joining the open one).
  void unlock_and_present(int whois, int skins, const Tovakers& t, bool unlock);
  void rarity_presentation(const std::string& type);
  void place_model(const SceneObject& tmpl);
  void place_models(const std::string& name);
  Opencases& b;  // the opening's state and objects live on the controller
};

}  // namespace plonky
