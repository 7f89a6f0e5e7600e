// The snapshot's text form and its reading back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/SaveData.h"

namespace plonky {
namespace {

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

TEST(SaveDataText, TovakerHasItsSeventeenFieldsInOrder) {
  EXPECT_EQ(json_form(sample_tovaker()),
            "{\"knifeID\":7,\"sortid\":12,\"choosenum\":1,\"cups\":-3,\"rank\":2,\"powerpoint\":45,\"power\":3,"
            "\"bought\":true,\"choosen\":false,\"starpower\":false,\"gadjet\":true,\"weapName\":\"Quillix\","
            "\"klass\":\"SHARPSHOOTER\",\"fillamountrank\":0.1,\"fillamountpower\":0.6666667,\"type\":\"dblue\","
            "\"skins\":[\"Quillix\",\"Quillix \\\"Frost\\\"\\n\"]}");
}

TEST(SaveDataText, FloatsAreShortestAndReadBackExactly) {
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
    EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << "value " << v << " text " << to_json_text(d);
  }
}

TEST(SaveDataText, RoundTripKeepsEverything) {
  SaveData d;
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
  EXPECT_EQ(to_json_text(back), to_json_text(d));
}

TEST(SaveDataText, StringsUseTheStandardEscapes) {
  SaveData d;
  d.name = std::string("a\"b\\c\n\r\t\b\f") + '\x01' + "é";
  const std::string text = to_json_text(d);
  EXPECT_NE(text.find("\"name\":\"a\\\"b\\\\c\\n\\r\\t\\b\\f\\u0001é\""), std::string::npos) << text;
}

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

TEST(SaveDataRead, AFailedReadLeavesTheTargetUntouched) {
  SaveData d;
  d.money = 42;
  std::string error;
  EXPECT_FALSE(parse_save_data("{\"money\":\"x\"}", d, error));
  EXPECT_EQ(d.money, 42);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace plonky
