/*
 * Turns anchors, stacks and grid cells into positions and sizes on a way down the tree. run()
 * starts either lay() on everything or walk(), which passes clean objects until it meets one to
 * lay out; lay() settles an object and descends, handing rows and columns to lay_stack(), and a
 * Ref carries down the rectangle the children are anchored in. natural_size() works the other way,
 * from the children up, since a container needs their sizes before it can place them. Size groups
 * come last, because they compare the sizes at which their members fit alone.
 */
#include "platform/layout.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/text_fit_case.h"

namespace plonky {

// The rectangle an object's children are anchored in, seen from their parent:
// its centre and size in the parent's units, and where the parent's origin lies
// on the canvas (for the safe area).
struct LayoutPass::Ref {
  // The defaults describe the canvas itself, which is what the root's children are anchored in.
  Vec2 centre{0, 0};
  Vec2 size{kCanvasWidth, kCanvasHeight};
  Vec2 origin{0, 0};
  Vec2 scale{1, 1};
};

namespace {

bool shown(const SceneObject& o) { return o.active_self() && !o.destroyed(); }

float axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float& at(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// The size of an object's rectangle in its own units: an anchored one is what the
// pass wrote; a hand-placed one with no size on an axis stretches over the
// rectangle it lies in, moved by its edge offsets (as the placement draws it).
Vec2 own_size(const SceneObject& o, Vec2 parent_size) {
  if (!o.rect) return {0, 0};
  Vec2 s = o.rect->size;
  if (o.anchors) return s;
  if (s.x == 0) s.x = std::max(0.f, parent_size.x + o.rect->offset_max.x - o.rect->offset_min.x);
  if (s.y == 0) s.y = std::max(0.f, parent_size.y + o.rect->offset_max.y - o.rect->offset_min.y);
  return s;
}

// How far the edge offsets move the centre of a hand-placed rectangle that stretches. With
// offset_min.x 20 and offset_max.x -40 the centre shifts by -10, while own_size() makes it 60
// narrower than its parent.
Vec2 own_shift(const SceneObject& o) {
  if (!o.rect || o.anchors) return {0, 0};
  Vec2 shift{0, 0};
  if (o.rect->size.x == 0) shift.x = (o.rect->offset_min.x + o.rect->offset_max.x) * 0.5f;
  if (o.rect->size.y == 0) shift.y = (o.rect->offset_min.y + o.rect->offset_max.y) * 0.5f;
  return shift;
}

bool stretches(const SceneObject& o, int a) { return o.anchors && axis(o.anchors->min, a) < axis(o.anchors->max, a); }

// Writes a rectangle and a centre; true when either changed.
bool set_geometry(SceneObject& o, Vec2 centre, Vec2 size) {
  if (!o.rect) o.rect.emplace();
  const bool changed = o.position.x != centre.x || o.position.y != centre.y || o.rect->size.x != size.x ||
                       o.rect->size.y != size.y || o.rect->offset_min != Vec2{0, 0} || o.rect->offset_max != Vec2{0, 0};
  o.position.x = centre.x;
  o.position.y = centre.y;
  o.rect->size = size;
  // Centre and size now say everything. Offsets left in place would make own_shift() move a child
  // without anchors once more on an axis where its size is 0.
  o.rect->offset_min = {0, 0};
  o.rect->offset_max = {0, 0};
  return changed;
}

// An object scaled to 0 keeps the undivided value, so no infinity spreads into the rectangles
// below it.
float safe_div(float a, float b) { return b != 0 ? a / b : a; }

}  // namespace

Vec2 natural_size(const SceneObject& o) {
  Vec2 s = o.anchors ? o.anchors->size : o.rect ? o.rect->size : Vec2{0, 0};
  if (!o.stack || !o.stack->fit) return s;
  const Stack& st = *o.stack;
  const int main = st.axis == Stack::Axis::Row ? 0 : 1, cross = 1 - main;
  float sum = 0, widest = 0;
  int n = 0;
  for (const SceneObject* c : o.children()) {
    if (!shown(*c)) continue;
    const Vec2 cs = natural_size(*c);
    // A child that stretches along the main axis asks for no length of its own, but it still
    // counts in n and so brings a gap with it.
    if (!stretches(*c, main)) sum += axis(cs, main);
    widest = std::max(widest, axis(cs, cross));
    ++n;
  }
  const float pad_main = main == 0 ? st.padding_left + st.padding_right : st.padding_top + st.padding_bottom;
  const float pad_cross = main == 0 ? st.padding_top + st.padding_bottom : st.padding_left + st.padding_right;
  // A row with paddings 10 and 10, spacing 5 and children 100, 50 and 30 wide asks for 20 + 180 +
  // 10 = 210. The main axis is replaced even when a size was stated; the cross axis is fitted only
  // when it is 0 and not stretched.
  at(s, main) = pad_main + sum + (n > 1 ? st.spacing * static_cast<float>(n - 1) : 0.f);
  if (axis(s, cross) == 0 && !stretches(o, cross)) at(s, cross) = pad_cross + widest;
  return s;
}

bool mirrored(const SceneObject& o) {
  if (!right_to_left_language(o.scene().text_language())) return false;
  for (const SceneObject* p = &o; p; p = p->parent())
    if (!p->mirror) return false;
  return true;
}

Anchors mirror_anchors(const Anchors& a) {
  Anchors m = a;
  // The two ends trade places as they are reflected, which keeps min below max: 0.1 to 0.4 becomes
  // 0.6 to 0.9. Insets are distances inward, so they swap sides without changing sign.
  m.min.x = 1 - a.max.x;
  m.max.x = 1 - a.min.x;
  m.pivot.x = 1 - a.pivot.x;
  m.offset.x = -a.offset.x;
  m.inset_min.x = a.inset_max.x;
  m.inset_max.x = a.inset_min.x;
  return m;
}

void LayoutPass::set_safe_area(SafeArea area) {
  // Setting the same margins again, even every frame, costs no new layout.
  if (area == safe_) return;
  safe_ = area;
  all_ = true;
}

std::size_t LayoutPass::run(Scene& scene) {
  const bool pending = scene.take_layout_pending();
  if (!pending && !all_) return 0;
  count_ = 0;
  groups_ = false;
  if (scene.text_language() != language_) {
    language_ = scene.text_language();
    // Each object notes the count it was laid out under. One that is hidden during this run keeps
    // the old count, and walk() tells by it later that the object is out of date.
    ++language_changes_;
  }
  rtl_ = right_to_left_language(language_);
  if (measure_) measure_->set_language(language_);
  SceneObject& root = scene.root();
  const bool everything = all_ || root.layout_dirty();
  all_ = false;
  root.clear_layout_dirty();
  const Ref canvas;
  for (SceneObject* c : root.children()) {
    if (!shown(*c) || c->name == kWorldName) continue;
    if (everything) lay(*c, canvas, false, true);
    else walk(*c, canvas);
  }
  // Hiding or showing a member changes its group's size too.
  if (groups_ || (count_ > 0 && had_groups_)) size_groups(scene);
  return count_;
}

// Works in two rounds over all shown members, not just those laid out in this run, since an
// unchanged label can be the one that limits the group. Members that fit alone at 40, 32 and 36
// are all fitted again with 32 as the shared size.
void LayoutPass::size_groups(Scene& scene) {
  std::map<std::string, std::vector<SceneObject*>, std::less<>> groups;
  auto collect = [&](auto&& self, SceneObject& o) -> void {
    if (!shown(o) || o.name == kWorldName) return;
    if (o.text && !o.text->size_group.empty() && !o.text->text.empty()) groups[o.text->size_group].push_back(&o);
    for (SceneObject* c : o.children()) self(self, *c);
  };
  for (SceneObject* c : scene.root().children()) collect(collect, *c);
  had_groups_ = !groups.empty();
  const TextMeasure& m = measure_ ? *measure_ : rough_;
  for (auto& [name, members] : groups) {
    float shared = 0;
    for (SceneObject* o : members) {
      const TextLabel& t = *o->text;
      // A member fitted before (or never) by itself: its own size first.
      if (t.fitted.text != t.text || t.fitted.measured_by != &m) fit_text(*o->text, t.fitted.box, m, language_);
      const float alone = o->text->fitted.alone_size;
      // Here 0 stands for no size taken yet, so the first member sets the value and the later ones
      // can only lower it.
      shared = shared == 0 ? alone : std::min(shared, alone);
    }
    for (SceneObject* o : members) fit_text(*o->text, o->text->fitted.box, m, language_, shared);
  }
}

std::size_t LayoutPass::run_all(Scene& scene) {
  all_ = true;
  return run(scene);
}

LayoutPass::Ref LayoutPass::child_ref(const SceneObject& o, const Ref& ref) const {
  Ref r;
  const Vec2 shift = own_shift(o);
  const Vec2 at{o.position.x + shift.x, o.position.y + shift.y};
  // The position is in the parent's units, so it is scaled by the parent's accumulated scale; the
  // object's own scale counts only for what lies under it.
  r.origin = {ref.origin.x + at.x * ref.scale.x, ref.origin.y + at.y * ref.scale.y};
  r.scale = {ref.scale.x * o.scale.x, ref.scale.y * o.scale.y};
  if (o.rect) {
    r.size = own_size(o, ref.size);
  } else {
    // An object without a rectangle passes on the one it lies in, expressed in its own units: at
    // position 100 with scale 2, a centre of 0 and a width of 1000 become -50 and 500.
    r.centre = {safe_div(ref.centre.x - at.x, o.scale.x), safe_div(ref.centre.y - at.y, o.scale.y)};
    r.size = {safe_div(ref.size.x, o.scale.x), safe_div(ref.size.y, o.scale.y)};
  }
  return r;
}

void LayoutPass::walk(SceneObject& o, const Ref& ref) {
  // Laid out under another language (hidden then): cased and mirrored by the one now.
  if (o.layout_dirty() || o.laid_out.language != language_changes_) {
    // The parent was passed over as clean, so its stack or grid has already settled this child;
    // running the child's anchors now would overwrite that.
    const SceneObject* p = o.parent();
    lay(o, ref, p && (p->stack || p->grid), false);
    return;
  }
  const Ref cr = child_ref(o, ref);
  for (SceneObject* c : o.children())
    if (shown(*c)) walk(*c, cr);
}

bool LayoutPass::anchor(SceneObject& o, const Ref& ref) const {
  const Anchors a = rtl_ && mirrored(o) ? mirror_anchors(*o.anchors) : *o.anchors;
  Vec2 lo{ref.centre.x - ref.size.x * 0.5f, ref.centre.y - ref.size.y * 0.5f};
  Vec2 hi{ref.centre.x + ref.size.x * 0.5f, ref.centre.y + ref.size.y * 0.5f};
  if (a.safe_area) {
    // The canvas's safe rectangle, in the parent's units.
    const float l = -kCanvasWidth * 0.5f + safe_.left, r = kCanvasWidth * 0.5f - safe_.right;
    const float b = -kCanvasHeight * 0.5f + safe_.bottom, t = kCanvasHeight * 0.5f - safe_.top;
    // The safe edges can only narrow the rectangle, never widen it. On an unscaled parent at the
    // canvas centre, a left margin of 60 puts the left limit at -480.
    lo.x = std::max(lo.x, safe_div(l - ref.origin.x, ref.scale.x));
    hi.x = std::min(hi.x, safe_div(r - ref.origin.x, ref.scale.x));
    lo.y = std::max(lo.y, safe_div(b - ref.origin.y, ref.scale.y));
    hi.y = std::min(hi.y, safe_div(t - ref.origin.y, ref.scale.y));
  }
  const Vec2 natural = natural_size(o);
  Vec2 centre, size;
  for (int k = 0; k < 2; ++k) {
    const float span = axis(hi, k) - axis(lo, k);
    const float from = axis(lo, k) + span * axis(a.min, k);
    const float to = axis(lo, k) + span * axis(a.max, k);
    if (axis(a.min, k) < axis(a.max, k)) {
      // Between -500 and 500 with insets 20 and 40 the edges are -480 and 460, so the size is 940
      // and the centre -10. Insets larger than the span give a size of 0, not a negative one.
      const float s0 = from + axis(a.inset_min, k), s1 = to - axis(a.inset_max, k);
      at(size, k) = std::max(0.f, s1 - s0);
      at(centre, k) = (s0 + s1) * 0.5f + axis(a.offset, k);
    } else {
      at(size, k) = std::max(0.f, axis(natural, k));
      // The offset places the pivot, and the last term leads from there to the centre: with pivot
      // 0 at -500, offset 10 and width 200 the centre is -390.
      at(centre, k) = from + axis(a.offset, k) + (0.5f - axis(a.pivot, k)) * axis(size, k);
    }
  }
  return set_geometry(o, centre, size);
}

// Settles the object's geometry, then fits its text, then descends, as each step reads what the
// one before wrote. Once `moved` is true it stays true and is handed down, so the whole shown
// subtree is laid out.
void LayoutPass::lay(SceneObject& o, const Ref& ref, bool placed_by_parent, bool moved) {
  ++count_;
  if (o.laid_out.language != language_changes_) moved = true;  // everything under it, too
  o.laid_out.language = language_changes_;
  if (!placed_by_parent) {
    if (o.anchors) {
      // anchor() must stand first: after a true `moved` the || would skip it and leave the object
      // unplaced.
      moved = anchor(o, ref) || moved;
    } else if (o.stack && o.stack->fit && o.rect) {
      const Vec2 n = natural_size(o);
      if (n.x != o.rect->size.x || n.y != o.rect->size.y) moved = true;
      o.rect->size = n;
    }
  }
  {
    const Vec2 shift = own_shift(o);
    const Vec2 centre{o.position.x + shift.x, o.position.y + shift.y};
    const Vec2 size = own_size(o, ref.size);
    // Comparing with the last layout also catches what no earlier step reported, such as a
    // hand-placed object whose position was written directly or whose stretched size followed its
    // parent.
    if (centre != o.laid_out.centre || size != o.laid_out.size) moved = true;
    o.laid_out.centre = centre;
    o.laid_out.size = size;
  }
  if (o.text && o.rect) {
    const Vec2 box = own_size(o, ref.size);
    if (box.x > 0 && box.y > 0) fit_text(*o.text, box, measure_ ? *measure_ : rough_, language_);
    o.text->fitted.mirrored = rtl_ && mirrored(o);
    if (!o.text->size_group.empty()) groups_ = true;
  }
  if (o.input) o.input->mirrored = rtl_ && mirrored(o);
  o.clear_layout_dirty();

  const Ref cr = child_ref(o, ref);
  if (o.stack) {
    // A stack places all its shown children again even if just one was marked, because each
    // position depends on the sizes before it.
    lay_stack(o, cr, moved);
    return;
  }
  for (SceneObject* c : o.children()) {
    if (!shown(*c)) continue;
    if (o.grid && c->anchors) {
      // A cell decides where the child is; stretching fills the cell.
      Vec2 size = natural_size(*c);
      if (stretches(*c, 0)) size.x = o.grid->cell_size.x;
      if (stretches(*c, 1)) size.y = o.grid->cell_size.y;
      if (!c->rect) c->rect.emplace();
      const bool changed = c->rect->size != size;
      c->rect->size = size;
      // The size is already decided, so the child counts as placed; otherwise anchor() would put
      // its own size and position over the cell's.
      lay(*c, cr, true, moved || changed);
    } else if (moved || c->layout_dirty()) {
      lay(*c, cr, o.grid.has_value(), moved);
    } else {
      // This child is clean and nothing above it moved, but a marked object may still lie deeper.
      walk(*c, cr);
    }
  }
}

void LayoutPass::lay_stack(SceneObject& o, const Ref& cr, bool moved) {
  // In a mirror a row runs from the right edge, and a column's left and right swap.
  const bool flip = rtl_ && mirrored(o);
  // A copy, so the swaps for the mirror never reach the stated settings; swapping those in place
  // would flip them back on the next run.
  Stack st = *o.stack;
  if (flip) {
    std::swap(st.padding_left, st.padding_right);
    if (st.axis == Stack::Axis::Column && st.cross != Stack::Align::Center)
      st.cross = st.cross == Stack::Align::Start ? Stack::Align::End : Stack::Align::Start;
  }
  const int main = st.axis == Stack::Axis::Row ? 0 : 1, cross = 1 - main;
  // The inner box, in the container's units.
  const float left = cr.centre.x - cr.size.x * 0.5f + st.padding_left;
  const float right = cr.centre.x + cr.size.x * 0.5f - st.padding_right;
  const float bottom = cr.centre.y - cr.size.y * 0.5f + st.padding_bottom;
  const float top = cr.centre.y + cr.size.y * 0.5f - st.padding_top;
  const float length = main == 0 ? right - left : top - bottom;
  const float across = main == 0 ? top - bottom : right - left;

  float fixed = 0;
  int n = 0, flexible = 0;
  for (const SceneObject* c : o.children()) {
    if (!shown(*c)) continue;
    ++n;
    if (stretches(*c, main)) ++flexible;
    else fixed += axis(natural_size(*c), main);
  }
  if (n == 0) return;
  const float gaps = st.spacing * static_cast<float>(n - 1);
  // In a row 1000 long with spacing 10, one child of 300 and two that stretch, each of the two
  // gets (1000 - 300 - 20) / 2 = 340. When the others already overfill the row the share is 0.
  const float share = flexible > 0 ? std::max(0.f, length - fixed - gaps) / static_cast<float>(flexible) : 0.f;
  const float total = fixed + gaps + share * static_cast<float>(flexible);
  float lead = 0;
  // The lead turns negative when the children are longer than the box: centred ones then stick out
  // equally at both ends, and end-aligned ones past the start.
  if (st.main == Stack::Align::Center) lead = (length - total) * 0.5f;
  else if (st.main == Stack::Align::End) lead = length - total;

  float cursor = lead;  // distance from the start edge (left of a row, top of a column)
  for (SceneObject* c : o.children()) {
    if (!shown(*c)) continue;
    Vec2 size = natural_size(*c);
    if (stretches(*c, main)) at(size, main) = share;
    if (st.stretch || stretches(*c, cross)) {
      float s = across;
      // Only the sum of the insets counts: it shortens the child, while the stack's cross
      // alignment decides where it sits. That is why a mirror needs no swap here.
      if (c->anchors) s -= axis(c->anchors->inset_min, cross) + axis(c->anchors->inset_max, cross);
      at(size, cross) = std::max(0.f, s);
    }
    const float m = axis(size, main), x = axis(size, cross);
    Vec2 centre;
    if (main == 0) {
      // In a box from -500 to 500 a first child 200 wide has its centre at -400, or at 400 in a
      // mirror.
      centre.x = flip ? right - cursor - m * 0.5f : left + cursor + m * 0.5f;
      centre.y = st.cross == Stack::Align::Start ? top - x * 0.5f
                 : st.cross == Stack::Align::End ? bottom + x * 0.5f
                                                 : (top + bottom) * 0.5f;
    } else {
      centre.y = top - cursor - m * 0.5f;
      centre.x = st.cross == Stack::Align::Start ? left + x * 0.5f
                 : st.cross == Stack::Align::End ? right - x * 0.5f
                                                 : (left + right) * 0.5f;
    }
    cursor += m + st.spacing;
    bool changed;
    if (c->rect || c->anchors) {
      changed = set_geometry(*c, centre, size);
    } else {
      // A child without a rectangle (a bare label or a group) is only moved.
      changed = c->position.x != centre.x || c->position.y != centre.y;
      c->position.x = centre.x;
      c->position.y = centre.y;
    }
    // The child counts as placed, so lay() leaves its anchors alone and goes on to its text and
    // children, using the geometry just written.
    lay(*c, cr, true, moved || changed);
  }
}

}  // namespace plonky
