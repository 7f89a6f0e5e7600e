#pragma once
// Where every shown object of the live tree lands on the canvas this frame.
//
// One pass over the tree produces a flat list in drawing order that both the
// renderer and the hit test read, so what is drawn is exactly what can be touched.
// It reads what the layout pass (platform/layout.h) wrote, and nothing of SDL.
//
//  - Drawing order: by sort layer (SortLayer; an object without one takes its
//    parent's, the canvas's windows start in Window and the world in World),
//    then tree order (a parent before its children, children in sibling order).
//    The canvas's child order, which window navigation addresses by index, does
//    not have to change for an object to be drawn over another.
//  - A modal object (a card) gets a full-canvas dim item right under it, in its
//    own layer: the renderer draws it as a translucent dark rectangle, and a
//    touch anywhere outside the card lands on it and goes nowhere.
//  - An object's centre is its parent's centre plus its local position, scaled
//    by the parent's accumulated scale and turned by the parent's angle.
//  - A rectangle with no size but edge offsets stretches over its parent's
//    (unless the layout pass placed it: then its size is what the pass wrote).
//  - A grid lays its shown children in cells, left to right and top to bottom,
//    the block centred horizontally; with a rectangle the block hangs from its
//    top edge, without one it is centred on the grid's position. Mirrored
//    (platform/layout.h: a right-to-left language) the cells run right to left.
//  - A scroll view stacks its shown children from its top edge downwards and
//    shows them through its rectangle; its normalised position moves them.
//  - Hidden objects and everything under them are left out.
//  - Character models ("model:" pictures) stand upright: their turn is drawn as
//    a turntable from the rotation about y, never as a tilt.
//  - The mini-games' world (the root object kWorldName) comes first, behind
//    every window: each shown field whose camera (SceneObject::camera) is shown
//    is seen through it, 16 world units to the canvas height, sizes in world
//    units. While a field is seen, the full-canvas backgrounds of the canvas's
//    windows are not painted, so the game shows behind its score and buttons.
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/layout.h"
#include "platform/scene_object.h"

namespace plonky {

// What the front end adds to an object's own transform while a clip or a press
// plays (the window's Motion answers it; headless there is none).
struct Pose {
  Vec2 offset{0, 0};  // canvas pixels
  float scale_x = 1, scale_y = 1;
  float angle = 0;  // degrees, counter-clockwise
  float alpha = 1;
};

class PoseSource {
 public:
  virtual ~PoseSource() = default;
  // Called only for objects that may be moving; answers the neutral pose otherwise.
  virtual Pose pose_of(const SceneObject& object) const = 0;
  virtual bool any() const = 0;  // false: every pose is neutral this frame
};

// An axis-aligned area in canvas coordinates.
struct Area {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
  bool empty() const { return right <= left || top <= bottom; }
};
Area intersect(const Area& a, const Area& b);

struct Placed {
  SceneObject* object = nullptr;
  Vec2 centre{0, 0};  // canvas coordinates
  Vec2 size{0, 0};    // canvas pixels, scale applied (0 when it has no rectangle)
  Vec2 rest{0, 0};    // the size without the poses (what pictures and texts are made for)
  Vec2 scale{1, 1};   // accumulated scale (object, parents, poses)
  float angle = 0;    // degrees, counter-clockwise, accumulated
  float alpha = 1;    // accumulated pose alpha
  int clip = -1;      // index into Layout::clips, -1 when unclipped
  int depth = 0;      // 0 for children of the root
  // For scroll views: the size of what they scroll, in canvas pixels.
  Vec2 content{0, 0};
  bool hide_image = false;  // a window's backdrop while the world shows through it
  bool in_world = false;
  bool dim = false;         // the dim under a modal card (`object`), not the card itself
  bool touchable = true;    // false: touches pass through (the object or a parent said so)
  int layer = 0;            // effective sort layer

  bool contains(Vec2 p) const;  // inside the (turned) rectangle
  Area bounds() const;          // axis-aligned box around the turned rectangle
};

struct Layout {
  std::vector<Placed> items;
  std::vector<Area> clips;
  // Kept between frames so that building the list allocates nothing once warm.
  std::vector<Placed> scratch;
  std::deque<std::vector<SceneObject*>> kids_scratch;
  std::deque<std::vector<Vec2>> at_scratch;
  std::vector<Area> area_scratch;
  bool world = false;  // a mini-game field is being seen
  // Index of the item for an object, or npos.
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t find(const SceneObject* object) const;
};

// Lays out every shown descendant of `root` (the root itself is not placed).
void lay_out(SceneObject& root, const PoseSource* poses, Layout& out);

// True when the picture names a character model.
bool is_model_picture(const Picture& picture);

// Canvas pixels per world unit: the view is 16 units tall.
inline constexpr float kPixelsPerUnit = 1920.f / 16.f;

}  // namespace plonky
