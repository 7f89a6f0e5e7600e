#include "app/GameApp.h"

#include "core/TextTable.h"

#include <chrono>
#include <filesystem>
#include <random>

#include "app/ContentLocation.h"
#include "app/StartContent.h"
#include "core/SavingLoading.h"
#include "core/TextTable.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/Physics2D.h"
#include "platform/data_folder_store.h"
#include "platform/folder_lock.h"
#include "platform/frame_work.h"
#include "platform/writer_store.h"
#include "scene/MainScene.h"

namespace plonky {

struct GameApp::Instance {
  FolderLock lock;  // first member: held until everything below is gone
  Random random;
  std::unique_ptr<DataFolderStore> folder_store;  // the data folder's store,
  std::unique_ptr<WriterStore> writer;            // as the frame sees it (its commits on a writer),
  std::unique_ptr<ProfileStore> store;            // or a test's wrapper around it
  FrameWork frame_work;                           // each frame's own work, with --store-behind
  double store_checked_at = 0;              // clock seconds of the last look at the store's file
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

// Hands every call to the data folder's store, which stays the game's own: a
// test's wrapper goes around this.
class StoreRef : public ProfileStore {
 public:
  explicit StoreRef(ProfileStore& to) : to_(to) {}
  std::int32_t get_int(const std::string& k) override { return to_.get_int(k); }
  std::string get_string(const std::string& k) override { return to_.get_string(k); }
  bool has_key(const std::string& k) override { return to_.has_key(k); }
  bool set_int(const std::string& k, std::int32_t v) override { return said(to_.set_int(k, v)); }
  bool set_string(const std::string& k, const std::string& v) override { return said(to_.set_string(k, v)); }
  bool delete_key(const std::string& k) override { return said(to_.delete_key(k)); }
  bool delete_all() override { return said(to_.delete_all()); }
  bool begin() override { return said(to_.begin()); }
  bool commit() override { return said(to_.commit()); }
  bool commit_then(std::function<void(bool)> answered) override {
    return to_.commit_then([this, answered = std::move(answered)](bool landed) {
      said(landed);
      answered(landed);
    });
  }
  void rollback() override { to_.rollback(); }
  std::map<std::string, Value> dump() override { return to_.dump(); }
  bool plays_on_copy() const override { return to_.plays_on_copy(); }

 private:
  bool said(bool ok) { return report(ok ? StoreFault::None : to_.last_fault()); }
  ProfileStore& to_;
};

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
  const std::string lock_path = data_dir_ + "/plonky-stars.lock";
  std::string lock_problem;
  if (!g->lock.acquire(lock_path, lock_problem)) {
    switch (g->lock.refusal()) {
      case FolderLock::Refusal::InUse:
        error = "another Plonky Stars is already running on " + data_dir_ + " (" + lock_problem + ")";
        return false;
      case FolderLock::Refusal::NotAFolder:
        error = "the data folder " + data_dir_ + " is not a folder (" + lock_problem + ")";
        return false;
      default:
        // A folder that cannot be written: the profile in it is still the
        // player's, so the session plays on a copy of it and says it cannot save.
        break;
    }
  }
  g->log.open_file(data_dir_ + "/plonky-stars.log");
  if (!g->lock.held())
    g->log.line("the data folder " + data_dir_ + " cannot be written (" + lock_problem +
                "); this session plays on a copy of the profile and cannot save until it can");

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
  DataFolderStore::Options so;
  so.path = data_dir_ + "/profile.sqlite3";
  so.lock = &g->lock;
  so.lock_path = lock_path;
  Instance* gi = g.get();
  // The folder store logs from the writer too; those lines reach the log between frames.
  so.log = [gi](const std::string& line) {
    if (gi->writer) gi->writer->log_line(line);
    else gi->log.line(line);
  };
  DesktopDevice* device = device_.get();
  so.stamp = [device] { return device->local_now().to_text(); };
  so.open = open_store_file;
  g->folder_store = std::make_unique<DataFolderStore>(std::move(so));
  // Headless, every answer is waited for, so what a script prints never
  // depends on the disk's speed; the window never waits for the disk.
  WriterStore::Options wo;
  wo.answer_inline = clock_ == &virtual_clock_ && !options_.store_behind;
  wo.log = [gi](const std::string& line) { gi->log.line(line); };
  g->writer = std::make_unique<WriterStore>(*g->folder_store, std::move(wo));
  g->writer->on_write_failed([](StoreFault fault) {
    if (SavingLoading* save = slots().saveload.get()) save->write_failed(fault);
  });
  if (wrap_store) g->store = wrap_store(std::make_unique<StoreRef>(*g->writer));
  ProfileStore& store = g->store ? *g->store : *g->writer;
  if (on_store_open) on_store_open(store);

  g->services.clock = clock_;
  g->services.random = &g->random;
  g->services.store = &store;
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
  // Every write sent reaches the disk before the store closes, within a bound.
  instance_->writer->finish(std::chrono::milliseconds(3000));
  if (options_.store_behind) instance_->log.line(instance_->frame_work.summary());
  instance_->store.reset();
  instance_.reset();          // store closed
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
    one_frame(kFrameTime);
  }
}

void GameApp::frame(double dt) {
  if (!instance_) return;
  if (clock_ == &virtual_clock_) virtual_clock_.advance(dt);
  one_frame(dt);
}

// The frame's own work: the store's answers (a purchase shown once it
// landed), the service's answers, the scene, the look at the store's file.
void GameApp::one_frame(double dt) {
  const auto began = std::chrono::steady_clock::now();
  instance_->writer->deliver();
  instance_->ads->pump();  // the service's answers arrive on the main thread, before the frame
  instance_->engine->frame(dt);
  watch_store();
  if (instance_ && options_.store_behind) instance_->frame_work.add(std::chrono::steady_clock::now() - began);
}

// Once a second the store looks whether its file is still there (and goes back
// to it when a fault kept it away); what it found is told to the player by the
// save controller, between frames.
void GameApp::watch_store() {
  Instance& g = *instance_;
  if (!g.writer) return;
  const double now = clock_->seconds();
  if (now - g.store_checked_at >= 1.0 || now < g.store_checked_at) {
    g.store_checked_at = now;
    g.writer->recover();  // the look runs on the writer; its notice comes back later
  }
  SavingLoading* saveload = slots().saveload.get();
  if (!saveload) return;  // told once the scene is back
  const StoreNotice notice = g.writer->take_notice();
  if (notice.kind == StoreNotice::Kind::None) return;
  // A new folder: the log goes on in it too.
  if (notice.kind == StoreNotice::Kind::Rewritten) g.log.open_file(data_dir_ + "/plonky-stars.log");
  saveload->store_notice(notice);
}

Engine& GameApp::engine() { return *instance_->engine; }
ProfileStore& GameApp::store() { return *instance_->services.store; }
Log& GameApp::log() { return instance_->log; }
Random& GameApp::random() { return instance_->random; }
HeadlessAudio& GameApp::audio() { return instance_->audio; }
const RosterContent& GameApp::content() const { return instance_->content; }
InputState& GameApp::input() { return instance_->input; }
LocalAdvertising& GameApp::ads() { return *instance_->ads; }

}  // namespace plonky
