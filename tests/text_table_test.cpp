#include "core/TextTable.h"

#include <gtest/gtest.h>

namespace plonky {
namespace {

TEST(TextTable, ReadsEntriesAndLeavesOutMissingLanguages) {
  TextTable t;
  auto problems = t.load_json("shop.json", R"({"buy": {"English": "Buy", "Russian": "Купить"}})");
  EXPECT_TRUE(problems.empty());
  const LocalizedText* buy = t.find("buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->pick("Russian"), std::optional<std::string>("Купить"));
  EXPECT_EQ(buy->pick("German"), std::nullopt);  // left out: nothing to show
  EXPECT_EQ(buy->pick("Dutch"), std::nullopt);
  EXPECT_EQ(t.file_of("buy"), "shop.json");
  EXPECT_EQ(t.find("sell"), nullptr);
}

TEST(TextTable, RefusesBadFilesByName) {
  const struct {
    const char* json;
    const char* problem;
  } cases[] = {
      {"{", "a.json: (file): not valid JSON"},
      {"[]", "a.json: (file): must be one object of ids"},
      {R"({"x": "text"})", "a.json: x: must be an object of languages"},
      {R"({"x": {"Dutch": "Kopen"}})", "a.json: x: \"Dutch\" is none of the 13 languages"},
      {R"({"x": {"English": 3}})", "a.json: x: English: must be a string"},
  };
  for (const auto& c : cases) {
    TextTable t;
    auto problems = t.load_json("a.json", c.json);
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_EQ(problems[0], c.problem);
  }
}

TEST(TextTable, AnIdGivenTwiceKeepsTheFirst) {
  TextTable t;
  t.load_json("a.json", R"({"x": {"English": "first"}})");
  auto problems = t.load_json("b.json", R"({"x": {"English": "second"}})");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "b.json: x: already given in a.json");
  EXPECT_EQ(t.find("x")->pick("English"), std::optional<std::string>("first"));
}

TEST(TextTable, UnknownIdShowsItselfInEveryLanguage) {
  const LocalizedText& t = text("no.such.text.id");
  EXPECT_EQ(t.pick("Japanese"), std::optional<std::string>("no.such.text.id"));
  EXPECT_EQ(&t, &text("no.such.text.id"));  // the same view every time
}

TEST(TextTable, ShippedFilesHaveNoProblems) {
  TextTable t;
  auto problems = t.load_folder(PLONKY_CONTENT_DIR "/text");
  for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace plonky
