#include "app/window/Art.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>

#include "app/window/Fonts.h"

namespace plonky::window {

namespace {

// "LevelUpBanner" -> "LEVEL UP": the words of a banner's name without "Banner".
std::string banner_words(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (name.compare(i, 6, "Banner") == 0) {
      i += 5;
      continue;
    }
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty() && out.back() != ' ') out += ' ';
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(out.begin());
  return out;
}

// Draws white text with a dark rim, centred, onto the surface.
void stamp_text(SDL_Surface* target, Fonts& fonts, const std::string& text, int px, SDL_Color rim) {
  if (text.empty() || !fonts.is_open()) return;
  const TextScript script = fonts.script_for(text);
  while (px > 8 && fonts.measure(text, script, px) > static_cast<float>(target->w) * 0.72f) px = px * 9 / 10;
  SDL_Surface* line = fonts.render_line(text, script, px);
  if (!line) return;
  SDL_Surface* shade = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
  if (shade) {
    SDL_SetSurfaceColorMod(shade, rim.r, rim.g, rim.b);
    SDL_SetSurfaceBlendMode(shade, SDL_BLENDMODE_BLEND);
  }
  const int x = (target->w - line->w) / 2, y = (target->h - line->h) / 2 - target->h / 40;
  const int o = std::max(1, px / 14);
  if (shade)
    for (int dy = -o; dy <= o + 1; dy += o)
      for (int dx = -o; dx <= o; dx += o) {
        SDL_Rect at{x + dx, y + dy + o / 2, line->w, line->h};
        SDL_BlitSurface(shade, nullptr, target, &at);
      }
  SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, line->w, line->h};
  SDL_BlitSurface(line, nullptr, target, &at);
  if (shade) SDL_FreeSurface(shade);
  SDL_FreeSurface(line);
}

}  // namespace

SDL_Surface* raster_surface(const Raster& raster) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, raster.width(), raster.height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  raster.write_argb(s->pixels, s->pitch);
  SDL_UnlockSurface(s);
  return s;
}

Art::Art(SDL_Renderer* renderer, Fonts* fonts, ArtLooks looks, bool painter_thread)
    : renderer_(renderer), fonts_(fonts), looks_(std::move(looks)) {
#ifdef __EMSCRIPTEN__
  painter_thread = false;  // the page is built without threads: pictures are painted between frames
#endif
  threaded_ = painter_thread && renderer_ != nullptr;
  if (threaded_) painter_ = std::thread([this] { painter_loop(); });
}

Art::~Art() {
  if (threaded_) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    painter_.join();
    for (Paint& p : done_)
      if (p.surface) SDL_FreeSurface(p.surface);
  }
  for (auto& [k, list] : cache_)
    for (Entry& e : list)
      if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [k, t] : ui_)
    if (t) SDL_DestroyTexture(t);
  for (SDL_Texture* t : field_star_)
    if (t) SDL_DestroyTexture(t);
  if (backdrop_) SDL_DestroyTexture(backdrop_);
}

void Art::release(SDL_Texture* t) {
  if (before_release_) before_release_();
  SDL_DestroyTexture(t);
}

bool Art::drawn_as_stars(const std::string& name) {
  auto it = star_fields_.find(name);
  if (it == star_fields_.end()) it = star_fields_.emplace(name, picture_kind(name, looks_) == PictureKind::StarField).first;
  return it->second;
}

SDL_Texture* Art::field_star(bool sparkle_shape) {
  SDL_Texture*& t = field_star_[sparkle_shape ? 1 : 0];
  if (t || !renderer_) return t;
  // Sized for the largest stars drawn at 1080x1920 (a sparkle some 56 pixels
  // across, a dot some 17), so no star is drawn from a sprite smaller than itself.
  SDL_Surface* s = raster_surface(paint_field_star(sparkle_shape, sparkle_shape ? kFieldSparkleSprite : kFieldDotSprite));
  if (!s) return nullptr;
  t = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

SDL_Texture* Art::backdrop(int w, int h) {
  if (!renderer_) return nullptr;
  w = std::clamp(w, 4, 2048);
  h = std::clamp(h, 4, 4096);
  if (backdrop_ && backdrop_w_ == w && backdrop_h_ == h) return backdrop_;
  if (backdrop_) release(backdrop_);
  const auto from = std::chrono::steady_clock::now();
  // A smooth gradient with soft lights: painted at a quarter of the size and
  // drawn stretched (a sixteenth of the memory, and quick enough for a frame).
  Raster r = paint_ui(UiPiece::Fill, std::max(4, h / 4), std::max(4, w / 4));
  SDL_Surface* s = raster_surface(r);
  backdrop_ = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  backdrop_w_ = w;
  backdrop_h_ = h;
  painted_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
  return backdrop_;
}

// Pictures are painted at the size they are drawn (so they can be copied pixel
// for pixel), up to 1024 pixels on the longer side.
void Art::texture_size(float w, float h, int& tw, int& th) {
  w = std::max(w, 1.f);
  h = std::max(h, 1.f);
  const float k = std::min(1.f, 1024.f / std::max(w, h));
  tw = std::max(4, static_cast<int>(std::ceil(w * k - 0.01f)));
  th = std::max(4, static_cast<int>(std::ceil(h * k - 0.01f)));
}

// Smooth pictures (skies, glows, lights, reveal backdrops, the faint star tile) look the same
// painted at half the size and drawn stretched: a quarter of the memory and of
// the painting. Glows and lights are softer still and are held to kGlowLongest.
void Art::texture_size_for(const std::string& name, float w, float h, int& tw, int& th) const {
  texture_size(w, h, tw, th);
  const PictureKind kind = picture_kind(name, looks_);
  switch (kind) {
    case PictureKind::Sky:
    case PictureKind::Glow:
    case PictureKind::MenuLight:
    case PictureKind::StarTile:
    case PictureKind::Reveal:
      if (tw * th > kPaintAtOnce * 4) {
        tw = std::max(4, tw / 2);
        th = std::max(4, th / 2);
      }
      break;
    default: break;
  }
  // A glow or a light is soft all over: past 384 pixels on its longer side a
  // larger texture shows no more of it (the reveal draws four glows of a
  // screen's width at once: 2.3 MB at this size against 4 MB at half size).
  if (kind == PictureKind::Glow || kind == PictureKind::MenuLight) {
    const int longest = std::max(tw, th);
    if (longest > kGlowLongest) {
      tw = std::max(4, tw * kGlowLongest / longest);
      th = std::max(4, th * kGlowLongest / longest);
    }
  }
}

Art::Entry* Art::find(const std::string& k, int tw, int th) {
  auto it = cache_.find(k);
  if (it == cache_.end()) return nullptr;
  Entry* best = nullptr;
  for (Entry& e : it->second) {
    // Usable when it is at most a little smaller and not much larger than wanted.
    const bool fits = e.w * 100 >= tw * 97 && e.h * 100 >= th * 97 && e.w * 10 <= tw * 16 + 10 && e.h * 10 <= th * 16 + 10;
    if (fits && (!best || e.w < best->w)) best = &e;
  }
  return best;
}


std::string Art::key(const std::string& name, float w, float h) {
  const int aspect = static_cast<int>(std::lround(std::log2(std::max(w, 1.f) / std::max(h, 1.f)) * 4));
  return name + '|' + std::to_string(aspect);
}

Art::Entry Art::make(const std::string& name, int w, int h) {
  const auto from = std::chrono::steady_clock::now();
  Entry e = upload(name, raster_surface(paint_picture(name, w, h, looks_)));
  painted_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
  return e;
}

// Main thread: the banner's words (the fonts are not the painter's), the
// opacity and mask scans, the texture. Frees the surface.
Art::Entry Art::upload(const std::string& name, SDL_Surface* s) {
  Entry e;
  if (!s) return e;
  e.w = s->w;
  e.h = s->h;
  if (picture_kind(name, looks_) == PictureKind::Banner && fonts_)
    stamp_text(s, *fonts_, banner_words(name), e.h * 40 / 100, SDL_Color{90, 20, 40, 255});
  e.opaque = true;
  const auto* p = static_cast<const std::uint32_t*>(s->pixels);
  for (int y = 0; y < s->h && e.opaque; ++y)
    for (int x = 0; x < s->w; ++x)
      if ((p[static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) + x] >> 24) != 0xFF) {
        e.opaque = false;
        break;
      }
  e.texture = SDL_CreateTextureFromSurface(renderer_, s);
  // Large pictures that are mostly clear get a mask of the cells worth drawing.
  if (e.texture && !e.opaque && static_cast<long>(s->w) * s->h >= 160L * 160L) {
    Mask m;
    m.cell = 16;
    m.columns = (s->w + m.cell - 1) / m.cell;
    m.rows = (s->h + m.cell - 1) / m.cell;
    m.runs.resize(static_cast<std::size_t>(m.rows));
    long used = 0;
    for (int row = 0; row < m.rows; ++row) {
      int start = -1;
      for (int c = 0; c <= m.columns; ++c) {
        bool any = false;
        for (int y = row * m.cell; c < m.columns && !any && y < std::min(s->h, (row + 1) * m.cell); ++y)
          for (int x = c * m.cell; x < std::min(s->w, (c + 1) * m.cell); ++x)
            if ((p[static_cast<std::ptrdiff_t>(y) * (s->pitch / 4) + x] >> 24) != 0) {
              any = true;
              break;
            }
        if (any) {
          ++used;
          if (start < 0) start = c;
        } else if (start >= 0) {
          m.runs[static_cast<std::size_t>(row)].push_back({start, c});
          start = -1;
        }
      }
    }
    if (used * 100 < static_cast<long>(m.columns) * m.rows * 80) masks_.emplace(e.texture, std::move(m));
  }
  SDL_FreeSurface(s);
  if (e.texture) SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return e;
}

SDL_Texture* Art::picture(const std::string& name, float w, float h) {
  if (!renderer_ || name.empty()) return nullptr;
  int tw = 0, th = 0;
  texture_size_for(name, w, h, tw, th);
  const std::string k = key(name, w, h);
  if (Entry* e = find(k, tw, th)) {
    if (e->used != frame_) drawn_ += static_cast<std::size_t>(e->w) * static_cast<std::size_t>(e->h) * 4;
    e->used = frame_;
    return e->texture;
  }
  // Large pictures, and small ones past the frame's time for painting, go to the painter.
  if (threaded_ && (tw * th > kPaintAtOnce || painted_ms_ >= kPaintMsPerFrame)) {
    ask(k, name, tw, th, true);
    ++missed_;
    return nullptr;
  }
  keep(k, name, make(name, tw, th));
  Entry* e = find(k, tw, th);
  return e ? e->texture : nullptr;
}

bool Art::being_painted(const std::string& name, float w, float h) const {
  if (!renderer_ || name.empty()) return false;
  int tw = 0, th = 0;
  texture_size_for(name, w, h, tw, th);
  return pending(key(name, w, h), tw, th);
}

void Art::keep(const std::string& k, const std::string& name, Entry e) {
  e.used = frame_;
  opaque_[name] = e.opaque;
  std::vector<Entry>& list = cache_[k];
  if (list.size() >= 4) {  // the size drawn longest ago makes room
    auto oldest = std::min_element(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    bytes_ -= static_cast<std::size_t>(oldest->w) * static_cast<std::size_t>(oldest->h) * 4;
    masks_.erase(oldest->texture);
    if (oldest->texture) release(oldest->texture);
    list.erase(oldest);
  }
  bytes_ += static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4;
  list.push_back(e);
  trim();
}

// Past the budget, the pictures drawn longest ago go first; nothing drawn in
// the last two frames is let go (it is on screen).
void Art::trim() {
  while (bytes_ > budget_) {
    std::vector<Entry>* from = nullptr;
    std::size_t at = 0;
    for (auto& [k, list] : cache_)
      for (std::size_t i = 0; i < list.size(); ++i)
        if (!from || list[i].used < (*from)[at].used) {
          from = &list;
          at = i;
        }
    if (!from || (*from)[at].used + 2 > frame_) return;
    Entry& e = (*from)[at];
    bytes_ -= static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4;
    masks_.erase(e.texture);
    if (e.texture) release(e.texture);
    from->erase(from->begin() + static_cast<std::ptrdiff_t>(at));
  }
}

bool Art::pending(const std::string& k, int tw, int th) const {
  for (const Paint& p : waiting_)
    if (p.key == k && p.w == tw && p.h == th) return true;
  return false;
}

void Art::ask(const std::string& k, const std::string& name, int tw, int th, bool urgent) {
  if (pending(k, tw, th)) {
    if (!urgent) return;
    // Asked for on screen now: move it to the front if it is still waiting in the background.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = background_.begin(); it != background_.end(); ++it)
      if (it->key == k && it->w == tw && it->h == th) {
        it->urgent = true;
        urgent_.push_back(std::move(*it));
        background_.erase(it);
        break;
      }
    return;
  }
  waiting_.push_back({k, name, tw, th, urgent, nullptr});
  {
    std::lock_guard<std::mutex> lock(mutex_);
    (urgent ? urgent_ : background_).push_back({k, name, tw, th, urgent, nullptr});
  }
  wake_.notify_one();
}

void Art::painter_loop() {
  for (;;) {
    Paint job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Painted pictures wait for the main thread as surfaces: never run far ahead of it.
      wake_.wait(lock, [this] {
        return stop_ || (done_.size() < kPaintedAhead && (!urgent_.empty() || !background_.empty()));
      });
      if (stop_) return;
      std::deque<Paint>& from = urgent_.empty() ? background_ : urgent_;
      job = std::move(from.front());
      from.pop_front();
    }
    job.surface = raster_surface(paint_picture(job.name, job.w, job.h, looks_));
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(job));
  }
}

const Art::Mask* Art::mask(SDL_Texture* texture) const {
  auto it = masks_.find(texture);
  return it == masks_.end() ? nullptr : &it->second;
}

bool Art::opaque(const std::string& name) const {
  auto it = opaque_.find(name);
  return it != opaque_.end() && it->second;
}

UiPiece Art::sharp(UiPiece piece) {
  if (piece == UiPiece::Button) return UiPiece::ButtonSharp;
  if (piece == UiPiece::Panel) return UiPiece::PanelSharp;
  return piece;
}

SDL_Texture* Art::ui(UiPiece piece) {
  if (!renderer_) return nullptr;
  if (auto it = ui_.find(piece); it != ui_.end()) return it->second;
  const bool nearest = piece == UiPiece::ButtonSharp || piece == UiPiece::PanelSharp;
  if (piece == UiPiece::ButtonSharp) piece = UiPiece::Button;
  if (piece == UiPiece::PanelSharp) piece = UiPiece::Panel;
  Raster r = paint_ui(piece, 256);
  SDL_Surface* s = raster_surface(r);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, piece == UiPiece::Spark ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  if (t && nearest) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  const UiPiece stored = nearest ? sharp(piece) : piece;
  ui_[stored] = t;
  return t;
}

void Art::prewarm(const std::vector<std::string>& names, float w, float h) {
  if (!renderer_) return;
  int tw = 0, th = 0;
  texture_size(w, h, tw, th);
  for (const std::string& n : names) {
    if (drawn_as_stars(n)) continue;  // no texture of its own
    texture_size_for(n, w, h, tw, th);
    const std::string k = key(n, w, h);
    if (!find(k, tw, th)) ask(k, n, tw, th, false);
  }
}

std::size_t Art::queued() const { return waiting_.size(); }

bool Art::work(double seconds) {
  const auto start = std::chrono::steady_clock::now();
  auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  if (!threaded_) {
    // No painter: paint what was asked here, within the time given.
    while (!waiting_.empty() && spent() < seconds) {
      Paint p = std::move(waiting_.front());
      waiting_.erase(waiting_.begin());
      if (!p.urgent && bytes_ >= budget_ / 4 * 3) {  // painting ahead stops short of the budget
        waiting_.clear();
        break;
      }
      if (!find(p.key, p.w, p.h)) keep(p.key, p.name, make(p.name, p.w, p.h));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      urgent_.clear();
      background_.clear();
    }
    return !waiting_.empty();
  }
  std::vector<Paint> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished.swap(done_);
  }
  wake_.notify_one();
  std::size_t i = 0;
  for (; i < finished.size() && (i == 0 || spent() < seconds); ++i) {
    Paint& p = finished[i];
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](const Paint& w) { return w.key == p.key && w.w == p.w && w.h == p.h; }),
                   waiting_.end());
    // Painting ahead stops at three quarters of the budget: past it, what is
    // painted ahead would only push out what was painted before.
    const bool full = !p.urgent && bytes_ >= budget_ / 4 * 3;
    if (find(p.key, p.w, p.h) || full) {
      if (p.surface) SDL_FreeSurface(p.surface);
    } else {
      keep(p.key, p.name, upload(p.name, p.surface));
    }
    p.surface = nullptr;
  }
  if (bytes_ >= budget_ / 4 * 3) {  // the budget is used: nothing more is painted ahead
    std::deque<Paint> dropped;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      dropped.swap(background_);
    }
    for (const Paint& d : dropped)
      waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                    [&](const Paint& w) { return w.key == d.key && w.w == d.w && w.h == d.h; }),
                     waiting_.end());
  }
  if (i < finished.size()) {  // out of time: the rest waits for the next frame
    std::lock_guard<std::mutex> lock(mutex_);
    done_.insert(done_.begin(), std::make_move_iterator(finished.begin() + static_cast<std::ptrdiff_t>(i)),
                 std::make_move_iterator(finished.end()));
  }
  return !waiting_.empty();
}

}  // namespace plonky::window
