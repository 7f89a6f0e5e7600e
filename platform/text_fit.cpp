#include "platform/text_fit.h"

#include "platform/text_fit_case.h"
#include "platform/text_fit_words.h"

#include <utf8proc.h>

#include <algorithm>
#include <cmath>

namespace plonky {

namespace {

// One code point of a text: where it is and what it is (-1: an invalid byte).
struct Cp {
  std::size_t at, len;
  char32_t c;
};

std::vector<Cp> code_points(std::string_view s) {
  std::vector<Cp> out;
  out.reserve(s.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  for (std::size_t at = 0; at < s.size();) {
    utf8proc_int32_t cp = -1;
    const utf8proc_ssize_t n = utf8proc_iterate(p + at, static_cast<utf8proc_ssize_t>(s.size() - at), &cp);
    const std::size_t len = n <= 0 ? 1 : static_cast<std::size_t>(n);
    out.push_back({at, len, n <= 0 ? static_cast<char32_t>(0xFFFD) : static_cast<char32_t>(cp)});
    at += len;
  }
  return out;
}

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Chinese and Japanese characters (and the full-width marks among them): a line may break between any two.
bool breaks_between(char32_t c) {
  return in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF65, 0xFF9F) ||  // kana
         in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0xF900, 0xFAFF) ||
         in(c, 0x20000, 0x2FFFF) ||                                                   // Han
         in(c, 0x3000, 0x303F) || in(c, 0xFF00, 0xFF64) || in(c, 0xFFA0, 0xFFEF);     // marks, full width
}

// Marks that never start a line: they stay with what comes before them.
bool closing(char32_t c) {
  switch (c) {
    case ',': case '.': case '!': case '?': case ':': case ';': case ')': case ']': case '}':
    case 0x2026:  // …
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0xFF09: case 0xFF3D: case 0xFF5D:
    case 0x300D: case 0x300F: case 0x3011: case 0x3009: case 0x300B: case 0x3015: case 0x3017:
    case 0x30FC:  // the long-vowel mark
    case 0x30FB:  // the middle dot
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3:
    case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:  // small kana
      return true;
    default:
      return false;
  }
}

// Brackets that never end a line: they go with what follows them.
bool opening(char32_t c) {
  switch (c) {
    case '(': case '[': case '{':
    case 0x300C: case 0x300E: case 0x3010: case 0x3008: case 0x300A: case 0x3014: case 0x3016:
    case 0xFF08: case 0xFF3B: case 0xFF5B:
      return true;
    default:
      return false;
  }
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A piece a line may not break inside, as a range of code points.
struct Atom {
  std::size_t first, last;  // [first, last)
  bool space;
  bool cjk;  // a Chinese or Japanese word with the marks glued to it
};

// Splits one paragraph (no '\n') into atoms, then glues closing marks to what
// comes before and opening brackets to what comes after. Chinese and Japanese
// characters hold together where the word rule (platform/text_fit_words.h) says
// they make one word.
std::vector<Atom> atoms_of(const std::vector<Cp>& cps) {
  std::u32string chars;
  chars.reserve(cps.size());
  for (const Cp& cp : cps) chars.push_back(cp.c);
  const std::vector<bool> joined = continues_word(chars);
  std::vector<Atom> raw;
  for (std::size_t i = 0; i < cps.size();) {
    const char32_t c = cps[i].c;
    std::size_t j = i + 1;
    if (c == ' ') {
      while (j < cps.size() && cps[j].c == ' ') ++j;
      raw.push_back({i, j, true, false});
    } else if (breaks_between(c)) {
      while (j < cps.size() && breaks_between(cps[j].c) && joined[j]) ++j;
      raw.push_back({i, j, false, true});
    } else {
      while (j < cps.size() && cps[j].c != ' ' && !breaks_between(cps[j].c)) ++j;
      raw.push_back({i, j, false, false});
    }
    i = j;
  }
  std::vector<Atom> out;
  for (const Atom& a : raw) {
    // A closing mark at the start of this atom joins the atom before (across spaces:
    // "coins !" keeps its mark).
    if (!a.space && !out.empty() && closing(cps[a.first].c)) {
      std::size_t k = out.size();
      while (k > 0 && out[k - 1].space) --k;
      if (k > 0) {
        out[k - 1].last = a.last;
        out[k - 1].cjk = out[k - 1].cjk && a.cjk;
        out.resize(k);
        continue;
      }
    }
    // An opening bracket at the end of the atom before joins this one.
    if (!a.space && !out.empty() && !out.back().space && opening(cps[out.back().last - 1].c)) {
      out.back().last = a.last;
      out.back().cjk = out.back().cjk && a.cjk;
      continue;
    }
    out.push_back(a);
  }
  return out;
}

// `base`: where the paragraph starts in the whole text (for `split_at`).
void wrap_paragraph(std::string_view para, std::size_t base, float max_width,
                    const std::function<float(std::string_view)>& width, bool* broke_word,
                    std::vector<std::size_t>* split_at, std::vector<std::string>& lines) {
  if (max_width <= 0 || para.empty()) {
    lines.emplace_back(para);
    return;
  }
  const std::vector<Cp> cps = code_points(para);
  const std::vector<Atom> atoms = atoms_of(cps);
  auto bytes = [&](std::size_t first, std::size_t last) {
    if (first >= last) return std::string_view();
    const std::size_t b = cps[first].at, e = cps[last - 1].at + cps[last - 1].len;
    return para.substr(b, e - b);
  };

  // Greedy filling; each line is a range of atoms, or of code points for a broken word.
  struct Line {
    std::size_t first, last;         // code points
    std::size_t atom_first, atoms;   // atoms wholly on the line (0 for a piece of a broken word)
  };
  std::vector<Line> made;
  std::size_t lf = 0, la = 0, ln = 0;  // the line being filled: first code point, first atom, atoms
  bool open = false;                   // a line has been begun
  auto begin_at = [&](std::size_t ai) {
    lf = atoms[ai].first;
    la = ai;
    ln = 0;
    open = true;
  };
  auto fits = [&](std::size_t first, std::size_t last) { return width(trim(bytes(first, last))) <= max_width; };
  for (std::size_t ai = 0; ai < atoms.size(); ++ai) {
    const Atom& a = atoms[ai];
    if (!open) {
      if (a.space && !made.empty()) continue;  // a wrapped line does not start with a space
      begin_at(ai);
    }
    if (a.space || fits(lf, a.last)) {
      ++ln;
      continue;
    }
    if (!trim(bytes(lf, a.first)).empty()) made.push_back({lf, a.first, la, ln});
    begin_at(ai);
    if (fits(a.first, a.last)) {
      ++ln;
      continue;
    }
    // Alone it is still too wide: broken between characters, never before a closing mark.
    std::size_t start = a.first;
    for (std::size_t i = a.first + 1; i < a.last; ++i) {
      if (fits(start, i + 1)) continue;
      // A closing mark takes the character before it down; when that would empty the line
      // the mark stays up, a little too wide (the size search shrinks it).
      std::size_t cut = i;
      while (cut > start + 1 && closing(cps[cut].c)) --cut;
      while (cut < a.last && closing(cps[cut].c)) ++cut;
      made.push_back({start, cut, 0, 0});
      start = cut;
      if (cut > i) i = cut - 1;
    }
    // A broken Japanese word does not leave one character (and its marks) alone: it takes the one before along.
    std::size_t left = 0;
    for (std::size_t i = start; i < a.last; ++i)
      if (!closing(cps[i].c)) ++left;
    if (a.cjk && left == 1 && !made.empty() && made.back().atoms == 0 && start - made.back().first >= 2 &&
        !closing(cps[start - 1].c) && fits(start - 1, a.last)) {
      --made.back().last;
      --start;
    }
    lf = start;
    la = ai + 1;
    ln = 0;
  }
  if (!open) {
    lines.emplace_back();
    return;
  }
  if (lf < cps.size() || made.empty()) made.push_back({lf, cps.size(), la, ln});

  // A last line of one Chinese or Japanese character and its marks takes the
  // character before it along; a line left much shorter than the one above it by
  // that takes one from there too, and so on up.
  auto whole = [&](const Line& l) { return l.atoms > 0 && atoms[l.atom_first].first == l.first; };
  auto real_atoms = [&](const Line& l) {
    std::size_t n = 0;
    for (std::size_t k = l.atom_first; k < l.atom_first + l.atoms; ++k)
      if (!atoms[k].space) ++n;
    return n;
  };
  auto pull_down = [&](std::size_t k) {  // the last atom of line k goes to the start of line k + 1
    Line& from = made[k];
    Line& to = made[k + 1];
    if (!whole(from) || !whole(to) || from.atoms < 2 || from.atom_first + from.atoms != to.atom_first) return false;
    const Atom& moved = atoms[to.atom_first - 1];
    if (!moved.cjk || !fits(moved.first, to.last)) return false;
    from.last = moved.first;
    --from.atoms;
    to.first = moved.first;
    --to.atom_first;
    ++to.atoms;
    return true;
  };
  if (made.size() >= 2 && whole(made.back()) && real_atoms(made.back()) == 1 && atoms[made.back().atom_first].cjk) {
    for (std::size_t k = made.size() - 1; k-- > 0;) {
      if (!pull_down(k)) break;
      if (k == 0 || real_atoms(made[k]) + 2 > real_atoms(made[k - 1])) break;
    }
  }
  // Which breaks split a word: those inside an atom. A word of a spaced script so
  // split is a fault to report; a Chinese or Japanese one longer than the line is not.
  std::size_t in_atom = 0;
  for (std::size_t i = 1; i < made.size(); ++i) {
    const std::size_t at = made[i].first;
    if (made[i - 1].last != at) continue;
    while (in_atom < atoms.size() && atoms[in_atom].last <= at) ++in_atom;
    if (in_atom == atoms.size() || atoms[in_atom].first >= at) continue;
    if (!atoms[in_atom].cjk) {
      if (broke_word) *broke_word = true;
    } else if (split_at) {
      split_at->push_back(base + cps[at].at);
    }
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    std::string_view l = bytes(made[i].first, made[i].last);
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    if (i > 0) l = trim(l);
    lines.emplace_back(l);
  }
}

struct Attempt {
  std::vector<std::string> lines;
  bool fits = false;
  bool broke_word = false;              // a word of a spaced script split
  std::vector<std::size_t> split_at;    // Chinese and Japanese words split, as a last resort
  bool whole() const { return !broke_word && split_at.empty(); }
};

Attempt attempt(const std::string& text, bool wrap, Vec2 box, float size, const TextMeasure& measure) {
  Attempt out;
  const float wrap_at = wrap ? box.x : 0;
  auto width = [&](std::string_view s) { return measure.width(s, size); };
  out.lines = wrap_text(text, wrap_at, width, &out.broke_word, &out.split_at);
  out.fits = true;
  if (box.x > 0)
    for (const std::string& l : out.lines)
      if (width(l) > box.x) out.fits = false;
  if (box.y > 0 && static_cast<float>(out.lines.size()) * measure.line_height(size) > box.y) out.fits = false;
  return out;
}

// The text to fit: in capitals when marked, one paragraph when it is one line.
std::string text_to_fit(const TextLabel& label, std::string_view language) {
  std::string t = label.caps ? to_capitals(label.text, language) : label.text;
  if (label.one_line)
    for (char& c : t)
      if (c == '\n') c = ' ';
  return t;
}

}  // namespace

float RoughTextMeasure::width(std::string_view utf8, float size) const {
  float w = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    w += n >= 3 ? size : size * 0.5f;
    i += n;
  }
  return w;
}

std::vector<std::string> wrap_text(std::string_view s, float max_width,
                                   const std::function<float(std::string_view)>& width, bool* broke_word,
                                   std::vector<std::size_t>* split_at) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = s.find('\n', start);
    wrap_paragraph(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start), start,
                   max_width, width, broke_word, split_at, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

void fit_text(TextLabel& label, Vec2 box, const TextMeasure& measure, std::string_view language, float cap) {
  TextLabel::Fitted& f = label.fitted;
  const float top = cap > 0 ? std::min(cap, label.size) : label.size;
  const float held = top < label.size ? top : 0;
  if (f.measured_by == &measure && f.text == label.text && f.box == box && f.from_size == label.size &&
      f.from_min_size == label.min_size && f.from_wrap == label.wrap && f.from_caps == label.caps &&
      f.from_one_line == label.one_line && f.from_language == language && f.from_cap == held)
    return;
  f.text = label.text;
  f.box = box;
  f.from_size = label.size;
  f.from_min_size = label.min_size;
  f.from_wrap = label.wrap;
  f.from_caps = label.caps;
  f.from_one_line = label.one_line;
  f.from_language = std::string(language);
  f.from_cap = held;
  f.measured_by = &measure;
  f.overflow = false;
  f.broke_word = false;
  f.split_at.clear();
  f.cut = false;
  f.size = top;
  f.lines.clear();
  f.shown = text_to_fit(label, language);
  if (held == 0) f.alone_size = top;
  if (f.shown.empty() || top <= 0) return;
  const bool wrap = label.wrap && !label.one_line;

  // A group may hold a label below its own floor: the floor never lies above where it starts.
  const float floor = std::min(top, label.min_size > 0 ? label.min_size : label.size / 2);
  auto done = [&](float size) {
    f.size = size;
    if (held == 0) f.alone_size = size;
  };
  Attempt best = attempt(f.shown, wrap, box, top, measure);
  if (best.fits && best.whole()) {
    f.lines = std::move(best.lines);
    return;
  }
  // The largest size that fits, found by halving the range [floor, top]: first
  // without breaking inside a word, then allowing it.
  auto search = [&](bool whole_words, Attempt& found) -> float {
    auto ok = [&](const Attempt& a) { return a.fits && (!whole_words || a.whole()); };
    Attempt at_floor = attempt(f.shown, wrap, box, floor, measure);
    if (!ok(at_floor)) return 0;
    float lo = floor, hi = top;
    found = std::move(at_floor);
    for (int step = 0; step < 10 && hi - lo > 0.25f; ++step) {
      const float mid = (lo + hi) / 2;
      Attempt a = attempt(f.shown, wrap, box, mid, measure);
      if (ok(a)) {
        lo = mid;
        found = std::move(a);
      } else {
        hi = mid;
      }
    }
    return lo;
  };
  Attempt found;
  float size = search(true, found);
  if (size <= 0) size = search(false, found);
  if (size > 0) {
    done(size);
    f.broke_word = found.broke_word;
    f.split_at = std::move(found.split_at);
    f.lines = std::move(found.lines);
    return;
  }
  done(floor);
  // A one-line text too long even at the floor: cut at a whole character, with an ellipsis.
  if (label.one_line && box.x > 0 && (box.y <= 0 || measure.line_height(floor) <= box.y)) {
    auto width = [&](std::string_view s) { return measure.width(s, floor); };
    f.lines = {cut_with_ellipsis(f.shown, box.x, width)};
    f.cut = true;
    f.overflow = width(f.lines[0]) > box.x;
    return;
  }
  // Even at the floor it does not fit: the lines at the floor, marked; the front end clips them.
  Attempt last = attempt(f.shown, wrap, box, floor, measure);
  f.lines = std::move(last.lines);
  f.overflow = true;
}

std::string shown_text(const TextLabel& label) {
  const TextLabel::Fitted& f = label.fitted;
  if (f.text != label.text) return label.text;  // not fitted yet
  if (f.cut && !f.lines.empty()) return f.lines[0];
  return f.shown;
}

}  // namespace plonky
