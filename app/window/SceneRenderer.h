#pragma once
// Draws the live tree onto the window, in sibling order, as the layout placed
// it: pictures (or rounded, shaded panels and candy buttons for plain colours),
// bars cut by their fill amount, labels (their fitted lines at their fitted
// size, aligned, clipped to their rectangle), input fields with their text or placeholder and a caret,
// scroll views through their frame, particles. Hidden objects are not drawn.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "app/window/Art.h"
#include "app/window/DrawBatch.h"
#include "app/window/FontMeasure.h"
#include "app/window/Letterbox.h"
#include "app/window/Motion.h"
#include "platform/placement.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plonky::window {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, FontMeasure& measure, Art& art, Motion& motion);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  struct State {
    SceneObject::Id focused = 0;   // the input field being typed into
    SceneObject::Id pressed = 0;   // the button held down
    std::string composition;       // text the input method is still composing
    double time = 0;               // seconds since the caret's blink started (shown first)
  };

  // Draws once, out of sight, every kind of draw the scene uses (each blend mode,
  // filtered and not, turned, cut into cells, plain fills). A software GL driver
  // compiles a program for each new kind the first time it is drawn, up to a
  // hundred milliseconds each: done before the first frame, no later frame waits
  // for it. The next frame clears what it drew.
  void warm_up();
  // Lays the tree out (kept for hit tests) and draws it. With `only_if_changed`
  // a frame that would draw exactly what the last drawn one did (the same draw
  // calls, textures and lines) is not drawn: false, and the window keeps
  // showing the last one. True when it drew.
  bool draw(SceneObject& root, const Letterbox& box, const State& state, bool only_if_changed = false);
  // Forgets the frame on screen, so the next draw draws whatever it holds.
  void forget_shown() { shown_valid_ = false; }
  // With `only_if_changed`, a frame whose new lines cannot all be made within
  // the frame's time, or whose pictures the painter still has, is held back:
  // draw answers false, the frame on screen stays and what is missing comes in
  // the meantime. At most this many frames in a row; then the frame is drawn
  // as far as it has come.
  static constexpr int kHeldFrames = 8;
  // Draws grouped by texture (DrawBatch.h); off, they go out one by one in
  // the tree's order (for comparing the two).
  void set_batching(bool on) { batch_.set_enabled(on); }
  const DrawBatch& batch() const { return batch_; }
  const Layout& layout() const { return layout_; }
  // Every label of the scene, shown or not, is queued; make_texts fits queued ones
  // and makes the textures of their lines ahead of need (or keeps them), for at
  // most `seconds`.
  void plan_texts(Scene& scene);
  void make_texts(Scene& scene, float window_scale, double seconds);
  std::size_t texts_queued() const { return text_queue_.size() - text_queue_at_; }
  // Line textures held, and their pixels.
  std::size_t text_count() const { return texts_.size(); }
  std::size_t text_pixels() const { return text_pixels_; }
  // The pixels of line textures kept for a window drawing the canvas at
  // `scale`: the busiest screen draws about 110 000 at 540x960 and 440 000 at
  // 1080x1920, so the budget grows with the scale (256 K pixels at 540x960,
  // 512 K at 1080x1920) and holds the screen shown and a little more. Past it
  // the lines drawn longest ago go; lines are made ahead up to three quarters of it.
  static std::size_t text_budget(float scale) {
    const float k = std::clamp(scale / 0.5f, 1.f, 4.f);
    return static_cast<std::size_t>(256.f * 1024.f * k);
  }
  void set_text_budget(std::size_t pixels) { text_budget_ = pixels; }
  // Milliseconds of line making a drawn frame may spend; labels past it are made
  // (and drawn) in the next frames, whole, so a screen full of new text never stalls.
  static constexpr double kTextMsPerFrame = 4.0;
  double text_ms() const { return text_ms_; }
  // The most pixels of line textures one frame has drawn (what a screen needs at once).
  std::size_t peak_drawn_text_pixels() const { return std::max(peak_drawn_text_, drawn_text_); }

 private:
  struct Text {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t used = 0;  // the frame it was last drawn or made ahead
  };
  // A fingerprint of a frame's draw calls.
  class FramePrint {
   public:
    void add_bytes(const void* p, std::size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ULL;
    }
    template <typename T>
    void add(const T& v) {
      add_bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
      add(s.size());
      add_bytes(s.data(), s.size());
    }
    std::uint64_t value() const { return h_; }

   private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
  };

  void run_items(std::size_t first, const State& state);
  // The draw calls (see the .cpp).
  void clip_rect(const SDL_Rect* r);
  void get_clip_rect(SDL_Rect* r) const;
  void draw_blend(SDL_BlendMode mode);
  void draw_color(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
  void clear();
  void fill_rect(const SDL_FRect* r);
  void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst);
  void copy_ex(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle, const SDL_FPoint* pivot,
               SDL_RendererFlip flip);
  void geometry(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni);
  void texture_color(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b);
  void texture_alpha(SDL_Texture* t, Uint8 a);
  void texture_blend(SDL_Texture* t, SDL_BlendMode mode);
  // Nearest sampling for a texture drawn at its own size, filtered otherwise.
  void texture_scale(SDL_Texture* t, int tw, int th, float w, float h, float angle);
  void add_texture(SDL_Texture* t);
  void draw_item(const Placed& item, const State& state);
  void draw_image(const Placed& item, const State& state);
  void draw_plain(const Placed& item, const Image& image, float alpha, bool pressed);
  void draw_label(const Placed& item, TextLabel& label);
  void draw_input(const Placed& item, const InputField& input, const State& state);
  void draw_particles(const Placed& item);
  void draw_masked(SDL_Texture* t, const Art::Mask& m, int tw, int th, const SDL_FRect& dst, Color c, float alpha);
  void draw_star_field(const Placed& item, const Image& image, float alpha);
  // Corners filtered from `t`, edges and middle copied from `flat` (the same picture unfiltered).
  void nine_slice(SDL_Texture* t, SDL_Texture* flat, float x, float y, float w, float h, float corner_px);
  // One line of text as a white texture (tinted when drawn) at `px` window pixels,
  // in the face and script the measure used for it. Kept by (line, size): every
  // colour of the same line shares it.
  // Null texture when `may_make` is false and the line is not made yet.
  Text& line_texture(std::string_view line, int px, bool may_make = true);
  // Makes the lines the fingerprinting pass found missing, for up to
  // kTextMsPerFrame; true when every one of them was made.
  bool make_missing_lines();
  // Lines to let go past the budget, drawn longest ago first (none drawn in the last two frames).
  void trim_texts();
  void set_clip(int clip);
  bool visible(const Placed& item) const;

  SDL_Renderer* renderer_;
  FontMeasure& measure_;
  Fonts& fonts_;
  Art& art_;
  Motion& motion_;
  Layout layout_;
  Letterbox box_;
  int current_clip_ = -2;
  std::unordered_map<std::string, Text> texts_;  // line textures, by line and size
  std::string key_;  // reused for looking them up
  std::vector<SceneObject::Id> text_queue_;  // labels whose lines are made ahead
  std::size_t text_queue_at_ = 0;
  std::uint64_t frame_ = 0;
  std::size_t drawn_text_ = 0, peak_drawn_text_ = 0;
  std::size_t text_pixels_ = 0;
  std::size_t text_budget_ = text_budget(0.5f);
  double text_ms_ = 0;  // spent making lines in this frame's drawing
  Text none_;
  bool dry_ = false;           // fingerprinting: no call reaches the renderer
  bool line_missing_ = false;  // a label's line was not made in this pass
  bool picture_missing_ = false;  // a picture was still being painted in this pass
  std::vector<std::pair<std::string, int>> missing_lines_;  // lines the fingerprinting pass did not find (line, px)
  bool has_shown_ = false;  // a frame has been drawn, so there is one to hold on screen
  int held_ = 0;            // frames held back in a row
  double made_ahead_ms_ = 0;  // spent making this frame's missing lines before its drawing pass
  FramePrint print_;
  DrawBatch batch_;
  std::uint64_t shown_print_ = 0;  // of the frame last drawn
  bool shown_valid_ = false;       // false: the next frame draws whatever it holds
  SDL_Rect clip_{0, 0, 0, 0};      // as last set (w 0: none)
  // The stars of the field last drawn, for its picture at its texture size.
  std::string stars_of_;
  int stars_w_ = 0, stars_h_ = 0;
  std::vector<FieldStar> stars_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace plonky::window
