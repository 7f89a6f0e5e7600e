/*
 * Turns single bytes into test values by indexing fixed tables with the byte modulo the table's
 * size, so no byte is out of range. The texts, keys and snapshots are built on the first call and
 * kept in function-local statics, so the references handed out stay good until the program ends.
 * Snapshots start from one default save whose fields are replaced case by case and then joined
 * into JSON text. The order and length of a table are part of how an input is read: adding or
 * moving an entry changes what existing bytes select.
 */
#include "tests/fuzz/operations_values.h"

#include <array>
#include <cstdio>
#include <limits>
#include <set>

namespace plonky::fuzz_values {

namespace {

// Held in 64 bits so that kMin32 - 1 and kMax32 + 1 further down can be computed without
// overflowing.
constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

// One Tovaker of a snapshot's roster list.
std::string tovaker(long long id, long long power, long long points, long long cups, const std::string& skins) {
  char buf[512];
  // The values follow the format string, not the parameter list: cups, then points, then power.
  // All three have the same type, so the compiler would not notice a swap. `skins` is pasted in as
  // raw JSON, which lets a case pass "null" instead of a list.
  std::snprintf(buf, sizeof buf,
                "{\"knifeID\":%lld,\"sortid\":1,\"choosenum\":0,\"cups\":%lld,\"rank\":0,\"powerpoint\":%lld,"
                "\"power\":%lld,\"bought\":true,\"choosen\":%s,\"starpower\":false,\"gadjet\":false,"
                "\"weapName\":\"Bramblot\",\"klass\":\"DAMAGE DEALER\",\"fillamountrank\":0,\"fillamountpower\":0,"
                "\"type\":\"blue\",\"skins\":%s}",
                id, cups, points, power, id == 0 ? "true" : "false", skins.c_str());
  return buf;
}

// Each field is a piece of JSON source, not a number or a plain text, so a case can put a quoted
// number, null or an exponent where an integer belongs. A name therefore carries its own quotes.
struct Snapshot {
  std::string roster = "[" + tovaker(0, 1, 0, 0, "[\"Bramblot\"]") + "]";
  std::string pass_free = "[]", pass_paid = "[]", road = "[]";
  std::string name = "\"Fuzz\"";
  std::string money = "1234", crystals = "56", totalcups = "0", token = "0", tier = "0", pass = "0", curpass = "24";

  // Joins the pieces without checking or escaping them; whatever a case puts in a field reaches
  // the reader byte for byte.
  std::string text() const {
    return "{\"shopList\":" + roster + ",\"gotpas\":" + pass_free + ",\"gotpas2\":" + pass_paid + ",\"gottr\":" + road +
           ",\"name\":" + name + ",\"money\":" + money + ",\"crystals\":" + crystals +
           ",\"donate\":0,\"ads\":0,\"ban\":0,\"totalcups\":" + totalcups +
           ",\"tkb\":0,\"bib\":0,\"meb\":0,\"coln\":0,\"token\":" + token + ",\"tier\":" + tier + ",\"pass\":" + pass +
           ",\"curpass\":" + curpass + "}";
  }
};

std::vector<std::string> make_snapshots() {
  // The plain junk: empty or cut texts, top-level values of other types, an object with no
  // members, and brackets opened by the ten thousand and never closed, which strain a parser that
  // recurses.
  std::vector<std::string> out = {"", "{", "null", "[]", "{}", "{\"money\":", std::string(100000, '['),
                                  "{\"shopList\":" + std::string(50000, '[')};
  const Snapshot base;
  out.push_back(base.text());
  {
    Snapshot s;
    s.money = s.crystals = s.totalcups = "2147483647";
    out.push_back(s.text());
  }
  {
    Snapshot s;
    s.money = "-1";
    s.crystals = "-2147483648";
    out.push_back(s.text());
  }
  {
    Snapshot s;
    s.tier = s.token = "2147483647";
    s.pass = "1";
    out.push_back(s.text());
  }
  {
    Snapshot s;  // the whole season reached, nothing claimed yet
    s.tier = "70";
    s.pass = "1";
    out.push_back(s.text());
  }
  {
    Snapshot s;  // claimed lists holding steps no track has
    // 71 and 72 lie just past the 70 tiers, 1e9 is a number written with an exponent, and the
    // repeated 0 and 155 are steps claimed twice.
    s.pass_free = "[-1,2147483647,71,70,0,0]";
    s.pass_paid = "[-2147483648,72,1e9]";
    s.road = "[-2147483648,9999,101,121,155,155]";
    s.tier = "-5";
    out.push_back(s.text());
  }
  {
    Snapshot s;  // Tovakers the roster does not have, twice over, at absurd levels
    s.roster = "[" + tovaker(0, 99, kMax32, -5, "[]") + "," + tovaker(9999, 1, 0, 0, "[\"\"]") + "," +
               tovaker(-1, -1, -1, kMin32, "[\"Bramblot\",\"" + std::string(3000, 'S') + "\"]") + "," +
               tovaker(3, 10, 0, kMax32, "[]") + "," + tovaker(3, 0, 0, 0, "null") + "]";
    out.push_back(s.text());
  }
  {
    Snapshot s;  // a long roster list
    s.roster = "[";
    // Ids run 0..79 five times over with differing values: i = 83 gives id 3 again, at power 4
    // with 3071 points and 913 cups.
    for (int i = 0; i < 400; ++i) s.roster += (i ? "," : "") + tovaker(i % 80, 1 + i % 10, i * 37, i * 11, "[]");
    s.roster += "]";
    out.push_back(s.text());
  }
  {
    Snapshot s;  // numbers of the wrong form
    // 1e40 fits a double but no 64-bit integer.
    s.money = "1e40";
    s.crystals = "\"12\"";
    s.tier = "7.5";
    s.token = "null";
    s.pass = "true";
    s.curpass = "-0";
    out.push_back(s.text());
  }
  {
    Snapshot s;  // an old season: the pass resets
    s.curpass = "23";
    s.tier = "40";
    s.pass = "1";
    s.pass_free = "[0,1,2,3]";
    out.push_back(s.text());
  }
  {
    Snapshot s;
    // The quotes are in place, so only the encoding is wrong: two bytes UTF-8 never uses, an
    // over-long form and a surrogate half.
    s.name = "\"\xff\xfe\xc0\xaf\xed\xa0\x80\"";
    out.push_back(s.text());
  }
  {
    Snapshot s;
    s.name = "\"" + std::string(70000, 'N') + "\"";
    out.push_back(s.text());
  }
  return out;
}

std::vector<std::string> make_texts() {
  std::string many_letters;
  // 60000 bytes but 20000 letters, so a limit counted in bytes and one counted in letters cut it
  // at different places.
  for (int i = 0; i < 20000; ++i) many_letters += "\xe6\x97\xa5";  // a CJK letter, three bytes
  // The text with a zero byte is given its length, 3; built from the bare literal it would end
  // after the "a".
  return {
      "",
      "a",
      "Fuzz",
      "Abc",
      "English",
      "Russian",
      "Klingon",
      "Ravlen",
      "Rav\xe2\x80\x8bLen",                  // a zero-width space inside a name
      "   ",
      "\xe3\x80\x80\xe3\x80\x80\xe3\x80\x80",  // ideographic spaces
      "\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4",  // Hangul fillers
      "\xff\xfe\xfd",                          // bytes that are no UTF-8
      "abc\xc3",                               // cut in the middle of a letter
      "\xc0\xaf\xc0\xaf\xc0\xaf",              // over-long forms
      "\xed\xa0\x80\xed\xb0\x80",              // surrogate halves
      "\xf4\x90\x80\x80",                      // past the last code point
      std::string("a\0b", 3),
      "\n\n\n",
      "\t\r\x1b[2J",
      "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9",  // right to left
      "\xf0\x9f\x98\x80\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd",          // pictographs with a modifier
      "e\xcc\x81\xcc\x81\xcc\x81\xcc\x81\xcc\x81",                // a letter drowning in accents
      "%s%n%x%d",
      "\"\\\"",
      "{\"money\":2147483647}",
      "/Canvas/../..",
      "@MajorSc.mainmenupan",
      "-1",
      "2147483648",
      "NaN",
      "market://details?id=x",
      "http://example.invalid/",
      std::string(300, 'W'),
      std::string(100000, 'A'),
      many_letters,
  };
}

}  // namespace

std::int64_t integer(std::uint8_t v) {
  // 0 gives -16, 16 gives 0, 86 gives 70 and 127 gives 111.
  if (v < 128) return static_cast<std::int64_t>(v) - 16;
  static const std::array<std::int64_t, 24> limits = {
      kMin32, kMin32 + 1, -1000000, -65536, -1000, -150, -71, -70, 128, 150, 255, 256, 1000, 2500, 9999, 65535,
      1000000, kMax32 - 1, kMax32, kMax32 + 1, kMin32 - 1, std::numeric_limits<std::int64_t>::min(),
      std::numeric_limits<std::int64_t>::max(), 1LL << 40};
  // 128 picks the first limit, 147 picks kMax32 + 1, and 152 wraps round to the first again.
  return limits[(v - 128u) % limits.size()];
}

double decimal(std::uint8_t v) {
  // 1e-320 becomes zero when narrowed to a float and 1e39 is too large for one, while 3.4e38 still
  // fits. Infinity and NaN are not among the values.
  static const std::array<double, 20> values = {0.0, -0.0, 1.0, -1.0, 0.5, 1e-45, 1e-320, 0.999999, 1.000001, 70.5,
                                                -70.5, 1e9, -1e9, 2147483648.0, -2147483649.0, 3.4e38, -3.4e38,
                                                1e39, 1e300, -1e300};
  return values[v % values.size()];
}

// True for 63, 127, 191 and 255. text() does not look at this and returns a fixed entry for those
// bytes too, so the caller has to ask here first.
bool picks_input_text(std::uint8_t v) { return v % 64 == 63; }

const std::string& text(std::uint8_t v) {
  static const std::vector<std::string> texts = make_texts();
  return texts[v % texts.size()];
}

const std::vector<std::string>& keys() {
  // Keys that differ only in case, such as "Colorname" and "ColorName", are separate entries.
  static const std::vector<std::string> all = {
      "Coins", "Crystals", "TotalCups", "Token", "Tier", "ActPass", "CurPass", "TovakB", "BigB", "MegaB",
      "donate", "noads", "Ban", "Colorname", "username", "googleid", "SaveData", "Language", "Sound", "Music",
      "CHEAT", "PlayMode", "Like", "Avatar", "ColorName", "HowMuchPlays", "MultP", "tempcup", "GoToTimer",
      "Battles", "WinBattle", "LastAd", "LastChat", "LastSave", "Key", "IdPers", "IdPers2", "IdPers3", "its3",
      "IdPowerPoint", "IdPowerPoint2", "IdPowerPoint3", "TempPersID", "IdPodtvSkin", ""};
  return all;
}

bool holds_a_balance(const std::string& key) {
  static const std::set<std::string> balance_keys = {"Coins", "Crystals", "SaveData"};
  return balance_keys.count(key) > 0;
}

const std::string& snapshot(std::uint8_t v) {
  static const std::vector<std::string> all = make_snapshots();
  // There are 20 snapshots, the unchanged default at index 8, so bytes 8 and 28 both pick it.
  return all[v % all.size()];
}

long long frames(std::uint8_t v) {
  static const std::array<long long, 16> counts = {1, 2, 3, 5, 10, 20, 30, 45, 60, 90, 120, 180, 300, 600, 1800, 3600};
  // With 16 entries only the low four bits of the byte count: 0x0F and 0x1F both give 3600. No
  // entry is zero, so at least one frame is asked for.
  return counts[v % counts.size()];
}

long long clock_step(std::uint8_t v) {
  constexpr long long minute = 60, hour = 60 * minute, day = 24 * hour;
  // The last step is 3162240000 seconds, more than a signed 32-bit count can hold. Indices 11 to
  // 14 go backwards: byte 27 gives -60.
  static const std::array<long long, 16> steps = {1,         minute,    5 * minute, 10 * minute, 31 * minute, hour,
                                                  4 * hour,  day,       7 * day,    31 * day,    366 * day,   -minute,
                                                  -hour,     -day,      -366 * day, 100LL * 366 * day};
  return steps[v % steps.size()];
}

}  // namespace plonky::fuzz_values
