#include "app/GameApp.h"

#include "core/TextTable.h"

#include <filesystem>
#include <random>

#include "app/ContentLocation.h"
#include "app/StartContent.h"
#include "core/TextTable.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/Physics2D.h"
#include "platform/folder_lock.h"
#include "scene/MainScene.h"

namespace plonky {

struct GameApp::Instance {
  FolderLock lock;  // first member: held until everything below is gone
  Random random;
  std::unique_ptr<ProfileStore> store;
  Log log;
  Config config;
  HeadlessAudio audio;
  InputState input;
  RosterContent content;
  Services services;
  std::unique_ptr<LocalAdvertising> ads;  // outlives the scene, whose controllers are its listeners
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Physics2D> physics;  // the mini-games' world, stepped by the engine
};

GameApp::GameApp(GameOptions options, bool real_time)
    : options_(std::move(options)), clock_(real_time ? static_cast<Clock*>(&real_clock_) : &virtual_clock_) {
  data_dir_ = options_.data_dir.empty() ? default_data_dir() : options_.data_dir;
  // One seed for the whole session, restarts included, so a recording names it.
  if (!options_.seed) options_.seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
  DesktopDevice::Options d;
  d.data_dir = data_dir_;
  d.device_id = options_.device_id;
  d.system_language = options_.system_language;
  if (options_.offline) d.network = false;
  d.clock_start = options_.clock;
  d.launch_urls = real_time;  // headless runs record the addresses, they open nothing
  device_ = std::make_unique<DesktopDevice>(d, *clock_);
}

GameApp::~GameApp() { stop(); }

namespace {

// Moves `from` to `to` when it exists; false when it exists and cannot be moved.
bool move_if_there(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec))) return true;
  fs::rename(from, to, ec);
  return !ec;
}

// A damaged store file is moved aside with its write-ahead log and its index
// (the log may hold the latest commits), never deleted, and a new one begun.
// A store that cannot be used for any other reason (full disk, no permission,
// held by another program) is left exactly where it is: this session plays on
// a copy in memory whose every write reports that it was not saved.
std::unique_ptr<ProfileStore> open_store(const std::string& dir, Log& log, const DateTime& now) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = dir + "/profile.sqlite3";
  std::string error;
  StoreFault fault = StoreFault::None;
  if (auto s = SqliteProfileStore::open(path, error, &fault)) return s;
  if (fault != StoreFault::Damaged) {
    std::map<std::string, ProfileStore::Value> values;
    const bool copied = fs::exists(path, ec) && SqliteProfileStore::read_all(path, values);
    log.line("store " + path + " cannot be used (" + fault_name(fault) + ": " + error + "); it stays where it is; " +
             (copied ? "this session plays on a copy of it" : "this session plays on an empty profile") +
             " and cannot save");
    auto m = memory_store_with(values);
    m->keep_unsaved(fault);
    return m;
  }
  std::string stamp = now.to_text();
  for (char& c : stamp) c = c == ' ' ? '_' : c == ':' ? '-' : c;
  std::string aside = path + ".unreadable-" + stamp;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".unreadable-" + stamp + "-" + std::to_string(n);
  // The log and the index first: a main file moved without them would leave
  // them to be taken for the new store's.
  const bool moved = move_if_there(path + "-wal", aside + "-wal") && move_if_there(path + "-shm", aside + "-shm") &&
                     move_if_there(path, aside);
  log.line("store " + path + " could not be opened (" + error + "); " +
           (moved ? "moved to " + aside + " (with its -wal and -shm)" : std::string("it stays where it is")) +
           "; starting a new one");
  if (moved)
    if (auto s = SqliteProfileStore::open(path, error, &fault)) return s;
  log.line("store: no file could be opened (" + error + "); this session keeps its profile in memory and cannot save");
  auto m = std::make_unique<MemoryProfileStore>();
  m->keep_unsaved(fault == StoreFault::None || fault == StoreFault::Damaged ? StoreFault::Io : fault);
  return m;
}

// The house ads' behaviour from the settings: "adsLoadFails" makes every load
// fail, "adsInitFails" the initialisation, "adsLoadSeconds" and "adsSeconds"
// set how long a load takes and how long an ad runs.
LocalAdvertising::Options ads_options(const Config& config) {
  LocalAdvertising::Options o;
  o.loads_fail = config.get_bool("adsLoadFails", false);
  o.init_fails = config.get_bool("adsInitFails", false);
  auto seconds = [&config](const char* key, double fallback) {
    const auto it = config.values().find(key);
    if (it == config.values().end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    return v >= 0 && v <= 600 ? v : fallback;
  };
  o.load_seconds = seconds("adsLoadSeconds", o.load_seconds);
  o.ad_seconds = seconds("adsSeconds", o.ad_seconds);
  return o;
}

}  // namespace

bool GameApp::start(std::string& error) {
  if (instance_) return true;
  auto g = std::make_unique<Instance>();
  std::error_code ec;
  std::filesystem::create_directories(data_dir_, ec);
  // One game per data folder: a second one would undo the first one's saves.
  // It stops here, before the log or the store is touched.
  if (std::string why; !g->lock.acquire(data_dir_ + "/plonky-stars.lock", why)) {
    error = "another Plonky Stars is already running on " + data_dir_ + " (" + why + ")";
    return false;
  }
  g->log.open_file(data_dir_ + "/plonky-stars.log");

  const std::string content_dir = find_content_dir(content_search_for_this_process(options_.content_dir), error);
  if (content_dir.empty()) return false;
  g->services.content_dir = content_dir;  // the screen files are read from it too
  if (!load_roster_content(content_dir + "/roster.json", g->content, error)) {
    error = "the roster content could not be read: " + error;
    return false;
  }
  if (const std::vector<std::string> problems = start_content_problems(content_dir); !problems.empty()) {
    for (const std::string& p : problems) g->log.line("content: " + p);
    error = "the game's content is not whole: " + problems.front();
    for (std::size_t i = 1; i < problems.size(); ++i) error += "; " + problems[i];
    return false;
  }
  for (const std::string& problem : load_game_texts(content_dir + "/text")) g->log.line("texts: " + problem);
  g->config.overlay_file(content_dir + "/settings.json", &g->log);
  g->config.overlay_file(options_.settings_file.empty() ? user_settings_path() : options_.settings_file, &g->log);

  // The device opens only the two addresses the game has: the store page and the privacy policy.
  std::vector<std::string> urls{"market://details?id=" + g->config.get_string("storePackageId")};
  if (!g->config.get_string("privacyPolicyUrl").empty()) urls.push_back(g->config.get_string("privacyPolicyUrl"));
  device_->set_allowed_urls(urls);

  g->random.reseed(*options_.seed);
  g->store = open_store(data_dir_, g->log, device_->local_now());
  if (wrap_store) g->store = wrap_store(std::move(g->store));
  if (on_store_open) on_store_open(*g->store);

  g->services.clock = clock_;
  g->services.random = &g->random;
  g->services.store = g->store.get();
  g->services.device = device_.get();
  g->services.log = &g->log;
  g->services.audio = front_audio_ ? front_audio_ : &g->audio;
  g->services.presenter = front_presenter_;
  g->services.config = &g->config;
  g->services.input = &g->input;
  g->services.data_dir = data_dir_;
  g->services.text_measure = text_measure_;
  g->ads = std::make_unique<LocalAdvertising>(*clock_, ads_options(g->config));
  g->services.ads = g->ads.get();

  slots().reset_all();
  const RosterContent* roster = &g->content;
  g->engine = std::make_unique<Engine>(g->services, [roster](Scene& s) { build_main_scene(s, *roster); });
  g->engine->on_reload = [] { slots().reset_all(); };
  g->physics = std::make_unique<Physics2D>(g->engine->scene());
  g->engine->set_physics(g->physics.get());
  instance_ = std::move(g);
  instance_->engine->boot();
  return true;
}

void GameApp::stop() {
  if (!instance_) return;
  instance_->engine->set_physics(nullptr);
  instance_->physics.reset();  // before the scene it serves
  instance_->engine.reset();  // objects destroyed, slots released (each forgets its ads)
  slots().reset_all();
  instance_.reset();          // store closed: every write is already committed
}

bool GameApp::reload_screens(std::vector<std::string>& errors, bool now) {
  errors.clear();
  if (!instance_) return false;
  {
    Scene scratch(instance_->services);  // never begun: no controller runs or claims a slot
    build_main_scene(scratch, instance_->content, &errors);
  }
  if (!errors.empty()) {
    log().line("screens: " + std::to_string(errors.size()) + " problem(s) in the screen files; the running scene is kept");
    if (MajorSc* menu = slots().mainMenu.get())
      menu->NotificationStart("Screen files: " + std::to_string(errors.size()) + " problem(s), see the log");
    return false;
  }
  log().line("screens: reloaded");
  if (now) engine().reload_now();
  else engine().request_reload();
  return true;
}

bool GameApp::restart(std::string& error) {
  stop();
  return start(error);
}

void GameApp::advance_frames(long long frames) {
  for (long long i = 0; i < frames && instance_; ++i) {
    virtual_clock_.advance(kFrameTime);
    instance_->ads->pump();
    instance_->engine->frame(kFrameTime);
  }
}

void GameApp::frame(double dt) {
  if (!instance_) return;
  if (clock_ == &virtual_clock_) virtual_clock_.advance(dt);
  instance_->ads->pump();  // the service's answers arrive on the main thread, before the frame
  instance_->engine->frame(dt);
}

Engine& GameApp::engine() { return *instance_->engine; }
ProfileStore& GameApp::store() { return *instance_->store; }
Log& GameApp::log() { return instance_->log; }
Random& GameApp::random() { return instance_->random; }
HeadlessAudio& GameApp::audio() { return instance_->audio; }
const RosterContent& GameApp::content() const { return instance_->content; }
InputState& GameApp::input() { return instance_->input; }
LocalAdvertising& GameApp::ads() { return *instance_->ads; }

}  // namespace plonky
