/*
 * These tests check how text is broken into lines and sized to its box, using simple measures
 * whose widths can be worked out by hand. The wrap tests pass mono straight to wrap_text, while
 * the fit tests give fit_text a FixedMeasure built on the same count and read the result from the
 * label's fitted part. Most tests are tables: each row names its case, and that name is printed
 * when the row fails. Two pieces of state matter: the whole-word list, which lives outside
 * wrap_text's arguments, and FixedMeasure's call counter, which shows whether a label was fitted
 * again.
 */
#include "platform/text_fit.h"

#include "platform/text_fit_case.h"
#include "platform/text_fit_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plonky {
namespace {

// Every character is 10 wide: the wrapping is easy to follow by hand.
float mono(std::string_view s) {
  float n = 0;
  // UTF-8 continuation bytes have the top bits 10 and add nothing, so a three-byte kana counts 10
  // once. A combining accent has its own lead byte: "e" with an accent is 20 wide.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 10.f : 0.f;
  return n;
}

// Every character half the size wide, lines exactly the size apart; counts its calls.
class FixedMeasure : public TextMeasure {
 public:
  float width(std::string_view s, float size) const override {
    // Only width is counted, not line_height. The counter is mutable because the measure's
    // interface is const.
    ++calls;
    // At size 20 a character is 10 wide as in mono; at 40 it is 20 wide, at 10 only 5.
    return mono(s) * size / 20.f;
  }
  float line_height(float size) const override { return size; }
  mutable int calls = 0;
};

// One wrap_text call and the lines it must give. The width is in mono's units, so 80 holds eight
// characters, and 0 means no limit.
struct WrapCase {
  const char* what;
  const char* text;
  float width;
  std::vector<std::string> lines;
};

// Lines joined with '|', so a failure shows them as text.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  // The bar is added only once there is text before it: "a", "", "b" reads "a||b", while no lines
  // and a single empty line both read as an empty string.
  for (const std::string& l : lines) out += (out.empty() ? "" : "|") + l;
  return out;
}

// Uses EXPECT, so a failing row does not stop the rows after it or the caller's remaining steps.
void check(const std::vector<WrapCase>& cases) {
  for (const WrapCase& c : cases)
    EXPECT_EQ(joined(wrap_text(c.text, c.width, mono)), joined(c.lines)) << c.what << ": " << c.text;
}

// A line may fill the width exactly: "TOVAK" is 50 in a width of 50. "ROAD TO" is 70 of 80, and
// the space where the line breaks belongs to neither line.
TEST(WrapText, BreaksAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
  check({
      {"fits", "PLAY", 100, {"PLAY"}},
      {"at a space", "ROAD TO PLONKY", 80, {"ROAD TO", "PLONKY"}},
      {"wide enough", "ROAD TO PLONKY", 200, {"ROAD TO PLONKY"}},
      {"explicit break", "WELCOME TO\nPLONKY STARS", 500, {"WELCOME TO", "PLONKY STARS"}},
      {"empty line kept", "a\n\nb", 500, {"a", "", "b"}},
      {"empty", "", 100, {""}},
      {"overlong word", "TOVAKERS", 50, {"TOVAK", "ERS"}},
      {"no space at a wrapped line's start", "one  two", 40, {"one", "two"}},
      // The mark stays with the character before it, and that pair is not left alone on the last line.
      {"the mark stays with the character before it", "你的金币不够！", 30, {"你的", "金币", "不够！"}},
      {"no limit", "no limit at all here", 0, {"no limit at all here"}},
  });
}

// The Korean row shows that a break goes to the space even when more would fit: "코인이 부족합" is
// exactly 70 wide, yet the line ends after "코인이". In the 30-wide katakana row, filling the second
// line would leave "ト" alone, so it is split two and two.
TEST(WrapText, EveryLanguageOfTheGame) {
  check({
      {"English", "You don't have enough coins!", 150, {"You don't have", "enough coins!"}},
      {"Russian", "У вас недостаточно монет!", 150, {"У вас", "недостаточно", "монет!"}},
      {"Arabic, logical order", "ليس لديك ما يكفي من العملات!", 160, {"ليس لديك ما يكفي", "من العملات!"}},
      {"Chinese between characters", "你的金币不够了", 40, {"你的金币", "不够了"}},
      {"Japanese between words", "進行状況を保存", 50, {"進行状況を", "保存"}},
      {"a katakana word is one word", "新しいトヴァカー", 50, {"新しい", "トヴァカー"}},
      {"a katakana word longer than the line", "パワーポイント", 30, {"パワー", "ポイ", "ント"}},
      {"the middle dot parts katakana words", "パワー・ポイント", 50, {"パワー・", "ポイント"}},
      {"Korean at spaces, not between characters", "코인이 부족합니다!", 70, {"코인이", "부족합니다!"}},
      {"Korean word longer than the line", "부족합니다", 30, {"부족합", "니다"}},
      {"Latin inside Japanese", "PLONKYの星", 70, {"PLONKY", "の星"}},
  });
}

TEST(WrapText, ClosingMarksNeverStartALineNorOpeningBracketsEndOne) {
  check({
      // The reported fault: the last character and its mark were left alone on the second line.
      {"lone ん！ takes せ along", "足りません！", 50, {"足りま", "せん！"}},
      {"two marks together", "足りません！？", 50, {"足りま", "せん！？"}},
      {"ideographic comma", "はい、いいえ", 30, {"はい、", "いいえ"}},
      {"full stop at the edge", "今日は晴れ。", 50, {"今日は", "晴れ。"}},
      {"closing bracket stays", "「星」です", 30, {"「星」", "です"}},
      {"opening bracket goes down", "星の「王様」", 40, {"星の", "「王様」"}},
      {"small kana and ellipsis", "待って…", 30, {"待っ", "て…"}},
      {"a mark stays up when nothing can come down", "ゲーム", 10, {"ゲー", "ム"}},
      {"spaced ASCII mark stays", "pas assez de pièces !", 160, {"pas assez de", "pièces !"}},
      {"ASCII colon", "Coins : 20", 70, {"Coins :", "20"}},
      {"Latin bracket", "Gems (x4)", 50, {"Gems", "(x4)"}},
      {"broken word keeps its mark", "ABCDE!", 50, {"ABCD", "E!"}},
  });
}

// Chinese and Japanese break only between words (platform/text_fit_words.h).
TEST(WrapText, ChineseAndJapaneseBreakOnlyBetweenWords) {
  // Must come before check, because wrap_text has no parameter for the names it has to keep whole.
  set_whole_words({"托瓦克"});
  check({
      // The shop card that read "そして新 / しいトヴァカー".
      {"a Han word and its kana ending kept", "コイン、パワーポイント、そして新しいトヴァカーのチャンス。", 160,
       {"コイン、パワーポイント、そして", "新しいトヴァカーのチャンス。"}},
      {"a katakana word never split", "新しいトヴァクボックス", 80, {"新しい", "トヴァクボックス"}},
      {"a Han run with its particle", "ほかの会社とも関係がなく", 60, {"ほかの", "会社とも", "関係がなく"}},
      {"the polite prefix stays with its Han", "三倍のお宝が入っています！", 80, {"三倍のお宝が", "入っています！"}},
      {"、 never starts a line", "関係がなく、その", 60, {"関係がなく、", "その"}},
      {"。 never starts a line", "受けています。はい", 70, {"受けています。", "はい"}},
      {"」 never starts a line, 「 never ends one", "「新しい」トヴァカー", 50, {"「新しい」", "トヴァカー"}},
      {"a katakana word longer than the line", "トヴァクボックス", 50, {"トヴァク", "ボックス"}},
      {"a word longer than the line leaves no lone character", "足りません！？", 50, {"足りま", "せん！？"}},
      {"Latin words before a Japanese particle", "Plonky Stars は独立したゲームです。", 140,
       {"Plonky Stars は", "独立したゲームです。"}},
      // Chinese may break between any two Han characters, but never inside a name of the game.
      {"a Chinese name kept whole", "金币、能量点数，还有机会获得新托瓦克。", 160, {"金币、能量点数，还有机会获得", "新托瓦克。"}},
      {"Chinese between other characters", "大宝箱里的好东西是普通托瓦克宝箱的三倍！", 100,
       {"大宝箱里的好东西是普", "通托瓦克宝箱的三倍！"}},
      {"Korean at spaces only", "트로피 로드에서 받기", 80, {"트로피 로드에서", "받기"}},
  });
  // The list outlasts this test, so it is handed back empty; otherwise the tests that run later
  // would wrap with this name in force.
  set_whole_words({});
}

// The two outputs are separate: a split Chinese or Japanese word reports its position and leaves
// the flag false, while a split Latin or Korean word sets the flag and reports no position.
TEST(WrapText, AChineseOrJapaneseWordLongerThanTheLineIsSplitWhereItSays) {
  struct Case {
    const char* what;
    const char* text;
    float width;
    // Offsets count from the start of the whole text, not of the paragraph. "トヴァク" is four
    // characters of three bytes, so 12; after "はい" and its line break, 7 bytes, the same split is
    // at 19.
    std::vector<std::size_t> split_at;  // bytes
    bool broke_word;
  };
  const Case cases[] = {
      {"a katakana word", "トヴァクボックス", 50, {12}, false},
      {"in the second paragraph", "はい\nトヴァクボックス", 50, {19}, false},
      {"a word that fits is not split", "新しいトヴァカー", 50, {}, false},
      {"a Latin word is a broken word", "TOVAKERS", 50, {}, true},
      {"a Korean word is a broken word", "부족합니다", 30, {}, true},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a row cannot inherit the flag or the positions of the row
    // before.
    bool broke = false;
    std::vector<std::size_t> split;
    wrap_text(c.text, c.width, mono, &broke, &split);
    EXPECT_EQ(split, c.split_at) << c.what;
    EXPECT_EQ(broke, c.broke_word) << c.what;
  }
}

TEST(WrapText, ReportsABrokenWord) {
  bool broke = false;
  // The unbroken text goes first, while the flag is still false, so the later true can only come
  // from the second call.
  wrap_text("ROAD TO PLONKY", 80, mono, &broke);
  EXPECT_FALSE(broke);
  wrap_text("TOVAKERS", 50, mono, &broke);
  EXPECT_TRUE(broke);
}

TEST(WrapText, InvalidBytesAreCharactersOfTheirOwn) {
  // The literal is in two parts because a hex escape takes in every hex digit after it, and c and
  // d are hex digits. Four characters and two stray bytes make 60, two lines of 30.
  const std::vector<std::string> lines = wrap_text("ab\xff\xfe" "cd", 30, mono);
  // Stops the test here on failure, since the next line reads both entries.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0] + lines[1], "ab\xff\xfe" "cd");
}

// One label and box with the expected fit. A min_size of 0 sets no floor, and a box side of 0 sets
// no limit; want_size is compared with a small tolerance.
struct FitCase {
  const char* what;
  const char* text;
  float size, min_size;
  bool wrap;
  Vec2 box;
  float want_size;
  std::vector<std::string> lines;
  bool overflow;
};

TEST(FitText, WrapsThenShrinksToTheFloor) {
  // Sizes follow from a character being half the size wide. The 12 letters of "Недостаточно" are 6
  // times the size, so 100 / 6 gives about 16.6; three explicit lines in a height of 40 give 40 /
  // 3, about 13.3.
  const FitCase cases[] = {
      {"fits as it is", "PLAY", 20, 0, true, {100, 40}, 20, {"PLAY"}, false},
      {"no box: no limit", "PLAY NOW OR NEVER", 20, 0, true, {0, 0}, 20, {"PLAY NOW OR NEVER"}, false},
      {"wraps into the height", "ROAD TO PLONKY", 20, 0, true, {80, 40}, 20, {"ROAD TO", "PLONKY"}, false},
      // 14 characters on one 80-wide line: 80 / 14 * 2 = 11.4.
      {"no wrap: shrinks", "ROAD TO PLONKY", 20, 0, false, {80, 40}, 11.4f, {"ROAD TO PLONKY"}, false},
      // One line of 20 is too tall for 15; three lines of 15 fit neither: one line at 15 is
      // 105 wide, so the size is 80 / 14 * 2.
      {"too short a box", "ROAD TO PLONKY", 20, 0, true, {80, 15}, 11.4f, {"ROAD TO PLONKY"}, false},
      // "TOVAKERS" at 20 breaks inside the word; at 12.5 it is whole on one 50-wide line.
      {"shrinks rather than break a word", "TOVAKERS", 20, 0, true, {50, 40}, 12.5f, {"TOVAKERS"}, false},
      // The floor of 16 is too big to keep it whole: broken between characters instead.
      {"a floor that forces a broken word", "TOVAKERS", 20, 16, true, {50, 40}, 20, {"TOVAK", "ERS"}, false},
      {"overflow at the floor", "A LONG TITLE THAT NEVER FITS", 20, 18, true, {40, 18}, 18,
       {"A", "LONG", "TITL", "E", "THAT", "NEVE", "R", "FITS"}, true},
      {"explicit breaks count in the height", "ONE\nTWO\nSIX", 20, 0, true, {100, 40}, 13.3f, {"ONE", "TWO", "SIX"}, false},
      {"Japanese message", "コインが足りません！", 20, 0, true, {90, 40}, 20, {"コインが", "足りません！"}, false},
      {"Russian", "Недостаточно монет", 20, 0, true, {100, 40}, 16.6f, {"Недостаточно", "монет"}, false},
      {"empty text", "", 20, 0, true, {100, 40}, 20, {}, false},
  };
  FixedMeasure m;
  for (const FitCase& c : cases) {
    TextLabel l;
    l.text = c.text;
    l.size = c.size;
    l.min_size = c.min_size;
    l.wrap = c.wrap;
    fit_text(l, c.box, m);
    EXPECT_NEAR(l.fitted.size, c.want_size, 0.3f) << c.what;
    // The tolerance above would let a size slightly over the label's own pass; this does not, as
    // fitting may only shrink.
    EXPECT_LE(l.fitted.size, c.size) << c.what;
    EXPECT_EQ(joined(l.fitted.lines), joined(c.lines)) << c.what;
    EXPECT_EQ(l.fitted.overflow, c.overflow) << c.what;
    EXPECT_EQ(l.fitted.text, c.text) << c.what;
    // Rows that overflow exceed the box by design, and a side of 0 means unlimited, so neither can
    // be held to the box.
    if (!c.overflow && c.box.x > 0) {
      // No tolerance here: 11.5 would pass as near 11.4, but 14 characters would then be 80.5 wide
      // in a box of 80.
      for (const std::string& line : l.fitted.lines) EXPECT_LE(m.width(line, l.fitted.size), c.box.x) << c.what;
    }
    if (!c.overflow && c.box.y > 0) {
      EXPECT_LE(static_cast<float>(l.fitted.lines.size()) * l.fitted.size, c.box.y) << c.what;
    }
  }
}

// A one-line label (a player's name): shrunk to its floor, then cut at a whole
// character with an ellipsis. Here a character is 10 wide at the floor of 20,
// the box 100 wide: nine characters and the ellipsis.
TEST(FitText, OneLineShrinksThenCutsWithAnEllipsis) {
  struct Case {
    const char* what;
    const char* text;
    float want_size;
    const char* line;
    bool cut;
  };
  // At size 40 a character is 20 wide, so five fill the box. Eight need 100 / 8 = 12.5 each, which
  // is size 25.
  const Case cases[] = {
      {"fits at its size", "ABCD", 40, "ABCD", false},
      {"shrinks first", "ABCDEFGH", 25, "ABCDEFGH", false},
      {"cut at the floor", "WWWWWWWWWWWWWWWWWWWW", 20, "WWWWWWWWW…", true},
      {"never wraps, even at a space", "ABCD EFGH IJKL MNOP", 20, "ABCD EFGH…", true},
      {"no space before the ellipsis", "ABCDEFGH IJKLMNOP", 20, "ABCDEFGH…", true},
      {"a line break reads as a space", "AB\nCD", 40, "AB CD", false},
      {"two-byte letters cut whole", "ÄÖÜÄÖÜÄÖÜÄÖÜ", 20, "ÄÖÜÄÖÜÄÖÜ…", true},
      // A letter and its accent are one character: four of them (20 wide each) and the ellipsis.
      {"accents stay on their letter", "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", 20,
       "e\u0301e\u0301e\u0301e\u0301…", true},
      {"Japanese", "トヴァカーボックスの名前です", 20, "トヴァカーボックス…", true},
      {"Arabic", "بلونكي ستارز العظيم", 20, "بلونكي ست…", true},
      {"an emoji with its modifier is one character", "ABCDEFGH\U0001F44D\U0001F3FDXYZ", 20, "ABCDEFGH…", true},
  };
  FixedMeasure m;
  for (const Case& c : cases) {
    TextLabel l;
    l.text = c.text;
    l.size = 40;
    l.min_size = 20;
    l.one_line = true;
    // The height of 50 holds a line even at size 40, so only the width decides the result.
    fit_text(l, {100, 50}, m);
    EXPECT_NEAR(l.fitted.size, c.want_size, 0.3f) << c.what;
    ASSERT_EQ(l.fitted.lines.size(), 1u) << c.what;
    EXPECT_EQ(l.fitted.lines[0], c.line) << c.what;
    EXPECT_EQ(l.fitted.cut, c.cut) << c.what;
    // A cut name counts as fitting: cut and overflow are separate outcomes.
    EXPECT_FALSE(l.fitted.overflow) << c.what;
    EXPECT_EQ(shown_text(l), c.line) << c.what;
  }
  TextLabel tight;  // not even one character beside the ellipsis: the ellipsis alone
  tight.text = "WWWW";
  tight.size = 40;
  tight.min_size = 20;
  tight.one_line = true;
  // At the floor one letter and the ellipsis need 20, more than the 15 given; the ellipsis alone
  // needs 10.
  fit_text(tight, {15, 50}, m);
  EXPECT_EQ(joined(tight.fitted.lines), "…");
  EXPECT_FALSE(tight.fitted.overflow);
}

TEST(FitText, CapitalsFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"en", "istanbul", "ISTANBUL"},
      {"tr", "istanbul", "İSTANBUL"},  // the dotted capital
      {"tr", "ılık", "ILIK"},          // the dotless small i has the plain capital
      {"de", "straße", "STRASSE"},
      {"fr", "ﬁlm", "FILM"},           // a ligature becomes its letters
      {"ru", "привет", "ПРИВЕТ"},
      {"pl", "zażółć", "ZAŻÓŁĆ"},
      {"ar", "مرحبا", "مرحبا"},        // no case: unchanged
      {"ja", "ボックス", "ボックス"},
      {"", "Plonky Pass", "PLONKY PASS"},
  };
  FixedMeasure m;
  for (const Case& c : cases) {
    EXPECT_EQ(to_capitals(c.text, c.language), c.want) << c.language << " " << c.text;
    TextLabel l;
    l.text = c.text;
    l.caps = true;
    // The box is far larger than these words need, so the lines show the effect of the capitals
    // alone.
    fit_text(l, {1000, 100}, m, c.language);
    EXPECT_EQ(joined(l.fitted.lines), c.want) << c.language << " " << c.text;
    EXPECT_EQ(l.fitted.text, c.text) << "the label's own text stays";
  }
  // Text, box and measure stay the same between the two calls, so the language alone must cause
  // the refit. The capitals must also come from the original text: "ISTANBUL" no longer shows that
  // its first letter was a dotted i.
  TextLabel l;  // a new language puts it in capitals again
  l.text = "istanbul";
  l.caps = true;
  fit_text(l, {1000, 100}, m, "en");
  fit_text(l, {1000, 100}, m, "tr");
  EXPECT_EQ(shown_text(l), "İSTANBUL");
}

TEST(FitText, RefitsOnlyWhenSomethingItDependsOnChanged) {
  FixedMeasure m, other;
  TextLabel l;
  l.text = "ROAD TO PLONKY";
  l.size = 20;
  fit_text(l, {80, 40}, m);
  // Two lines is the starting point; each change below must bring it to one, so a stale result
  // cannot pass.
  ASSERT_EQ(l.fitted.lines.size(), 2u);
  const int after_first = m.calls;
  fit_text(l, {80, 40}, m);
  EXPECT_EQ(m.calls, after_first) << "same text, same box: no refit";

  struct Change {
    const char* what;
    void (*apply)(TextLabel&, Vec2&);
    std::size_t lines;
  };
  // Each change leads to one line its own way: a short text, 140 wide in 200, 70 wide at size 10,
  // or no wrapping and a smaller size.
  const Change changes[] = {
      {"text", [](TextLabel& t, Vec2&) { t.text = "PLAY"; }, 1},
      {"box", [](TextLabel&, Vec2& b) { b = {200, 40}; }, 1},
      {"size", [](TextLabel& t, Vec2&) { t.size = 10; }, 1},
      {"wrap", [](TextLabel& t, Vec2&) { t.wrap = false; }, 1},
  };
  for (const Change& c : changes) {
    // A copy of the fitted label, so each change is tried alone against an earlier fit.
    TextLabel t = l;
    Vec2 box{80, 40};
    c.apply(t, box);
    const int before = m.calls;
    fit_text(t, box, m);
    EXPECT_GT(m.calls, before) << c.what;
    EXPECT_EQ(t.fitted.lines.size(), c.lines) << c.what;
  }
  // The second measure gives the same numbers as the first, so it is the change of object that
  // must cause the refit.
  const int before = other.calls;
  fit_text(l, {80, 40}, other);
  EXPECT_GT(other.calls, before) << "another measure";
}

TEST(RoughTextMeasure, CjkCharactersAreFullWidth) {
  // At size 20 a Latin or Cyrillic letter counts half the size, 10, and a Chinese character the
  // full 20; the line height is 1.2 times the size.
  RoughTextMeasure r;
  EXPECT_FLOAT_EQ(r.width("ab", 20), 20);
  EXPECT_FLOAT_EQ(r.width("星星", 20), 40);
  EXPECT_FLOAT_EQ(r.width("Жж", 20), 20);
  EXPECT_FLOAT_EQ(r.line_height(20), 24);
}

}  // namespace
}  // namespace plonky
