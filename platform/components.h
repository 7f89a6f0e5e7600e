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
class TextMeasure;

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
  float size = 40;  // in reference-canvas pixels: the size the text is drawn at when it fits
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  float min_size = 0;  // the floor it may shrink to so it fits its rectangle; 0: half of `size`
  std::string text_id;  // key of the text table the label shows (empty: set by code)

  // Written by the layout pass (platform/layout.h), read by the front end and the
  // console: the size the text is drawn at, its lines, and whether it still spills
  // out of its rectangle at the floor size.
  struct Fitted {
    std::string text;          // the text these lines were made for
    Vec2 box{0, 0};            // the rectangle they were made for
    float size = 0;
    std::vector<std::string> lines;
    bool overflow = false;
    bool broke_word = false;   // a word had to be broken between its letters to fit
    std::vector<std::size_t> split_at{};  // where a Chinese or Japanese word longer than a line was split (bytes of `shown`)
    // What else the fit depended on: when any of them changes the text is fitted again.
    float from_size = 0, from_min_size = 0;
    bool from_wrap = true;
    const TextMeasure* measured_by = nullptr;
    bool from_caps = false, from_one_line = false;
    std::string from_language{};
    float from_cap = 0;        // the size group's size it was held to (0: none)
    std::string shown{};       // the text the lines were made from (in capitals when `caps`)
    float alone_size = 0;      // the size it takes by itself, outside its size group
    bool cut = false;          // a one-line text was cut with an ellipsis
    bool mirrored = false;     // laid out right to left: left and right alignment swap when drawn
  } fitted;

  // Marks a screen file may set (each has a default, so `TextLabel{...}` lists
  // may leave them out).
  // A name or a figure that must stay on one line: shrunk down to the floor,
  // then cut with an ellipsis ("…") at a whole character.
  bool one_line = false;
  // Labels naming the same group (a row of tabs, the side buttons) are drawn at
  // one size: the largest at which every shown one of them fits.
  std::string size_group{};
  // Drawn in capitals by the language's own casing rules (the text stays as the
  // table gives it).
  bool caps = false;
  // On a light picture (platform/label_ink.h) the label takes the style's ink;
  // false keeps its own colour, for a label that hangs outside the card it
  // belongs to (a step's threshold under its card).
  bool ink = true;
};

struct Image {
  Picture picture;  // empty: a flat rectangle in `color`
  Color color;
  float fill_amount = 1;  // 0..1, for bars
  // How the front end paints the picture ("coin", "panel", "frame", ...; see
  // content/pictures.json). Empty: the kind the picture table gives its name.
  std::string paint;
};

struct Button {
  bool interactable = true;
  std::vector<Action> on_click;
  // Held pressed while what its tap started is still going on (a purchase
  // being saved): it keeps its pressed look and takes no tap (button_tap.h).
  bool held = false;
};

struct InputField {
  std::string text;
  std::string placeholder;
  std::vector<Action> on_change;  // run after every edit
  std::string placeholder_id;     // the placeholder's key in the text table ("" for none)
  // Set by the layout pass: laid out right to left, so the text (typed or the
  // placeholder) starts at the field's right inset instead of its left.
  bool mirrored = false;
};

struct ScrollView {
  float normalized_x = 0;  // 0 is where the content starts: the left, the right end when mirrored
  float normalized_y = 1;  // 1 is the top
};

struct GridLayout {
  Vec2 cell_size{100, 100};
  Vec2 spacing{0, 0};
  int padding_left = 0, padding_right = 0, padding_top = 0, padding_bottom = 0;
  int columns = 0;  // 0: as many as fit
};

// Where an object's rectangle lies in its parent's, stated once and placed by
// the layout pass (platform/layout.h) whenever something it depends on changes.
// Fractions are of the parent's rectangle, (0, 0) its lower-left corner, y up.
// On an axis where min == max the object has a fixed `size` and its `pivot`
// (a fraction of its own rectangle) sits at the anchor point plus `offset`.
// On an axis where min < max it stretches between the two anchor points, moved
// inwards by `inset_min` (left/bottom) and `inset_max` (right/top).
// The result is written into `position` and `rect.size`, which the front end draws.
struct Anchors {
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 size{0, 0};
  Vec2 inset_min{0, 0};
  Vec2 inset_max{0, 0};
  bool safe_area = false;  // insets also keep clear of the device's safe-area margins
};

// A row or a column: places its shown children one after another along its
// main axis (hidden ones take no room). Children keep their own size on the
// main axis; `stretch` gives them the container's size across it.
struct Stack {
  enum class Axis { Row, Column };
  enum class Align { Start, Center, End };
  Axis axis = Axis::Column;
  float spacing = 0;
  float padding_left = 0, padding_right = 0, padding_top = 0, padding_bottom = 0;
  Align main = Align::Start;   // where the run of children sits along the axis
  Align cross = Align::Center; // where each child sits across it
  bool stretch = false;
  bool fit = false;  // the container's own size along the axis follows its children
};

// The drawing band of an object, independent of sibling order: higher bands
// are drawn over lower ones and take touches first. Children inherit their
// parent's band unless they set one.
enum class SortLayer : int { Inherit = -1, World = 0, Window = 10, Hud = 20, Modal = 30, Toast = 40, System = 50 };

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
  std::string emits = "spark";  // what flies out: "spark", "coin", "gem", ...
};

struct SoundSource {
  std::string clip;                 // the clip chosen for the next play
  std::vector<std::string> played;  // every clip actually played, newest last
  float volume = 1;
  bool loop = false;
};

}  // namespace plonky
