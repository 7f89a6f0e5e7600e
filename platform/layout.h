#pragma once
// The layout pass: turns what objects state about their place (anchors, rows
// and columns, labels that fit their rectangle) into the `position` and
// `rect.size` the placement reads (platform/placement.h).
//
// Rules, applied from the root down:
//  - The rectangle an object is anchored in is that of its nearest ancestor
//    with a rectangle; the scene root stands for the 1080x1920 canvas.
//    `position` is the object's centre relative to its parent's centre,
//    canvas pixels, y up, as everywhere else in the scene.
//  - Anchors (platform/components.h): a fixed size hung from a pivot at an
//    anchor point, or a stretch between two anchor points moved in by insets.
//    With `safe_area` the rectangle first keeps clear of the device's safe-area
//    margins, which the front end sets (zero on the desktop).
//  - A row or column places its shown children one after another (hidden ones
//    take no room) and decides their position; their own anchors only give
//    their size. A child whose anchors stretch along the main axis takes an
//    equal share of the room the others leave. The cross axis: Start is the
//    left of a column and the top of a row.
//  - A grid and a scroll view place their children themselves when drawn; the
//    pass only gives anchored children their size (a grid's cell when they stretch).
//  - Every shown label with a rectangle gets its text fitted (platform/text_fit.h),
//    in the scene's text language (its casing rules). Labels naming one size
//    group (TextLabel::size_group) are then held to one size: the largest at
//    which every shown one of them fits by itself.
//
//  - Right to left: with a right-to-left text language (Scene::text_language)
//    the canvas is laid out as in a mirror: anchors, pivots, offsets and insets
//    swap left for right, rows run from the right edge, a column's start and
//    end across swap, grids fill their cells from the right, and labels aligned
//    left are drawn aligned right (and the other way). An object marked
//    `mirror = false` (numbers, clocks, the game fields) keeps, with everything
//    under it, the left-to-right layout. Hand-placed objects (a `position`
//    without anchors) stay where they are.
//
// Only subtrees marked dirty (SceneObject::layout_dirty) are recomputed, and the
// pass does nothing at all when nothing in the scene was marked since the last one.
// Text, visibility and child-list changes mark themselves; code that changes
// anchors, a stack or a rectangle's size directly calls mark_layout_dirty().
// Hidden subtrees are left as they are until they are shown (showing marks them).
#include <cstddef>
#include <string>

#include "platform/math_types.h"
#include "platform/text_fit.h"

namespace plonky {

class Scene;
class SceneObject;

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
// The root object holding the mini-games' world, placed in world units through a
// camera rather than on the canvas; the layout pass leaves it alone.
inline constexpr const char* kWorldName = "MiniGames";

// Margins of the canvas a device keeps for itself (a notch, rounded corners, a
// gesture bar), in canvas pixels.
struct SafeArea {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const SafeArea&) const = default;
};

class LayoutPass {
 public:
  // Changing the margins lays everything out again on the next run.
  void set_safe_area(SafeArea area);
  const SafeArea& safe_area() const { return safe_; }
  // Font metrics for fitting labels; null: a rough estimate.
  void set_measure(const TextMeasure* measure) { measure_ = measure; }

  // Lays out the dirty subtrees of the scene's live tree; returns how many
  // objects were laid out (0 when nothing was marked).
  std::size_t run(Scene& scene);
  // Lays out everything, marked or not.
  std::size_t run_all(Scene& scene);

 private:
  struct Ref;
  // Looks for dirty objects under `o` (itself included) and lays them out.
  void walk(SceneObject& o, const Ref& ref);
  // Lays out `o` (unless its row or column already placed it) and what under it
  // needs it: everything when its rectangle moved, else only dirty parts.
  void lay(SceneObject& o, const Ref& ref, bool placed_by_parent, bool moved);
  void lay_stack(SceneObject& o, const Ref& children_ref, bool moved);
  // Labels of one size group held to the largest size all of them fit at.
  void size_groups(Scene& scene);
  Ref child_ref(const SceneObject& o, const Ref& ref) const;
  bool anchor(SceneObject& o, const Ref& ref) const;

  SafeArea safe_;
  bool all_ = true;
  const TextMeasure* measure_ = nullptr;
  RoughTextMeasure rough_;
  std::size_t count_ = 0;
  std::string language_;  // the scene's text language for this run
  bool rtl_ = false;      // it runs right to left
  unsigned language_changes_ = 1;  // counts changes of the language: what was laid out under another is laid out again
  bool groups_ = false;   // some label of a size group was laid out this run
  bool had_groups_ = false;  // the last run found size groups
};

// The size an object asks for before a container or its anchors decide:
// its anchors' or rectangle's size; a row or column that fits its children
// adds theirs up.
Vec2 natural_size(const SceneObject& o);

// True when the object is laid out as in a mirror: its scene's text language
// runs right to left and neither it nor an object above it says `mirror = false`.
bool mirrored(const SceneObject& o);

// An anchor as a mirror shows it: left and right swapped.
Anchors mirror_anchors(const Anchors& a);

}  // namespace plonky
