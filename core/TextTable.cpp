/*
 * Parses JSON files of messages into a table keyed by id and serves lookups from it. Loading
 * collects problems as lines of text and carries on, so one bad entry does not cost the others.
 * One table shared by the whole program sits behind load_game_texts and game_texts, which fills it
 * on first use if nothing has; text adds a fallback for ids the table lacks. Callers get pointers
 * into heap-held entries, so entries are only added, never replaced or removed.
 */
#include "core/TextTable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/content_dir.h"
#include "platform/text_fit_words.h"

namespace plonky {

using json = nlohmann::json;

namespace {

std::string problem(std::string_view file, std::string_view id, const std::string& what) {
  return std::string(file) + ": " + std::string(id) + ": " + what;
}

}  // namespace

std::vector<std::string> TextTable::load_json(std::string_view file_name, std::string_view json_text) {
  std::vector<std::string> problems;
  // With exceptions off, bad syntax comes back as a discarded value and turns into a problem line.
  json doc = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problems.push_back(problem(file_name, "(file)", "not valid JSON"));
    return problems;
  }
  if (!doc.is_object()) {
    problems.push_back(problem(file_name, "(file)", "must be one object of ids"));
    return problems;
  }
  for (const auto& [id, langs] : doc.items()) {
    if (id.empty()) {
      problems.push_back(problem(file_name, "(file)", "an empty id"));
      continue;
    }
    // The first entry read under an id wins; a later one is reported and dropped, which keeps
    // views already handed out valid.
    if (auto it = entries_.find(id); it != entries_.end()) {
      problems.push_back(problem(file_name, id, "already given in " + it->second->file));
      continue;
    }
    if (!langs.is_object()) {
      problems.push_back(problem(file_name, id, "must be an object of languages"));
      continue;
    }
    auto entry = std::make_unique<Entry>();
    entry->file = std::string(file_name);
    // Tells a language left out from one given as "": the first gets a null view, the second a
    // pointer to an empty string.
    std::array<bool, 13> given{};
    for (const auto& [lang, value] : langs.items()) {
      const int i = language_index(lang);
      if (i < 0) {
        problems.push_back(problem(file_name, id, "\"" + lang + "\" is none of the 13 languages"));
        continue;
      }
      if (!value.is_string()) {
        problems.push_back(problem(file_name, id, lang + ": must be a string"));
        continue;
      }
      entry->text[static_cast<std::size_t>(i)] = value.get<std::string>();
      given[static_cast<std::size_t>(i)] = true;
    }
    // Pointers are taken only once the strings are final, as assigning to a string can move its
    // characters. The entry lives on the heap, so moving its unique_ptr into the map leaves them
    // valid.
    for (std::size_t i = 0; i < given.size(); ++i)
      entry->view.texts[i] = given[i] ? entry->text[i].c_str() : nullptr;
    // Stored even when every language in it was refused: the id is then taken, but picks nothing.
    entries_.emplace(id, std::move(entry));
  }
  return problems;
}

std::vector<std::string> TextTable::load_folder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    problems.push_back(problem(folder, "(folder)", "cannot be read: " + ec.message()));
    return problems;
  }
  // Directory order is unspecified; sorting fixes which duplicate wins. If a.json and b.json both
  // give "x", a.json's is kept.
  std::sort(files.begin(), files.end());
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    // Catches a file that did not open. An empty one passes and is reported by load_json as not
    // valid JSON.
    if (!in && !in.eof()) {
      problems.push_back(problem(path.filename().string(), "(file)", "cannot be read"));
      continue;
    }
    auto more = load_json(path.filename().string(), body.str());
    problems.insert(problems.end(), more.begin(), more.end());
  }
  return problems;
}

const LocalizedText* TextTable::find(std::string_view id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second->view;
}

std::string TextTable::file_of(std::string_view id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? std::string() : it->second->file;
}

std::vector<std::string> TextTable::ids() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [id, entry] : entries_) out.push_back(id);
  return out;
}

namespace {

struct GameTexts {
  TextTable table;
  bool loaded = false;
};

GameTexts& game_table() {
  static GameTexts texts;
  return texts;
}

// The glossary's Chinese and Japanese words for the game's own things ("托瓦克"):
// a line never breaks inside one. Forms with a pattern in them are left out.
void keep_glossary_words_whole(const std::string& folder) {
  std::ifstream in(std::filesystem::path(folder) / "glossary.tsv");
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> columns;
    std::stringstream split(line);
    for (std::string column; std::getline(split, column, '\t');) columns.push_back(column);
    if (columns.size() < 3 || (columns[1] != "Chinese" && columns[1] != "Japanese")) continue;
    std::stringstream forms(columns[2]);
    // Keeps forms with a non-ASCII byte and no pattern character or space: "托瓦克" stays, "托.克" goes
    // for its dot. The cast matters because plain char may be signed, and then no byte would reach
    // 0x80.
    for (std::string form; std::getline(forms, form, '|');)
      if (form.find_first_of("\\^$.[]()*+?{} ") == std::string::npos &&
          std::any_of(form.begin(), form.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        words.push_back(form);
  }
  set_whole_words(words);
}

}  // namespace

std::vector<std::string> load_game_texts(const std::string& folder) {
  GameTexts& g = game_table();
  if (g.loaded) return {};  // views handed out point into the loaded table; it is never replaced
  // Set before reading, so a failed load is not retried and a later call returns no problems,
  // whatever its folder.
  g.loaded = true;
  keep_glossary_words_whole(folder);
  return g.table.load_folder(folder);
}

const TextTable& game_texts() {
  GameTexts& g = game_table();
  if (!g.loaded)
    for (const std::string& p : load_game_texts(content_dir() + "/text")) std::fprintf(stderr, "texts: %s\n", p.c_str());
  return g.table;
}

const LocalizedText& TextId::get() const { return text(id); }

const LocalizedText& text(std::string_view id) {
  if (const LocalizedText* found = game_texts().find(id)) return *found;
  // Unknown ids are kept for the rest of the run so the views stay valid.
  static std::mutex guard;
  // Each pair is on the heap because its view points into its own string; a short string moved
  // elsewhere would leave that pointer dangling.
  static std::map<std::string, std::unique_ptr<std::pair<std::string, LocalizedText>>, std::less<>> missing;
  std::lock_guard<std::mutex> lock(guard);
  auto it = missing.find(id);
  if (it == missing.end()) {
    auto holder = std::make_unique<std::pair<std::string, LocalizedText>>(std::string(id), LocalizedText{});
    // All 13 languages show the id itself. Keeping the holder also means each unknown id is logged
    // once.
    holder->second.texts.fill(holder->first.c_str());
    std::fprintf(stderr, "texts: no text has the id \"%s\"\n", holder->first.c_str());
    it = missing.emplace(std::string(id), std::move(holder)).first;
  }
  return it->second->second;
}

}  // namespace plonky
