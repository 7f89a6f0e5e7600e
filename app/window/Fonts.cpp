/*
 * Finds font files, opens them on demand, and measures or renders single lines of text.
 * choose_font picks face, script and direction from the characters, script_for checks that choice
 * against the glyphs the face has, and measure or render_line then get a font through font(),
 * which returns null until open has succeeded. Opened fonts sit in the cache fonts_, with uses_ as
 * the clock for closing those not asked for lately. Right-to-left lines holding digits or Latin
 * letters are split by direction_runs and handled run by run.
 */
#include "app/window/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

namespace plonky::window {

namespace {

// Decodes the code point at `i` and moves past it; an invalid byte reads as itself.
char32_t next_code_point(std::string_view s, std::size_t& i) {
  // Needs i below s.size(), and moves i by at least one byte, so loops over a text end even on
  // broken input.
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The lead byte tells how many continuation bytes follow, each adding six bits. E4 B8 80 gives n
  // = 2 and cp = 4, then 0x138, then 0x4E00.
  int n = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : 0;
  char32_t cp = n == 1 ? (b0 & 0x1F) : n == 2 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k <= n; ++k) {
    const int c = cont(static_cast<std::size_t>(k));
    if (c < 0) {
      // A missing or wrong continuation byte drops the sequence to the single-byte case, so the
      // next call starts at the byte right after the lead.
      n = 0;
      break;
    }
    cp = (cp << 6) | static_cast<char32_t>(c);
  }
  if (n == 0) {
    ++i;
    return b0;
  }
  i += static_cast<std::size_t>(n) + 1;
  return cp;
}

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool is_hangul(char32_t c) {
  return in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) || in(c, 0xAC00, 0xD7FF);
}
bool is_kana(char32_t c) { return in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF65, 0xFF9F); }
bool is_han(char32_t c) {
  return in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0xF900, 0xFAFF) || in(c, 0x20000, 0x2FFFF);
}
bool is_cjk_mark(char32_t c) { return in(c, 0x3000, 0x303F) || in(c, 0xFF00, 0xFF64) || in(c, 0xFFA0, 0xFFEF); }
bool is_arabic(char32_t c) {
  return in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) || in(c, 0xFB50, 0xFDFF) ||
         in(c, 0xFE70, 0xFEFF);
}
bool is_hebrew(char32_t c) { return in(c, 0x0590, 0x05FF); }
bool is_cyrillic(char32_t c) { return in(c, 0x0400, 0x052F); }
bool is_latin_letter(char32_t c) { return in(c, 'A', 'Z') || in(c, 'a', 'z') || in(c, 0x00C0, 0x024F); }

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// Cuts a text into runs that alternate in direction and, joined, give the text back. With R for a
// right-to-left letter, "RR 12.5% RR" gives "RR ", "12.5%" and " RR".
std::vector<DirectionRun> direction_runs(std::string_view s) {
  // Characters that start a left-to-right run, and those that continue one.
  auto strong_ltr = [](char32_t c) { return (c >= '0' && c <= '9') || is_latin_letter(c); };
  auto joins_ltr = [](char32_t c) {
    return c == '.' || c == ',' || c == ':' || c == '%' || c == '/' || c == '+' || c == '-' || c == ' ' ||
           c == '@' || c == '_';
  };
  std::vector<DirectionRun> runs;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t start = i, j = i;
    const bool ltr = strong_ltr(next_code_point(s, j));
    std::size_t end = j;  // end of the run so far (after its last strong character for LTR)
    i = j;
    while (i < s.size()) {
      std::size_t k = i;
      const char32_t c = next_code_point(s, k);
      if (ltr) {
        if (strong_ltr(c) || c == '%') {
          end = k;
        } else if (!joins_ltr(c)) {
          break;
        }
      } else {
        if (strong_ltr(c)) break;
        end = k;
      }
      i = k;
    }
    // Signs and spaces after the last digit or letter of a left-to-right run
    // (but a closing %) belong to the right-to-left text around it.
    runs.push_back({std::string(s.substr(start, end - start)), ltr});
    // Goes back to the end of the run proper, so trailing signs are read again as the start of the
    // next run. end lies past start, so the loop always advances.
    i = end;
  }
  return runs;
}

namespace {

// The face of their own for Chinese, Japanese and Korean texts in a language.
FontFace cjk_face(std::string_view language, int hangul, int kana) {
  // The language decides before the characters do: in "ja" a text of Han characters alone still
  // gets the Japanese face. The hangul and kana counts matter only for languages other than these
  // three. A tag without a separator is taken whole.
  const std::string_view lang = language.substr(0, language.find_first_of("-_"));
  if (lang == "ja") return FontFace::Japanese;
  if (lang == "ko") return FontFace::Korean;
  if (lang == "zh") {
    const bool traditional = language.find("Hant") != std::string_view::npos || language.find("TW") != std::string_view::npos ||
                             language.find("HK") != std::string_view::npos || language.find("MO") != std::string_view::npos;
    return traditional ? FontFace::ChineseTraditional : FontFace::ChineseSimplified;
  }
  if (hangul > 0) return FontFace::Korean;
  if (kana > 0) return FontFace::Japanese;
  return FontFace::ChineseSimplified;
}

}  // namespace

// One Chinese, Japanese or Korean character or mark outweighs all other letters; after that one
// Arabic letter decides, then one Hebrew. Cyrillic must outnumber Latin, so a tie keeps the
// defaults of TextScript, as do empty texts and plain digits.
TextScript choose_font(std::string_view s, std::string_view language) {
  int hangul = 0, kana = 0, han = 0, mark = 0, arabic = 0, hebrew = 0, cyrillic = 0, latin = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = next_code_point(s, i);
    if (is_hangul(c)) ++hangul;
    else if (is_kana(c)) ++kana;
    else if (is_han(c)) ++han;
    else if (is_cjk_mark(c)) ++mark;
    else if (is_arabic(c)) ++arabic;
    else if (is_hebrew(c)) ++hebrew;
    else if (is_cyrillic(c)) ++cyrillic;
    else if (is_latin_letter(c)) ++latin;
  }
  TextScript t;
  if (hangul + kana + han + mark > 0) {
    t.face = cjk_face(language, hangul, kana);
    t.script = hangul > 0 ? "Hang" : kana > 0 ? "Hira" : "Hani";
  } else if (arabic > 0) {
    t.right_to_left = true;
    t.script = "Arab";
  } else if (hebrew > 0) {
    t.right_to_left = true;
    t.script = "Hebr";
  } else if (cyrillic > latin) {
    t.script = "Cyrl";
  }
  return t;
}

Fonts::~Fonts() {
  // Fonts must be closed before SDL_ttf shuts down, and TTF_Quit is called only if open started
  // the library here.
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  fonts_.clear();
  if (ttf_started_) TTF_Quit();
}

// File name outranks folder: the bold Latin name in the last folder is listed before the regular
// name in the first. The folder from PLONKY_FONT_DIR, when set and not empty, leads the folders
// for each name.
std::vector<std::string> Fonts::candidates(FontFace face) {
  std::vector<std::string> out;
  const char* names_latin[] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
  const char* names_cjk[] = {"wqy-microhei.ttc", "wqy-zenhei.ttc"};
  const char* names_script[] = {"NotoSansCJK-Bold.ttc", "NotoSansCJK-Regular.ttc"};
  const char* dirs_script[] = {"/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk",
                               "/usr/share/fonts/google-noto-cjk", "/usr/share/fonts/OTF", "/usr/local/share/fonts"};
  const char* dirs_latin[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                              "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts"};
  const char* dirs_cjk[] = {"/usr/share/fonts/truetype/wqy", "/usr/share/fonts/wqy-microhei",
                            "/usr/share/fonts/wenquanyi/wqy-microhei", "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
  std::vector<std::string> dirs;
  if (const char* own = std::getenv("PLONKY_FONT_DIR"); own && *own) dirs.emplace_back(own);
  if (face == FontFace::Latin) {
    for (const char* d : dirs_latin) dirs.emplace_back(d);
    for (const char* n : names_latin)
      for (const std::string& d : dirs) out.push_back(d + "/" + n);
  } else if (face == FontFace::Cjk) {
    for (const char* d : dirs_cjk) dirs.emplace_back(d);
    for (const char* n : names_cjk)
      for (const std::string& d : dirs) out.push_back(d + "/" + n);
  } else {
    for (const char* d : dirs_script) dirs.emplace_back(d);
    for (const char* n : names_script)
      for (const std::string& d : dirs) out.push_back(d + "/" + n);
  }
  return out;
}

// Without a script collection, the language faces fall back to the shared CJK file.
const std::string& Fonts::file(FontFace face) const {
  if (face == FontFace::Latin) return latin_file_;
  if (face == FontFace::Cjk || script_file_.empty()) return cjk_file_;
  return script_file_;
}

int Fonts::face_index(FontFace face) {
  // The order of the faces in the Noto Sans CJK collection.
  switch (face) {
    case FontFace::Japanese: return 0;
    case FontFace::Korean: return 1;
    case FontFace::ChineseSimplified: return 2;
    case FontFace::ChineseTraditional: return 3;
    default: return 0;
  }
}

bool Fonts::open(std::string& error) {
  if (ready_) return true;
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) {
      error = std::string("SDL_ttf: ") + TTF_GetError();
      return false;
    }
    // Remembered so that the destructor balances this TTF_Init and leaves a library started
    // elsewhere running.
    ttf_started_ = true;
  }
  auto pick = [](FontFace face) {
    std::error_code ec;
    for (const std::string& p : candidates(face))
      if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::string();
  };
  latin_file_ = pick(FontFace::Latin);
  cjk_file_ = pick(FontFace::Cjk);
  // Any of the four language faces would do here, as candidates gives them the same list.
  script_file_ = pick(FontFace::Japanese);
  if (latin_file_.empty() && cjk_file_.empty()) {
    error = "no font found (install fonts-dejavu-core and fonts-wqy-microhei, or set PLONKY_FONT_DIR)";
    return false;
  }
  // After these two lines both paths are filled, so file does not return an empty path once ready_
  // is set.
  if (latin_file_.empty()) latin_file_ = cjk_file_;
  if (cjk_file_.empty()) cjk_file_ = script_file_.empty() ? latin_file_ : script_file_;
  ready_ = true;
  return true;
}

// The cache keeps ownership of the returned font. A later call may close it or, for a face that
// shares sizes, change its size and script, so use it before asking for another.
TTF_Font* Fonts::font(const TextScript& script, int px) {
  if (!ready_) return nullptr;
  px = std::max(4, std::min(px, 400));
  const bool large = shares_sizes(script.face);
  // Faces for which shares_sizes holds get one entry for all sizes, with size, direction and
  // script blanked in the key and adjusted by fit; others get an entry per combination.
  const Key key = large ? Key{script.face, 0, false, {}} : Key{script.face, px, script.right_to_left, script.script};
  ++uses_;
  if (uses_ % 64 == 0) close_idle();
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.used = uses_;
    if (large) fit(it->second, script, px);
    return it->second.font;
  }
  // The fonts asked for longest ago are closed, and opened again if they come back.
  if (large && large_open_count() >= kMaxLargeOpen) close_oldest(true);
  if (fonts_.size() >= kMaxOpen) close_oldest(false);
  const std::string& path = file(script.face);
  // Compared by path, not by face, because open may have let the collection stand in for the
  // shared CJK file; the bold style below is then skipped too.
  const bool own_face = path == script_file_ && !script_file_.empty();
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), px, own_face ? face_index(script.face) : 0);
  if (!f) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // WenQuanYi has no bold: drawn bold by SDL_ttf.
  if (path == cjk_file_ && !own_face && path != latin_file_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  TTF_SetFontDirection(f, script.right_to_left ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(f, script.script.c_str());
  fonts_.emplace(key, Open{f, uses_, large, px, script.right_to_left, script.script});
  return f;
}

// A change of size empties the face's glyph cache; lines are drawn once and
// kept as textures, so few glyphs are drawn twice.
void Fonts::fit(Open& open, const TextScript& script, int px) {
  // px is updated only on success, so a failed change is tried again on the next call.
  if (open.px != px && TTF_SetFontSize(open.font, px) == 0) open.px = px;
  if (open.rtl != script.right_to_left) {
    TTF_SetFontDirection(open.font, script.right_to_left ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    open.rtl = script.right_to_left;
  }
  if (open.script != script.script) {
    TTF_SetFontScriptName(open.font, script.script.c_str());
    open.script = script.script;
  }
}

void Fonts::close_idle() {
  for (auto it = fonts_.begin(); it != fonts_.end();)
    if (it->second.used + kIdleUses < uses_) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
}

// Scans for the smallest use count, among large entries alone when large_only is set, and does
// nothing when no entry qualifies.
void Fonts::close_oldest(bool large_only) {
  auto oldest = fonts_.end();
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
    if ((!large_only || it->second.large) && (oldest == fonts_.end() || it->second.used < oldest->second.used))
      oldest = it;
  if (oldest == fonts_.end()) return;
  TTF_CloseFont(oldest->second.font);
  fonts_.erase(oldest);
}

// Tells whether a face has a glyph for each visible character, remembering the answer per text and
// face. It goes through font, so it may close or resize fonts obtained earlier.
bool Fonts::provides_all(FontFace face, std::string_view s) {
  auto key = std::make_pair(std::string(s), face);
  if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
  TextScript probe;
  probe.face = face;
  TTF_Font* f = font(probe, 24);
  bool all = f != nullptr;
  for (std::size_t i = 0; all && i < s.size();) {
    const char32_t c = next_code_point(s, i);
    // Controls, spaces and the ideographic space need no glyph.
    if (c <= 0x20 || c == 0x3000) continue;
    if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) all = false;
  }
  if (coverage_.size() > 4096) coverage_.clear();
  coverage_.emplace(std::move(key), all);
  return all;
}

TextScript Fonts::script_for(std::string_view s) {
  TextScript t = choose_font(s, language_);
  if (!ready_ || provides_all(t.face, s)) return t;
  // Another face that shows every character: a CJK text's own family first.
  const FontFace chosen = t.face;
  // Only the face is replaced; script and direction stay as choose_font set them. If no other face
  // covers the text either, the first choice stands.
  for (FontFace other : {FontFace::Cjk, FontFace::Latin, FontFace::ChineseSimplified})
    if (other != chosen && provides_all(other, s)) {
      t.face = other;
      return t;
    }
  return t;
}

namespace {

// The script a left-to-right run inside right-to-left text is shaped with.
TextScript ltr_part_of(const TextScript& rtl) {
  // Keeps the face so that digits match the letters around them, with script and direction at
  // their defaults.
  TextScript t;
  t.face = rtl.face;
  return t;
}

bool has_ltr_run(const std::vector<DirectionRun>& runs) {
  for (const DirectionRun& r : runs)
    if (r.left_to_right) return true;
  return false;
}

}  // namespace

// Splits the line just as render_line does, so the width agrees with the surface render_runs
// builds.
float Fonts::measure(std::string_view line, const TextScript& script, int px) {
  if (script.right_to_left) {
    const std::vector<DirectionRun> runs = direction_runs(line);
    if (has_ltr_run(runs)) {
      float w = 0;
      for (const DirectionRun& r : runs) w += measure_one(r.text, r.left_to_right ? ltr_part_of(script) : script, px);
      return w;
    }
  }
  return measure_one(line, script, px);
}

float Fonts::measure_one(std::string_view line, const TextScript& script, int px) {
  TTF_Font* f = font(script, px);
  if (!f || line.empty()) return 0;
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string text(line);
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

int Fonts::line_height(const TextScript& script, int px) {
  TTF_Font* f = font(script, px);
  return f ? TTF_FontLineSkip(f) : px;
}

// The caller owns the returned surface, which is null for a blank line or when rendering fails.
SDL_Surface* Fonts::render_line(std::string_view line, const TextScript& script, int px) {
  if (script.right_to_left) {
    const std::vector<DirectionRun> runs = direction_runs(line);
    if (has_ltr_run(runs)) return render_runs(runs, script, px);
  }
  return render_one(line, script, px);
}

SDL_Surface* Fonts::render_one(std::string_view line, const TextScript& script, int px) {
  TTF_Font* f = font(script, px);
  if (!f || trim_right(line).empty()) return nullptr;
  const std::string text(line);
  return TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
}

SDL_Surface* Fonts::render_runs(const std::vector<DirectionRun>& runs, const TextScript& script, int px) {
  // Each run is shaped in its own direction; the runs are laid from the right
  // edge leftwards in reading order, as a right-to-left reader expects.
  std::vector<SDL_Surface*> parts;
  std::vector<int> widths;
  int total = 0, height = line_height(script, px);
  for (const DirectionRun& r : runs) {
    const TextScript& s = r.left_to_right ? ltr_part_of(script) : script;
    // Measured separately because render_one returns null for a run of spaces, whose width must
    // still be kept.
    const int w = static_cast<int>(measure_one(r.text, s, px));
    parts.push_back(render_one(r.text, s, px));
    widths.push_back(w);
    total += w;
    if (parts.back()) height = std::max(height, parts.back()->h);
  }
  SDL_Surface* out = total > 0 ? SDL_CreateRGBSurfaceWithFormat(0, total, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  int right = total;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Widths 40, 30 and 50 give a total of 120 and left edges at 80, 50 and 0. A part without a
    // surface still leaves its gap.
    right -= widths[i];
    if (out && parts[i]) {
      // Without blending, the glyphs' alpha is copied as it is into the new surface.
      SDL_SetSurfaceBlendMode(parts[i], SDL_BLENDMODE_NONE);
      SDL_Rect at{right, 0, parts[i]->w, parts[i]->h};
      SDL_BlitSurface(parts[i], nullptr, out, &at);
    }
    if (parts[i]) SDL_FreeSurface(parts[i]);
  }
  return out;
}

}  // namespace plonky::window
