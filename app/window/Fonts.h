#pragma once
// Fonts for every label of the game, in all 13 interface languages.
//
// Two faces cover them: DejaVu Sans Bold for Latin, Cyrillic and Arabic texts
// and WenQuanYi Micro Hei for Chinese, Japanese and Korean. Each text picks its
// face by the characters in it (choose_font, a pure function); at run time a
// text the chosen face cannot fully show goes to the other face when that one
// can, so no label shows empty boxes. Texts are shaped with HarfBuzz through
// SDL_ttf, with the text's direction and script, so Arabic joins and runs right
// to left.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace plonky::window {

enum class FontFace { Latin, Cjk };

struct TextScript {
  FontFace face = FontFace::Latin;
  bool right_to_left = false;
  std::string script = "Latn";  // ISO 15924 tag for shaping
  friend bool operator==(const TextScript&, const TextScript&) = default;
};

// The face, direction and script for a text, from the characters in it.
TextScript choose_font(std::string_view utf8);

// A piece of a right-to-left line that keeps one direction.
struct DirectionRun {
  std::string text;
  bool left_to_right = false;  // numbers and Latin words inside Arabic text
  friend bool operator==(const DirectionRun&, const DirectionRun&) = default;
};

// A right-to-left line cut into runs, in reading (logical) order: numbers and
// Latin words, with the signs between and after their digits ("95.05%",
// "12/20"), read left to right; everything else right to left. Shaping the
// whole line right to left would turn "95.05%" into "%50.59".
std::vector<DirectionRun> direction_runs(std::string_view utf8);

class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Starts SDL_ttf and finds the two font files. False (with the reason) when
  // no usable font is found; a missing CJK face alone falls back to the other.
  bool open(std::string& error);
  bool is_open() const { return ready_; }

  // The choice for a text, checked against what the faces can really show.
  TextScript script_for(std::string_view utf8);

  // A font of that face at `px` pixels, shaped for `script`; null when closed.
  TTF_Font* font(const TextScript& script, int px);
  float measure(std::string_view line, const TextScript& script, int px);
  int line_height(const TextScript& script, int px);
  // One line in white with alpha, or null for an empty line.
  SDL_Surface* render_line(std::string_view line, const TextScript& script, int px);

  // Where the font files are looked for, in order.
  static std::vector<std::string> candidates(FontFace face);
  const std::string& file(FontFace face) const { return face == FontFace::Cjk ? cjk_file_ : latin_file_; }
  // At most this many sizes are kept open at once; and how many are.
  static constexpr std::size_t kMaxOpen = 12;
  std::size_t open_count() const { return fonts_.size(); }

 private:
  bool provides_all(FontFace face, std::string_view utf8);
  float measure_one(std::string_view line, const TextScript& script, int px);
  SDL_Surface* render_one(std::string_view line, const TextScript& script, int px);
  SDL_Surface* render_runs(const std::vector<DirectionRun>& runs, const TextScript& script, int px);

  bool ready_ = false;
  bool ttf_started_ = false;
  std::string latin_file_, cjk_file_;
  struct Key {
    FontFace face;
    int px;
    bool rtl;
    std::string script;
    bool operator<(const Key& o) const {
      return std::tie(face, px, rtl, script) < std::tie(o.face, o.px, o.rtl, o.script);
    }
  };
  struct Open {
    TTF_Font* font = nullptr;
    unsigned long long used = 0;  // when it was last asked for
  };
  std::map<Key, Open> fonts_;
  unsigned long long uses_ = 0;
  std::map<std::pair<std::string, FontFace>, bool> coverage_;
};

}  // namespace plonky::window
