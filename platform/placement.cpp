/*
 * Walks the object tree and fills a Layout with flat items in canvas coordinates, whose origin is
 * the canvas centre with y upwards. lay_out() clears the lists, runs the world's fields first and
 * the root's other children after them, then sorts by layer. In between the Builder recurses:
 * place() combines an object's local position with its parent's Frame into an item and a Frame of
 * its own, and children_of() works out the children's local positions and hands each back to
 * place().
 */
#include "platform/placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/layout.h"
#include "platform/scene.h"

namespace plonky {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float a = degrees * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An empty area takes no part. Without these checks a default Area, all zeros, would stretch the
// union to the origin.
Area unite(const Area& a, const Area& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

// The rectangle of an object in its own units, and the shift of its centre a
// stretched rectangle gets from its edge offsets.
struct OwnRect {
  Vec2 size{0, 0};
  Vec2 shift{0, 0};
};

// Each axis is decided alone: a zero size means stretched. With a parent 1080 wide and x offsets
// of 20 and -40, the width is 1080 - 40 - 20 = 1020 and the centre shifts by -10. Offsets that
// leave less than nothing give 0.
OwnRect own_rect(const SceneObject& o, Vec2 parent_size) {
  OwnRect r;
  if (!o.rect) return r;
  const RectOffsets& q = *o.rect;
  r.size = q.size;
  if (o.anchors) return r;  // the layout pass wrote its size, an empty one included
  if (q.size.x == 0) {
    r.size.x = std::max(0.f, parent_size.x + q.offset_max.x - q.offset_min.x);
    r.shift.x = (q.offset_min.x + q.offset_max.x) * 0.5f;
  }
  if (q.size.y == 0) {
    r.size.y = std::max(0.f, parent_size.y + q.offset_max.y - q.offset_min.y);
    r.shift.y = (q.offset_min.y + q.offset_max.y) * 0.5f;
  }
  return r;
}

// Looks at the object's own flag only. Hidden ancestors need no check, because the walk does not
// go below an object that fails this test.
bool shown(const SceneObject& c) { return c.active_self() && !c.destroyed(); }

std::size_t shown_count(const SceneObject& o) {
  std::size_t n = 0;
  for (const SceneObject* c : o.children()) n += shown(*c) ? 1 : 0;
  return n;
}

// The block a grid fills with `count` cells, in the grid's own units.
struct GridBlock {
  int columns = 1;
  Area area;
};

// Without a fixed column count, as many cells as fit the width are used. One spacing is added to
// the width because n cells have only n - 1 gaps: width 500, paddings of 10, cells of 100 and
// spacing 20 give 500 / 120, so 4 columns. Seven children then take (7 + 3) / 4 = 2 rows.
GridBlock grid_block(const GridLayout& g, Vec2 own_size, std::size_t count) {
  GridBlock b;
  const float cw = g.cell_size.x, ch = g.cell_size.y;
  const float sx = g.spacing.x, sy = g.spacing.y;
  const float pl = static_cast<float>(g.padding_left), pr = static_cast<float>(g.padding_right);
  const float pt = static_cast<float>(g.padding_top), pb = static_cast<float>(g.padding_bottom);
  int columns = g.columns;
  if (columns <= 0) {
    if (own_size.x > 0 && cw + sx > 0)
      columns = std::max(1, static_cast<int>(std::floor((own_size.x - pl - pr + sx) / (cw + sx))));
    else
      columns = std::max<int>(1, static_cast<int>(count));
  }
  const int n = static_cast<int>(count);
  // Fewer children than columns narrow the block, so that a short single row is still centred. The
  // full column count goes into b.columns all the same, as cell_centre() divides by it; it is at
  // least 1 on every branch.
  const int used_columns = std::max(1, std::min(columns, std::max(n, 1)));
  const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  const float width = pl + pr + static_cast<float>(used_columns) * cw + static_cast<float>(used_columns - 1) * sx;
  const float height = rows == 0 ? pt + pb : pt + pb + static_cast<float>(rows) * ch + static_cast<float>(rows - 1) * sy;
  const float top = own_size.y > 0 ? own_size.y * 0.5f : height * 0.5f;
  b.columns = columns;
  b.area = {-width * 0.5f, top - height, width * 0.5f, top};
  return b;
}

// Continuing the example of 4 columns in a block 480 wide: k = 5 is column 1, row 1, and its x is
// -240 + 10 + 120 + 50 = -60. Rows go down, so y is subtracted from the top.
Vec2 cell_centre(const GridLayout& g, const GridBlock& b, std::size_t k) {
  const int col = static_cast<int>(k) % b.columns;
  const int row = static_cast<int>(k) / b.columns;
  return {b.area.left + static_cast<float>(g.padding_left) + static_cast<float>(col) * (g.cell_size.x + g.spacing.x) +
              g.cell_size.x * 0.5f,
          b.area.top - static_cast<float>(g.padding_top) - static_cast<float>(row) * (g.cell_size.y + g.spacing.y) -
              g.cell_size.y * 0.5f};
}

// Holds what stays the same during one walk; whatever changes from parent to child travels in
// Frame by value. poses_ becomes null when no pose is active, which spares a virtual call per
// object.
class Builder {
 public:
  Builder(const PoseSource* poses, Layout& out) : poses_(poses && poses->any() ? poses : nullptr), out_(out) {}

  // What an object hands down to its children. `size` is zero for an object without a rectangle,
  // whereas `base` then still carries the size of the nearest rectangle above, so a plain group
  // between a window and a stretched child does not collapse the child.
  struct Frame {
    Vec2 centre{0, 0};
    Vec2 scale{1, 1};
    float angle = 0;
    float alpha = 1;
    int clip = -1;
    int depth = 0;
    Vec2 size{0, 0};  // own rectangle, own units (0: none)
    Vec2 base{0, 0};  // what a stretched child stretches over: the nearest rectangle above
    Vec2 posed{1, 1};  // the part of `scale` that comes from poses
    int layer = static_cast<int>(SortLayer::Window);
    bool touchable = true;
  };

  // The world's fields, each through its own camera.
  void world(SceneObject& w) {
    for (SceneObject* field : w.children()) {
      if (!shown(*field)) continue;
      SceneObject* camera = field->camera ? w.scene().get(field->camera) : nullptr;
      if (!camera || !camera->active_in_hierarchy()) continue;
      const Vec3 at = w.world_position(), eye = camera->world_position();
      Frame f;
      // The camera's position is subtracted, so what it looks at lands on the canvas centre: an
      // origin at x = 3 seen from x = 1 is at 2 * 120 = 240 pixels. From here down, positions and
      // sizes stay in world units and the frame's scale turns them into pixels.
      f.centre = {(at.x - eye.x) * kPixelsPerUnit, (at.y - eye.y) * kPixelsPerUnit};
      f.scale = {w.scale.x * kPixelsPerUnit, w.scale.y * kPixelsPerUnit};
      f.base = {kCanvasWidth / kPixelsPerUnit, kCanvasHeight / kPixelsPerUnit};
      f.layer = static_cast<int>(SortLayer::World);
      in_world_ = true;
      place(*field, {field->position.x, field->position.y}, f);
      in_world_ = false;
      out_.world = true;
    }
  }

  void children_of(SceneObject& parent, const Frame& f, const SceneObject* skip = nullptr) {
    // Lists kept in the Layout, one per depth, so a frame allocates nothing once warm.
    const std::size_t d = static_cast<std::size_t>(f.depth + 1);
    if (out_.kids_scratch.size() <= d) out_.kids_scratch.resize(d + 1);  // a deque: deeper lists never move these
    if (out_.at_scratch.size() <= d) out_.at_scratch.resize(d + 1);
    // This reference is used across the recursion below, so the list must not be shared with a
    // deeper level. Siblings' subtrees do reuse the same deeper lists, one after the other.
    std::vector<SceneObject*>& kids = out_.kids_scratch[d];
    kids.clear();
    for (SceneObject* c : parent.children())
      if (shown(*c) && c != skip) kids.push_back(c);
    if (kids.empty()) return;
    std::vector<Vec2>& at = out_.at_scratch[d];
    at.assign(kids.size(), Vec2{0, 0});
    if (parent.grid) {
      GridBlock b = grid_block(*parent.grid, f.size, kids.size());
      const bool flip = mirrored(parent);  // right to left: the first cell at the right
      for (std::size_t k = 0; k < kids.size(); ++k) {
        at[k] = cell_centre(*parent.grid, b, k);
        // Changing the sign is enough because the block is symmetric about x = 0: a cell at -60
        // goes to 60.
        if (flip) at[k].x = -at[k].x;
      }
    } else if (parent.scroll) {
      stack(parent, kids, f.size, f.base, at);
    } else {
      for (std::size_t k = 0; k < kids.size(); ++k) at[k] = {kids[k]->position.x, kids[k]->position.y};
    }
    for (std::size_t k = 0; k < kids.size(); ++k) place(*kids[k], at[k], f);
  }

  // The area an object and its shown descendants cover, around its own origin,
  // in its parent's units (its own scale applied).
  Area measure(const SceneObject& o, Vec2 parent_size, int depth_left) {
    // `parent_size` is what a stretched object measures itself against, and is passed on unchanged
    // through objects without a rectangle, as place() does with `base`. `depth_left` bounds the
    // descent, so parts nested deeper than that do not count.
    const OwnRect r = own_rect(o, parent_size);
    Area a;
    if (o.grid) {
      a = grid_block(*o.grid, r.size, shown_count(o)).area;
    } else {
      if (r.size.x > 0 && r.size.y > 0)
        a = {r.shift.x - r.size.x * 0.5f, r.shift.y - r.size.y * 0.5f, r.shift.x + r.size.x * 0.5f,
             r.shift.y + r.size.y * 0.5f};
      // The children of a scroll view are left out, since they are shown only through its
      // rectangle and may reach far beyond it.
      if (depth_left > 0 && !o.scroll) {
        for (SceneObject* c : o.children()) {
          if (!shown(*c)) continue;
          Area ca = measure(*c, o.rect ? r.size : parent_size, depth_left - 1);
          if (ca.empty()) continue;
          ca.left += c->position.x;
          ca.right += c->position.x;
          ca.bottom += c->position.y;
          ca.top += c->position.y;
          a = unite(a, ca);
        }
      }
    }
    const float sx = std::fabs(o.scale.x), sy = std::fabs(o.scale.y);
    return {a.left * sx, a.bottom * sy, a.right * sx, a.top * sy};
  }

  // Finds the children's positions in two passes, because the scroll offset depends on the total
  // height, which is known only after all have been measured.
  void stack(SceneObject& view, const std::vector<SceneObject*>& kids, Vec2 view_size, Vec2 base,
             std::vector<Vec2>& at) {
    std::vector<Area>& areas = out_.area_scratch;  // used only within this call
    areas.assign(kids.size(), Area{});
    float width = 0, height = 0;
    for (std::size_t k = 0; k < kids.size(); ++k) {
      areas[k] = measure(*kids[k], base, 3);
      width = std::max(width, areas[k].right - areas[k].left);
      height += std::max(0.f, areas[k].top - areas[k].bottom);
    }
    content_ = {width, height};
    const float spare_y = std::max(0.f, height - view_size.y);
    const float spare_x = std::max(0.f, width - view_size.x);
    const float ny = std::clamp(view.scroll->normalized_y, 0.f, 1.f);
    // The horizontal position counts from where the content starts: its left
    // end, or its right end in a view laid out as in a mirror.
    const float from_start = std::clamp(view.scroll->normalized_x, 0.f, 1.f);
    const float nx = mirrored(view) ? 1 - from_start : from_start;
    // 1 shows the top of the content and 0 its bottom. For a view 600 high over content 1000 high,
    // the cursor starts at 300, the view's top edge, or at 700, which brings the content's end to
    // -300, the view's bottom edge.
    float cursor = view_size.y * 0.5f + (1 - ny) * spare_y;
    for (std::size_t k = 0; k < kids.size(); ++k) {
      const Area& a = areas[k];
      float x = kids[k]->position.x;
      // Only content wider than the view is moved sideways; otherwise children keep their own x.
      // Subtracting a.left turns the wanted left edge into a position of the origin. In a view 400
      // wide with a child 700 wide, nx = 1 puts that edge at -500 and the right one at 200.
      if (spare_x > 0) x = -view_size.x * 0.5f - a.left - nx * spare_x;
      at[k] = {x, cursor - (a.empty() ? 0 : a.top)};
      cursor -= a.empty() ? 0 : a.top - a.bottom;
    }
  }

  // Adds the object's item, then those of its subtree, which is what gives tree order. The local
  // position is scaled and turned by the parent only; the object's own scale and angle act on its
  // rectangle and its children.
  void place(SceneObject& o, Vec2 local, const Frame& parent) {
    Pose pose;
    if (poses_) pose = poses_->pose_of(o);
    const OwnRect r = own_rect(o, parent.base);
    local = {local.x + r.shift.x, local.y + r.shift.y};

    Frame f;
    const Vec2 turned = rotate({local.x * parent.scale.x, local.y * parent.scale.y}, parent.angle);
    // The pose's offset is in canvas pixels, so it is added after the parent's scale and turn.
    f.centre = {parent.centre.x + turned.x + pose.offset.x, parent.centre.y + turned.y + pose.offset.y};
    f.scale = {parent.scale.x * o.scale.x * pose.scale_x, parent.scale.y * o.scale.y * pose.scale_y};
    const bool model = o.image && is_model_picture(o.image->picture);
    f.angle = parent.angle + (model ? 0.f : o.rotation.z) + pose.angle;
    f.alpha = parent.alpha * pose.alpha;
    f.clip = parent.clip;
    f.depth = parent.depth + 1;
    f.size = r.size;
    f.base = o.rect ? r.size : parent.base;
    f.posed = {parent.posed.x * pose.scale_x, parent.posed.y * pose.scale_y};
    f.layer = o.layer == SortLayer::Inherit ? parent.layer : static_cast<int>(o.layer);
    f.touchable = parent.touchable && o.touchable;

    // A modal card dims the canvas only while some of it is on the canvas: one
    // that a closing clip slid out of view stays shown but no longer covers.
    const Vec2 card = {std::fabs(r.size.x * f.scale.x), std::fabs(r.size.y * f.scale.y)};
    const bool on_canvas = std::fabs(f.centre.x) - card.x * 0.5f < kCanvasWidth * 0.5f &&
                           std::fabs(f.centre.y) - card.y * 0.5f < kCanvasHeight * 0.5f;
    if (o.modal && on_canvas) {
      // The defaults matter here: centred on the origin, unturned and unclipped, the item covers
      // the canvas even when the card sits in a scroll view. It is pushed before the card, and the
      // stable sort keeps that order.
      Placed d;
      d.object = &o;
      d.size = d.rest = {kCanvasWidth, kCanvasHeight};
      d.alpha = f.alpha;
      d.depth = f.depth;
      d.dim = true;
      d.layer = f.layer;
      d.in_world = in_world_;
      out_.items.push_back(d);
    }

    Placed p;
    p.object = &o;
    p.centre = f.centre;
    p.size = {std::fabs(r.size.x * f.scale.x), std::fabs(r.size.y * f.scale.y)};
    // Divides the poses' share out again: a picture 200 wide under a pose scale of 0.5 has size
    // 100 and rest 200. A pose scale of 0 cannot be divided out, so the size itself is kept.
    p.rest = {f.posed.x != 0 ? p.size.x / std::fabs(f.posed.x) : p.size.x,
              f.posed.y != 0 ? p.size.y / std::fabs(f.posed.y) : p.size.y};
    p.scale = f.scale;
    p.angle = f.angle;
    p.alpha = f.alpha;
    p.clip = f.clip;
    p.depth = f.depth;
    p.in_world = in_world_;
    p.layer = f.layer;
    p.touchable = f.touchable;
    // Matches direct children of a "Canvas" that itself sits right under the root. The test uses
    // `rest`, so a window shrunk by a pose still counts as full size; one pixel is allowed for
    // rounding.
    if (out_.world && !in_world_ && o.parent() && o.parent()->name == "Canvas" && o.parent()->parent() &&
        !o.parent()->parent()->parent() && p.rest.x >= kCanvasWidth - 1 && p.rest.y >= kCanvasHeight - 1)
      p.hide_image = true;
    // An index and not a reference, because the children's items may make the vector reallocate.
    const std::size_t index = out_.items.size();
    out_.items.push_back(p);

    // The item above already holds the parent's clip, so the view's rectangle cuts its descendants
    // and not the view itself. Intersecting with the outer clip keeps nested views inside each
    // other.
    if (o.scroll && p.size.x > 0 && p.size.y > 0) {
      Area view = p.bounds();
      if (f.clip >= 0) view = intersect(view, out_.clips[static_cast<std::size_t>(f.clip)]);
      out_.clips.push_back(view);
      f.clip = static_cast<int>(out_.clips.size() - 1);
      content_ = {0, 0};
    }
    const bool scrolls = o.scroll.has_value();
    children_of(o, f);
    if (scrolls) out_.items[index].content = {content_.x * std::fabs(f.scale.x), content_.y * std::fabs(f.scale.y)};
  }

 private:
  const PoseSource* poses_;
  Layout& out_;
  Vec2 content_{0, 0};
  bool in_world_ = false;
};

}  // namespace

// Areas that do not overlap give a right edge below the left one, or a top below the bottom, which
// Area::empty() reports as empty.
Area intersect(const Area& a, const Area& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

bool is_model_picture(const Picture& picture) { return picture.rfind("model:", 0) == 0; }

// Turns the point back by the item's angle instead of turning the rectangle. For a 200 by 40 item
// at 90 degrees, a point 80 above the centre becomes (80, 0) and is inside. Points on the edge
// count.
bool Placed::contains(Vec2 p) const {
  Vec2 d{p.x - centre.x, p.y - centre.y};
  if (angle != 0) d = rotate(d, -angle);
  return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f;
}

Area Placed::bounds() const {
  float hw = size.x * 0.5f, hh = size.y * 0.5f;
  if (angle != 0) {
    const float a = angle * kDegToRad;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const float w = hw * c + hh * s, h = hw * s + hh * c;
    hw = w;
    hh = h;
  }
  return {centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
}

// The dim under a modal card carries the same object pointer and comes first, so it has to be
// passed over to reach the card.
std::size_t Layout::find(const SceneObject* object) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].object == object && !items[i].dim) return i;
  return npos;
}

namespace {

// Stable: tree order within a layer. Most frames are in order already.
void sort_by_layer(Layout& out) {
  // Each round finds the lowest layer above the last one and copies its items in their present
  // order: layers 2, 0, 2, 1 take three rounds. The swap at the end keeps both buffers for the
  // next frame, where std::stable_sort might allocate.
  auto by_layer = [](const Placed& a, const Placed& b) { return a.layer < b.layer; };
  if (std::is_sorted(out.items.begin(), out.items.end(), by_layer)) return;
  out.scratch.clear();
  int done = std::numeric_limits<int>::min();
  while (out.scratch.size() < out.items.size()) {
    int next = std::numeric_limits<int>::max();
    for (const Placed& p : out.items)
      if (p.layer > done) next = std::min(next, p.layer);
    for (const Placed& p : out.items)
      if (p.layer == next) out.scratch.push_back(p);
    done = next;
  }
  out.items.swap(out.scratch);
}

}  // namespace

// The world has to be placed before the windows, since place() reads out.world to decide which
// backdrops to hide. Starting at depth -1 gives the root's children depth 0. Sorting moves items
// only, so their indices into `clips` stay valid, but an item's index must not be taken before it.
void lay_out(SceneObject& root, const PoseSource* poses, Layout& out) {
  out.items.clear();
  out.clips.clear();
  out.world = false;
  Builder b(poses, out);
  SceneObject* world = root.find_child(kWorldName);
  if (world && world->active_self()) b.world(*world);
  Builder::Frame f;
  f.base = {kCanvasWidth, kCanvasHeight};
  f.depth = -1;
  b.children_of(root, f, world);
  sort_by_layer(out);
}

}  // namespace plonky
