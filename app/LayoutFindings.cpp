#include "app/LayoutFindings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "platform/text_fit_words.h"

namespace plonky {

namespace {

constexpr float kSlack = 0.5f;

CanvasBox to_canvas(const Area& a) {
  return {a.left + kCanvasWidth / 2, kCanvasHeight / 2 - a.top, a.right + kCanvasWidth / 2, kCanvasHeight / 2 - a.bottom};
}

CanvasBox cut(const CanvasBox& a, const CanvasBox& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool share(const CanvasBox& a, const CanvasBox& b) {
  return a.x0 < b.x1 - kSlack && b.x0 < a.x1 - kSlack && a.y0 < b.y1 - kSlack && b.y0 < a.y1 - kSlack;
}

bool inside(const CanvasBox& in, const CanvasBox& out) {
  return in.x0 >= out.x0 - kSlack && in.x1 <= out.x1 + kSlack && in.y0 >= out.y0 - kSlack && in.y1 <= out.y1 + kSlack;
}

// One element a player sees.
struct Element {
  const Placed* item;
  CanvasBox box;  // what of it shows, cut to the list it scrolls in
  int stratum;    // how many modal dims are drawn under it
};

bool draws_something(const SceneObject& o) {
  if (o.text && !o.text->text.empty() && !o.text->fitted.lines.empty() && o.text->color.a > 0.004f) return true;
  if (o.input) return true;
  return o.image && (!o.image->picture.empty() || o.image->color.a > 0.004f);
}

bool opaque(const SceneObject& o) {
  if (!o.image) return false;
  if (o.image->color.a < 0.999f) return false;
  return o.image->paint != "frame";
}

CanvasBox shown_box(const Layout& layout, const Placed& p) {
  CanvasBox box = to_canvas(p.bounds());
  if (p.clip >= 0 && static_cast<std::size_t>(p.clip) < layout.clips.size())
    box = cut(box, to_canvas(layout.clips[static_cast<std::size_t>(p.clip)]));
  return box;
}

// True when an opaque picture or plate drawn after `p` wholly covers `box`: a
// player does not see it.
bool covered(const Layout& layout, const Placed& p, const CanvasBox& box) {
  for (std::size_t j = static_cast<std::size_t>(&p - layout.items.data()) + 1; j < layout.items.size(); ++j) {
    const Placed& q = layout.items[j];
    if (q.dim || q.in_world || q.hide_image || q.alpha < 0.999f || q.angle != 0 || !opaque(*q.object)) continue;
    if (q.size.x <= 0 || q.size.y <= 0 || p.object->is_descendant_of(q.object)) continue;
    if (inside(box, shown_box(layout, q))) return true;
  }
  return false;
}

// Lights, glows, patterns and drifting tiles behind a screen: pictures with no
// text, button or input, at least half the canvas wide or tall, and every
// picture inside something larger than the canvas (the tiles of a pattern that
// drifts). They lie under everything and past the edges by design.
bool backdrop(const Placed& p) {
  const SceneObject& o = *p.object;
  if (o.text || o.input || o.button || !o.image || o.image->picture.empty()) return false;
  if (p.size.x >= kCanvasWidth / 2 || p.size.y >= kCanvasHeight / 2) return true;
  for (const SceneObject* a = o.parent(); a; a = a->parent())
    if (a->rect && (a->rect->size.x > kCanvasWidth + 1 || a->rect->size.y > kCanvasHeight + 1)) return true;
  return false;
}

std::vector<Element> elements_of(const Layout& layout, const TextMeasure& measure) {
  std::vector<Element> out;
  int dims = 0;
  for (const Placed& p : layout.items) {
    if (p.dim) ++dims;
    if (p.dim || p.in_world || p.hide_image || p.alpha <= 0.004f) continue;
    const SceneObject& o = *p.object;
    if (!draws_something(o) || backdrop(p)) continue;
    CanvasBox box;
    if (o.image || o.input) {
      if (p.size.x <= 0 || p.size.y <= 0) continue;
      box = to_canvas(p.bounds());
    } else {
      box = text_box(p, *o.text, measure);
    }
    if (p.clip >= 0 && static_cast<std::size_t>(p.clip) < layout.clips.size())
      box = cut(box, to_canvas(layout.clips[static_cast<std::size_t>(p.clip)]));
    if (box.empty()) continue;
    out.push_back({&p, box, dims});
  }
  std::vector<Element> seen;
  for (const Element& e : out)
    if (!covered(layout, *e.item, e.box)) seen.push_back(e);
  return seen;
}

// A text size as printed: one decimal at most.
std::string size_text(float v) {
  const long long tenths = std::llround(v * 10);
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10 != 0) s += "." + std::to_string(tenths % 10);
  return s;
}

bool related(const SceneObject& a, const SceneObject& b) { return a.is_descendant_of(&b) || b.is_descendant_of(&a); }

// True when `upper`, or one of its ancestors, is marked to lie over a sibling
// that holds `lower` (or is it). `upper` is the one drawn later: a mark on the
// one drawn first would say it lies over what in truth covers it.
bool meant_over(const SceneObject& lower, const SceneObject& upper) {
  for (const SceneObject* u = &upper; u && u->parent(); u = u->parent())
    for (const std::string& name : u->over)
      for (const SceneObject* sibling : u->parent()->children())
        if (sibling != u && sibling->name == name && (&lower == sibling || lower.is_descendant_of(sibling))) return true;
  return false;
}

}  // namespace

const char* finding_word(LayoutFinding::Kind kind) {
  switch (kind) {
    case LayoutFinding::Kind::Overlap: return "overlap";
    case LayoutFinding::Kind::UnderTopBar: return "undertopbar";
    case LayoutFinding::Kind::OverTopBar: return "overtopbar";
    case LayoutFinding::Kind::Outside: return "outside";
    case LayoutFinding::Kind::Overflow: return "overflow";
    case LayoutFinding::Kind::SeeThrough: return "seethrough";
    case LayoutFinding::Kind::GroupSize: return "groupsize";
    case LayoutFinding::Kind::BrokenWord: return "brokenword";
  }
  return "?";
}

CanvasBox text_box(const Placed& item, const TextLabel& label, const TextMeasure& measure) {
  const float k = item.rest.y > 0 && item.size.y > 0 ? item.size.y / item.rest.y : 1.f;
  const float scale = std::fabs(item.scale.y) > 0 ? std::fabs(item.scale.y) : 1.f;
  float widest = 0;
  for (const std::string& line : label.fitted.lines) widest = std::max(widest, measure.width(line, label.fitted.size));
  const float w = widest * scale * k;
  const float h = measure.line_height(label.fitted.size) * static_cast<float>(label.fitted.lines.size()) * scale * k;
  const CanvasBox r = to_canvas(item.bounds());
  const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
  const bool has_box = item.size.x > 0 && item.size.y > 0;
  // Wider than its box: drawn squeezed into it unless it overflows (then clipped to it).
  const float shown_w = has_box ? std::min(w, r.x1 - r.x0) : w;
  TextAlign align = label.align;
  if (label.fitted.mirrored && align != TextAlign::Center)
    align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
  float x0 = cx - shown_w / 2;
  if (has_box && align == TextAlign::Left) x0 = r.x0;
  if (has_box && align == TextAlign::Right) x0 = r.x1 - shown_w;
  const float shown_h = has_box ? std::min(h, r.y1 - r.y0) : h;
  return {x0, cy - shown_h / 2, x0 + shown_w, cy + shown_h / 2};
}

bool is_plate(const SceneObject& o) {
  if (o.plate) return *o.plate;
  if (o.modal) return true;
  if (!o.image || !o.image->picture.empty() || o.image->color.a <= 0.004f) return false;  // a clear fill is no panel
  for (const SceneObject* c : o.children())
    if (c->active_self() && !c->destroyed()) return true;
  return false;
}

std::vector<LayoutFinding> find_layout_faults(const Layout& layout, const TextMeasure& measure,
                                              const SceneObject* top_bar) {
  using Kind = LayoutFinding::Kind;
  std::vector<LayoutFinding> out;
  const std::vector<Element> els = elements_of(layout, measure);

  for (std::size_t a = 0; a < els.size(); ++a)
    for (std::size_t b = a + 1; b < els.size(); ++b) {
      const Element &ea = els[a], &eb = els[b];
      // A character model fills little of its rectangle: its box says nothing of what it covers.
      if (is_model_picture(ea.item->object->image ? ea.item->object->image->picture : Picture{}) ||
          is_model_picture(eb.item->object->image ? eb.item->object->image->picture : Picture{}))
        continue;
      // A modal card's dim lies between what was drawn before it and the card.
      if (ea.item->layer != eb.item->layer || ea.stratum != eb.stratum || related(*ea.item->object, *eb.item->object))
        continue;
      if (share(ea.box, eb.box) && !inside(ea.box, eb.box) && !inside(eb.box, ea.box) &&
          !meant_over(*ea.item->object, *eb.item->object))
        out.push_back({Kind::Overlap, ea.item->object, eb.item->object, {}});
    }

  const std::size_t bar_at = top_bar && top_bar->active_in_hierarchy() ? layout.find(top_bar) : Layout::npos;
  if (bar_at != Layout::npos) {
    const Placed& bar = layout.items[bar_at];
    const CanvasBox bar_box = to_canvas(bar.bounds());
    // An opaque plate of a higher layer that hides the whole bar: what lies over it then is fine.
    bool hidden = false;
    for (const Placed& p : layout.items)
      if (!p.dim && p.alpha > 0.999f && p.layer > bar.layer && opaque(*p.object) && !p.hide_image &&
          inside(bar_box, to_canvas(p.bounds())))
        hidden = true;
    for (const Element& e : els) {
      const SceneObject& o = *e.item->object;
      if (&o == top_bar || o.is_descendant_of(top_bar) || !share(e.box, bar_box)) continue;
      if (e.item->layer < bar.layer && !inside(bar_box, e.box))
        out.push_back({Kind::UnderTopBar, &o, nullptr, {}});
      else if (e.item->layer > bar.layer && !hidden && !inside(bar_box, e.box))
        out.push_back({Kind::OverTopBar, &o, nullptr, {}});
    }
  }

  for (const Element& e : els) {
    const CanvasBox& r = e.box;
    if (r.x0 < -kSlack || r.y0 < -kSlack || r.x1 > kCanvasWidth + kSlack || r.y1 > kCanvasHeight + kSlack)
      out.push_back({Kind::Outside, e.item->object, nullptr, {}});
  }

  for (const Placed& p : layout.items)
    if (!p.dim && p.object->text && p.object->text->fitted.overflow) out.push_back({Kind::Overflow, p.object, nullptr, {}});

  for (const Placed& p : layout.items) {
    if (p.dim || p.in_world || p.alpha <= 0.004f || !is_plate(*p.object)) continue;
    if (p.hide_image) continue;  // a window's backdrop left out while a game shows through on purpose
    if (opaque(*p.object) || p.size.x <= 0 || p.size.y <= 0) continue;
    const CanvasBox box = shown_box(layout, p);
    if (!box.empty() && !covered(layout, p, box)) out.push_back({Kind::SeeThrough, p.object, nullptr, {}});
  }

  // Size groups: every shown member at the largest member's size.
  std::map<std::string, std::vector<const Placed*>> groups;
  for (const Element& e : els)
    if (e.item->object->text && !e.item->object->text->size_group.empty())
      groups[e.item->object->text->size_group].push_back(e.item);
  for (const auto& [name, members] : groups) {
    float largest = 0;
    for (const Placed* p : members) largest = std::max(largest, p->object->text->fitted.size);
    for (const Placed* p : members) {
      const float s = p->object->text->fitted.size;
      if (s < largest - 0.05f)
        out.push_back({Kind::GroupSize, p->object, nullptr, size_text(s) + " in " + name + " at " + size_text(largest)});
    }
  }

  for (const Placed& p : layout.items) {
    if (p.dim || !p.object->text || p.object->text->fitted.overflow) continue;
    const TextLabel& t = *p.object->text;
    // A Chinese or Japanese word longer than a whole line had to be split: not a fault of the lines.
    bool inside = false;
    for (std::size_t at : breaks_inside_words(t.fitted.shown, t.fitted.lines))
      if (std::find(t.fitted.split_at.begin(), t.fitted.split_at.end(), at) == t.fitted.split_at.end()) inside = true;
    if (t.fitted.broke_word || inside) out.push_back({Kind::BrokenWord, p.object, nullptr, {}});
  }
  return out;
}

}  // namespace plonky
