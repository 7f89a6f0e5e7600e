// The snapshot's text form and its reading back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "platform/text_utf8.h"

namespace plonky {
namespace {

// A record for the text and round-trip tests, with values that are easy to get wrong: a negative
// count, floats with no exact decimal form, and a skin name holding quotes and a newline.
Tovakers sample_tovaker() {
  Tovakers t;
  t.knifeID = 7;
  t.sortid = 12;
  t.choosenum = 1;
  t.cups = -3;
  t.rank = 2;
  t.powerpoint = 45;
  t.power = 3;
  t.bought = true;
  t.choosen = false;
  t.starpower = false;
  t.gadjet = true;
  t.weapName = "Quillix";
  t.klass = "SHARPSHOOTER";
  t.fillamountrank = 0.1f;
  t.fillamountpower = 2.0f / 3.0f;
  t.type = "dblue";
  t.skins = {"Quillix", "Quillix \"Frost\"\n"};
  return t;
}

TEST(SaveDataText, EmptyRecordHasEveryFieldInOrder) {
  EXPECT_EQ(to_json_text(SaveData{}),
            "{\"shopList\":[],\"gotpas\":[],\"gotpas2\":[],\"gottr\":[],\"name\":\"\",\"money\":0,\"crystals\":0,"
            "\"donate\":0,\"ads\":0,\"ban\":0,\"totalcups\":0,\"tkb\":0,\"bib\":0,\"meb\":0,\"coln\":0,\"token\":0,"
            "\"tier\":0,\"pass\":0,\"curpass\":0}");
}

// The whole text is compared, so a renamed, moved or added field fails here. The floats show the
// short form: 0.1f is written as 0.1 and not as 0.100000001, and 2 / 3 as 0.6666667.
TEST(SaveDataText, TovakerHasItsSeventeenFieldsInOrder) {
  EXPECT_EQ(json_form(sample_tovaker()),
            "{\"knifeID\":7,\"sortid\":12,\"choosenum\":1,\"cups\":-3,\"rank\":2,\"powerpoint\":45,\"power\":3,"
            "\"bought\":true,\"choosen\":false,\"starpower\":false,\"gadjet\":true,\"weapName\":\"Quillix\","
            "\"klass\":\"SHARPSHOOTER\",\"fillamountrank\":0.1,\"fillamountpower\":0.6666667,\"type\":\"dblue\","
            "\"skins\":[\"Quillix\",\"Quillix \\\"Frost\\\"\\n\"]}");
}

TEST(SaveDataText, FloatsAreShortestAndReadBackExactly) {
  // The list covers zero, a negative value, fractions with no exact binary form, and both the
  // smallest normal float and the largest one.
  const float values[] = {0.0f, 0.1f, 1.0f / 3.0f, 0.999999f, 1e-7f, 123456.78f, -0.5f,
                          std::numeric_limits<float>::min(), std::numeric_limits<float>::max()};
  for (float v : values) {
    SaveData d;
    Tovakers t;
    t.fillamountrank = v;
    t.bought = true;
    d.shopList.push_back(t);
    SaveData back;
    std::string error;
    ASSERT_TRUE(parse_save_data(to_json_text(d), back, error)) << error;
    float got = back.shopList.at(0).fillamountrank;
    // The bytes are compared and not the values, so a result that is off by the last bit fails; no
    // tolerance is allowed.
    EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << "value " << v << " text " << to_json_text(d);
  }
}

TEST(SaveDataText, RoundTripKeepsEverything) {
  SaveData d;
  // A full entry next to a default one, so that empty strings, zeros and an empty skin list have
  // to survive as well.
  d.shopList = {sample_tovaker(), Tovakers{}};
  d.gotpas = {0, 5, 69};
  d.gotpas2 = {3};
  d.gottr = {101, 155, 121};
  d.name = "Жук 日本 \\ \t";
  d.money = std::numeric_limits<int>::max();
  d.crystals = std::numeric_limits<int>::min();
  d.ban = 1;
  d.curpass = 24;
  SaveData back;
  std::string error;
  ASSERT_TRUE(parse_save_data(to_json_text(d), back, error)) << error;
  EXPECT_EQ(back, d);
  // Writing the copy again must give the same text, so saving and loading repeatedly cannot make
  // the data drift.
  EXPECT_EQ(to_json_text(back), to_json_text(d));
}

TEST(SaveDataText, StringsUseTheStandardEscapes) {
  SaveData d;
  d.name = std::string("a\"b\\c\n\r\t\b\f") + '\x01' + "é";
  const std::string text = to_json_text(d);
  EXPECT_NE(text.find("\"name\":\"a\\\"b\\\\c\\n\\r\\t\\b\\f\\u0001é\""), std::string::npos) << text;
}

// One input text and what reading it should give. The money value counts only when ok is true, and
// why goes into the failure message.
struct ReadCase {
  const char* text;
  bool ok;
  int money;
  const char* why;
};

class SaveDataRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SaveDataRead, AcceptsAnyNumberAndRefusesWrongTypes) {
  const ReadCase& c = GetParam();
  SaveData d;
  std::string error;
  EXPECT_EQ(parse_save_data(c.text, d, error), c.ok) << c.why << ": " << error;
  if (c.ok) {
    EXPECT_EQ(d.money, c.money) << c.why;
  }
}

// Numbers are bent to fit and other types are refused: 5.9 becomes 5 and 99999999999 becomes
// 2147483647, but the text "12" fails. 1e400 is too large even for a double, so it is refused and
// not saturated. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit in
// an int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataRead,
    ::testing::Values(ReadCase{"{}", true, 0, "every field missing reads as its default"},
                      ReadCase{"{\"money\":5}", true, 5, "integer"},
                      ReadCase{"{\"money\":5.0}", true, 5, "a decimal with no fraction"},
                      ReadCase{"{\"money\":5.9}", true, 5, "a fraction is cut toward zero"},
                      ReadCase{"{\"money\":-5.9}", true, -5, "negative fraction toward zero"},
                      ReadCase{"{\"money\":1e3}", true, 1000, "exponent form"},
                      ReadCase{"{\"money\":99999999999}", true, 2147483647, "beyond 32 bits saturates"},
                      ReadCase{"{\"money\":-99999999999}", true, -2147483647 - 1, "below 32 bits saturates"},
                      ReadCase{"{\"money\":18446744073709551615}", true, 2147483647, "huge unsigned saturates"},
                      ReadCase{"{\"money\":1e400}", false, 0, "not a finite number"},
                      ReadCase{"{\"money\":null}", true, 0, "null reads as the default"},
                      ReadCase{"{\"money\":\"12\"}", false, 0, "text where a number belongs"},
                      ReadCase{"{\"money\":true}", false, 0, "boolean where a number belongs"},
                      ReadCase{"{\"name\":5}", false, 0, "number where text belongs"},
                      ReadCase{"{\"gottr\":[1,\"x\"]}", false, 0, "text in a number list"},
                      ReadCase{"{\"gottr\":{}}", false, 0, "object where a list belongs"},
                      ReadCase{"{\"shopList\":[1]}", false, 0, "a number where a Tovaker belongs"},
                      ReadCase{"{\"shopList\":[{\"bought\":1}]}", false, 0, "number where a boolean belongs"},
                      ReadCase{"{\"shopList\":[{\"skins\":[1]}]}", false, 0, "number in the skin list"},
                      ReadCase{"{\"extra\":[1,2],\"money\":3}", true, 3, "unknown members are ignored"},
                      ReadCase{"[]", false, 0, "not an object"},
                      ReadCase{"{\"money\":3", false, 0, "cut short"},
                      ReadCase{"", false, 0, "empty text"},
                      ReadCase{"{\"money\":3}{}", false, 0, "trailing garbage"}));

// Callers may pass a record already in use: the 42 must survive a failed read, and the error text
// must say something.
TEST(SaveDataRead, AFailedReadLeavesTheTargetUntouched) {
  SaveData d;
  d.money = 42;
  std::string error;
  EXPECT_FALSE(parse_save_data("{\"money\":\"x\"}", d, error));
  EXPECT_EQ(d.money, 42);
  EXPECT_FALSE(error.empty());
}

// A hostile or damaged text nesting lists far deeper than any snapshot used to
// overflow the stack on every start (5,000 levels did under the sanitizers);
// now it is simply not a snapshot.
TEST(SaveDataRead, DeeplyNestedListsAreRefusedWithoutCrashing) {
  constexpr int kDepth = 20'000;
  // The brackets are balanced, so the text is well-formed JSON and cannot be turned down merely as
  // cut short.
  const std::string nested = std::string(kDepth, '[') + std::string(kDepth, ']');
  for (const char* field : {"gottr", "gotpas", "gotpas2"}) {
    SaveData d;
    std::string error;
    EXPECT_FALSE(parse_save_data(std::string("{\"") + field + "\":[1," + nested + "],\"money\":5}", d, error))
        << field;
    // The message has to name the field at fault, which shows that the refusal came from that
    // list.
    EXPECT_NE(error.find(field), std::string::npos) << error;
  }
  SaveData d;
  std::string error;
  EXPECT_FALSE(parse_save_data("{\"shopList\":[{\"skins\":" + nested + "}]}", d, error));
}

// A string with bytes that are not UTF-8 must never make the snapshot text
// unreadable: the writer puts U+FFFD in their place.
TEST(SaveDataText, InvalidUtf8InAStringStillWritesValidJson) {
  // The three bytes that encode U+FFFD in UTF-8.
  const std::string kReplacement = "\xEF\xBF\xBD";
  const struct {
    const char* why;
    std::string bytes;
  } cases[] = {
      {"0xFF", "Pip\xFF"},
      {"a lone continuation byte", "Pip\x80"},
      {"an overlong slash", "Pip\xC0\xAF"},
      {"a surrogate", "Pip\xED\xA0\x80"},
      {"cut short", "Pip\xE6\x97"},
  };
  for (const auto& c : cases) {
    SaveData d;
    d.name = c.bytes;
    d.money = 77;
    Tovakers t;
    // The same bytes go into a skin name, so strings inside list entries are covered as well as
    // those at the top level.
    t.skins = {c.bytes};
    d.shopList = {t};
    const std::string text = to_json_text(d);
    EXPECT_TRUE(utf8::valid(text)) << c.why;
    EXPECT_TRUE(nlohmann::json::accept(text)) << c.why;
    SaveData back;
    std::string error;
    ASSERT_TRUE(parse_save_data(text, back, error)) << c.why << ": " << error;
    EXPECT_EQ(back.money, 77) << c.why;
    // The readable start of the name must stay; only the bad bytes are replaced, and the fields
    // after it still read correctly.
    EXPECT_EQ(back.name.rfind("Pip", 0), 0u) << c.why;
    EXPECT_NE(back.name.find(kReplacement), std::string::npos) << c.why;
    EXPECT_TRUE(utf8::valid(back.shopList.at(0).skins.at(0))) << c.why;
  }
}

// What an earlier build stored with the raw byte in it is read, not kept aside.
TEST(SaveDataRead, ATextWithInvalidUtf8FromAnEarlierBuildIsRead) {
  SaveData d;
  std::string error;
  ASSERT_TRUE(parse_save_data("{\"name\":\"Pip\xFF\",\"money\":1200}", d, error)) << error;
  EXPECT_EQ(d.money, 1200);
  // Here the raw byte is in the input, so the replacing is done by the reader. The single byte
  // 0xFF becomes the three bytes of U+FFFD.
  EXPECT_EQ(d.name, "Pip\xEF\xBF\xBD");
}

TEST(SaveDataRead, EntriesWithoutSkinsAreMarked) {
  SaveData d;
  std::string error;
  ASSERT_TRUE(parse_save_data(
      "{\"shopList\":[{\"knifeID\":1},{\"knifeID\":2,\"skins\":[]},{\"knifeID\":3,\"skins\":null}]}", d, error))
      << error;
  // The marks are positions in shopList and not knifeID values. Entry 0 has no skins member and
  // entry 2 has null, so both are marked; entry 1 has a list, though an empty one, and is not.
  EXPECT_EQ(d.skins_missing, (std::vector<std::size_t>{0, 2}));
  // A record the game itself builds has every list, so nothing is marked.
  SaveData back;
  ASSERT_TRUE(parse_save_data(to_json_text(d), back, error)) << error;
  EXPECT_TRUE(back.skins_missing.empty());
}

// The one field list: every name once, every store key once, and the writer
// emits exactly the listed names in that order.
TEST(SaveDataFields, TheTableIsTheTextForm) {
  // The parsed document keeps its members sorted by name, so this test compares which names exist.
  // EmptyRecordHasEveryFieldInOrder fixes their order.
  const nlohmann::json doc = nlohmann::json::parse(to_json_text(SaveData{}));
  std::vector<std::string> written;
  for (auto it = doc.begin(); it != doc.end(); ++it) written.push_back(it.key());
  std::vector<std::string> listed;
  std::vector<std::string> keys;
  for (const SaveField& f : save_fields()) {
    listed.push_back(f.name);
    // A field may have no store key. Those are left out, or they would not fit the check for
    // repeated keys.
    if (f.key) keys.push_back(f.key);
  }
  std::sort(written.begin(), written.end());
  std::vector<std::string> sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  // Names in a parsed object are unique, so a name listed twice in the table makes the lists
  // differ, just as a missing one does.
  EXPECT_EQ(written, sorted);
  std::sort(keys.begin(), keys.end());
  // Sorting puts equal keys next to each other, so finding no equal neighbours means that no two
  // fields share a store entry.
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a store key is listed twice";
  EXPECT_EQ(tovaker_fields().size(), 17u);
}

}  // namespace
}  // namespace plonky
