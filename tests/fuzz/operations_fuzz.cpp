// Fuzz target: the game's operations, all of them, on a whole headless game.
// Each input is a fresh game on an empty data folder, then a list of actions
// (one letter each, its operands in the bytes after it):
//
//   L TEXT\n   a console line (what the scenarios are made of), waits bounded
//   P          past the sign-in as a new player named "Fuzz"
//   C c i o a… calls operation o of the i-th live controller of class c, one
//              byte a per argument picking a value of the argument's kind
//              (tests/fuzz/operations_values.h); E a calls every operation
//              of every live controller with the values a picks
//   I k v      stores number v under key k      S k t  text t under key k
//   J s        stores snapshot text s           M n v  the snapshot's n-th number set to v
//   D k        deletes key k                    W f    runs frames (up to minutes)
//   R          restart on the same data folder  F / G  the scene reloaded / the screen files read again
//   Q d        quit, and launch again once the device's clock has moved by d
//              (minutes to years, or back: what the free-reward timers see)
//   T b        taps the b-th button a player can reach
//   A x        answers the ad on screen         N x / H x  network, primary pointer on or off
//   Y f t      types text t into the f-th shown input field
//
// Frames, restarts and reloads have a budget per input, so that each input
// takes about a second.
// Any other byte stands for one of these letters. An input starting with a
// scenario's "#! --seed 3 ..." line starts the game with those options.
//
// What must hold whatever the actions (the run aborts naming the broken one):
//  - no sanitizer report, no escaping exception, no hang, no runaway memory;
//  - the game keeps running: a restart on any store it left, or any values
//    written into it, starts it again;
//  - reading the unchanged screen files again reports no problem;
//  - every snapshot the game writes reads back; after a restart or a
//    relaunch (network on), start-up gives the balances of the snapshot the
//    game last wrote;
//  - "Coins" and "Crystals" never go below 0, unless the input wrote a balance
//    or the snapshot into the store, or called one of the bare currency
//    operations (MoneyAdd, GmesAdd, CoinsDrop, CrystallDrop) that credit or
//    debit whatever they are given;
//  - there is always a way on: at the end, with the network back, the
//    pointer let go and every ad answered, some button is within a player's
//    reach, or a field to type in is shown, within 20 seconds.
//
// PLONKY_FUZZ_TRACE=1 prints the actions of each input as console lines (a
// script for `plonky-stars --headless --script`) on standard error.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "core/SaveData.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "tests/fuzz/operations_values.h"

namespace {

using namespace plonky;
namespace values = plonky::fuzz_values;

// Frames one input may run in all (50 s of play): enough for a match or a few
// box reveals, few enough that an input takes about a second.
constexpr long long kFrameBudget = 3000;
// Restarts, relaunches, reloads and calls of every operation one input may
// ask for; those beyond are skipped (each costs as much as a hundred frames).
constexpr int kHeavyBudget = 8;
// Start-up applies the snapshot one second in; two leave room.
constexpr long long kStartUpFrames = 120;
// How long the closing check gives the game to offer a button again.
constexpr long long kWayBackFrames = 20 * 60;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t next() { return done() ? 0 : data_[at_++]; }
  std::string line() {
    std::string out;
    while (!done() && data_[at_] != '\n') out += static_cast<char>(data_[at_++]);
    if (!done()) ++at_;
    return out;
  }
  std::string take(std::size_t n) {
    n = std::min(n, size_ - at_);
    std::string out(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "operations fuzz: %s\n", what.c_str());
  std::abort();
}

bool tracing() {
  static const bool on = std::getenv("PLONKY_FUZZ_TRACE") != nullptr;
  return on;
}
void trace(const std::string& line) {
  if (tracing()) std::fprintf(stderr, "%s\n", line.c_str());
}

// Operations that credit or debit the amount they are given, whatever it is.
bool bare_currency_op(const std::string& name) {
  static const std::set<std::string> ops = {"MoneyAdd", "GmesAdd", "CoinsDrop", "CrystallDrop"};
  return ops.count(name) > 0;
}

// The classes with operations, in name order, as the first game built them:
// the same byte picks the same class on every run of the same screen files.
const std::vector<std::string>& controller_classes(Scene& scene) {
  static const std::vector<std::string> names = [&scene] {
    std::set<std::string> seen;
    std::size_t ops = 0;
    for (Behaviour* b : scene.behaviours())
      if (!b->type().ops.empty() && seen.insert(b->type().name).second) ops += b->type().ops.size();
    trace("# " + std::to_string(seen.size()) + " classes with " + std::to_string(ops) + " operations in all");
    return std::vector<std::string>(seen.begin(), seen.end());
  }();
  return names;
}

std::string arg_text(const Arg& a) {
  switch (a.kind) {
    case Arg::Kind::Int: return std::to_string(a.i);
    case Arg::Kind::Float: return shortest_double(a.f);
    case Arg::Kind::Bool: return a.b ? "true" : "false";
    case Arg::Kind::Text: return Console::quote(a.s);
    case Arg::Kind::Object: return object_path(a.obj);
  }
  return "?";
}

class Run {
 public:
  explicit Run(const std::string& dir) : dir_(dir) {}

  // Starts a fresh game with the options of a scenario's "#!" line, if any.
  void start(const std::string& header) {
    GameOptions options;
    options.seed = 1;
    options.device_id = "abc";
    options.clock = DateTime::from_civil(2027, 1, 2, 9, 0, 0);
    if (header.rfind("#!", 0) == 0) {
      std::vector<std::string> args;
      std::istringstream words(header.substr(2));
      for (std::string w; words >> w;) args.push_back(w);
      GameOptions parsed;
      std::string error;
      if (parse_options(args, parsed, error)) {
        if (parsed.seed) options.seed = parsed.seed;
        if (parsed.device_id) options.device_id = parsed.device_id;
        if (parsed.clock) options.clock = parsed.clock;
        options.system_language = parsed.system_language;
        options.offline = parsed.offline;
      }
    }
    std::string clock = options.clock->to_text();
    std::replace(clock.begin(), clock.end(), ' ', 'T');
    trace("#! --seed " + std::to_string(*options.seed) + " --device-id " + *options.device_id + " --clock " + clock +
          (options.offline ? " --offline" : ""));
    options.headless = true;
    options.data_dir = dir_;
    options.settings_file = dir_ + "/settings.json";  // never the user's own
    options_ = options;
    launch("the game did not start on an empty folder: ");
  }

  void stop() {
    console_.reset();
    if (app_) app_->stop();
    app_.reset();
  }

  void act(Bytes& in) {
    std::uint8_t op = in.next();
    static const std::string letters = "LPCEISJMDWRQFGTANHY";
    if (letters.find(static_cast<char>(op)) == std::string::npos) op = static_cast<std::uint8_t>(letters[op % letters.size()]);
    switch (op) {
      case 'L': console_line(in.line()); break;
      case 'P':
        console_line("wait 1.5 ; tap @Languages.contentoflangpan2/English ; type @AutManager.IF \"Fuzz\" ; "
                     "tap @AutManager.savebtn ; wait 3");
        break;
      case 'C': call_one(in); break;
      case 'E': {
        const std::uint8_t v = in.next();
        if (heavy()) call_every(v);
        break;
      }
      case 'I': {
        const std::string& key = pick_key(in.next());
        const std::int64_t v = values::integer(in.next());
        const auto v32 = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
        trace("set " + key + " " + std::to_string(v32));
        wrote_key(key);
        app_->store().set_int(key, v32);
        break;
      }
      case 'S': {
        const std::string& key = pick_key(in.next());
        const std::string text = pick_text(in.next(), in);
        trace("sets " + key + " " + Console::quote(text));
        wrote_key(key);
        app_->store().set_string(key, text);
        break;
      }
      case 'J': {
        const std::string& text = values::snapshot(in.next());
        trace("sets SaveData " + Console::quote(text));
        wrote_key("SaveData");
        app_->store().set_string("SaveData", text);
        break;
      }
      case 'M': mutate_snapshot(in.next(), in.next()); break;
      case 'D': {
        const std::string& key = pick_key(in.next());
        trace("del " + key);
        wrote_key(key);
        app_->store().delete_key(key);
        break;
      }
      case 'W': {
        const long long n = values::frames(in.next());
        trace("frames " + std::to_string(n));
        frames(n);
        break;
      }
      case 'R': {
        if (!heavy()) break;
        const std::optional<SaveData> saved = own_snapshot();
        trace("restart");
        std::string error;
        if (!app_->restart(error)) broken("the game did not start again on its own folder: " + error);
        check_restored(saved, "restart");
        break;
      }
      case 'Q': {
        const long long step = values::clock_step(in.next());
        if (heavy()) relaunch(step);
        break;
      }
      case 'F':
        if (!heavy()) break;
        trace("reload");
        app_->engine().reload_now();
        break;
      case 'G': {
        if (!heavy()) break;
        trace("reload screens");
        std::vector<std::string> problems;
        if (!app_->reload_screens(problems, true))
          broken("the unchanged screen files read again with " + std::to_string(problems.size()) + " problem(s)" +
                 (problems.empty() ? std::string() : ": " + problems[0]));
        break;
      }
      case 'T': {
        const std::vector<std::string> reachable = console_->reachable_button_paths();
        const std::uint8_t b = in.next();
        if (!reachable.empty()) console_line("tap " + reachable[b % reachable.size()]);
        break;
      }
      case 'A': {
        static const char* answers[] = {"complete", "skip", "fail"};
        console_line(std::string("ad ") + answers[in.next() % 3]);
        break;
      }
      case 'N': console_line(in.next() % 2 ? "network on" : "network off"); break;
      case 'H': console_line(in.next() % 2 ? "hold on" : "hold off"); break;
      case 'Y': type_text(in); break;
    }
    check("after action " + std::string(1, static_cast<char>(op)));
  }

  // A new process on the same folder, as a player coming back later (or after
  // setting the device's date back) sees it.
  void relaunch(long long seconds) {
    const std::optional<SaveData> saved = own_snapshot();
    options_.clock = options_.clock->plus_seconds(static_cast<double>(seconds));
    trace("# quit; launched again with --clock " + options_.clock->to_text());
    stop();
    launch("the game did not launch again on its own folder: ");
    check_restored(saved, "relaunch");
  }

  // The closing check: the player can always find a way on.
  void way_back() {
    trace("# the closing check, after " + std::to_string(kFrameBudget - frames_left_) + " frames");
    console_line("network on ; hold off");
    for (long long waited = 0; waited <= kWayBackFrames; waited += 30) {
      for (int k = 0; k < 3 && app_->ads().answer(LocalAdvertising::Answer::Fail); ++k) {
      }
      if (!console_->reachable_button_paths().empty() || !shown_input_fields().empty()) return;
      app_->advance_frames(30);
      check("while waiting for a way back");
    }
    broken("no button within a player's reach and no field to type in 20 s after the last action "
           "(the screen has no way back)");
  }

 private:
  void launch(const std::string& failure) {
    app_ = std::make_unique<GameApp>(options_, false);
    std::string error;
    if (!app_->start(error)) broken(failure + error);
    console_ = std::make_unique<Console>(*app_, out_, err_);
    console_->run_frames = [this](long long n) { frames(n); };
  }

  bool heavy() { return heavy_left_-- > 0; }

  void frames(long long n) {
    n = std::min(n, frames_left_);
    frames_left_ -= n;
    app_->advance_frames(n);
  }

  void console_line(const std::string& line) {
    std::vector<Console::Token> tokens;
    std::string error;
    if (!Console::tokenize(line, tokens, error)) return;
    bool repeats = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::string& word = tokens[i].text;
      // `repeat` runs as often as it is told, frames or not: once a line, a few times.
      if (word == "repeat" && !tokens[i].quoted) {
        long long n = 0;
        if (repeats || i + 1 >= tokens.size() || !(std::istringstream(tokens[i + 1].text) >> n) || n > 50) return;
        repeats = true;
      }
      if ((word == "restart" || word == "reload") && !tokens[i].quoted && (repeats || !heavy())) return;
      if ((word == "set" || word == "sets" || word == "del") && i + 1 < tokens.size()) wrote_key(tokens[i + 1].text);
      if (const std::size_t dot = word.rfind('.'); dot != std::string::npos && bare_currency_op(word.substr(dot + 1)))
        balances_free_ = true;
    }
    // A refused line shows as a comment, so that the trace runs as a script to the end.
    const bool refused = console_->run_line(line) == Console::Status::Failed;
    trace(refused ? "# refused: " + line : line);
    out_.str("");
    err_.str("");
  }

  void wrote_key(const std::string& key) {
    if (values::holds_a_balance(key)) balances_free_ = true;
    if (key == "SaveData") planting_ = true;
  }

  // The snapshot in the store when the game wrote it (not the input), read.
  std::optional<SaveData> own_snapshot() {
    const std::string text = app_->store().get_string("SaveData");
    SaveData data;
    std::string error;
    if (text.empty() || text == planted_ || !parse_save_data(text, data, error)) return std::nullopt;
    return data;
  }

  // Once start-up has applied it, the balances are those of the snapshot the
  // game last wrote: what was never saved is lost, what was saved is kept.
  void check_restored(const std::optional<SaveData>& saved, const std::string& how) {
    if (!saved || !app_->device().network_available() || frames_left_ < kStartUpFrames) return;
    frames(kStartUpFrames);
    check("after the start-up of a " + how);
    const std::int32_t coins = app_->store().get_int("Coins"), gems = app_->store().get_int("Crystals");
    if (coins != saved->money || gems != saved->crystals)
      broken("after a " + how + " the balances are " + std::to_string(coins) + " coins and " + std::to_string(gems) +
             " gems, the snapshot held " + std::to_string(saved->money) + " and " + std::to_string(saved->crystals));
  }

  const std::string& pick_key(std::uint8_t v) { return values::keys()[v % values::keys().size()]; }

  std::string pick_text(std::uint8_t v, Bytes& in) {
    if (values::picks_input_text(v)) return in.take(in.next());
    return values::text(v);
  }

  std::vector<Behaviour*> live(const std::string& type) {
    std::vector<Behaviour*> out;
    Scene& scene = app_->scene();
    for (Behaviour* b : scene.behaviours())
      if (b->type().name == type && !b->object().destroyed() && !scene.in_library(b->object())) out.push_back(b);
    return out;
  }

  SceneObject* pick_object(Behaviour& b, std::uint8_t v, Bytes& in) {
    std::vector<SceneObject*> from;
    switch (v % 4) {
      case 0: return &b.object();
      case 1:
        for (const FieldInfo& f : b.type().fields)
          if (f.visit_refs) f.visit_refs(b, [&from](SceneObject*& o) { if (o) from.push_back(o); });
        break;
      case 2: from = b.object().children(); break;
      default: {
        std::vector<SceneObject*> todo{&app_->scene().root()};
        const std::size_t wanted = static_cast<std::size_t>(v / 4) * 256 + in.next();
        while (!todo.empty() && from.size() <= wanted) {
          SceneObject* o = todo.back();
          todo.pop_back();
          from.push_back(o);
          const auto& kids = o->children();
          todo.insert(todo.end(), kids.rbegin(), kids.rend());
        }
        return from.empty() ? nullptr : from[wanted % from.size()];
      }
    }
    return from.empty() ? &b.object() : from[(v / 4) % from.size()];
  }

  Arg pick_arg(Arg::Kind kind, Behaviour& b, std::uint8_t v, Bytes& in) {
    switch (kind) {
      case Arg::Kind::Int: return Arg::of_int(values::integer(v));
      case Arg::Kind::Float: return Arg::of_float(values::decimal(v));
      case Arg::Kind::Bool: return Arg::of_bool(v & 1);
      case Arg::Kind::Text: return Arg::of_text(pick_text(v, in));
      case Arg::Kind::Object: return Arg::of_object(pick_object(b, v, in));
    }
    return Arg{};
  }

  // Calls one operation as the console's `call` does: the reflection table's own call.
  void call(Behaviour& b, const OpInfo& op, const std::vector<Arg>& args) {
    std::string line = "call " + object_path(&b.object()) + ":" + b.type().name + "." + op.name;
    for (const Arg& a : args) line += " " + arg_text(a);
    if (bare_currency_op(op.name)) balances_free_ = true;
    std::string error;
    const bool refused = !op.call(b, args, error);
    trace(refused ? "# refused: " + line : line);
  }

  void call_one(Bytes& in) {
    const std::vector<std::string>& classes = controller_classes(app_->scene());
    const std::string& type = classes[in.next() % classes.size()];
    const std::vector<Behaviour*> found = live(type);
    const std::uint8_t which = in.next();
    const std::uint8_t op_byte = in.next();
    if (found.empty()) return;
    Behaviour& b = *found[which % found.size()];
    const OpInfo& op = b.type().ops[op_byte % b.type().ops.size()];
    std::vector<Arg> args;
    for (Arg::Kind kind : op.params) args.push_back(pick_arg(kind, b, in.next(), in));
    call(b, op, args);
  }

  // Every operation of the first live controller of every class, each argument
  // from the same byte; the checks run after each call.
  void call_every(std::uint8_t v) {
    Bytes none(nullptr, 0);
    for (const std::string& type : controller_classes(app_->scene())) {
      const std::vector<Behaviour*> found = live(type);
      if (found.empty()) continue;
      Behaviour& b = *found[0];
      for (const OpInfo& op : b.type().ops) {
        if (b.object().destroyed()) break;
        std::vector<Arg> args;
        for (Arg::Kind kind : op.params) args.push_back(pick_arg(kind, b, v, none));
        call(b, op, args);
        check("after calling " + type + "." + op.name);
      }
    }
  }

  // The n-th number of the stored snapshot replaced by an extreme one: a
  // snapshot the game wrote, with one value it never would.
  void mutate_snapshot(std::uint8_t n, std::uint8_t v) {
    std::string text = app_->store().get_string("SaveData");
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    for (std::size_t i = 0; i < text.size();) {
      if (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-') {
        std::size_t j = i + 1;
        while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
        numbers.emplace_back(i, j - i);
        i = j;
      } else if (text[i] == '"') {  // skip strings: digits in a name are not numbers
        std::size_t j = i + 1;
        while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
        i = j + 1;
      } else {
        ++i;
      }
    }
    if (numbers.empty()) return;
    const auto [at, length] = numbers[n % numbers.size()];
    text.replace(at, length, std::to_string(values::integer(v)));
    trace("sets SaveData " + Console::quote(text));
    wrote_key("SaveData");
    app_->store().set_string("SaveData", text);
  }

  std::vector<SceneObject*> shown_input_fields() {
    std::vector<SceneObject*> fields;
    std::vector<SceneObject*> todo{&app_->scene().root()};
    while (!todo.empty()) {
      SceneObject* o = todo.back();
      todo.pop_back();
      if (!o->active_in_hierarchy()) continue;
      if (o->input) fields.push_back(o);
      todo.insert(todo.end(), o->children().rbegin(), o->children().rend());
    }
    return fields;
  }

  void type_text(Bytes& in) {
    const std::vector<SceneObject*> fields = shown_input_fields();
    const std::uint8_t f = in.next();
    const std::string text = pick_text(in.next(), in);
    if (!fields.empty()) console_line("type " + object_path(fields[f % fields.size()]) + " " + Console::quote(text));
  }

  void check(const std::string& when) {
    if (!app_->running()) broken("the game stopped " + when);
    const std::string snapshot = app_->store().get_string("SaveData");
    if (planting_) {
      planted_ = snapshot;
      planting_ = false;
    } else if (snapshot != last_snapshot_ && !snapshot.empty() && snapshot != planted_) {
      SaveData data;
      std::string error;
      if (!parse_save_data(snapshot, data, error)) broken("the game wrote a snapshot it cannot read (" + error + ") " + when);
    }
    last_snapshot_ = snapshot;
    if (balances_free_) return;
    for (const char* key : {"Coins", "Crystals"}) {
      const std::int32_t v = app_->store().get_int(key);
      if (v < 0) broken(std::string(key) + " is " + std::to_string(v) + " " + when);
    }
  }

  std::string dir_;
  GameOptions options_;
  std::unique_ptr<GameApp> app_;
  std::ostringstream out_, err_;
  std::unique_ptr<Console> console_;
  long long frames_left_ = kFrameBudget;
  int heavy_left_ = kHeavyBudget;
  bool planting_ = false;    // the input is writing the snapshot key itself
  std::string planted_;      // what it wrote there: not the game's own
  std::string last_snapshot_;  // as the last check read it
  bool balances_free_ = false;  // the input set a balance itself: negative ones are its own
};

// One folder for the whole run, emptied before each input; in memory where
// the system has a place for it, so the store's syncs cost nothing.
const std::string& data_dir() {
  static const std::string dir = [] {
    for (std::string base : {"/dev/shm", "/tmp"}) {
      std::string pattern = base + "/plonky-fuzz-operations-XXXXXX";
      if (mkdtemp(pattern.data())) return pattern;
    }
    std::abort();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const std::string& dir = data_dir();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  Bytes in(data, size);
  std::string header;
  if (size >= 2 && data[0] == '#' && data[1] == '!') header = in.line();
  Run run(dir);
  run.start(header);
  while (!in.done()) run.act(in);
  run.way_back();
  run.stop();
  return 0;
}
