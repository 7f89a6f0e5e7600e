#include "app/window/SceneRenderer.h"

#include "platform/label_ink.h"
#include "platform/text_fit_case.h"

#include "platform/scene.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace plonky::window {

namespace {

// Clamped before the cast, because an out-of-range value would not fit a byte.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

float luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A texture copied at its own size needs no filtering; nearest sampling is cheaper
// and as sharp. Anything scaled or turned is filtered.
bool pixel_exact(int tw, int th, float w, float h, float angle) {
  return angle == 0 && std::fabs(w - static_cast<float>(tw)) <= std::max(1.f, 0.03f * w) &&
         std::fabs(h - static_cast<float>(th)) <= std::max(1.f, 0.03f * h);
}

// Edges on whole window pixels. Something drifting or breathing slowly then
// moves a pixel at a time, and the frames between two steps draw exactly the
// frame on screen, so they are not drawn at all.
float snap(float v) { return std::round(v); }
SDL_FRect snapped(const SDL_FRect& r) {
  const float x0 = snap(r.x), y0 = snap(r.y);
  return SDL_FRect{x0, y0, snap(r.x + r.w) - x0, snap(r.y + r.h) - y0};
}

// The half pixel allows for rounding. A turned item is refused, because its bounds may cover the
// canvas while its corners leave gaps.
bool covers_canvas(const Placed& p) {
  const Area b = p.bounds();
  return p.angle == 0 && b.left <= -kCanvasWidth / 2 + 0.5f && b.right >= kCanvasWidth / 2 - 0.5f &&
         b.bottom <= -kCanvasHeight / 2 + 0.5f && b.top >= kCanvasHeight / 2 - 0.5f;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontMeasure& measure, Art& art, Motion& motion)
    : renderer_(renderer), measure_(measure), fonts_(measure.fonts()), art_(art), motion_(motion), batch_(renderer) {
  // A texture the art lets go in the middle of a frame may be among the draws held back.
  art_.set_before_release([this] { batch_.flush(); });
}

SceneRenderer::~SceneRenderer() {
  art_.set_before_release(nullptr);
  for (auto& [k, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

// Draws tiny quads with the combinations of texture shape, blending, filtering and modulation used
// later, so the driver prepares them now and not in the middle of a frame. The clear at the end
// wipes the marks. It changes renderer state, which draw sets again for itself.
void SceneRenderer::warm_up() {
  // Four shapes: the driver tells a width and a height of a power of two from
  // the others, each on its own, and makes separate code for each pair.
  for (const auto& [tw, th] : {std::pair{4, 4}, std::pair{5, 5}, std::pair{4, 5}, std::pair{5, 4}}) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
    // A shape that cannot be made is passed over; drawing does not depend on it.
    if (!t) continue;
    std::vector<Uint32> white(static_cast<std::size_t>(tw * th), 0xFFFFFFFFu);
    SDL_UpdateTexture(t, nullptr, white.data(), tw * 4);
    const SDL_Vertex quad[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                {{3, 0}, {255, 255, 255, 255}, {1, 0}},
                                {{3, 3}, {255, 255, 255, 255}, {1, 1}},
                                {{0, 3}, {255, 255, 255, 255}, {0, 1}}};
    const int corners[6] = {0, 1, 2, 0, 2, 3};
    for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD})
      for (const SDL_ScaleMode scale : {SDL_ScaleModeNearest, SDL_ScaleModeLinear})
        for (const Uint8 mod : {Uint8{255}, Uint8{128}}) {
          SDL_SetTextureBlendMode(t, blend);
          SDL_SetTextureScaleMode(t, scale);
          SDL_SetTextureColorMod(t, mod, 255, mod);
          SDL_SetTextureAlphaMod(t, mod);
          const SDL_FRect at{0.5f, 0.5f, 3.5f, 3.5f};
          SDL_RenderCopyF(renderer_, t, nullptr, &at);
          SDL_RenderCopyExF(renderer_, t, nullptr, &at, 30, nullptr, SDL_FLIP_HORIZONTAL);
          SDL_RenderGeometry(renderer_, t, quad, 4, corners, 6);
          // SDL queues its draw calls; the flush hands this combination over before the next one
          // is set.
          SDL_RenderFlush(renderer_);
        }
    SDL_DestroyTexture(t);
  }
  for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_SetRenderDrawColor(renderer_, 8, 10, 32, 128);
    const SDL_FRect at{0.5f, 0.5f, 3.5f, 3.5f};
    SDL_RenderFillRectF(renderer_, &at);
    SDL_RenderFlush(renderer_);
  }
  SDL_SetRenderDrawColor(renderer_, 8, 10, 32, 255);
  SDL_RenderClear(renderer_);
}

void SceneRenderer::set_clip(int clip) {
  if (clip == current_clip_) return;
  current_clip_ = clip;
  Area a{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth / 2, kCanvasHeight / 2};
  if (clip >= 0) a = intersect(a, layout_.clips[static_cast<std::size_t>(clip)]);
  const Vec2 tl = box_.to_window({a.left, a.top});
  const Vec2 br = box_.to_window({a.right, a.bottom});
  SDL_Rect r{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
             std::max(0, static_cast<int>(std::ceil(br.x - tl.x))), std::max(0, static_cast<int>(std::ceil(br.y - tl.y)))};
  clip_rect(&r);
}

bool SceneRenderer::visible(const Placed& item) const {
  Area view{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth / 2, kCanvasHeight / 2};
  if (item.clip >= 0) view = intersect(view, layout_.clips[static_cast<std::size_t>(item.clip)]);
  Area b = item.bounds();
  if (item.object->text && item.size.x == 0) return true;  // a label without a rectangle: sized by its text
  // Particles fly outside their object's rectangle, and draw_particles must run for Motion to
  // notice a new play.
  if (item.object->particles) return true;
  return !intersect(view, b).empty();
}

bool SceneRenderer::draw(SceneObject& root, const Letterbox& box, const State& state, bool only_if_changed) {
  peak_drawn_text_ = std::max(peak_drawn_text_, drawn_text_);
  ++frame_;
  box_ = box;
  lay_out(root, &motion_, layout_);

  // Nothing under the last opaque object that covers the whole canvas can be seen.
  std::size_t first = 0;
  for (std::size_t i = layout_.items.size(); i-- > 0;) {
    const Placed& p = layout_.items[i];
    const SceneObject& o = *p.object;
    if (p.dim || !o.image || p.hide_image || p.clip >= 0 || p.alpha < 1 || o.image->color.a < 0.999f || o.image->fill_amount < 1) continue;
    const bool opaque = o.image->picture.empty() ? !o.button : art_.opaque(o.image->picture);
    if (opaque && covers_canvas(p)) {
      first = i;
      break;
    }
  }
  // A first pass only fingerprints the draw calls; the same fingerprint as the
  // frame on screen (and no line still to make) means the same picture.
  // Grouping, that pass also holds the frame's draws: a frame that differs and
  // has every line made sends them as they are, without a second pass.
  bool sent = false;
  if (only_if_changed) {
    dry_ = true;
    run_items(first, state);
    dry_ = false;
    const bool same = !line_missing_ && !picture_missing_ && print_.value() == shown_print_ && shown_valid_;
    if (same) {
      batch_.discard();
      trim_texts();
      return false;
    }
    // A screen coming back whole after a while away (a reveal closing over the
    // shop or the road) finds many of its lines and pictures let go under the
    // budgets. Rather than show it half drawn, the frame on screen stays while
    // they are made: the missing lines now, the pictures by the painter, for a
    // few frames at most.
    const bool lines_made = !line_missing_ || make_missing_lines();
    if ((!lines_made || picture_missing_) && has_shown_ && held_ < kHeldFrames) {
      batch_.discard();
      ++held_;
      text_ms_ = made_ahead_ms_;  // the frame's figures count the lines made for it
      made_ahead_ms_ = 0;
      shown_valid_ = false;  // so the next frame looks again
      trim_texts();
      return false;
    }
    // Lines made just now are not in the held draws: those need the second pass.
    if (batch_.enabled() && !line_missing_) {
      batch_.flush();
      sent = true;
    } else {
      batch_.discard();
    }
  }
  held_ = 0;
  dry_ = false;
  if (!sent) {
    print_ = FramePrint{};
    run_items(first, state);
  }
  text_ms_ += made_ahead_ms_;
  made_ahead_ms_ = 0;
  shown_print_ = print_.value();
  shown_valid_ = !line_missing_ && !picture_missing_;
  has_shown_ = true;
  // Lines neither drawn nor held by any label for 10 s (an old count, a closed
  // list's items) are let go; make_texts touches those of every label there is.
  if (frame_ % 120 == 0)
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.used > 600) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        text_pixels_ -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  trim_texts();
  return true;
}

void SceneRenderer::run_items(std::size_t first, const State& state) {
  drawn_text_ = 0;
  text_ms_ = 0;
  line_missing_ = false;
  picture_missing_ = false;
  missing_lines_.clear();
  print_ = FramePrint{};
  print_.add(box_.left);
  print_.add(box_.top);
  print_.add(box_.width);
  print_.add(box_.height);
  print_.add(box_.scale);
  draw_color(8, 10, 32, 255);
  clip_rect(nullptr);
  clear();
  current_clip_ = -2;
  if (box_.scale <= 0) return;
  for (std::size_t i = first; i < layout_.items.size(); ++i) {
    const Placed& p = layout_.items[i];
    if (!visible(p)) continue;
    set_clip(p.clip);
    draw_item(p, state);
  }
  clip_rect(nullptr);
  current_clip_ = -2;
  if (!dry_) batch_.flush();
}

// ---------------------------------------------------------------- draw calls
// Each one adds its arguments to the frame's print and reaches the batch (held
// there in the fingerprinting pass too), or, not grouping, the renderer but in
// the fingerprinting pass. Textures count by address and size;
// what is drawn from them is named where it is looked up (a picture's name, a
// line's text), so a texture freed and another made at the same address cannot
// pass for it.

void SceneRenderer::clip_rect(const SDL_Rect* r) {
  clip_ = r ? *r : SDL_Rect{0, 0, 0, 0};
  print_.add(std::uint32_t{1});
  print_.add(clip_);
  if (dry_ && !batch_.enabled()) return;
  batch_.clip(r);
}

void SceneRenderer::get_clip_rect(SDL_Rect* r) const { *r = clip_; }

void SceneRenderer::draw_blend(SDL_BlendMode mode) {
  print_.add(std::uint32_t{2});
  print_.add(mode);
  if (dry_ && !batch_.enabled()) return;
  batch_.draw_blend(mode);
}

void SceneRenderer::draw_color(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  print_.add(std::uint32_t{3});
  print_.add(SDL_Color{r, g, b, a});
  if (dry_ && !batch_.enabled()) return;
  batch_.draw_color(r, g, b, a);
}

void SceneRenderer::clear() {
  print_.add(std::uint32_t{4});
  if (dry_ && !batch_.enabled()) return;
  batch_.clear();
}

void SceneRenderer::fill_rect(const SDL_FRect* r) {
  print_.add(std::uint32_t{5});
  print_.add(*r);
  if (dry_ && !batch_.enabled()) return;
  batch_.fill_rect(*r);
}

void SceneRenderer::add_texture(SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  print_.add(reinterpret_cast<std::uintptr_t>(t));
  print_.add(w);
  print_.add(h);
}

void SceneRenderer::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  print_.add(std::uint32_t{6});
  add_texture(t);
  print_.add(src ? *src : SDL_Rect{-1, -1, -1, -1});
  print_.add(*dst);
  if (dry_ && !batch_.enabled()) return;
  batch_.copy(t, src, *dst);
}

void SceneRenderer::copy_ex(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                            const SDL_FPoint* pivot, SDL_RendererFlip flip) {
  print_.add(std::uint32_t{7});
  add_texture(t);
  print_.add(src ? *src : SDL_Rect{-1, -1, -1, -1});
  print_.add(*dst);
  print_.add(angle);
  print_.add(pivot ? *pivot : SDL_FPoint{-1e9f, -1e9f});
  print_.add(flip);
  if (dry_ && !batch_.enabled()) return;
  batch_.copy_ex(t, src, *dst, angle, pivot, flip);
}

void SceneRenderer::geometry(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  print_.add(std::uint32_t{8});
  add_texture(t);
  print_.add_bytes(v, sizeof(SDL_Vertex) * static_cast<std::size_t>(nv));
  print_.add_bytes(idx, sizeof(int) * static_cast<std::size_t>(ni));
  if (dry_ && !batch_.enabled()) return;
  batch_.geometry(t, v, nv, idx, ni);
}

void SceneRenderer::texture_color(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
  print_.add(std::uint32_t{9});
  print_.add(reinterpret_cast<std::uintptr_t>(t));
  print_.add(SDL_Color{r, g, b, 0});
  if (dry_ && !batch_.enabled()) return;
  SDL_SetTextureColorMod(t, r, g, b);
}

void SceneRenderer::texture_alpha(SDL_Texture* t, Uint8 a) {
  print_.add(std::uint32_t{10});
  print_.add(reinterpret_cast<std::uintptr_t>(t));
  print_.add(a);
  if (dry_ && !batch_.enabled()) return;
  SDL_SetTextureAlphaMod(t, a);
}

void SceneRenderer::texture_blend(SDL_Texture* t, SDL_BlendMode mode) {
  print_.add(std::uint32_t{11});
  print_.add(reinterpret_cast<std::uintptr_t>(t));
  print_.add(mode);
  if (dry_ && !batch_.enabled()) return;
  SDL_SetTextureBlendMode(t, mode);
}

void SceneRenderer::texture_scale(SDL_Texture* t, int tw, int th, float w, float h, float angle) {
  const SDL_ScaleMode mode = pixel_exact(tw, th, w, h, angle) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  print_.add(std::uint32_t{12});
  print_.add(reinterpret_cast<std::uintptr_t>(t));
  print_.add(mode);
  if (dry_ && !batch_.enabled()) return;
  batch_.texture_scale(t, mode);
}

// Brings the cache back under its budget by dropping the lines unused for longest. Lines used in
// this frame or the one before are spared, so at frame 100 an entry last used at 98 may go and one
// used at 99 may not. If the lines in view alone exceed the budget, the cache stays above it.
void SceneRenderer::trim_texts() {
  if (text_pixels_ <= text_budget_) return;
  std::vector<std::pair<std::uint64_t, const std::string*>> old;
  for (const auto& [k, t] : texts_)
    if (t.used + 2 <= frame_) old.emplace_back(t.used, &k);
  // Least recently used first.
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Down to seven eighths of the budget, so the next few new lines do not each start a sweep.
  const std::size_t goal = text_budget_ / 8 * 7;
  for (const auto& [used, k] : old) {
    if (text_pixels_ <= goal) break;
    // k points at the key inside the entry, so it must not be read after the erase. Erasing other
    // entries leaves it valid.
    auto it = texts_.find(*k);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    text_pixels_ -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h);
    texts_.erase(it);
  }
}

void SceneRenderer::draw_item(const Placed& item, const State& state) {
  if (item.dim) {
    // The layer under a modal card: the game behind it is still seen, darkened.
    const SDL_FRect r{box_.left, box_.top, box_.width, box_.height};
    draw_blend(SDL_BLENDMODE_BLEND);
    draw_color(4, 6, 20, static_cast<Uint8>(170 * std::clamp(item.alpha, 0.f, 1.f)));
    fill_rect(&r);
    return;
  }
  SceneObject& o = *item.object;
  if (o.image && !item.hide_image) draw_image(item, state);
  if (o.input) draw_input(item, *o.input, state);
  else if (o.text) draw_label(item, *o.text);
  if (o.particles) draw_particles(item);
}

void SceneRenderer::nine_slice(SDL_Texture* t, SDL_Texture* flat, float x, float y, float w, float h, float corner_px) {
  const float src_c = kUiSliceCorner, src_n = kUiSliceTexture;
  float c = std::min({corner_px * src_c / (src_c - 5.f), w / 2, h / 2});
  c = std::max(c, 0.f);
  const float xs[4] = {snap(x), snap(x + c), snap(x + w - c), snap(x + w)};
  const float ys[4] = {snap(y), snap(y + c), snap(y + h - c), snap(y + h)};
  const int sx[4] = {0, static_cast<int>(src_c), static_cast<int>(src_n - src_c), static_cast<int>(src_n)};
  // Corners first, then the flat parts, so each texture goes to the GPU in one batch.
  for (int pass = 0; pass < 2; ++pass)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const bool corner = i != 1 && j != 1;
        if (corner != (pass == 0)) continue;
        const float dw = xs[i + 1] - xs[i], dh = ys[j + 1] - ys[j];
        if (dw <= 0.01f || dh <= 0.01f) continue;
        SDL_Rect src{sx[i], sx[j], sx[i + 1] - sx[i], sx[j + 1] - sx[j]};
        SDL_FRect dst{xs[i], ys[j], dw, dh};
        copy(corner || !flat ? t : flat, &src, &dst);
      }
}

void SceneRenderer::draw_plain(const Placed& item, const Image& image, float alpha, bool pressed) {
  const SceneObject& o = *item.object;
  const float s = box_.scale;
  const float w = item.size.x * s, h = item.size.y * s;
  if (w < 0.5f || h < 0.5f) return;
  const Vec2 tl = box_.to_window({item.centre.x - item.size.x / 2, item.centre.y + item.size.y / 2});
  Color c = image.color;
  if (o.button && !o.button->interactable) {
    const float g = luminance(c) * 0.8f;
    c = Color{g + (c.r - g) * 0.25f, g + (c.g - g) * 0.25f, g + (c.b - g) * 0.25f, c.a};
  }
  if (pressed) c = Color{c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a};

  const bool full = item.rest.x >= kCanvasWidth - 1 && item.rest.y >= kCanvasHeight - 1;
  SDL_Texture* t = nullptr;
  SDL_Texture* flat = nullptr;
  float corner = 0;  // canvas pixels
  if (o.button) {
    t = art_.ui(UiPiece::Button);
    flat = art_.ui(UiPiece::ButtonSharp);
    corner = std::min(item.rest.y * 0.3f, 40.f);
  } else if (image.paint == "frame" && std::min(item.rest.x, item.rest.y) >= 40) {
    // A plain-coloured frame is drawn as the frame it is, around what it frames.
    t = art_.ui(UiPiece::Border);
    corner = 30;
  } else if (full) {
    t = art_.backdrop(static_cast<int>(std::lround(item.rest.x * s)), static_cast<int>(std::lround(item.rest.y * s)));
  } else if (std::min(item.rest.x, item.rest.y) >= 10) {
    t = art_.ui(UiPiece::Panel);
    flat = art_.ui(UiPiece::PanelSharp);
    corner = std::min(std::min(item.rest.x, item.rest.y) * 0.5f, item.rest.y <= 70 ? item.rest.y * 0.5f : 30.f);
  }
  const float fill = std::clamp(image.fill_amount, 0.f, 1.f);
  if (fill <= 0) return;
  SDL_Rect old{};
  const bool cut = fill < 1;
  if (cut) {
    get_clip_rect(&old);
    SDL_Rect part{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
                  static_cast<int>(std::ceil(w * fill)), static_cast<int>(std::ceil(h)) + 1};
    SDL_Rect both{};
    if (old.w > 0 && SDL_IntersectRect(&old, &part, &both)) clip_rect(&both);
    else if (old.w > 0) return;
    else clip_rect(&part);
  }
  if (!t) {
    draw_blend(alpha >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    draw_color(byte(c.r), byte(c.g), byte(c.b), byte(alpha));
    const SDL_FRect r = snapped(SDL_FRect{tl.x, tl.y, w, h});
    fill_rect(&r);
  } else {
    texture_color(t, byte(c.r), byte(c.g), byte(c.b));
    texture_alpha(t, byte(alpha));
    if (flat) {
      texture_color(flat, byte(c.r), byte(c.g), byte(c.b));
      texture_alpha(flat, byte(alpha));
    }
    if (full) {
      texture_blend(t, alpha >= 0.999f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      int tw = 0, th = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
      texture_scale(t, tw, th, w, h, item.angle);
      SDL_FRect r{tl.x, tl.y, w, h};
      copy(t, nullptr, &r);
    } else if (item.angle != 0) {
      SDL_FRect r{tl.x, tl.y, w, h};
      copy_ex(t, nullptr, &r, -item.angle, nullptr, SDL_FLIP_NONE);
    } else {
      nine_slice(t, flat, tl.x, tl.y, w, h, corner * s * (item.size.y / std::max(item.rest.y, 1e-3f)));
    }
  }
  if (cut) clip_rect(old.w > 0 ? &old : nullptr);
}

void SceneRenderer::draw_image(const Placed& item, const State& state) {
  const SceneObject& o = *item.object;
  const Image& image = *o.image;
  const float alpha = image.color.a * item.alpha;
  if (alpha <= 0.004f || item.size.x <= 0 || item.size.y <= 0) return;
  const bool pressed = state.pressed != 0 && state.pressed == o.id();
  if (image.picture.empty()) {
    draw_plain(item, image, alpha, pressed);
    return;
  }
  if (art_.drawn_as_stars(image.picture)) {
    draw_star_field(item, image, alpha);
    return;
  }
  const float s = box_.scale;
  SDL_Texture* t = art_.picture(image.picture, item.rest.x * s, item.rest.y * s);
  if (!t) {
    // The painter has it: a later frame draws it.
    if (art_.being_painted(image.picture, item.rest.x * s, item.rest.y * s)) picture_missing_ = true;
    return;
  }
  print_.add(image.picture);
  float w = item.size.x * s, h = item.size.y * s;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  Color c = image.color;
  if (is_model_picture(image.picture)) {
    // A model turns on a turntable: its turn about y narrows it, and past a quarter turn it faces away.
    const float turn = std::cos(o.rotation.y * 3.14159265f / 180.f);
    w *= std::max(0.06f, std::fabs(turn));
    if (turn < 0) {
      flip = SDL_FLIP_HORIZONTAL;
      c = Color{c.r * 0.75f, c.g * 0.75f, c.b * 0.8f, c.a};
    }
  }
  if (pressed) c = Color{c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a};
  const Vec2 centre = box_.to_window(item.centre);
  const float fill = std::clamp(image.fill_amount, 0.f, 1.f);
  if (fill <= 0) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill))), th};
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w * fill, h};
  if (item.angle == 0 && fill >= 1) dst = snapped(dst);
  texture_color(t, byte(c.r), byte(c.g), byte(c.b));
  texture_alpha(t, byte(alpha));
  texture_scale(t, tw, th, dst.w / fill, dst.h, item.angle);
  const bool opaque = art_.opaque(image.picture) && alpha >= 0.999f;
  texture_blend(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const Art::Mask* m = art_.mask(t);
  if (m && item.angle == 0 && flip == SDL_FLIP_NONE && fill >= 1) {
    draw_masked(t, *m, tw, th, dst, c, alpha);
    return;
  }
  if (item.angle == 0 && flip == SDL_FLIP_NONE) copy(t, &src, &dst);
  else copy_ex(t, &src, &dst, -item.angle, nullptr, flip);
}

// The field's stars are placed as on a texture of the size the picture would
// have had, then stretched with the field: the same sky at every window size.
// One batch of dots and one of sparkles.
void SceneRenderer::draw_star_field(const Placed& item, const Image& image, float alpha) {
  const float s = box_.scale;
  int fw = 0, fh = 0;
  Art::texture_size(item.rest.x * s, item.rest.y * s, fw, fh);
  if (stars_of_ != image.picture || stars_w_ != fw || stars_h_ != fh) {
    stars_ = field_stars(static_cast<float>(fw), static_cast<float>(fh), name_hash(image.picture), 1.f);
    stars_of_ = image.picture;
    stars_w_ = fw;
    stars_h_ = fh;
  }
  const float w = item.size.x * s, h = item.size.y * s;
  const Vec2 centre = box_.to_window(item.centre);
  const float x0 = centre.x - w / 2, y0 = centre.y - h / 2;
  const float kx = w / static_cast<float>(fw), ky = h / static_cast<float>(fh);
  const Color tint = image.color;
  for (const bool sparkles : {false, true}) {
    SDL_Texture* t = art_.field_star(sparkles);
    if (!t) continue;
    vertices_.clear();
    indices_.clear();
    const float reach = sparkles ? kFieldSparkleReach : kFieldDotReach;
    for (const FieldStar& star : stars_) {
      if (star.sparkle != sparkles) continue;
      const float cx = x0 + star.x * kx, cy = y0 + star.y * ky;
      const float hx = star.radius / reach * kx, hy = star.radius / reach * ky;
      const SDL_Color col{byte(star.colour.r * tint.r), byte(star.colour.g * tint.g), byte(star.colour.b * tint.b),
                          byte(star.colour.a * alpha)};
      const int base = static_cast<int>(vertices_.size());
      vertices_.push_back({{cx - hx, cy - hy}, col, {0, 0}});
      vertices_.push_back({{cx + hx, cy - hy}, col, {1, 0}});
      vertices_.push_back({{cx + hx, cy + hy}, col, {1, 1}});
      vertices_.push_back({{cx - hx, cy + hy}, col, {0, 1}});
      for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    if (vertices_.empty()) continue;
    texture_color(t, 255, 255, 255);
    texture_alpha(t, 255);
    geometry(t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
}

void SceneRenderer::draw_masked(SDL_Texture* t, const Art::Mask& m, int tw, int th, const SDL_FRect& dst, Color c,
                                float alpha) {
  const float kx = dst.w / static_cast<float>(tw), ky = dst.h / static_cast<float>(th);
  const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
  vertices_.clear();
  indices_.clear();
  for (int r = 0; r < m.rows; ++r)
    for (const auto& [c0, c1] : m.runs[static_cast<std::size_t>(r)]) {
      const int x0 = c0 * m.cell, x1 = std::min(tw, c1 * m.cell);
      const int y0 = r * m.cell, y1 = std::min(th, (r + 1) * m.cell);
      const float u0 = static_cast<float>(x0) / static_cast<float>(tw), u1 = static_cast<float>(x1) / static_cast<float>(tw);
      const float v0 = static_cast<float>(y0) / static_cast<float>(th), v1 = static_cast<float>(y1) / static_cast<float>(th);
      const float X0 = dst.x + static_cast<float>(x0) * kx, X1 = dst.x + static_cast<float>(x1) * kx;
      const float Y0 = dst.y + static_cast<float>(y0) * ky, Y1 = dst.y + static_cast<float>(y1) * ky;
      const int base = static_cast<int>(vertices_.size());
      vertices_.push_back({{X0, Y0}, col, {u0, v0}});
      vertices_.push_back({{X1, Y0}, col, {u1, v0}});
      vertices_.push_back({{X1, Y1}, col, {u1, v1}});
      vertices_.push_back({{X0, Y1}, col, {u0, v1}});
      for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
  if (vertices_.empty()) return;
  texture_color(t, 255, 255, 255);
  texture_alpha(t, 255);
  geometry(t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

SceneRenderer::Text& SceneRenderer::line_texture(std::string_view line, int px, bool may_make) {
  key_.assign(line);
  key_ += '\x1f';
  key_ += std::to_string(px);
  auto it = texts_.find(key_);
  if (it != texts_.end()) {
    it->second.used = frame_;
    print_.add(key_);
    return it->second;
  }
  if (!may_make || dry_) {
    line_missing_ = true;  // made by the drawing pass, or by a later frame
    if (dry_) missing_lines_.emplace_back(line, px);
    return none_;
  }
  Text out;
  out.used = frame_;
  if (SDL_Surface* r = fonts_.render_line(line, fonts_.script_for(line), px)) {
    out.texture = SDL_CreateTextureFromSurface(renderer_, r);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    out.w = r->w;
    out.h = r->h;
    SDL_FreeSurface(r);
  }
  text_pixels_ += static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h);
  print_.add(key_);  // as the next frame finds it
  return texts_.emplace(key_, out).first->second;
}

bool SceneRenderer::make_missing_lines() {
  const auto from = std::chrono::steady_clock::now();
  const auto until = from + std::chrono::duration<double, std::milli>(kTextMsPerFrame);
  bool all = true;
  for (const auto& [line, px] : missing_lines_) {
    if (std::chrono::steady_clock::now() >= until) {
      all = false;
      break;
    }
    line_texture(line, px);
  }
  missing_lines_.clear();
  made_ahead_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
  return all;
}

namespace {

// Gathers labels from the whole subtree without testing whether they are shown, so a closed
// screen's text can be ready before it opens. Input fields are left out because their text changes
// as the player types. depth bounds the recursion.
void collect_labels(const SceneObject& o, std::vector<SceneObject::Id>& out, int depth) {
  if (o.text && !o.input && !o.text->text.empty()) out.push_back(o.id());
  if (depth > 40) return;
  for (const SceneObject* c : o.children()) collect_labels(*c, out, depth + 1);
}

}  // namespace

// Starts a new list of labels for make_texts, replacing what was left of the old one. It keeps ids
// rather than pointers, because objects may be destroyed before their turn comes. With no fonts
// open the list stays empty.
void SceneRenderer::plan_texts(Scene& scene) {
  text_queue_.clear();
  text_queue_at_ = 0;
  if (!fonts_.is_open()) return;
  for (const SceneObject* c : scene.root().children()) collect_labels(*c, text_queue_, 0);
}

// Works through the planned labels for about `seconds`, then leaves the rest for the next call.
// The clock is read between labels, so one long label can overrun. Lines already cached are marked
// as used again, not remade.
void SceneRenderer::make_texts(Scene& scene, float window_scale, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Lines made ahead stop at three quarters of the budget: past it, a label's
  // lines are made when it first shows.
  const std::size_t ahead_limit = text_budget_ / 4 * 3;
  while (text_queue_at_ < text_queue_.size() && std::chrono::steady_clock::now() < until) {
    // Gives up the rest of the plan, so lines made ahead do not push out those on screen.
    if (text_pixels_ > ahead_limit) {
      text_queue_.clear();
      text_queue_at_ = 0;
      return;
    }
    // The position moves on first, so a label that is gone or empty is skipped for good.
    SceneObject* o = scene.get(text_queue_[text_queue_at_++]);
    if (!o || !o->text || o->text->text.empty()) continue;
    // Window pixels per label pixel: the window's scale and every scale on the way up.
    float unit = window_scale;
    // With a window scale of 0.5 under a parent scaled 1.2, unit is 0.6 and a 40-pixel font is
    // made at 24. The absolute value lets a mirrored object count by its size.
    for (const SceneObject* p = o; p && p != &scene.root(); p = p->parent()) unit *= std::fabs(p->scale.y);
    TextLabel& label = *o->text;
    // fitted.text is the text the fit was made for, so a difference means the fit is stale.
    if (label.fitted.text != label.text) fit_text(label, o->rect ? o->rect->size : Vec2{0, 0}, measure_);
    // Must round as draw_label does: the size is part of the cache key, and a pixel's difference
    // would make the line twice.
    const int px = static_cast<int>(std::lround(label.fitted.size * unit));
    if (px < 4 || px > 400) continue;
    for (const std::string& line : label.fitted.lines) line_texture(line, px);
  }
  if (text_queue_at_ >= text_queue_.size()) {
    text_queue_.clear();
    text_queue_at_ = 0;
  }
}

void SceneRenderer::draw_label(const Placed& item, TextLabel& label) {
  if (label.text.empty() || !fonts_.is_open()) return;
  const Color colour = drawn_text_color(*item.object);  // dark on a gold card
  const float alpha = colour.a * item.alpha;
  if (alpha <= 0.004f) return;
  const float s = box_.scale;
  const float pose = item.rest.y > 0 ? item.size.y / item.rest.y : 1.f;
  const float rest_scale = std::fabs(item.scale.y) / std::max(pose, 1e-3f);
  // The layout pass fits every label with a rectangle; one it did not (no width or
  // no height) is fitted here once, to what it is placed in.
  if (label.fitted.text != label.text || label.fitted.size <= 0) {
    const float k = std::max(rest_scale, 1e-3f);
    fit_text(label, Vec2{item.rest.x / k, item.rest.y / k}, measure_);
  }
  if (label.fitted.lines.empty()) return;

  const float unit = s * rest_scale;  // window pixels per label pixel, before the pose
  const int px = static_cast<int>(std::lround(label.fitted.size * unit));
  if (px < 4) return;
  const float step = measure_.line_height(label.fitted.size) * unit * pose;  // baseline to baseline
  const Vec2 c = box_.to_window(item.centre);
  const float half_w = item.size.x * s / 2, half_h = item.size.y * s / 2;
  const float block = step * static_cast<float>(label.fitted.lines.size());

  // Clipped to the label's rectangle when it would spill out of it (at the floor size, or a
  // pixel of rounding); a turned label is left as it is.
  const bool has_box = item.size.x > 0 && item.size.y > 0;
  bool clipped = false;
  if (has_box && item.angle == 0 && (label.fitted.overflow || block > 2 * half_h + 1)) {
    Area a{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth / 2, kCanvasHeight / 2};
    if (item.clip >= 0) a = intersect(a, layout_.clips[static_cast<std::size_t>(item.clip)]);
    a = intersect(a, item.bounds());
    const Vec2 tl = box_.to_window({a.left, a.top});
    const Vec2 br = box_.to_window({a.right, a.bottom});
    SDL_Rect r{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
               std::max(0, static_cast<int>(std::ceil(br.x - tl.x))), std::max(0, static_cast<int>(std::ceil(br.y - tl.y)))};
    clip_rect(&r);
    current_clip_ = -2;  // the next item sets its own clip again
    clipped = true;
  }

  const bool shadow = luminance(colour) > 0.5f;  // a soft drop shadow keeps light text readable on any colour
  const float shadow_off = std::max(1.f, static_cast<float>(px) / 16.f);
  float top = c.y - block / 2;
  // Right-to-left text (Arabic) starts at the right: a label set to start at the
  // left edge starts at the right one instead.
  TextAlign align = label.align;
  if (label.fitted.mirrored && align != TextAlign::Center)  // the layout runs right to left
    align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
  else if (align == TextAlign::Left && fonts_.script_for(label.text).right_to_left)
    align = TextAlign::Right;
  // A label whose lines are new is made whole or not at all this frame: never half a label.
  const bool may_make = text_ms_ < kTextMsPerFrame;
  const auto made_from = std::chrono::steady_clock::now();
  for (const std::string& line : label.fitted.lines) {
    const Text& t = line_texture(line, px, may_make);
    drawn_text_ += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h);
    if (t.texture) {
      float w = static_cast<float>(t.w) * pose, h = static_cast<float>(t.h) * pose;
      // Widths are measured at one size and scaled; a line a pixel or two wider than its
      // box at this size is drawn that much narrower rather than cut.
      if (has_box && !label.fitted.overflow && w > 2 * half_w) {
        const float k = 2 * half_w / w;
        w *= k;
        h *= k;
      }
      float x = c.x - w / 2;
      if (has_box && align == TextAlign::Left) x = c.x - half_w;
      if (has_box && align == TextAlign::Right) x = c.x + half_w - w;
      float y = top + (step - h) / 2;
      if (item.angle == 0 && std::fabs(w - static_cast<float>(t.w)) < 0.01f && std::fabs(h - static_cast<float>(t.h)) < 0.01f) {
        // A line at its own size sits on whole pixels: sharp, and still while it drifts less than one.
        x = snap(x);
        y = snap(y);
        w = static_cast<float>(t.w);
        h = static_cast<float>(t.h);
      }
      const SDL_FPoint pivot{c.x - x, c.y - y};
      if (shadow) {
        texture_color(t.texture, 10, 12, 40);
        texture_alpha(t.texture, byte(alpha * 0.5f));
        SDL_FRect sh{x, y + shadow_off, w, h};
        if (item.angle == 0) copy(t.texture, nullptr, &sh);
        else copy_ex(t.texture, nullptr, &sh, -item.angle, &pivot, SDL_FLIP_NONE);
      }
      texture_color(t.texture, byte(colour.r), byte(colour.g), byte(colour.b));
      texture_alpha(t.texture, byte(alpha));
      texture_scale(t.texture, t.w, t.h, w, h, item.angle);
      SDL_FRect dst{x, y, w, h};
      if (item.angle == 0) copy(t.texture, nullptr, &dst);
      else copy_ex(t.texture, nullptr, &dst, -item.angle, &pivot, SDL_FLIP_NONE);
    }
    top += step;
  }
  text_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - made_from).count();
  if (clipped) clip_rect(nullptr);
}

void SceneRenderer::draw_input(const Placed& item, const InputField& input, const State& state) {
  if (!fonts_.is_open() || item.size.y <= 0) return;
  const float s = box_.scale;
  const bool focused = state.focused != 0 && state.focused == item.object->id();
  const std::string shown = input.text + (focused ? state.composition : std::string());
  const bool placeholder = shown.empty();
  const std::string& content = placeholder ? input.placeholder : shown;
  const int px = static_cast<int>(std::lround(item.rest.y * 0.42f * s));
  const float pad = 26 * s;
  const Vec2 c = box_.to_window(item.centre);
  const float left = c.x - item.size.x * s / 2 + pad, right = c.x + item.size.x * s / 2 - pad;
  SDL_Rect old{};
  get_clip_rect(&old);
  SDL_Rect inner{static_cast<int>(left), static_cast<int>(c.y - item.size.y * s / 2), static_cast<int>(right - left),
                 static_cast<int>(item.size.y * s)};
  SDL_Rect both = inner;
  if (old.w > 0 && !SDL_IntersectRect(&old, &inner, &both)) return;
  clip_rect(&both);
  // A right-to-left script, or a field laid out right to left, starts at the right inset.
  const bool from_right = input.mirrored || fonts_.script_for(content).right_to_left;
  const float caret_w = std::max(2.f, 4 * s);
  float end = from_right ? right - caret_w - 4 * s : left;
  if (!content.empty() && px >= 4) {
    // Typing past the end keeps the end in view: the whole characters that fit,
    // counted from the end, so no glyph shows half cut at the left edge.
    std::string tail = content;
    if (!placeholder && fonts_.measure(content, fonts_.script_for(content), px) > right - left) {
      const std::vector<std::size_t> starts = grapheme_starts(content);
      std::size_t lo = 0, hi = starts.size() - 1;  // hi: the empty end always fits
      while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        const std::string_view piece = std::string_view(content).substr(starts[mid]);
        if (fonts_.measure(piece, fonts_.script_for(piece), px) <= right - left) hi = mid;
        else lo = mid;
      }
      tail = content.substr(starts[hi]);
    }
    const Text& t = line_texture(tail, px);
    if (t.texture) {
      float x = left;
      const float w = static_cast<float>(t.w);
      if (from_right || (!placeholder && w > right - left)) x = right - w;
      SDL_FRect dst{x, c.y - static_cast<float>(t.h) / 2, w, static_cast<float>(t.h)};
      if (placeholder) texture_color(t.texture, 130, 136, 160);
      else texture_color(t.texture, 28, 32, 70);
      texture_alpha(t.texture, byte(item.alpha));
      copy(t.texture, nullptr, &dst);
      // The caret follows the typed text's end: its left edge in a right-to-left script.
      const bool rtl = fonts_.script_for(content).right_to_left;
      if (!placeholder) end = rtl ? x - 6 * s - caret_w : x + w;
      if (focused && !state.composition.empty()) {
        const float cw = fonts_.measure(state.composition, fonts_.script_for(state.composition), px);
        draw_color(60, 90, 220, 255);
        SDL_FRect line{x + w - cw, c.y + static_cast<float>(px) * 0.62f, cw, std::max(1.f, 2 * s)};
        fill_rect(&line);
      }
    }
  }
  if (focused && std::fmod(state.time, 1.06) < 0.53) {
    draw_blend(SDL_BLENDMODE_BLEND);
    draw_color(60, 90, 220, byte(item.alpha));
    SDL_FRect caret{end + 2 * s, c.y - static_cast<float>(px) * 0.6f, caret_w, static_cast<float>(px) * 1.2f};
    fill_rect(&caret);
  }
  clip_rect(old.w > 0 ? &old : nullptr);
}

void SceneRenderer::draw_particles(const Placed& item) {
  const SceneObject& o = *item.object;
  motion_.watch_particles(o, item.centre, std::max(0.2f, (std::fabs(item.scale.x) + std::fabs(item.scale.y)) * 0.5f),
                          item.centre.y - item.size.y / 2);
  const std::vector<Particle>* list = motion_.particles(o.id());
  if (!list) return;
  const bool coins = o.particles && o.particles->emits == "coin";
  SDL_Texture* t = coins ? art_.picture("CoinSmall", 48, 48) : art_.ui(UiPiece::Spark);
  if (!t) return;
  texture_blend(t, coins ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD);
  for (const Particle& p : *list) {
    const float fade = 1 - p.life / p.lifetime;
    const float size = p.size * box_.scale * (coins ? 1.5f : 0.6f + 0.4f * fade);
    const Vec2 at = box_.to_window(p.at);
    if (coins) texture_color(t, 255, 255, 255);
    else texture_color(t, byte(p.color.r), byte(p.color.g), byte(p.color.b));
    texture_alpha(t, byte(std::min(1.f, fade * (coins ? 2.5f : 1.5f)) * item.alpha));
    SDL_FRect dst{at.x - size / 2, at.y - size / 2, size, size};
    copy_ex(t, nullptr, &dst, p.angle, nullptr, SDL_FLIP_NONE);
  }
  if (coins) texture_blend(t, SDL_BLENDMODE_BLEND);
}

}  // namespace plonky::window
