#pragma once
// The frame's draw calls, held until the end of the frame and then sent to the
// renderer grouped by texture. A software GL driver pays some 25 µs of the main
// thread for every change of texture between two draws (it copies its whole
// sampler state each time), and next to nothing for a draw that keeps the
// texture: the menu's 72 draws from 43 textures cost it about a millisecond.
//
// Grouping never changes a pixel: a draw moves ahead of another only when
// their rectangles do not touch, so whatever overlaps keeps its order. A draw
// keeps the tint, alpha and blend its texture had when it was asked for;
// a texture's sampling (nearest or filtered) is, as with the renderer itself,
// the one set last in the frame.
//
// Off (set_enabled(false)), every call goes straight to the renderer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_render.h>

namespace plonky::window {

class DrawBatch {
 public:
  explicit DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  void set_enabled(bool on);
  bool enabled() const { return enabled_; }

  void clip(const SDL_Rect* r);
  void draw_blend(SDL_BlendMode mode);
  void draw_color(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
  void clear();
  void fill_rect(const SDL_FRect& r);
  void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst);
  void copy_ex(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* pivot,
               SDL_RendererFlip flip);
  void geometry(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni);
  void texture_scale(SDL_Texture* t, SDL_ScaleMode mode);

  // Sends what is held to the renderer. Also before a texture held here is
  // let go, and before anything reads the renderer's pixels.
  void flush();
  // Forgets what is held (a frame found the same as the one on screen).
  void discard();

  // Of the last flush (or, sent one by one, since the last flush): draws sent,
  // and how many of them changed the texture, the blend or the clip from the
  // draw before (each a state change for the driver).
  std::size_t draws() const { return draws_; }
  std::size_t changes() const { return changes_; }

 private:
  enum class Kind : std::uint8_t { Fill, Copy, CopyEx, Geometry };
  struct Draw {
    Kind kind;
    SDL_Texture* texture;  // null for a fill
    SDL_BlendMode blend;   // the texture's, or the fill's
    SDL_Color mod;         // the texture's tint and alpha, or the fill's colour
    int clip;              // into clips_; -1: none
    bool has_src, has_pivot;
    SDL_RendererFlip flip;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FPoint pivot;
    double angle;
    std::size_t first_vertex, vertices, first_index, indices;
    SDL_FRect bounds;  // the window pixels it may touch
  };
  void add(Draw d);
  bool same_state(const Draw& a, const Draw& b) const;
  void send(const Draw& d);
  // Sent one by one: counted as they pass.
  void pass(SDL_Texture* t, SDL_BlendMode blend);
  static SDL_BlendMode blend_of(SDL_Texture* t);

  SDL_Renderer* renderer_;
  bool enabled_ = true;
  std::vector<Draw> held_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> clips_;
  int clip_ = -1;  // as last asked for
  SDL_BlendMode fill_blend_ = SDL_BLENDMODE_BLEND;
  SDL_Color fill_color_{0, 0, 0, 255};
  // Sampling asked for, by texture, set when sent.
  std::vector<std::pair<SDL_Texture*, SDL_ScaleMode>> scale_;
  // Flush's working lists, kept for their memory.
  std::vector<std::vector<std::uint32_t>> after_;
  std::vector<std::uint32_t> waiting_for_, ready_;
  std::size_t draws_ = 0, changes_ = 0;
  int sent_clip_ = -2;
  bool clear_held_ = false;  // the frame starts with a clear, sent first
  SDL_Color clear_color_{0, 0, 0, 255};
  std::size_t pass_draws_ = 0, pass_changes_ = 0;
  SDL_Texture* pass_texture_ = nullptr;
  SDL_BlendMode pass_blend_ = SDL_BLENDMODE_NONE;
  bool pass_clipped_ = false;
};

}  // namespace plonky::window
