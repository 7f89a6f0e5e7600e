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
  const std::vector<std::uint32_t> px = raster.argb();
  SDL_LockSurface(s);
  for (int y = 0; y < raster.height(); ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                px.data() + static_cast<std::ptrdiff_t>(y) * raster.width(), static_cast<std::size_t>(raster.width()) * 4);
  SDL_UnlockSurface(s);
  return s;
}

Art::Art(SDL_Renderer* renderer, Fonts* fonts, ArtLooks looks)
    : renderer_(renderer), fonts_(fonts), looks_(std::move(looks)) {}

Art::~Art() {
  for (auto& [k, list] : cache_)
    for (Entry& e : list)
      if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [k, t] : ui_)
    if (t) SDL_DestroyTexture(t);
  if (backdrop_) SDL_DestroyTexture(backdrop_);
}

SDL_Texture* Art::backdrop(int w, int h) {
  if (!renderer_) return nullptr;
  w = std::clamp(w, 4, 2048);
  h = std::clamp(h, 4, 4096);
  if (backdrop_ && backdrop_w_ == w && backdrop_h_ == h) return backdrop_;
  if (backdrop_) SDL_DestroyTexture(backdrop_);
  Raster r = paint_ui(UiPiece::Fill, h, w);
  SDL_Surface* s = raster_surface(r);
  backdrop_ = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  backdrop_w_ = w;
  backdrop_h_ = h;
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
  Entry e;
  e.w = w;
  e.h = h;
  Raster r = paint_picture(name, w, h, looks_);
  SDL_Surface* s = raster_surface(r);
  if (!s) return e;
  if (picture_kind(name, looks_) == PictureKind::Banner && fonts_)
    stamp_text(s, *fonts_, banner_words(name), h * 40 / 100, SDL_Color{90, 20, 40, 255});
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
  texture_size(w, h, tw, th);
  const std::string k = key(name, w, h);
  ++uses_;
  if (Entry* e = find(k, tw, th)) {
    e->used = uses_;
    return e->texture;
  }
  Entry e = make(name, tw, th);
  e.used = uses_;
  opaque_[name] = e.opaque;
  std::vector<Entry>& list = cache_[k];
  if (list.size() >= 4) {  // the size drawn longest ago makes room
    auto oldest = std::min_element(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    masks_.erase(oldest->texture);
    if (oldest->texture) SDL_DestroyTexture(oldest->texture);
    list.erase(oldest);
  }
  list.push_back(e);
  return e.texture;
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
  for (const std::string& n : names) queue_.push_back({n, w, h});
}

bool Art::work(double seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (!queue_.empty()) {
    Job j = std::move(queue_.front());
    queue_.pop_front();
    int tw = 0, th = 0;
    texture_size(j.w, j.h, tw, th);
    if (!find(key(j.name, j.w, j.h), tw, th)) picture(j.name, j.w, j.h);
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
  }
  return !queue_.empty();
}

}  // namespace plonky::window
