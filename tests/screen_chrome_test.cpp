// Every card and window wears the same chrome: one close button (the same
// size, colour and drawn cross, in the card's top-right corner or at the end of
// its header row) and centred titles. content/screens/style.json states the
// rules once; these tests hold every screen file to them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/content_dir.h"

namespace plonky {
namespace {

using nlohmann::json;

json read_json(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

struct Chrome {
  json style;
  json palette;
};

Chrome shipped_chrome() {
  const std::string dir = content_dir() + "/screens";
  return {read_json(dir + "/style.json"), read_json(dir + "/palette.json")};
}

// A colour as "#RRGGBB[AA]", a palette name resolved.
std::string colour_of(const json& palette, const json& c) {
  if (!c.is_string()) return "";
  const std::string s = c.get<std::string>();
  if (!s.empty() && s[0] == '#') return s;
  return palette.contains(s) && palette[s].is_string() ? palette[s].get<std::string>() : "?" + s;
}

// A card laid out as a column with its header first keeps the header at its
// top edge: its column starts there or fits the card to what it holds. A
// centred column in a card taller than its content pushes the header, close
// button and all, down from the corner. The content's height is counted from
// the children's own sizes (hidden ones too, so a card is never blamed for
// room its hidden rows take). A band above the header deeper than the close
// button's corner offset is one the eye catches. A card stretched over the
// screen has no size of its own to count against, so its column must start at
// the top.
bool header_left_the_top(const json& o, float corner) {
  const json column = o.value("column", json());
  const json children = o.value("children", json::array());
  if (!column.is_object() || children.empty() || children[0].value("name", "") != "Header") return false;
  if (column.value("main", "start") == "start" || column.value("fit", false)) return false;
  const json size = o.value("size", json());
  if (!size.is_array() || size.size() != 2 || !size[1].is_number()) return true;
  float held = 0;
  for (const json& c : children) {
    const json cs = c.value("size", json());
    if (cs.is_array() && cs.size() == 2 && cs[1].is_number()) held += cs[1].get<float>();
  }
  held += column.value("spacing", 0.f) * static_cast<float>(children.size() - 1);
  const json pad = column.value("padding", json::array({0, 0, 0, 0}));
  if (pad.is_array() && pad.size() == 4 && pad[2].is_number() && pad[3].is_number())
    held += pad[2].get<float>() + pad[3].get<float>();
  const float band = (size[1].get<float>() - held) / 2;  // a centred column splits the room above and below
  return band > corner;
}

// The problems of one object against the chrome rules, and of its children.
// `in_header` says the object is a child of a header row.
void check(const Chrome& chrome, const json& o, const std::string& path, bool in_header, bool last_in_parent,
           std::vector<std::string>& problems) {
  if (!o.is_object()) return;
  const std::string name = o.value("name", "");
  const std::string here = path + "/" + name;
  const json& close = chrome.style["close"];
  if (name == close["name"].get<std::string>() && o.contains("button")) {
    if (o.value("size", json()) != close["size"]) problems.push_back(here + ": close button of another size");
    const json image = o.value("image", json::object());
    if (!image.is_object() ||
        colour_of(chrome.palette, image.value("color", json())) != colour_of(chrome.palette, close["color"]))
      problems.push_back(here + ": close button of another colour");
    const json children = o.value("children", json::array());
    const bool icon = children.size() == 1 && children[0].value("image", json()) == close["icon"] &&
                      children[0].value("size", json()) == close["icon_size"] && !children[0].contains("text");
    if (!icon) problems.push_back(here + ": close button not drawn with its one cross icon");
    if (o.contains("anchor")) {
      const json& a = o["anchor"];
      const bool corner = a.is_object() && a.value("preset", "") == "top-right" && a.value("offset", json()) == close["corner_offset"];
      if (!corner) problems.push_back(here + ": close button away from the card's top-right corner");
    } else if (!in_header || !last_in_parent) {
      problems.push_back(here + ": close button not at the end of its card's header");
    }
  }
  const json& title = chrome.style["title"];
  if (name == title["name"].get<std::string>() && o.contains("text") && o["text"].is_object() &&
      o["text"].value("align", "center") != title["align"].get<std::string>())
    problems.push_back(here + ": title not centred");
  const float corner = std::abs(close["corner_offset"][1].get<float>());
  if (header_left_the_top(o, corner)) problems.push_back(here + ": header below the card's top edge");
  const json children = o.value("children", json::array());
  for (std::size_t i = 0; i < children.size(); ++i)
    check(chrome, children[i], here, name == "Header", i + 1 == children.size(), problems);
}

std::vector<std::string> problems_of(const Chrome& chrome, const json& file) {
  std::vector<std::string> problems;
  const json objects = file.value("objects", json::array());
  for (std::size_t i = 0; i < objects.size(); ++i) check(chrome, objects[i], "", false, i + 1 == objects.size(), problems);
  return problems;
}

// Each way a screen can break the chrome, in a small card of its own.
TEST(ScreenChrome, EachBreakOfTheRulesIsFound) {
  const Chrome chrome = shipped_chrome();
  ASSERT_FALSE(chrome.style.is_discarded());
  ASSERT_FALSE(chrome.palette.is_discarded());
  const std::string good_icon = R"({"name": "Icon", "size": [70, 70], "image": "CloseSmall"})";
  const struct {
    const char* what;
    std::string card;  // the card's children
    const char* problem;  // empty: none
  } cases[] = {
      {"a cornered close", R"({"name": "Close", "button": [], "size": [110, 110], "image": {"color": "red"},
          "anchor": {"preset": "top-right", "offset": [-30, -30]}, "children": [)" + good_icon + "]}", ""},
      {"a close ending the header", R"({"name": "Header", "children": [{"name": "Title", "text": {"text": "T"}},
          {"name": "Close", "button": [], "size": [110, 110], "image": {"color": "#E84048"}, "children": [)" +
                                         good_icon + "]}]}",
       ""},
      {"a letter for a cross", R"({"name": "Close", "button": [], "size": [110, 110], "image": {"color": "red"},
          "anchor": {"preset": "top-right", "offset": [-30, -30]}, "children": [{"name": "Text", "text": {"text": "X"}}]})",
       "/Card/Close: close button not drawn with its one cross icon"},
      {"a bigger close", R"({"name": "Close", "button": [], "size": [120, 120], "image": {"color": "red"},
          "anchor": {"preset": "top-right", "offset": [-30, -30]}, "children": [)" + good_icon + "]}",
       "/Card/Close: close button of another size"},
      {"a blue close", R"({"name": "Close", "button": [], "size": [110, 110], "image": {"color": "sky"},
          "anchor": {"preset": "top-right", "offset": [-30, -30]}, "children": [)" + good_icon + "]}",
       "/Card/Close: close button of another colour"},
      {"a close off the corner", R"({"name": "Close", "button": [], "size": [110, 110], "image": {"color": "red"},
          "anchor": {"preset": "top-right", "offset": [-30, -50]}, "children": [)" + good_icon + "]}",
       "/Card/Close: close button away from the card's top-right corner"},
      {"a close before the title", R"({"name": "Header", "children": [
          {"name": "Close", "button": [], "size": [110, 110], "image": {"color": "red"}, "children": [)" + good_icon +
                                          R"(]}, {"name": "Title", "text": {"text": "T"}}]})",
       "/Card/Header/Close: close button not at the end of its card's header"},
      {"a centred column taller than its content", R"({"name": "Box", "size": [900, 1000],
          "column": {"spacing": 20, "padding": [40, 40, 30, 30], "main": "center"},
          "children": [{"name": "Header", "size": [820, 110]}, {"name": "Body", "size": [820, 400]}]})",
       "/Card/Box: header below the card's top edge"},
      {"a centred column its content fills", R"({"name": "Box", "size": [900, 580],
          "column": {"spacing": 20, "padding": [40, 40, 30, 30], "main": "center"},
          "children": [{"name": "Header", "size": [820, 110]}, {"name": "Body", "size": [820, 400]}]})",
       ""},
      {"a column from the top", R"({"name": "Box", "size": [900, 1000],
          "column": {"spacing": 20, "padding": [40, 40, 30, 30], "main": "start"},
          "children": [{"name": "Header", "size": [820, 110]}, {"name": "Body", "size": [820, 400]}]})",
       ""},
      {"a column fitted to its content", R"({"name": "Box", "size": [900, 1000],
          "column": {"spacing": 20, "main": "center", "fit": true},
          "children": [{"name": "Header", "size": [820, 110]}, {"name": "Body", "size": [820, 400]}]})",
       ""},
      {"a stretched card with a centred column", R"({"name": "Box", "anchor": "fill",
          "column": {"spacing": 20, "main": "center"},
          "children": [{"name": "Header", "size": [820, 110]}, {"name": "Body", "size": [820, 400]}]})",
       "/Card/Box: header below the card's top edge"},
      {"a left title", R"({"name": "Title", "text": {"text": "T", "align": "left"}})", "/Card/Title: title not centred"},
  };
  for (const auto& c : cases) {
    const json file = json::parse(R"({"parent": "/Canvas", "objects": [{"name": "Card", "children": [)" + c.card + "]}]}",
                                  nullptr, false);
    ASSERT_FALSE(file.is_discarded()) << c.what;
    const std::vector<std::string> problems = problems_of(chrome, file);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0]);
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.what;
      EXPECT_EQ(problems[0], c.problem) << c.what;
    }
  }
}

TEST(ScreenChrome, EveryScreenFileWearsTheOneChrome) {
  const Chrome chrome = shipped_chrome();
  ASSERT_FALSE(chrome.style.is_discarded());
  std::string all;
  std::size_t closes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(content_dir() + "/screens")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json" || name == "index.json" || name == "palette.json" || name == "style.json")
      continue;
    const json file = read_json(entry.path().string());
    ASSERT_FALSE(file.is_discarded()) << name;
    for (const std::string& p : problems_of(chrome, file)) all += name + ": " + p + "\n";
    const std::string text = file.dump();
    for (std::size_t at = text.find("\"CloseSmall\""); at != std::string::npos; at = text.find("\"CloseSmall\"", at + 1)) ++closes;
  }
  EXPECT_EQ(all, "");
  EXPECT_GT(closes, 0u);  // the walk saw the close buttons at all
}

}  // namespace
}  // namespace plonky
