#include "app/GameApp.h"

#include <filesystem>
#include <random>

#include "content/content_dir.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/Physics2D.h"
#include "scene/MainScene.h"

namespace plonky {

struct GameApp::Instance {
  Random random;
  std::unique_ptr<ProfileStore> store;
  Log log;
  Config config;
  HeadlessAudio audio;
  InputState input;
  RosterContent content;
  Services services;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Physics2D> physics;  // the mini-games' world, stepped by the engine
};

GameApp::GameApp(GameOptions options, bool real_time)
    : options_(std::move(options)), clock_(real_time ? static_cast<Clock*>(&real_clock_) : &virtual_clock_) {
  data_dir_ = options_.data_dir.empty() ? default_data_dir() : options_.data_dir;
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

// A store file that cannot be opened is moved aside, never deleted, and a new one begun.
std::unique_ptr<ProfileStore> open_store(const std::string& dir, Log& log, const DateTime& now) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string path = dir + "/profile.sqlite3";
  std::string error;
  if (auto s = SqliteProfileStore::open(path, error)) return s;
  std::string stamp = now.to_text();
  for (char& c : stamp) c = c == ' ' ? '_' : c == ':' ? '-' : c;
  const std::string aside = path + ".unreadable-" + stamp;
  fs::rename(path, aside, ec);
  log.line("store " + path + " could not be opened (" + error + "); " +
           (ec ? "it stays where it is" : "moved to " + aside) + "; starting a new one");
  if (!ec)
    if (auto s = SqliteProfileStore::open(path, error)) return s;
  log.line("store: no file could be opened (" + error + "); this session keeps its profile in memory");
  return std::make_unique<MemoryProfileStore>();
}

}  // namespace

bool GameApp::start(std::string& error) {
  if (instance_) return true;
  auto g = std::make_unique<Instance>();
  std::error_code ec;
  std::filesystem::create_directories(data_dir_, ec);
  g->log.open_file(data_dir_ + "/plonky-stars.log");

  g->services.content_dir = options_.content_dir;
  const std::string content = content_dir(&g->services);
  if (!load_roster_content(content + "/roster.json", g->content, error)) {
    error = "the roster content could not be read: " + error;
    return false;
  }
  g->config.overlay_file(content + "/settings.json", &g->log);
  g->config.overlay_file(options_.settings_file.empty() ? user_settings_path() : options_.settings_file, &g->log);

  // The device opens only the two addresses the game has: the store page and the privacy policy.
  std::vector<std::string> urls{"market://details?id=" + g->config.get_string("storePackageId")};
  if (!g->config.get_string("privacyPolicyUrl").empty()) urls.push_back(g->config.get_string("privacyPolicyUrl"));
  device_->set_allowed_urls(urls);

  g->random.reseed(options_.seed ? *options_.seed : std::random_device{}());
  g->store = open_store(data_dir_, g->log, device_->local_now());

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
  instance_->engine.reset();  // objects destroyed, slots released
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
    instance_->engine->frame(kFrameTime);
  }
}

void GameApp::frame(double dt) {
  if (instance_) instance_->engine->frame(dt);
}

Engine& GameApp::engine() { return *instance_->engine; }
ProfileStore& GameApp::store() { return *instance_->store; }
Log& GameApp::log() { return instance_->log; }
Random& GameApp::random() { return instance_->random; }
HeadlessAudio& GameApp::audio() { return instance_->audio; }
const RosterContent& GameApp::content() const { return instance_->content; }
InputState& GameApp::input() { return instance_->input; }

}  // namespace plonky
