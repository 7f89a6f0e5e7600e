#pragma once
// Fonts for every label of the game, in all 13 interface languages.
//
// DejaVu Sans Bold draws Latin, Cyrillic and Arabic texts. Chinese, Japanese
// and Korean are drawn with a face made for each (their characters share code
// points but not shapes): Noto Sans CJK Bold, one collection holding Japanese,
// Korean, Simplified and Traditional Chinese faces, opened by index. Which of
// them a text takes follows the text's language (the scene's text language),
// else its characters (kana: Japanese, hangul: Korean, Han alone: Simplified
// Chinese). Without the collection WenQuanYi Micro Hei draws all four. The
// choice is a pure function (choose_font); at run time a text the chosen face
// cannot fully show goes to another face that can, so no label shows empty
// boxes. Texts are shaped with HarfBuzz through SDL_ttf, with the text's
// direction and script, so Arabic joins and runs right to left.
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

// Cjk is the one face for all four when no face of their own is found.
enum class FontFace { Latin, Cjk, Japanese, Korean, ChineseSimplified, ChineseTraditional };

struct TextScript {
  FontFace face = FontFace::Latin;
  bool right_to_left = false;
  std::string script = "Latn";  // ISO 15924 tag for shaping
  friend bool operator==(const TextScript&, const TextScript&) = default;
};

// The face, direction and script for a text, from the characters in it and the
// language it is in (a BCP 47 tag, "" for none).
TextScript choose_font(std::string_view utf8, std::string_view language = {});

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

  // The language texts are in now (a BCP 47 tag): it picks the Chinese,
  // Japanese or Korean face.
  void set_language(std::string_view tag) { language_ = std::string(tag); }
  const std::string& language() const { return language_; }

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
  // The file a face is read from and its index in it (a collection holds several).
  const std::string& file(FontFace face) const;
  static int face_index(FontFace face);
  // True when the Chinese, Japanese and Korean faces of their own were found.
  bool has_script_faces() const { return !script_file_.empty(); }
  // At most this many fonts are kept open at once; and how many are.
  static constexpr std::size_t kMaxOpen = 12;
  std::size_t open_count() const { return fonts_.size(); }
  // A face of the Chinese, Japanese and Korean files holds the tables of some
  // 65,000 glyphs: opened, it takes about 2.3 MB, against 80 KB for the Latin
  // face. Such a face is opened once, whatever the size, direction and script
  // (set on it before each use), and only one of them stays open: a list showing
  // several (the language list) opens each in turn, a few milliseconds each.
  bool shares_sizes(FontFace face) const { return file(face) != latin_file_; }
  static constexpr std::size_t kMaxLargeOpen = 1;
  // A font not asked for in this many asks for a font is closed, with its
  // glyph cache (the language list's faces, say, once the player has chosen a
  // Latin language, or a size only one screen uses).
  static constexpr unsigned long long kIdleUses = 1000;
  std::size_t large_open_count() const {
    std::size_t n = 0;
    for (const auto& [key, open] : fonts_) n += open.large ? 1 : 0;
    return n;
  }

 private:
  bool provides_all(FontFace face, std::string_view utf8);
  float measure_one(std::string_view line, const TextScript& script, int px);
  SDL_Surface* render_one(std::string_view line, const TextScript& script, int px);
  SDL_Surface* render_runs(const std::vector<DirectionRun>& runs, const TextScript& script, int px);

  bool ready_ = false;
  bool ttf_started_ = false;
  std::string latin_file_, cjk_file_, script_file_;
  std::string language_;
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
    bool large = false;           // a face shared by every size
    // What the font is set to now.
    int px = 0;
    bool rtl = false;
    std::string script;
  };
  // Sets a shared face to the size, direction and script asked for.
  static void fit(Open& open, const TextScript& script, int px);
  void close_oldest(bool large_only);
  void close_idle();
  std::map<Key, Open> fonts_;
  unsigned long long uses_ = 0;
  std::map<std::pair<std::string, FontFace>, bool> coverage_;
};

}  // namespace plonky::window
