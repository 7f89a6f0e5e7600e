#pragma once
// The game's pictures, all drawn by code: every picture name the scene uses
// (boxes, coins, gems, trophies, ranks, glows, patterns, buttons, backgrounds,
// icons) and, for every Tovaker and skin, a portrait and a model painted from
// its look. A name nobody drew gets a cheerful badge coloured from a hash of
// the name, so nothing ever shows as a grey box.
//
// paint_picture() is pure (a Raster); Art turns pictures into textures, sized
// for how large they are drawn, and paints ahead the ones the game will need.
//
// Painting a large picture takes milliseconds (a Tovaker model about 6 ms at
// 540x960, 24 ms at 1080x1920), so large pictures are painted on a painter
// thread and uploaded on the main thread in idle time: a picture asked for
// before it is ready is left out for a frame or two instead of stalling the
// frame. Small ones are painted at once. Textures are kept within a byte
// budget: past it, the pictures drawn longest ago are let go (and painted
// again if they come back).
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/window/Raster.h"
#include "content/roster_content.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace plonky::window {

class Fonts;

// A raster as an SDL surface (ARGB8888, straight alpha); the caller frees it.
::SDL_Surface* raster_surface(const Raster& raster);

// Looks by picture name: each Tovaker's name, its default skin and every catalogue skin.
struct ArtLooks {
  std::unordered_map<std::string, TovakerLook> by_name;
};
ArtLooks looks_from(const RosterContent& content);

std::uint32_t name_hash(std::string_view name);

// What a picture name is drawn as.
enum class PictureKind {
  Portrait, Model, Sky, StarField, StarTile, MenuLight, Glow, Pattern, Reveal, Box, Coin, Gem, Trophy,
  Rank, League, Lock, Check, Arrow, Crown, StarMark, Info, Flip, Close, Hand, Shadow, Banner, PowerPoint,
  StarPower, Gadget, Frame, Bar, Button, ModeJump, ModeFly, Platform, Pipe, CloudBank, Ground, Milestone, Pass, Badge,
  RoadLeague, RoadCard, RoadMultiplier, RoadRemind, Hint, SavingDots
};
PictureKind picture_kind(std::string_view name, const ArtLooks& looks);

// Paints the picture into a fresh width x height raster. Never fails.
Raster paint_picture(std::string_view name, int width, int height, const ArtLooks& looks);
// A Tovaker from its look: a portrait (head and body, for lists) or a model (whole figure on its shadow).
void paint_tovaker(Raster& r, const TovakerLook& look, std::uint32_t seed, bool model);

// A star field is drawn as its stars, each a small white sprite tinted and
// stretched, rather than as a screen of mostly clear pixels (a 2 MB texture at
// 540x960 behind every screen). The same dice give the same sky either way.
struct FieldStar {
  float x = 0, y = 0;  // centre, in the field's pixels
  float radius = 1;    // the dot's radius, or the sparkle's reach
  Rgba colour;
  bool sparkle = false;
};
std::vector<FieldStar> field_stars(float width, float height, std::uint32_t seed, float density);
// The sprite of one star, white on clear: a round dot, or a four-pointed
// sparkle. The shape reaches this share of the sprite's half side, so a star of
// radius R is drawn over a square of side 2 R / reach.
inline constexpr float kFieldDotReach = 0.8f;
inline constexpr float kFieldSparkleReach = 0.94f;
// The sprites' sides, in pixels.
inline constexpr int kFieldDotSprite = 24;
inline constexpr int kFieldSparkleSprite = 64;
Raster paint_field_star(bool sparkle_shape, int size);

// Interface pieces the renderer stretches over plain panels and buttons; white, tinted when drawn.
enum class UiPiece { Button, Panel, Fill, Spark, Border, ButtonSharp, PanelSharp };
Raster paint_ui(UiPiece piece, int size, int width = 0);
// Corner size of the nine-slice pieces, in texture pixels.
inline constexpr int kUiSliceTexture = 96;
inline constexpr int kUiSliceCorner = 40;

class Art {
 public:
  // `painter_thread` false paints everything on the calling thread (tests).
  Art(SDL_Renderer* renderer, Fonts* fonts, ArtLooks looks, bool painter_thread = true);
  ~Art();
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // A texture for the picture drawn about w x h window pixels. Null: no
  // renderer, or a large picture still being painted (ask again next frame).
  SDL_Texture* picture(const std::string& name, float w, float h);
  // True while the painter has that picture at that size to paint: a frame
  // without it is a frame short of something that is coming.
  bool being_painted(const std::string& name, float w, float h) const;
  SDL_Texture* ui(UiPiece piece);
  // The same piece sampled without filtering (for the flat middle parts of a nine-slice).
  static UiPiece sharp(UiPiece piece);
  // The texture size of a picture drawn w x h window pixels: that size, up to
  // 1024 pixels on the longer side.
  static void texture_size(float w, float h, int& tw, int& th);
  // True when the picture is a star field, drawn star by star with field_star().
  bool drawn_as_stars(const std::string& name);
  // The star sprites (round dot, sparkle), made once.
  SDL_Texture* field_star(bool sparkle_shape);
  // A window backdrop (UiPiece::Fill) painted at the size it is drawn.
  SDL_Texture* backdrop(int w, int h);
  // True when the picture has no transparent pixels (drawn without blending).
  bool opaque(const std::string& name) const;

  // Which parts of a mostly clear picture hold anything: rows of cells, each row a
  // list of [first, last) column runs. Drawing only those saves blending clear pixels.
  struct Mask {
    int cell = 0;
    int columns = 0, rows = 0;
    std::vector<std::vector<std::pair<int, int>>> runs;  // per row
  };
  // The mask of a texture made here, or null when it is worth drawing whole.
  const Mask* mask(SDL_Texture* texture) const;

  // Pictures to paint before they are first needed, at about w x h window pixels.
  void prewarm(const std::vector<std::string>& names, float w, float h);
  // Uploads what the painter finished (and, without a painter thread, paints
  // queued pictures) for up to `seconds`; true while some are left.
  bool work(double seconds);
  std::size_t queued() const;
  // Once a frame, before drawing: what was drawn in the last frames is kept.
  void next_frame() {
    peak_drawn_ = std::max(peak_drawn_, drawn_);
    drawn_ = 0;
    painted_ms_ = 0;
    ++frame_;
  }
  // The most bytes of picture textures one frame has drawn (what a screen needs at once).
  std::size_t peak_drawn_bytes() const { return std::max(peak_drawn_, drawn_); }
  // Milliseconds this frame spent painting on the calling thread (small pictures, backdrops).
  double painted_ms() const { return painted_ms_; }

  // The bytes of picture textures kept, and the most they may take.
  std::size_t texture_bytes() const { return bytes_; }
  void set_budget(std::size_t bytes) { budget_ = bytes; }
  static constexpr std::size_t kDefaultBudget = 6u << 20;
  // The budget for a window drawing the canvas at `scale` window pixels per
  // canvas pixel: 6 MB up to half scale (540x960), growing by 2 MB for each
  // further half scale, 8 MB at full scale (1080x1920). The busiest screen
  // draws about 3.6 MB of pictures at 540x960 and 5 MB at 1080x1920 (pictures
  // are painted at most 1024 pixels long, smooth ones at half size, glows
  // smaller still), so the budget holds the screen shown and some of the one
  // before it.
  static std::size_t budget_for(float scale) {
    const float k = std::clamp(scale / 0.5f, 1.f, 4.f);
    return static_cast<std::size_t>(static_cast<float>(kDefaultBudget) * (k + 2.f) / 3.f);
  }
  // Times a picture was asked for on screen and was not ready (left out for
  // a frame or two while the painter made it).
  std::size_t missed() const { return missed_; }
  // The longest side a glow or a light is painted at, whatever size it is drawn.
  static constexpr int kGlowLongest = 384;
  // Pictures up to this many pixels are painted at once, on the main thread.
  static constexpr int kPaintAtOnce = 96 * 96;
  // Milliseconds a frame may spend painting small pictures at once; past them
  // the rest come from the painter thread a frame or two later (a screen whose
  // many small pictures were let go comes back without a stall).
  static constexpr double kPaintMsPerFrame = 3.0;

  // Called before a texture is let go while the game runs (not at the end):
  // the renderer sends the draws it holds back first.
  void set_before_release(std::function<void()> f) { before_release_ = std::move(f); }

 private:
  void release(SDL_Texture* t);
  std::function<void()> before_release_;
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool opaque = false;
    std::uint64_t used = 0;
  };
  // A picture for the painter thread, and what it gives back.
  struct Paint {
    std::string key, name;
    int w = 0, h = 0;
    bool urgent = false;               // on screen now, rather than painted ahead
    ::SDL_Surface* surface = nullptr;  // set by the painter
  };
  // The painter stays at most this many pictures ahead of the uploads (each
  // waits as a surface: at 1080x1920 up to a few megabytes).
  static constexpr std::size_t kPaintedAhead = 1;
  Entry make(const std::string& name, int w, int h);
  Entry upload(const std::string& name, ::SDL_Surface* surface);
  void keep(const std::string& key, const std::string& name, Entry e);
  void trim();
  bool pending(const std::string& key, int tw, int th) const;
  void ask(const std::string& key, const std::string& name, int tw, int th, bool urgent);
  void painter_loop();
  static std::string key(const std::string& name, float w, float h);
  void texture_size_for(const std::string& name, float w, float h, int& tw, int& th) const;
  // The entry made for about tw x th pixels, or null.
  Entry* find(const std::string& key, int tw, int th);

  SDL_Renderer* renderer_;
  Fonts* fonts_;
  ArtLooks looks_;
  // Each picture at the few sizes it is drawn at (the same coin shows large and small).
  std::unordered_map<std::string, std::vector<Entry>> cache_;
  std::unordered_map<std::string, bool> opaque_;
  std::unordered_map<SDL_Texture*, Mask> masks_;
  std::map<UiPiece, SDL_Texture*> ui_;
  std::unordered_map<std::string, bool> star_fields_;
  SDL_Texture* field_star_[2] = {nullptr, nullptr};
  SDL_Texture* backdrop_ = nullptr;
  int backdrop_w_ = 0, backdrop_h_ = 0;
  std::size_t bytes_ = 0;
  std::size_t budget_ = kDefaultBudget;
  std::uint64_t frame_ = 0;
  std::size_t drawn_ = 0, peak_drawn_ = 0;
  double painted_ms_ = 0;
  std::size_t missed_ = 0;

  // The painter thread. `mutex_` guards the two queues, `done_` and `stop_`;
  // `waiting_` (what was asked and not yet kept) is the main thread's alone.
  bool threaded_ = false;
  std::thread painter_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Paint> urgent_, background_;
  std::vector<Paint> done_;
  bool stop_ = false;
  std::vector<Paint> waiting_;
};

}  // namespace plonky::window
