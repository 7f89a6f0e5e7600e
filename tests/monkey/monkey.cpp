// The monkey: plays the headless game for a long run of random legal actions
// under a seed and checks the game after every step.
//
//   plonky_monkey --seed N --steps M [--work DIR] [--keep 1]
//
// --keep 1 keeps the replay and the data folder of a run without a fault too.
// --plant STEP sets the coins below 0 at that step through the console: the
// monkey's own test that a fault is caught, reported and left as a replay.
//
// Actions: taps on buttons a player could press (shown, interactable, not
// covered by another object), typing into a shown input field, tilts, holds,
// waits, ad answers, network drops and returns, restarts. Every action goes
// through the console, so the session is recorded as a replay as it runs.
// After each step: the snapshot parses, no balance is below 0, some button is
// there to press within a minute of game time; every few steps "TotalCups"
// equals the sum of the Tovakers' trophies after a list rebuild; after a
// restart the counters are the ones before it. The run is under the
// sanitizers: any report ends it. A failed run keeps its replay file
// (WORK/monkey-seed-N.replay) and says how to play it back.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/Session.h"
#include "app/SessionRecorder.h"
#include "core/AutManager.h"
#include "core/SaveData.h"
#include "core/slots.h"
#include "platform/console_form.h"
#include "platform/hit_test.h"
#include "platform/placement.h"
#include "roster/MainShop.h"

namespace plonky {
namespace {

namespace fs = std::filesystem;

// The input fields a player could type into now: shown and the one a touch at
// their centre reaches. (The buttons come from the console's `buttons`.)
std::vector<SceneObject*> reachable_fields(Scene& scene) {
  Layout layout;
  lay_out(scene.root(), nullptr, layout);
  std::vector<SceneObject*> out;
  for (const Placed& p : layout.items) {
    SceneObject* o = p.object;
    if (!o || !o->input || p.dim || !o->active_in_hierarchy()) continue;
    if (hit_test(layout, p.centre).target == o) out.push_back(o);
  }
  return out;
}

// Names a player might type; plain, accented, long, reserved.
const char* const kNames[] = {"Zia", "Mirra", "Ode", "Tallo", "Ünï", "日本の星", "Ravlen", "A", "Twelve Chars", "x1y2z3"};

// The counters a restart must bring back as they were (an absent one reads 0).
const char* const kCounters[] = {"Coins", "Crystals", "TotalCups", "Token", "Tier"};

class Monkey {
 public:
  Monkey(std::uint64_t seed, long steps, fs::path work, bool keep, long plant)
      : seed_(seed), steps_(steps), work_(std::move(work)), keep_(keep), plant_(plant), rng_(seed) {}

  int run() {
    std::error_code ec;
    fs::create_directories(work_, ec);
    const fs::path data = work_ / ("data-seed-" + std::to_string(seed_));
    fs::remove_all(data, ec);
    replay_ = work_ / ("monkey-seed-" + std::to_string(seed_) + ".replay");
    GameOptions options;
    options.headless = true;
    options.data_dir = data.string();
    options.seed = seed_;
    options.device_id = "0123456789abcdef0123456789abcdef";
    options.settings_file = (data / "settings.json").string();  // none: the installation's own
    options.record = replay_.string();
    std::string error;
    if (!session_.prepare(options, error)) return fail("the session could not be recorded: " + error);
    app_ = std::make_unique<GameApp>(options, false);
    session_.attach(*app_, false);
    if (!app_->start(error)) return fail("the game did not start: " + error);
    console_ = std::make_unique<Console>(*app_, out_, err_);
    std::cout << "monkey: seed " << seed_ << ", " << steps_ << " steps" << std::endl;
    if (!command("wait 1.5")) return 1;
    for (step_ = 1; step_ <= steps_; ++step_) {
      if (!act()) return 1;
      // Planted after the step's action, so no action of the step (a reload
      // that clears the counters until the snapshot is back) can hide it.
      if (step_ == plant_ && !command("set Coins -5")) return 1;
      if (!check()) return 1;
    }
    console_.reset();
    app_.reset();
    session_.recorder.close();
    if (!keep_) {
      fs::remove(replay_, ec);
      fs::remove_all(data, ec);
    }
    std::cout << "monkey: seed " << seed_ << ": " << steps_ << " steps, " << taps_ << " taps, " << restarts_
              << " restarts, no fault" << std::endl;
    return 0;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

  int fail(const std::string& what) {
    std::cout << "monkey: FAULT at step " << step_ << " of seed " << seed_ << ": " << what << "\n";
    for (const std::string& r : recent_) std::cout << "monkey:   tapped at " << r << "\n";
    if (console_ && app_->running()) {
      // The store as the fault left it; the replay prints the same at its end.
      out_.str("");
      console_->run_line("keys");
      std::cout << "monkey: the store at the fault:\n" << out_.str() << "monkey: end of the store\n";
    }
    std::cout
              << "monkey: replay: plonky-stars --headless --replay " << replay_.string() << std::endl;
    return 1;
  }

  // Runs a console line that must work.
  bool command(const std::string& line) {
    err_.str("");
    out_.str("");
    if (console_->run_line(line) == Console::Status::Ok) return true;
    fail("`" + line + "` failed: " + err_.str());
    return false;
  }

  bool act() {
    const int roll = pick(100);
    if (roll < 60) return tap();
    if (roll < 72) return command("wait " + std::to_string(uniform(0.05, 3.0)));
    if (roll < 78) return command("tilt " + std::to_string(uniform(-1.0, 1.0)));
    if (roll < 84) return command(std::string("hold ") + (pick(2) ? "on" : "off") + " ; wait 0.3");
    if (roll < 88) {
      // No advertisement may be waiting: the console then refuses, which is fine.
      static const char* const kAnswers[] = {"complete", "skip", "fail"};
      console_->run_line(std::string("ad ") + kAnswers[pick(3)]);
      return true;
    }
    if (roll < 95) return command(std::string("network ") + (pick(3) ? "on" : "off"));
    return restart();
  }

  // What a player could press now: the buttons the console's `buttons` prints
  // (shown, interactable, reached by a touch at their centre) and the input
  // fields reached the same way.
  struct Pressable {
    std::string path;
    bool field = false;
  };
  std::vector<Pressable> pressable() {
    std::vector<Pressable> out;
    for (std::string& path : console_->reachable_button_paths()) out.push_back({std::move(path), false});
    for (SceneObject* f : reachable_fields(app_->scene())) out.push_back({SessionRecorder::exact_path(f), true});
    return out;
  }

  bool tap() {
    std::vector<Pressable> choices = pressable();
    if (choices.empty()) return command("wait 0.5");
    const Pressable& o = choices[static_cast<std::size_t>(pick(static_cast<int>(choices.size())))];
    ++taps_;
    recent_.push_back("step " + std::to_string(step_) + ": " + o.path);
    if (recent_.size() > 12) recent_.erase(recent_.begin());
    if (o.field) return command("type " + o.path + " " + Console::quote(kNames[pick(std::size(kNames))]));
    return command("tap " + o.path + " ; frames " + std::to_string(1 + pick(30)));
  }

  // Past the sign-in: the profile is loaded (offline, the game waits on the sign-in panel
  // with the store's counters cleared until it can sign in).
  bool signed_in() {
    const AutManager* aut = slots().rankManager.get();
    return aut && aut->autpan && !aut->autpan->active_in_hierarchy();
  }

  bool restart() {
    ++restarts_;
    // Let what is under way finish (a save, a count-up), then compare across the restart.
    if (!command("wait 3")) return false;
    if (!signed_in()) return command("restart ; wait 3");
    ProfileStore* store = &app_->store();
    std::map<std::string, std::int32_t> before;
    for (const char* k : kCounters) before[k] = store->get_int(k);
    // The nickname comes back from the snapshot: only once there is one.
    const bool saved = !store->get_string("SaveData").empty();
    const std::string name = store->get_string("username");
    if (!command("restart ; wait 3")) return false;
    if (!signed_in()) return true;  // offline now: compared at a later restart
    store = &app_->store();
    for (const char* k : kCounters)
      if (store->get_int(k) != before[k])
        return fail(std::string("a restart changed ") + k + " from " + std::to_string(before[k]) + " to " +
                    std::to_string(store->get_int(k))) == 0;
    if (saved && store->get_string("username") != name)
      return fail("a restart changed the nickname from \"" + name + "\" to \"" + store->get_string("username") + "\"") == 0;
    return true;
  }

  bool mini_game_running() {
    SceneObject* world = app_->scene().root().find_child("MiniGames");
    if (!world || !world->active_in_hierarchy()) return false;
    for (SceneObject* c : world->children()) {
      const std::string& n = c->name;
      if (c->active_in_hierarchy() && n.size() > 5 && n.compare(n.size() - 5, 5, "Field") == 0) return true;
    }
    return false;
  }

  // What is on screen: the shown windows, by name.
  std::string screen() {
    std::string out;
    for (SceneObject* top : app_->scene().root().children()) {
      if (!top->active_in_hierarchy()) continue;
      out += top->name + "[";
      for (SceneObject* c : top->children())
        if (c->active_in_hierarchy()) out += c->name + " ";
      out += "] ";
    }
    return out;
  }

  bool check() {
    ProfileStore& store = app_->store();
    const std::string snapshot = store.get_string("SaveData");
    if (!snapshot.empty()) {
      SaveData d;
      std::string why;
      if (!parse_save_data(snapshot, d, why)) return fail("the snapshot does not parse: " + why) == 0;
    }
    for (const char* k : {"Coins", "Crystals"})
      if (store.get_int(k) < 0) return fail(std::string(k) + " is below 0: " + std::to_string(store.get_int(k))) == 0;

    // A mini-game has no buttons while it runs; it ends by itself once the player loses.
    if (pressable().empty() && !mini_game_running()) {
      if (++stuck_steps_ > 40) return fail("no button to press for 40 steps on " + screen()) == 0;
    } else {
      stuck_steps_ = 0;
    }

    // The rebuild hides the roster window, as the game's own rebuilds do: only while it is not on screen.
    const MainShop* roster = slots().knifeshop.get();
    if (step_ % 10 == 0 && signed_in() && roster && !(roster->personpan && roster->personpan->active_self())) {
      if (!command("call MainShop.Destroychild ; call MainShop.FillList")) return false;
      const MainShop* shop = slots().knifeshop.get();
      if (shop) {
        std::int64_t sum = 0;
        for (const Tovakers& t : shop->knifelist) sum += t.cups;
        if (sum > INT32_MAX) sum = INT32_MAX;
        if (sum < INT32_MIN) sum = INT32_MIN;
        if (store.get_int("TotalCups") != sum)
          return fail("TotalCups is " + std::to_string(store.get_int("TotalCups")) + ", the Tovakers' trophies add up to " +
                      std::to_string(sum)) == 0;
      }
    }
    return true;
  }

  std::uint64_t seed_;
  long steps_;
  fs::path work_;
  bool keep_;
  long plant_;
  fs::path replay_;
  std::mt19937_64 rng_;
  Session session_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<Console> console_;
  std::ostringstream out_, err_;
  long step_ = 0;
  long taps_ = 0, restarts_ = 0;
  int stuck_steps_ = 0;
  std::vector<std::string> recent_;  // the last taps, by exact path and by name
};

}  // namespace
}  // namespace plonky

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  long steps = 1000;
  std::string work = (std::filesystem::temp_directory_path() / "plonky-monkey").string();
  bool keep = false;
  long plant = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (a == "--steps") steps = std::strtol(argv[i + 1], nullptr, 10);
    else if (a == "--work") work = argv[i + 1];
    else if (a == "--keep") keep = std::string(argv[i + 1]) == "1";
    else if (a == "--plant") plant = std::strtol(argv[i + 1], nullptr, 10);
    else {
      std::cerr << "usage: plonky_monkey --seed N --steps M [--work DIR] [--keep 1] [--plant STEP]\n";
      return 2;
    }
  }
  return plonky::Monkey(seed, steps, work, keep, plant).run();
}
