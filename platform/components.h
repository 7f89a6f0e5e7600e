#pragma once
// The components a scene object may carry. They are plain data: the game writes
// them, the front end reads them to draw, the console reads them to print.
// Behaviour that needs the engine (playing a clip, a sound) lives on SceneObject.
#include <string>
#include <vector>

#include "platform/arg.h"
#include "platform/math_types.h"

namespace plonky {

class SceneObject;

// A picture is addressed by its name; the front end draws it, the game compares names.
using Picture = std::string;

// A persistent call: "run operation `op` of the behaviour of class `type` on `target`".
// Targets and object arguments inside a template are remapped to the copy when it is
// instantiated, so a list item's button calls its own item.
struct Action {
  SceneObject* target = nullptr;
  std::string type;
  std::string op;
  std::vector<Arg> args;
};

enum class TextAlign { Left, Center, Right };

struct TextLabel {
  std::string text;
  Color color;
  float size = 40;  // in reference-canvas pixels
  TextAlign align = TextAlign::Center;
  bool wrap = true;
};

struct Image {
  Picture picture;  // empty: a flat rectangle in `color`
  Color color;
  float fill_amount = 1;  // 0..1, for bars
};

struct Button {
  bool interactable = true;
  std::vector<Action> on_click;
};

struct InputField {
  std::string text;
  std::string placeholder;
  std::vector<Action> on_change;  // run after every edit
};

struct ScrollView {
  float normalized_x = 0;
  float normalized_y = 1;  // 1 is the top
};

struct GridLayout {
  Vec2 cell_size{100, 100};
  Vec2 spacing{0, 0};
  int padding_left = 0, padding_right = 0, padding_top = 0, padding_bottom = 0;
  int columns = 0;  // 0: as many as fit
};

// Size of the object's rectangle and the offsets of its edges from the parent's.
struct RectOffsets {
  Vec2 size{0, 0};
  Vec2 offset_min{0, 0};
  Vec2 offset_max{0, 0};
};

// Named clips played on an object; `played` records every play, newest last.
struct Animation {
  std::vector<std::string> clips;
  std::vector<std::string> played;
  bool enabled = true;
};

struct Animator {
  bool enabled = true;
  std::string state;                // the state last played
  std::vector<std::string> played;  // every state played, newest last
};

struct ParticleEffect {
  bool playing = false;
  int plays = 0;
  Color color;
};

struct SoundSource {
  std::string clip;                 // the clip chosen for the next play
  std::vector<std::string> played;  // every clip actually played, newest last
  float volume = 1;
  bool loop = false;
};

}  // namespace plonky
