/*
 * Queues drawing calls as Draw records and replays them in flush in an order that saves state
 * changes. While enabled_ is set, the drawing methods fill in a record and hand it to add, which
 * captures texture state and clip; otherwise they call the renderer at once and count through
 * pass. Records point by index into clips_, vertices_ and indices_, so those must keep their
 * contents until send has run. flush then restores the state it changed and empties the queue
 * through discard.
 */
#include "app/window/DrawBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plonky::window {

namespace {

// Past this many draws in a frame the ordering pass (quadratic in them) is not
// worth it: they go out as they came.
constexpr std::size_t kMostToGroup = 1024;

// Two draws touch when their rectangles come within half a pixel of each other:
// a pixel on a shared edge may be drawn by either.
bool touch(const SDL_FRect& a, const SDL_FRect& b) {
  constexpr float m = 0.5f;
  return a.x < b.x + b.w + m && b.x < a.x + a.w + m && a.y < b.y + b.h + m && b.y < a.y + a.h + m;
}

SDL_FPoint at(const SDL_FPoint& p) { return p; }
SDL_FPoint at(const SDL_Vertex& v) { return v.position; }

template <typename Point>
SDL_FRect around(const Point* p, std::size_t n) {
  // The extremes start inverted so that the first point replaces them; lowest() is needed because
  // min() of a float is a tiny positive number, which would hide negative coordinates.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = std::numeric_limits<float>::lowest(), y1 = x1;
  for (std::size_t i = 0; i < n; ++i) {
    const SDL_FPoint q = at(p[i]);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  if (n == 0) return SDL_FRect{0, 0, 0, 0};
  return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// flush runs before enabled_ changes, since it chooses its branch by that flag: switching off
// first would leave the held draws unsent.
void DrawBatch::set_enabled(bool on) {
  if (on == enabled_) return;
  flush();
  enabled_ = on;
}

// Counts a change for the first draw, for a new texture or blend, and for a draw after a clip
// call, even one that set the same rectangle. Two equal fills and then a copy with the same blend
// give 3 draws and 2 changes.
void DrawBatch::pass(SDL_Texture* t, SDL_BlendMode blend) {
  ++pass_draws_;
  if (pass_draws_ == 1 || t != pass_texture_ || blend != pass_blend_ || pass_clipped_) ++pass_changes_;
  pass_texture_ = t;
  pass_blend_ = blend;
  pass_clipped_ = false;
}

SDL_BlendMode DrawBatch::blend_of(SDL_Texture* t) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(t, &mode);
  return mode;
}

void DrawBatch::clip(const SDL_Rect* r) {
  if (!enabled_) {
    SDL_RenderSetClipRect(renderer_, r);
    pass_clipped_ = true;
    return;
  }
  if (!r) {
    clip_ = -1;
    return;
  }
  if (clip_ >= 0) {
    const SDL_Rect& c = clips_[static_cast<std::size_t>(clip_)];
    // Only the current clip is compared. Asking for A, B, then A stores three entries, and
    // same_state takes the two A entries as different because it compares indices.
    if (c.x == r->x && c.y == r->y && c.w == r->w && c.h == r->h) return;
  }
  clips_.push_back(*r);
  clip_ = static_cast<int>(clips_.size()) - 1;
}

void DrawBatch::draw_blend(SDL_BlendMode mode) {
  fill_blend_ = mode;
  if (!enabled_) SDL_SetRenderDrawBlendMode(renderer_, mode);
}

void DrawBatch::draw_color(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  fill_color_ = SDL_Color{r, g, b, a};
  if (!enabled_) SDL_SetRenderDrawColor(renderer_, r, g, b, a);
}

void DrawBatch::clear() {
  if (!enabled_) {
    SDL_SetRenderDrawColor(renderer_, fill_color_.r, fill_color_.g, fill_color_.b, fill_color_.a);
    SDL_RenderClear(renderer_);
    return;
  }
  // Whatever is held goes under the clear: it is not sent at all.
  held_.clear();
  vertices_.clear();
  indices_.clear();
  // The colour is copied now because draw_color may change fill_color_ before flush. clips_ is not
  // emptied with the draws, as clip_ still points into it.
  clear_held_ = true;
  clear_color_ = fill_color_;
}

void DrawBatch::discard() {
  held_.clear();
  vertices_.clear();
  indices_.clear();
  scale_.clear();
  clear_held_ = false;
  // The clip in force outlives the queue, so it is copied before clips_ is emptied and becomes
  // entry 0. With clip_ at 3, the fourth rectangle is the one kept.
  const SDL_Rect keep = clip_ >= 0 ? clips_[static_cast<std::size_t>(clip_)] : SDL_Rect{};
  clips_.clear();
  if (clip_ >= 0) {
    clips_.push_back(keep);
    clip_ = 0;
  }
}

void DrawBatch::fill_rect(const SDL_FRect& r) {
  if (!enabled_) {
    pass(nullptr, fill_blend_);
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  Draw d{};
  d.kind = Kind::Fill;
  d.blend = fill_blend_;
  d.mod = fill_color_;
  d.dst = r;
  d.bounds = r;
  add(d);
}

void DrawBatch::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
  if (!enabled_) {
    pass(t, blend_of(t));
    SDL_RenderCopyF(renderer_, t, src, &dst);
    return;
  }
  Draw d{};
  d.kind = Kind::Copy;
  d.texture = t;
  // The source rectangle is stored by value, so the caller's need not live until flush; has_src
  // lets send pass null again for the whole texture.
  d.has_src = src != nullptr;
  if (src) d.src = *src;
  d.dst = dst;
  d.bounds = dst;
  add(d);
}

void DrawBatch::copy_ex(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                        const SDL_FPoint* pivot, SDL_RendererFlip flip) {
  if (!enabled_) {
    pass(t, blend_of(t));
    SDL_RenderCopyExF(renderer_, t, src, &dst, angle, pivot, flip);
    return;
  }
  Draw d{};
  d.kind = Kind::CopyEx;
  d.texture = t;
  d.has_src = src != nullptr;
  if (src) d.src = *src;
  d.dst = dst;
  d.angle = angle;
  d.has_pivot = pivot != nullptr;
  if (pivot) d.pivot = *pivot;
  d.flip = flip;
  // The turned rectangle's corners, about the pivot (the centre when none is given).
  const float px = dst.x + (pivot ? pivot->x : dst.w / 2), py = dst.y + (pivot ? pivot->y : dst.h / 2);
  const double rad = angle * 3.14159265358979323846 / 180.0;
  const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
  SDL_FPoint corners[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
  // A 100 by 20 rectangle at the origin, turned 90 degrees about its centre (50, 10), has its
  // corner (0, 0) moved to (60, -40); the bounds become x 40 to 60 and y -40 to 60.
  for (SDL_FPoint& p : corners) {
    const float x = p.x - px, y = p.y - py;
    p = SDL_FPoint{px + x * c - y * s, py + x * s + y * c};
  }
  d.bounds = around(corners, 4);
  add(d);
}

void DrawBatch::geometry(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (!enabled_) {
    pass(t, blend_of(t));
    SDL_RenderGeometry(renderer_, t, v, nv, idx, ni);
    return;
  }
  if (nv <= 0) return;
  Draw d{};
  d.kind = Kind::Geometry;
  d.texture = t;
  // Offsets are stored instead of pointers because the vectors may reallocate as later draws are
  // added. Index values stay relative to the draw's own vertices: after a first draw of 4
  // vertices, index 0 of the second means vertices_[4].
  d.first_vertex = vertices_.size();
  d.vertices = static_cast<std::size_t>(nv);
  d.first_index = indices_.size();
  d.indices = idx ? static_cast<std::size_t>(std::max(ni, 0)) : 0;
  vertices_.insert(vertices_.end(), v, v + nv);
  if (idx) indices_.insert(indices_.end(), idx, idx + d.indices);
  d.bounds = around(v, static_cast<std::size_t>(nv));
  add(d);
}

void DrawBatch::texture_scale(SDL_Texture* t, SDL_ScaleMode mode) {
  if (!enabled_) {
    SDL_SetTextureScaleMode(t, mode);
    return;
  }
  for (auto& [texture, m] : scale_)
    if (texture == t) {
      m = mode;
      return;
    }
  scale_.emplace_back(t, mode);
}

void DrawBatch::add(Draw d) {
  // Texture state is captured at the time of the call, because the caller may change it before
  // flush; draws of one texture can so carry different tints.
  if (d.texture) {
    SDL_GetTextureColorMod(d.texture, &d.mod.r, &d.mod.g, &d.mod.b);
    SDL_GetTextureAlphaMod(d.texture, &d.mod.a);
    SDL_GetTextureBlendMode(d.texture, &d.blend);
  }
  d.clip = clip_;
  if (clip_ >= 0) {
    // Nothing outside the clip is touched.
    const SDL_Rect& c = clips_[static_cast<std::size_t>(clip_)];
    const float x0 = std::max(d.bounds.x, static_cast<float>(c.x)), y0 = std::max(d.bounds.y, static_cast<float>(c.y));
    const float x1 = std::min(d.bounds.x + d.bounds.w, static_cast<float>(c.x + c.w));
    const float y1 = std::min(d.bounds.y + d.bounds.h, static_cast<float>(c.y + c.h));
    // A span from 0 to 100 under a clip from 50 to 150 keeps 50 to 100. Outside the clip the size
    // becomes 0 rather than negative, and the draw is still queued and counted.
    d.bounds = SDL_FRect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  held_.push_back(d);
}

// Tint is left out, and the three other kinds count as alike. The fill test separates a fill from
// geometry without a texture, since both have a null texture.
bool DrawBatch::same_state(const Draw& a, const Draw& b) const {
  return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip && (a.kind == Kind::Fill) == (b.kind == Kind::Fill);
}

void DrawBatch::send(const Draw& d) {
  // flush starts sent_clip_ at -2, which is neither an index nor the -1 for no clip, so the first
  // draw sets its clip whatever the renderer had.
  if (d.clip != sent_clip_) {
    if (d.clip >= 0) SDL_RenderSetClipRect(renderer_, &clips_[static_cast<std::size_t>(d.clip)]);
    else SDL_RenderSetClipRect(renderer_, nullptr);
    sent_clip_ = d.clip;
  }
  if (d.kind == Kind::Fill) {
    SDL_SetRenderDrawBlendMode(renderer_, d.blend);
    SDL_SetRenderDrawColor(renderer_, d.mod.r, d.mod.g, d.mod.b, d.mod.a);
    SDL_RenderFillRectF(renderer_, &d.dst);
    return;
  }
  SDL_SetTextureColorMod(d.texture, d.mod.r, d.mod.g, d.mod.b);
  SDL_SetTextureAlphaMod(d.texture, d.mod.a);
  SDL_SetTextureBlendMode(d.texture, d.blend);
  const SDL_Rect* src = d.has_src ? &d.src : nullptr;
  switch (d.kind) {
    case Kind::Copy: SDL_RenderCopyF(renderer_, d.texture, src, &d.dst); break;
    case Kind::CopyEx:
      SDL_RenderCopyExF(renderer_, d.texture, src, &d.dst, d.angle, d.has_pivot ? &d.pivot : nullptr, d.flip);
      break;
    case Kind::Geometry:
      SDL_RenderGeometry(renderer_, d.texture, vertices_.data() + d.first_vertex, static_cast<int>(d.vertices),
                         d.indices ? indices_.data() + d.first_index : nullptr, static_cast<int>(d.indices));
      break;
    case Kind::Fill: break;
  }
}

void DrawBatch::flush() {
  if (!enabled_) {
    draws_ = pass_draws_;
    changes_ = pass_changes_;
    pass_draws_ = pass_changes_ = 0;
    return;
  }
  if (clear_held_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear_color_.r, clear_color_.g, clear_color_.b, clear_color_.a);
    SDL_RenderClear(renderer_);
    clear_held_ = false;
  }
  draws_ = held_.size();
  changes_ = 0;
  for (const auto& [t, mode] : scale_) {
    SDL_ScaleMode now{};
    if (SDL_GetTextureScaleMode(t, &now) != 0 || now != mode) SDL_SetTextureScaleMode(t, mode);
  }
  scale_.clear();
  // Each texture's tint, alpha and blend as they were last set, given back once
  // its draws have gone out with their own.
  std::vector<Draw> last_state;
  for (const Draw& d : held_)
    if (d.texture && std::none_of(last_state.begin(), last_state.end(), [&](const Draw& o) { return o.texture == d.texture; })) {
      // Read before the first send, which overwrites these values on the texture. If a texture was
      // drawn red and then set to white, the draw holds red and this record white.
      Draw s{};
      s.texture = d.texture;
      SDL_GetTextureColorMod(d.texture, &s.mod.r, &s.mod.g, &s.mod.b);
      SDL_GetTextureAlphaMod(d.texture, &s.mod.a);
      SDL_GetTextureBlendMode(d.texture, &s.blend);
      last_state.push_back(s);
    }
  sent_clip_ = -2;
  const Draw* last = nullptr;
  auto out = [&](const Draw& d) {
    if (last && !same_state(*last, d)) ++changes_;
    if (!last) ++changes_;
    send(d);
    last = &d;
  };
  const std::size_t n = held_.size();
  if (n > kMostToGroup) {
    for (const Draw& d : held_) out(d);
  } else if (n > 0) {
    // Each draw waits for the earlier ones it touches; of the draws free to go,
    // one in the state of the last sent goes first, else the earliest.
    if (after_.size() < n) after_.resize(n);
    for (std::size_t i = 0; i < n; ++i) after_[i].clear();
    waiting_for_.assign(n, 0);
    // Links run only from an earlier draw to a later one, so there can be no cycle and each draw
    // is freed in the end.
    for (std::size_t j = 1; j < n; ++j)
      for (std::size_t i = 0; i < j; ++i)
        if (touch(held_[i].bounds, held_[j].bounds)) {
          after_[i].push_back(static_cast<std::uint32_t>(j));
          ++waiting_for_[j];
        }
    ready_.clear();
    for (std::size_t i = 0; i < n; ++i)
      if (waiting_for_[i] == 0) ready_.push_back(static_cast<std::uint32_t>(i));
    // Take draws 0, 1, 2 with textures A, B, A and otherwise equal state: if 2 touches neither,
    // the order is 0, 2, 1 with two changes; if 2 touches 1, it stays 0, 1, 2 with three.
    while (!ready_.empty()) {
      std::size_t pick = ready_.size();
      if (last)
        for (std::size_t r = 0; r < ready_.size(); ++r)
          if (same_state(*last, held_[ready_[r]]) && (pick == ready_.size() || ready_[r] < ready_[pick])) pick = r;
      if (pick == ready_.size()) pick = static_cast<std::size_t>(std::min_element(ready_.begin(), ready_.end()) - ready_.begin());
      const std::uint32_t i = ready_[pick];
      // Removal by swapping leaves ready_ unsorted, which is why the searches above compare draw
      // numbers and not positions.
      ready_[pick] = ready_.back();
      ready_.pop_back();
      out(held_[i]);
      for (const std::uint32_t k : after_[i])
        if (--waiting_for_[k] == 0) ready_.push_back(k);
    }
  }
  for (const Draw& s : last_state) {
    SDL_SetTextureColorMod(s.texture, s.mod.r, s.mod.g, s.mod.b);
    SDL_SetTextureAlphaMod(s.texture, s.mod.a);
    SDL_SetTextureBlendMode(s.texture, s.blend);
  }
  // The renderer is left as last asked for.
  if (clip_ >= 0) SDL_RenderSetClipRect(renderer_, &clips_[static_cast<std::size_t>(clip_)]);
  else SDL_RenderSetClipRect(renderer_, nullptr);
  // Must come after the sends and the clip restore, which read the arrays emptied here.
  discard();
  SDL_SetRenderDrawBlendMode(renderer_, fill_blend_);
  SDL_SetRenderDrawColor(renderer_, fill_color_.r, fill_color_.g, fill_color_.b, fill_color_.a);
}

}  // namespace plonky::window
