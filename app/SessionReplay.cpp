/*
 * Reads a line-based recording into memory and drives a game and its console through it, stopping
 * where the two part. load() fills the options, settings, stored keys and input list that the
 * later steps draw on, so it comes first. apply_options() then picks the data folder and
 * restore_store() fills the profile store, both before play() walks the inputs in file order.
 * play() also notes the names of the pictures it wrote, and the destructor reads that list to
 * decide what survives in a temporary folder.
 */
#include "app/SessionReplay.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/Console.h"
#include "app/GameApp.h"

namespace plonky {

namespace {

template <typename T>
bool number(const std::string& s, T& out) {
  // The whole string must be the number: "12" passes, while "12x", "+12", " 12" and a value too
  // large for T are refused. After "12x" `out` already holds 12, so callers must go by the result.
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

// "WORD REST": the first word and everything after the blank that ends it.
std::string first_word(std::string text, std::string& rest) {
  // `text` is a copy, so a caller may pass the same string as source and as `rest`. "120 command
  // run 5" gives "120" and "command run 5"; without a blank the whole text is the word and `rest`
  // becomes empty.
  const std::size_t space = text.find(' ');
  rest = space == std::string::npos ? std::string() : text.substr(space + 1);
  return text.substr(0, space);
}

}  // namespace

// Lines are added to the members as they are read and nothing is cleared first, so a failed load
// leaves the earlier lines in place.
bool SessionReplay::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string text;
  int number_of_line = 0;
  bool saw_header = false;
  while (std::getline(in, text)) {
    ++number_of_line;
    // The file is opened in binary mode, so a CRLF line still carries its '\r' here; left on, it
    // would spoil the header comparison and the end of a command.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    auto bad = [&](const std::string& why) {
      error = path + ":" + std::to_string(number_of_line) + ": " + why;
      return false;
    };
    // The header is itself a '#' line and is skipped like a comment just below. Blank lines and
    // other comments may therefore stand before it, but no data line may.
    if (text == "# plonky-stars replay 1") saw_header = true;
    if (text.empty() || text[0] == '#') continue;
    if (!saw_header) return bad("not a plonky-stars replay (its first line is \"# plonky-stars replay 1\")");
    std::vector<Console::Token> t;
    std::string why;
    if (!Console::tokenize(text, t, why)) return bad(why);
    if (t.empty()) continue;
    const std::string& head = t[0].text;
    if (head == "option") {
      if (t.size() < 2 || t.size() > 3) return bad("an option is `option --NAME [VALUE]`");
      // Name and value are kept as separate arguments, the form parse_options() takes; whether
      // they are valid shows only in apply_options().
      for (std::size_t i = 1; i < t.size(); ++i) options_.push_back(t[i].text);
      continue;
    }
    if (head == "settings") {
      if (t.size() != 2 || !t[1].quoted) return bad("settings are `settings \"TEXT\"`");
      has_settings_ = true;
      settings_ = t[1].text;
      continue;
    }
    if (head == "store") {
      std::int32_t v = 0;
      if (t.size() != 3 || !t[1].quoted) return bad("a stored key is `store \"KEY\" INT` or `store \"KEY\" \"TEXT\"`");
      // The quotes choose the type: `store "K" "5"` keeps the text 5, `store "K" 5` the integer. A
      // key given twice keeps its last value.
      if (t[2].quoted) store_[t[1].text] = t[2].text;
      else if (number(t[2].text, v)) store_[t[1].text] = v;
      else return bad("a stored number must be a 32-bit integer");
      continue;
    }
    Entry e;
    e.line = number_of_line;
    if (!number(head, e.frame) || e.frame < 0) return bad("an input starts with its frame number");
    std::string rest;
    // Split from the raw line, not from the tokens, so that a command keeps its own quotes and
    // spacing for the console. Exactly one blank must separate frame and kind: with two, the kind
    // comes out empty and is refused as unknown.
    first_word(text, rest);
    const std::string kind = first_word(rest, rest);
    if (kind == "failed") {
      // Marks the entry before it instead of adding one. It is refused at the start, after
      // anything but a command, and a second time for the same command.
      if (entries_.empty() || entries_.back().kind != Entry::Kind::Command || entries_.back().refused)
        return bad("`failed` follows the command that failed");
      entries_.back().refused = true;
      continue;
    }
    if (kind == "command") {
      e.kind = Entry::Kind::Command;
      e.text = rest;
      if (e.text.empty()) return bad("an empty command");
    } else if (kind == "frame") {
      e.kind = Entry::Kind::Frame;
      // Written as a negated range so that NaN, which from_chars can read, fails too.
      if (t.size() != 3 || !number(t[2].text, e.dt) || !(e.dt >= 0 && e.dt <= 1)) return bad("a frame is `F frame SECONDS`");
      keeps_frames_ = true;
    } else if (kind == "input") {
      e.kind = Entry::Kind::Input;
      if (t.size() != 7 || !number(t[2].text, e.input.tilt_x) || (t[3].text != "held" && t[3].text != "free") ||
          !number(t[4].text, e.input.touch_count) || !number(t[5].text, e.input.touch_delta_x) ||
          !number(t[6].text, e.input.touch_delta_y))
        return bad("an input is `F input TILT held|free TOUCHES DX DY`");
      e.input.primary_held = t[3].text == "held";
    } else if (kind == "press" || kind == "release") {
      e.kind = kind == "press" ? Entry::Kind::Press : Entry::Kind::Release;
      if (t.size() != 3) return bad("a press is `F press PATH`");
      e.text = t[2].text;
    } else if (kind == "scroll") {
      e.kind = Entry::Kind::Scroll;
      if (t.size() != 5 || !number(t[3].text, e.scroll_y) || !number(t[4].text, e.scroll_x))
        return bad("a scroll is `F scroll PATH Y X`");
      e.text = t[2].text;
    } else {
      return bad("unknown input " + kind);
    }
    entries_.push_back(std::move(e));
  }
  // Reached without a header only when the file held nothing but blank lines and comments, since a
  // data line would have failed above.
  if (!saw_header) {
    error = path + " is not a plonky-stars replay";
    return false;
  }
  return true;
}

SessionReplay::~SessionReplay() {
  // Empty unless apply_options() made the folder itself, so a folder named by the caller is never
  // removed.
  if (temporary_dir_.empty()) return;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (screenshots_.empty()) {
    fs::remove_all(temporary_dir_, ec);
    return;
  }
  // The profile, the log and the settings go; the pictures asked for stay.
  for (const fs::directory_entry& e : fs::directory_iterator(temporary_dir_, ec)) {
    const std::string name = e.path().filename().string();
    if (std::find(screenshots_.begin(), screenshots_.end(), name) == screenshots_.end()) fs::remove_all(e.path(), ec);
  }
  std::cerr << "the replay's screenshots are in " << temporary_dir_ << '\n';
}

bool SessionReplay::screenshot_target(const std::string& dir, const std::string& asked, std::string& path,
                                      std::string& error) {
  namespace fs = std::filesystem;
  // Drops every directory part: "../../x/shot.png" becomes "shot.png", and "shots/" becomes an
  // empty name, refused below.
  const std::string name = fs::path(asked).filename().string();
  // A picture's name: nothing the game keeps in the folder (the profile, the
  // log) can be one.
  std::string ext = fs::path(name).extension().string();
  // Lower case serves the comparison only, so "SHOT.PNG" passes and keeps its spelling. The
  // unsigned char matters because tolower is undefined for negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (name.empty() || ext != ".png" || fs::path(name).stem().empty()) {
    error = "a replay's screenshot needs a FILE.png name, got \"" + asked + "\"";
    return false;
  }
  path = (fs::path(dir) / name).string();
  std::error_code ec;
  // symlink_status does not follow links, so a link counts as something other than a regular file
  // and is refused even when it points to one. A name not there yet passes.
  const fs::file_status st = fs::symlink_status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    error = path + " is not a plain file; a replay writes only pictures of its own";
    return false;
  }
  return true;
}

bool SessionReplay::apply_options(GameOptions& options, std::string& error) {
  namespace fs = std::filesystem;
  // Parsed into a separate object so that only the five fields copied below reach the caller's
  // options; whatever else the recording set has no effect here.
  GameOptions recorded;
  if (!parse_options(options_, recorded, error)) {
    error = "the replay's options: " + error;
    return false;
  }
  options.seed = recorded.seed;
  options.device_id = recorded.device_id;
  options.system_language = recorded.system_language;
  options.offline = recorded.offline;
  options.clock = recorded.clock;
  std::error_code ec;
  if (options.data_dir.empty()) {
    std::string pattern = (fs::temp_directory_path(ec) / "plonky-replay-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in place, so `pattern` holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) {
      error = "no folder for the replay's data";
      return false;
    }
    options.data_dir = pattern;
    temporary_dir_ = pattern;
  } else if (fs::exists(options.data_dir, ec) && !fs::is_empty(options.data_dir, ec)) {
    error = "a replay needs a new or empty data folder; " + options.data_dir + " holds files";
    return false;
  }
  fs::create_directories(options.data_dir, ec);
  // The recorded settings, or none at all: never the settings of whoever replays it.
  options.settings_file = options.data_dir + "/replay-settings.json";
  if (has_settings_) {
    std::ofstream out(options.settings_file, std::ios::binary);
    out << settings_;
    if (!out) {
      error = "cannot write " + options.settings_file;
      return false;
    }
  }
  return true;
}

void SessionReplay::restore_store(ProfileStore& store) {
  // Only the first call wipes and fills the store; a later one would otherwise throw away what the
  // game has saved since.
  if (restored_) return;
  restored_ = true;
  store.delete_all();
  for (const auto& [key, value] : store_) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.set_int(key, *i);
    else store.set_string(key, std::get<std::string>(value));
  }
}

int SessionReplay::play(GameApp& app, Console& console, const std::function<void(double)>& frame,
                        std::ostream& err, bool* quit) const {
  if (quit) *quit = false;
  console.bounds = kBounds;
  // Whatever path the recording names, the picture goes into this game's data
  // folder: a replay from elsewhere must not write over the player's files.
  if (console.screenshot) {
    // The old handler is copied before it is replaced, because the new one calls it with the
    // checked path. The new one also holds `this`, so the replay must outlive any screenshot this
    // console takes.
    auto write = console.screenshot;
    console.screenshot = [this, write, dir = app.data_dir()](const std::string& asked, std::string& error) {
      std::string path;
      if (!screenshot_target(dir, asked, path, error) || !write(path, error)) return false;
      const std::string name = std::filesystem::path(path).filename().string();
      // Noted only after a successful write, and once per name, so a picture written twice has one
      // entry.
      if (std::find(screenshots_.begin(), screenshots_.end(), name) == screenshots_.end()) screenshots_.push_back(name);
      return true;
    };
  }
  for (const Entry& e : entries_) {
    auto diverged = [&](const std::string& why) {
      err << "error: replay line " << e.line << ": " << why << std::endl;
      return 2;
    };
    // While the game is not running there is no frame to compare, so commands and frames still go
    // through; presses, releases and scrolls are refused further down.
    if (app.running()) {
      const long long now = static_cast<long long>(app.engine().frame_number());
      if (now != e.frame)
        return diverged("the game is at frame " + std::to_string(now) + ", the recording at " + std::to_string(e.frame));
    }
    switch (e.kind) {
      case Entry::Kind::Command: {
        const Console::Status s = console.run_line(e.text);
        if (s == Console::Status::Quit) {
          if (quit) *quit = true;
          return 0;
        }
        // A failure the recording does not know ends the replay with 2. One marked `failed` in the
        // recording is expected and play goes on, unless it is the last entry.
        if (s == Console::Status::Failed && !e.refused) return 2;
        if (s != Console::Status::Failed && e.refused) return diverged("the command worked; in the recording it was refused");
        // Compares addresses, so it means this very entry and not one with equal contents.
        if (s == Console::Status::Failed && &e == &entries_.back()) return 2;  // the session ended on it
        break;
      }
      case Entry::Kind::Frame: frame(e.dt); break;
      case Entry::Kind::Input: app.input() = e.input; break;
      case Entry::Kind::Press:
      case Entry::Kind::Release:
      case Entry::Kind::Scroll: {
        if (!app.running()) return diverged("the game is not running");
        // Looked up by path for each entry, since the objects of the recorded session do not exist
        // here.
        SceneObject* o = app.scene().find(e.text);
        if (!o) return diverged("no object at " + e.text);
        if (e.kind == Entry::Kind::Press) app.engine().pointer_down(o);
        else if (e.kind == Entry::Kind::Release) app.engine().pointer_up(o);
        else if (o->scroll) {
          o->scroll->normalized_y = e.scroll_y;
          o->scroll->normalized_x = e.scroll_x;
        }
        break;
      }
    }
  }
  return 0;
}

}  // namespace plonky
