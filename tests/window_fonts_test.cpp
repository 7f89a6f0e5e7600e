#include "app/window/Fonts.h"

#include "app/window/FontMeasure.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace plonky::window {
namespace {

struct Sample {
  const char* language;
  const char* text;
  FontFace face;
  bool rtl;
  const char* script;
};

// One line of the game's kind in each of the 13 interface languages.
const Sample kSamples[] = {
    {"English", "You don't have enough coins!", FontFace::Latin, false, "Latn"},
    {"Russian", "У вас недостаточно монет!", FontFace::Latin, false, "Cyrl"},
    {"German", "Du hast nicht genug Münzen!", FontFace::Latin, false, "Latn"},
    {"French", "Tu n'as pas assez de pièces !", FontFace::Latin, false, "Latn"},
    {"Spanish", "¡No tienes suficientes monedas!", FontFace::Latin, false, "Latn"},
    {"Portuguese", "Você não tem moedas suficientes!", FontFace::Latin, false, "Latn"},
    {"Italian", "Non hai abbastanza monete!", FontFace::Latin, false, "Latn"},
    {"Polish", "Nie masz wystarczająco monet!", FontFace::Latin, false, "Latn"},
    {"Turkish", "Yeterince altının yok! Çok güçlü", FontFace::Latin, false, "Latn"},
    {"Arabic", "ليس لديك ما يكفي من العملات!", FontFace::Latin, true, "Arab"},
    {"Chinese", "你的金币不够！", FontFace::ChineseSimplified, false, "Hani"},
    {"Japanese", "コインが足りません！", FontFace::Japanese, false, "Hira"},
    {"Korean", "코인이 부족합니다!", FontFace::Korean, false, "Hang"},
};

TEST(FontChoice, EachLanguageGetsAFaceThatCoversItsScript) {
  for (const Sample& s : kSamples) {
    const TextScript t = choose_font(s.text);
    EXPECT_EQ(t.face, s.face) << s.language;
    EXPECT_EQ(t.right_to_left, s.rtl) << s.language;
    EXPECT_EQ(t.script, s.script) << s.language;
  }
}

TEST(FontChoice, MixedAndEdgeTexts) {
  struct Case {
    const char* text;
    FontFace face;
    bool rtl;
    const char* script;
  };
  const Case cases[] = {
      {"", FontFace::Latin, false, "Latn"},
      {"12345 / 70", FontFace::Latin, false, "Latn"},
      {"Zia 中国人", FontFace::ChineseSimplified, false, "Hani"},  // a Latin name with Han characters needs a CJK face
      {"LV 10 ★", FontFace::Latin, false, "Latn"},
      {"ПЛОНКУЙ! PLONKY!", FontFace::Latin, false, "Cyrl"},  // more Cyrillic than Latin letters
      {"عرب 1/10", FontFace::Latin, true, "Arab"},
      {"！", FontFace::ChineseSimplified, false, "Hani"},  // a full-width mark alone
      {"\xff\xfe bad bytes", FontFace::Latin, false, "Latn"},
  };
  for (const Case& c : cases) {
    const TextScript t = choose_font(c.text);
    EXPECT_EQ(t.face, c.face) << c.text;
    EXPECT_EQ(t.right_to_left, c.rtl) << c.text;
    EXPECT_EQ(t.script, c.script) << c.text;
  }
}

// Chinese and Japanese share their Han characters but not their shapes: the
// language decides the face where the characters cannot.
TEST(FontChoice, TheLanguagePicksTheChineseJapaneseOrKoreanFace) {
  struct Case {
    const char* text;
    const char* language;
    FontFace face;
  };
  const Case cases[] = {
      {"日本語", "ja", FontFace::Japanese},
      {"日本語", "zh-Hans", FontFace::ChineseSimplified},
      {"日本語", "zh-Hant", FontFace::ChineseTraditional},
      {"日本語", "zh-TW", FontFace::ChineseTraditional},
      {"日本語", "zh", FontFace::ChineseSimplified},
      {"日本語", "", FontFace::ChineseSimplified},      // no language: Han alone reads as Chinese
      {"新しい", "", FontFace::Japanese},               // kana say Japanese
      {"新しい", "zh-Hans", FontFace::ChineseSimplified},  // a Japanese name in a Chinese screen keeps the screen's face
      {"토바커", "", FontFace::Korean},
      {"名前", "ko", FontFace::Korean},
      {"PLAY", "ja", FontFace::Latin},                  // a Latin text keeps the Latin face
      {"مرحبا", "ja", FontFace::Latin},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_font(c.text, c.language).face, c.face) << c.text << " in " << c.language;
}

// With the collection installed each of the four faces opens from it at its own
// index, and the language picks among them.
TEST(Fonts, EachCjkLanguageOpensItsOwnFace) {
  Fonts fonts;
  std::string error;
  if (!fonts.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  if (!fonts.has_script_faces()) GTEST_SKIP() << "no Noto Sans CJK collection installed";
  struct Case {
    FontFace face;
    int index;
  };
  for (const Case& c : {Case{FontFace::Japanese, 0}, Case{FontFace::Korean, 1}, Case{FontFace::ChineseSimplified, 2},
                        Case{FontFace::ChineseTraditional, 3}}) {
    EXPECT_EQ(Fonts::face_index(c.face), c.index);
    EXPECT_NE(fonts.file(c.face), fonts.file(FontFace::Latin));
    TextScript t;
    t.face = c.face;
    EXPECT_NE(fonts.font(t, 32), nullptr);
  }
  fonts.set_language("ja");
  EXPECT_EQ(fonts.script_for("新").face, FontFace::Japanese);
  fonts.set_language("zh-Hans");
  EXPECT_EQ(fonts.script_for("新").face, FontFace::ChineseSimplified);
}

// A large face is opened once and resized for each use. What it draws at a
// size, after serving other sizes, directions and scripts, must be what a face
// freshly opened at that size draws; and however many sizes and faces are
// asked for, few large faces stay open.
TEST(Fonts, ALargeFaceSharedBySizesDrawsAsAFreshOne) {
  struct Case {
    const char* text;
    const char* language;
  };
  const Case cases[] = {{"日本語のテキスト", "ja"}, {"한국어 텍스트", "ko"}, {"简体中文", "zh-Hans"}, {"繁體中文", "zh-Hant"}};
  for (const Case& c : cases)
    for (int px : {18, 33, 64}) {
      Fonts fresh, shared;
      std::string error;
      if (!fresh.open(error) || !shared.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
      fresh.set_language(c.language);
      shared.set_language(c.language);
      const TextScript t = fresh.script_for(c.text);
      if (!shared.shares_sizes(t.face)) GTEST_SKIP() << "no large face installed";
      // The shared one has drawn at other sizes and in another direction first.
      TextScript other = t;
      other.right_to_left = true;
      other.script = "Arab";
      for (int before : {px + 7, 120, px / 2}) SDL_FreeSurface(shared.render_line(c.text, other, before));
      SDL_Surface* a = fresh.render_line(c.text, t, px);
      SDL_Surface* b = shared.render_line(c.text, t, px);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(a->w, b->w) << c.language << " at " << px;
      ASSERT_EQ(a->h, b->h) << c.language << " at " << px;
      ASSERT_EQ(a->format->format, b->format->format);
      bool same = true;
      for (int y = 0; y < a->h && same; ++y)
        same = std::memcmp(static_cast<const char*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                           static_cast<const char*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                           static_cast<std::size_t>(a->w) * a->format->BytesPerPixel) == 0;
      EXPECT_TRUE(same) << c.language << " at " << px;
      EXPECT_FLOAT_EQ(fresh.measure(c.text, t, px), shared.measure(c.text, t, px)) << c.language << " at " << px;
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
    }
}

TEST(Fonts, FewLargeFacesStayOpen) {
  Fonts fonts;
  std::string error;
  if (!fonts.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  if (!fonts.has_script_faces()) GTEST_SKIP() << "no Noto Sans CJK collection installed";
  for (FontFace face : {FontFace::Japanese, FontFace::Korean, FontFace::ChineseSimplified, FontFace::ChineseTraditional})
    for (int px : {16, 24, 40, 64, 90}) {
      TextScript t;
      t.face = face;
      ASSERT_NE(fonts.font(t, px), nullptr);
    }
  EXPECT_EQ(fonts.open_count(), Fonts::kMaxLargeOpen);
  EXPECT_EQ(fonts.large_open_count(), Fonts::kMaxLargeOpen);
  // Only the last face asked for stays open.
  TextScript tc;
  tc.face = FontFace::ChineseTraditional;
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.font(tc, 24), U'體'));
  // Latin sizes are each their own (small) font, within the overall cap.
  for (int px = 10; px < 40; ++px) ASSERT_NE(fonts.font(TextScript{}, px), nullptr);
  EXPECT_LE(fonts.open_count(), Fonts::kMaxOpen);
  TextScript ja;
  ja.face = FontFace::Japanese;
  EXPECT_NE(fonts.font(ja, 30), nullptr);  // closed on the way, opened again
  // Left unused while Latin text of one size is drawn, the large face and
  // the other sizes are closed.
  for (unsigned long long i = 0; i <= Fonts::kIdleUses + 64; ++i) ASSERT_NE(fonts.font(TextScript{}, 20), nullptr);
  EXPECT_EQ(fonts.large_open_count(), 0u);
  EXPECT_EQ(fonts.open_count(), 1u);
  EXPECT_NE(fonts.font(ja, 30), nullptr);
  EXPECT_EQ(fonts.large_open_count(), 1u);
}

char32_t decode(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  char32_t cp = n == 0 ? b : n == 1 ? (b & 0x1F) : n == 2 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
  i += static_cast<std::size_t>(n) + 1;
  return cp;
}

TEST(Fonts, TheChosenFontShowsEveryCharacterOfEverySample) {
  Fonts fonts;
  std::string error;
  if (!fonts.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  if (fonts.file(FontFace::Latin) == fonts.file(FontFace::Cjk)) GTEST_SKIP() << "only one face installed";
  for (const Sample& s : kSamples) {
    const TextScript t = fonts.script_for(s.text);
    EXPECT_EQ(t.face, s.face) << s.language;
    TTF_Font* f = fonts.font(t, 32);
    ASSERT_NE(f, nullptr) << s.language;
    const std::string text = s.text;
    for (std::size_t i = 0; i < text.size();) {
      const char32_t c = decode(text, i);
      if (c == ' ') continue;
      EXPECT_TRUE(TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) << s.language << " U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_GT(fonts.measure(s.text, t, 32), 32.f) << s.language;
  }
}

// Arabic text holding numbers: each number keeps its digits in order, with its
// signs; the text around it runs right to left.
TEST(DirectionRuns, NumbersInsideArabicReadLeftToRight) {
  const struct {
    const char* text;
    std::vector<DirectionRun> runs;
  } cases[] = {
      {"مرحبا", {{"مرحبا", false}}},
      {"فرصة 95.0516% للفوز", {{"فرصة ", false}, {"95.0516%", true}, {" للفوز", false}}},
      {"12/20", {{"12/20", true}}},
      {"x2 عملات", {{"x2", true}, {" عملات", false}}},
      {"لديك 300. تم", {{"لديك ", false}, {"300", true}, {". تم", false}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(direction_runs(c.text), c.runs) << c.text;
}

TEST(Fonts, ArabicWithANumberIsAsWideAsItsRuns) {
  Fonts fonts;
  std::string error;
  if (!fonts.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  const std::string line = "فرصة 95.05% للفوز";
  const TextScript rtl = fonts.script_for(line);
  ASSERT_TRUE(rtl.right_to_left);
  SDL_Surface* drawn = fonts.render_line(line, rtl, 32);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->w, static_cast<int>(fonts.measure(line, rtl, 32)));
  SDL_FreeSurface(drawn);
}

// The measure scales one reference width; what the window draws at a size must
// not come out wider than that by more than a rounding pixel or two, or fitted
// lines would spill.
TEST(FontMeasure, ScaledWidthsMatchTheFontAtEverySize) {
  FontMeasure m;
  std::string error;
  if (!m.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  Fonts& fonts = m.fonts();
  const std::map<std::string, std::string> tags = {{"Chinese", "zh-Hans"}, {"Japanese", "ja"}, {"Korean", "ko"},
                                                   {"Arabic", "ar"}, {"Russian", "ru"}};
  for (const Sample& s : kSamples) {
    const auto tag = tags.find(s.language);
    m.set_language(tag == tags.end() ? "en" : tag->second);  // each measured in its own language, as the game does
    const TextScript t = fonts.script_for(s.text);
    for (int px : {18, 30, 48, 80, 120}) {
      const float real = fonts.measure(s.text, t, px);
      EXPECT_NEAR(m.width(s.text, static_cast<float>(px)), real, std::max(2.f, real * 0.03f)) << s.language << " at " << px;
      EXPECT_GE(m.line_height(static_cast<float>(px)) + 1, static_cast<float>(fonts.line_height(t, px)))
          << s.language << " at " << px << ": lines would overlap";
    }
  }
  EXPECT_EQ(m.width("", 40), 0.f);
  EXPECT_EQ(m.width("PLAY", 0), 0.f);
}

TEST(FontMeasure, AJapaneseMessageNeverLeavesItsLastCharacterAlone) {
  FontMeasure m;
  std::string error;
  if (!m.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  // Just wide enough for all but the closing mark: the plain greedy cut would leave "ん！";
  // the whole word 足りません！ goes down instead.
  TextLabel label;
  label.text = "コインが足りません！";
  label.size = 40;
  label.min_size = 40;
  const Vec2 box{m.width("コインが足りません", 40) + 1, 200};
  fit_text(label, box, m);
  ASSERT_EQ(label.fitted.lines.size(), 2u);
  EXPECT_EQ(label.fitted.lines[1], "足りません！");
  EXPECT_FALSE(label.fitted.overflow);
}

// Sizes are opened as texts ask for them and the ones asked for longest ago are
// closed: however many sizes a session uses, only a few stay open, and a closed
// size measures the same when it comes back.
TEST(Fonts, OnlyAFewSizesStayOpenAndAClosedOneComesBackTheSame) {
  Fonts fonts;
  std::string error;
  if (!fonts.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  const TextScript latin = fonts.script_for("PLAY");
  const float first = fonts.measure("PLAY", latin, 20);
  ASSERT_GT(first, 0);
  for (int px = 21; px < 21 + 3 * static_cast<int>(Fonts::kMaxOpen); ++px) {
    ASSERT_GT(fonts.measure("PLAY", latin, px), 0) << px;
    EXPECT_LE(fonts.open_count(), Fonts::kMaxOpen) << px;
  }
  EXPECT_EQ(fonts.measure("PLAY", latin, 20), first);
  // The size in use is never the one closed, even when it is asked for between every other.
  const float kept = fonts.measure("PLAY", latin, 30);
  for (int px = 60; px < 60 + 2 * static_cast<int>(Fonts::kMaxOpen); ++px) {
    fonts.measure("PLAY", latin, px);
    EXPECT_EQ(fonts.measure("PLAY", latin, 30), kept);
  }
  SDL_Surface* line = fonts.render_line("PLAY", latin, 30);
  ASSERT_NE(line, nullptr);
  SDL_FreeSurface(line);
}

}  // namespace
}  // namespace plonky::window

namespace plonky::window {
namespace {

// Pixels of a rendered line, for comparing two renderings.
std::vector<std::uint32_t> pixels_of(SDL_Surface* s) {
  std::vector<std::uint32_t> out;
  if (!s) return out;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return out;
  for (int y = 0; y < c->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch);
    out.insert(out.end(), row, row + c->w);
  }
  SDL_FreeSurface(c);
  return out;
}

// Paired marks in right-to-left text are drawn as their mirror images, so a
// quotation still opens towards its words: « in Arabic shows as ».
TEST(Fonts, PairedMarksInRightToLeftTextAreMirrored) {
  Fonts fonts;
  std::string error;
  if (!fonts.open(error)) GTEST_SKIP() << "no fonts installed: " << error;
  TextScript ltr;
  TextScript rtl;
  rtl.right_to_left = true;
  rtl.script = "Arab";
  struct Case {
    const char* mark;
    const char* mirror;
  };
  for (const Case& c : {Case{"«", "»"}, Case{"(", ")"}, Case{"[", "]"}, Case{"‹", "›"}}) {
    const auto drawn = pixels_of(fonts.render_line(c.mark, rtl, 40));
    EXPECT_FALSE(drawn.empty()) << c.mark;
    EXPECT_EQ(drawn, pixels_of(fonts.render_line(c.mirror, ltr, 40))) << c.mark << " drawn right to left";
  }
}

}  // namespace
}  // namespace plonky::window
