#pragma once
// Every text the player reads, by a stable id, in the 13 interface languages.
//
// The texts live in `content/text/*.json`, one file per area of the game
// (labels, messages, shop, road, ...). Each file is one JSON object:
//
//   { "not_enough_coins": { "English": "You don't have enough coins!",
//                           "Russian": "У вас недостаточно монет!", ... } }
//
// Language keys are the names stored in "Language" (kLanguages). A language an
// entry leaves out has no text: picking it shows nothing, as for a language
// outside the 13. Ids are unique across all files.
//
// Ownership: the table owns every string; the LocalizedText views it hands out
// point into it and stay valid as long as the table lives (the game's own table
// lives for the whole program and is never reloaded while views are held).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/localized_text.h"

namespace plonky {

class TextTable {
 public:
  // Reads every `*.json` file of `folder`, in name order. Returns the problems,
  // one a line "FILE: ID: problem" ("FILE: (file): problem" for the file
  // itself); what is good in a file is kept even when other entries are not.
  std::vector<std::string> load_folder(const std::string& folder);
  // Reads one file's text; `file_name` only names it in problems.
  std::vector<std::string> load_json(std::string_view file_name, std::string_view json_text);

  // The entry `id`, or null when the table has none.
  const LocalizedText* find(std::string_view id) const;
  // The file an id came from ("" when unknown).
  std::string file_of(std::string_view id) const;
  // Every id, sorted.
  std::vector<std::string> ids() const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string file;
    std::array<std::string, 13> text;
    LocalizedText view{};  // points into `text`; null where a language is left out
  };
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

// Reads the game's table from `folder` (the content folder's `text/`). The
// front end calls it once at start, before anything is shown; returns the
// problems for the log (the game still runs with what it could read, and the
// test suite fails on any problem in the shipped files).
std::vector<std::string> load_game_texts(const std::string& folder);

// The game's table. When nobody loaded it, the build's own content folder is
// read on first use (tests and benchmarks), problems going to standard error.
const TextTable& game_texts();

// A message of the game's table named once where several places show it
// (`inline constexpr TextId kGemsWord{"word.gems"}`); it is looked up at each
// use, so it may be declared before the table is read.
struct TextId {
  std::string_view id;
  const LocalizedText& get() const;
  operator const LocalizedText&() const { return get(); }
  std::optional<std::string> pick(std::string_view language) const { return get().pick(language); }
};

// The message `id` of the game's table. An id the table lacks shows the id
// itself in every language, so the gap is visible on screen and nothing crashes;
// a test checks every id the code asks for.
const LocalizedText& text(std::string_view id);

}  // namespace plonky
