#include "app/window/WindowLoop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <unistd.h>

#include "app/Console.h"
#include "app/Session.h"
#include "app/SessionRecorder.h"
#include "app/window/GameIcon.h"
#include "app/window/PadMapping.h"
#include "app/window/WindowConsole.h"
#include "menu/WindowManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/action.h"
#include "platform/button_tap.h"
#include "platform/hit_test.h"
#include "platform/layout.h"
#include "platform/log.h"

namespace plonky::window {

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// CPU milliseconds the calling thread has used: a frame's own work, whatever
// else the machine runs.
double thread_cpu_ms() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Clips the game plays by name, made ahead so the first press sounds at once.
const char* const kKnownClips[] = {"click", "backclick", "homeclick", "selectpers", "startmatch", "endmatch",
                                   "powerpointsadd", "upgradepers", "box_shown", "box_open", "coins", "power_points",
                                   "summary", "close", "rarity_road", "rarity_super_rare", "rarity_rare",
                                   "rarity_epic", "rarity_mythic", "rarity_legendary", "gadget",
                                   "game_bounce", "game_spring", "game_break", "game_cloud", "game_flap",
                                   "game_pass", "game_crash", "game_fall", "game_best"};

void erase_last_code_point(std::string& s) {
  if (s.empty()) return;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

void collect_pictures(const SceneObject& o, std::vector<std::pair<std::string, Vec2>>& out, int depth) {
  if (o.image && !o.image->picture.empty() && o.rect) out.push_back({o.image->picture, o.rect->size});
  if (depth > 40) return;
  for (const SceneObject* c : o.children()) collect_pictures(*c, out, depth + 1);
}

}  // namespace

double process_age_ms() {
#ifdef __EMSCRIPTEN__
  return emscripten_get_now();  // a page has no process table: the time since it started
#endif
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  unsigned long long start_ticks = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) start_ticks = std::stoull(field);
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  const double now_ms = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return now_ms - static_cast<double>(start_ticks) / ticks * 1000.0;
}

WindowLoop::WindowLoop(GameApp& app, Window& window, Motion& motion, SdlAudio& audio, FontMeasure& measure)
    : app_(app), window_(window), motion_(motion), audio_(audio), measure_(measure) {}

WindowLoop::~WindowLoop() {
  if (focused_) SDL_StopTextInput();
  close_pads_and_sensors();
  write_stats();
  renderer_.reset();
  art_.reset();
  if (started_) IMG_Quit();
}

bool WindowLoop::start(std::string& error) {
  if (!measure_.open(error)) return false;
  art_ = std::make_unique<Art>(window_.renderer(), &measure_.fonts(), looks_from(app_.content()));
  renderer_ = std::make_unique<SceneRenderer>(window_.renderer(), measure_, *art_, motion_);
  // PLONKY_DRAW_BATCH=0 sends the draws one by one in the tree's order, as a
  // yardstick for what grouping them saves (scripts/window-figures).
  if (const char* batch = std::getenv("PLONKY_DRAW_BATCH"); batch && std::string(batch) == "0")
    renderer_->set_batching(false);
  IMG_Init(IMG_INIT_PNG);

  // The window's icon: the game's own star, as the desktop's menus show it.
  if (SDL_Surface* icon = raster_surface(paint_game_icon(64))) {
    SDL_SetWindowIcon(window_.sdl(), icon);
    SDL_FreeSurface(icon);
  }
  SDL_StopTextInput();  // typing starts only in a focused field
  open_pads_and_sensors();
  clock_start_ = Clock::now();
  last_frame_ = clock_start_;
  deadline_ = clock_start_;
  engine_seen_ = &app_.engine();
  frame_seen_ = app_.engine().frame_number();
  started_ = true;
  {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.sdl());
    const int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    pacer_ = FramePacer(refresh_interval(hertz), window_.vsync(), clock_start_);
  }
  // The first frame: what the game shows before any time has passed.
  const auto t0 = Clock::now();
  renderer_->warm_up();
  draw(/*force=*/true);
  present_and_pace(t0, true);
  return true;
}

int WindowLoop::run() {
  while (frame()) {
  }
  return 0;
}

void WindowLoop::run_frames(long long frames) {
  for (long long i = 0; i < frames && !quit_; ++i) frame();
}

void WindowLoop::play_frame(double dt) {
  next_dt_ = dt;
  frame();
}

// A recording keeps what the window did to the game as the console command that does the same.
void WindowLoop::record(const std::string& name, const std::string& command) {
  if (SessionRecorder* r = app_.recorder(); r && app_.running())
    r->command(static_cast<long long>(app_.engine().frame_number()), name, command);
}

void WindowLoop::forget_objects_if_restarted() {
  const Engine* e = &app_.engine();
  if (e != engine_seen_ || e->frame_number() < frame_seen_) {
    if (focused_) SDL_StopTextInput();
    focused_ = pressed_ = drag_view_ = 0;
    held_ = dragging_ = false;
    composition_.clear();
    motion_.set_pressed(0);
    prewarmed_ = false;
    frames_since_text_plan_ = 120;
  }
  engine_seen_ = e;
  frame_seen_ = e->frame_number();
}

bool WindowLoop::frame() {
  if (!started_ || quit_) return false;
  const auto start = Clock::now();
  cpu_at_start_ = thread_cpu_ms();
  parts_.between = waited_cpu_ > 0 ? ms_between(waited_, start) : 0;
  between_cpu_ = waited_cpu_ > 0 ? cpu_at_start_ - waited_cpu_ : 0;
  double dt = std::clamp(std::chrono::duration<double>(start - last_frame_).count(), 0.0, 0.1);
  if (playback_) dt = next_dt_ >= 0 ? next_dt_ : kFrameTime;
  next_dt_ = -1;
  last_frame_ = start;
  forget_objects_if_restarted();

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const bool players = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                         e.type == SDL_MOUSEWHEEL || e.type == SDL_KEYDOWN || e.type == SDL_KEYUP ||
                         e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING;
    if (!playback_ || !players) handle(e);  // a replay brings its own input
  }
  if (quit_) return false;
  if (!app_.running()) return false;
  if (!playback_) update_input(dt);
  if (SessionRecorder* r = app_.recorder())
    r->frame(static_cast<long long>(app_.engine().frame_number()), dt, app_.input());

  const MiniGameManager* games = slots().miniGameManager.get();
  motion_.hold_ambient(games && games->paused);  // a paused match stands still under its card
  motion_.advance(std::chrono::duration<double>(start - clock_start_).count());
  const auto game_start = Clock::now();
  app_.frame(dt);
  forget_objects_if_restarted();
  // Recorded as the answer it gave, so a replay headless fails the ad there too.
  if (const std::string answer = house_ad_.sync(); !answer.empty()) record("ad", answer);
  keep_screen_awake_as_the_game_asks();
  touch_delta_ = {0, 0};
  audio_.poll();

  const auto draw_start = Clock::now();
  parts_.game = ms_between(game_start, draw_start);
  // A minimised or hidden window draws nothing; a frame the same as the one on
  // screen is neither drawn nor presented.
  out_of_sight_ = (SDL_GetWindowFlags(window_.sdl()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  const bool drew = !out_of_sight_ && draw(/*force=*/false);
  parts_.draw = ms_between(draw_start, Clock::now());
  parts_.paint = art_->painted_ms();
  parts_.text = renderer_->text_ms();
  parts_.changes = drew ? renderer_->batch().changes() : 0;
  present_and_pace(start, drew);
  return !quit_;
}

bool WindowLoop::draw(bool force) {
  SceneRenderer::State st;
  st.focused = focused_;
  st.pressed = pressed_;
  st.composition = composition_;
  // The caret's blink starts over at each keystroke, so it shows while the player types.
  st.time = std::chrono::duration<double>(Clock::now() - caret_from_).count();
  art_->next_frame();
  art_->set_budget(Art::budget_for(window_.letterbox().scale));
  renderer_->set_text_budget(SceneRenderer::text_budget(window_.letterbox().scale));
  app_.engine().lay_out();  // what the console or an event changed since the frame's own layout step
  if (force) renderer_->forget_shown();
  return renderer_->draw(app_.scene().root(), window_.letterbox(), st, /*only_if_changed=*/true);
}

void WindowLoop::present_and_pace(Clock::time_point work_start, bool drew) {
  const auto present_start = Clock::now();
  const double present_cpu_from = thread_cpu_ms();
  if (drew) {
    SDL_RenderPresent(window_.renderer());
    ++presents_;
  }
  parts_.present_cpu = thread_cpu_ms() - present_cpu_from;
  const auto done = Clock::now();
  parts_.present = ms_between(present_start, done);
  parts_.presented = drew;
  if (first_frame_ms_ < 0) {
    first_frame_ms_ = process_age_ms();
    app_.log().line("window: first frame drawn " + std::to_string(static_cast<long>(first_frame_ms_)) +
                    " ms after the process started (" + window_.renderer_name() + ")");
  }

  // Things that may wait until the first frame is up: the sound device, painting ahead.
  if (!audio_tried_) {
    audio_tried_ = true;
    // A Tovaker's own sound is made when it first plays: made ahead, the roster's
    // sounds held some 12 MB for the few a session plays.
    std::vector<std::string> clips(std::begin(kKnownClips), std::end(kKnownClips));
    std::string error;
    if (!audio_.open(clips, error)) app_.log().line("window: " + error + "; the game runs silent");
  }
  if (!prewarmed_) prewarm_pictures();

  deadline_ = pacer_.after_frame(done, drew, present_start);
  // Out of sight the game ticks ten times a second: its clocks go on, nothing is drawn.
  if (out_of_sight_) deadline_ = std::max(deadline_, done + std::chrono::milliseconds(100));
  // Painting and line making get what is left of the frame's interval.
  const auto paint_until = std::max(deadline_, work_start + std::chrono::duration_cast<Clock::duration>(
                                                               std::chrono::duration<double>(pacer_.interval()))) -
                           std::chrono::milliseconds(3);
  if (art_->queued() > 0)  // what the painter finished is uploaded at least one a frame
    art_->work(std::chrono::duration<double>(paint_until - Clock::now()).count());
  // Label lines of every screen, shown or not, are made in what time is left; looked
  // for again every two seconds, since texts change (numbers, languages).
  if (renderer_->texts_queued() == 0 && ++frames_since_text_plan_ >= 120) {
    frames_since_text_plan_ = 0;
    renderer_->plan_texts(app_.scene());
  }
  // At least a millisecond of it a frame, so they come even when frames have no time to spare.
  if (renderer_->texts_queued() > 0)
    renderer_->make_texts(app_.scene(), window_.letterbox().scale,
                          std::max(0.001, std::chrono::duration<double>(paint_until - Clock::now()).count()));
  // A frame's figures count all its work: the painting and line making after
  // the present, and what ran between the last frame and this one (a console
  // script's taps and commands).
  parts_.cpu = thread_cpu_ms() - cpu_at_start_ + between_cpu_;
  if (first_frame_recorded_) {
    frame_ms_.push_back(ms_between(work_start, Clock::now()) + parts_.between);
    if (std::getenv("PLONKY_FRAME_STATS")) {
      frame_window_.push_back(top_window_name());
      frame_parts_.push_back(parts_);
    }
  }
  first_frame_recorded_ = true;
  if (paced_by_host_) {
    waited_ = Clock::now();
    waited_cpu_ = thread_cpu_ms();
    return;
  }
  // Waiting, the loop wakes at once for the player's input.
  for (auto now = Clock::now(); now < deadline_; now = Clock::now()) {
    const int ms = static_cast<int>(std::chrono::duration<double, std::milli>(deadline_ - now).count());
    if (ms < 1) {
      std::this_thread::sleep_until(deadline_);
      break;
    }
    if (SDL_WaitEventTimeout(nullptr, ms)) break;
  }
  waited_ = Clock::now();
  waited_cpu_ = thread_cpu_ms();
}

void WindowLoop::prewarm_pictures() {
  prewarmed_ = true;
  const float s = window_.letterbox().scale;
  std::vector<std::pair<std::string, Vec2>> found;
  collect_pictures(app_.scene().root(), found, 0);
  // Every template but the Tovakers' models: 159 models would take some 50 MB of
  // textures at 540x960 (200 MB at 1080x1920); a model is painted by the
  // painter thread when it first shows, within a frame or two.
  for (const SceneObject* c : app_.scene().library().children())
    if (c->name != "Models") collect_pictures(*c, found, 1);
  for (const auto& [name, size] : found)  // world pictures are sized in world units: they are painted when seen
    if (size.x * s >= 8 && size.y * s >= 8) art_->prewarm({name}, size.x * s, size.y * s);
  std::vector<std::string> portraits;
  for (const Picture& p : app_.scene().pictures("MiniIcoMenu/")) portraits.push_back(p);
  art_->prewarm(portraits, 260 * s, 260 * s);
}

std::string WindowLoop::top_window_name() {
  SceneObject* canvas = app_.scene().root().find_child("Canvas");
  if (!canvas) return "-";
  for (std::size_t i = canvas->child_count(); i-- > 0;) {
    SceneObject* w = canvas->child(i);
    // A window is a full-canvas panel with a face (the input layer spans the canvas too, bare).
    if (w->active_self() && w->image && w->rect && w->rect->size.x >= kCanvasWidth && w->rect->size.y >= kCanvasHeight)
      return w->name;
  }
  return "-";
}

void WindowLoop::write_stats() const {
  const char* path = std::getenv("PLONKY_FRAME_STATS");
  if (!path || !*path) return;
  std::ofstream out(path);
  out << "first_frame_ms " << first_frame_ms_ << '\n';
  if (renderer_)
    out << "text_textures " << renderer_->text_count() << " pixels " << renderer_->text_pixels()
        << " most_drawn_in_a_frame " << renderer_->peak_drawn_text_pixels() << '\n';
  if (art_) out << "picture_bytes_most_drawn_in_a_frame " << art_->peak_drawn_bytes() << " missed " << art_->missed() << '\n';
  out << "presents " << presents_ << " vsync " << (pacer_.vsync() ? 1 : 0) << '\n';
  out << "# frame TOTAL_MS WINDOW GAME_MS DRAW_MS PRESENT_MS PAINT_MS TEXT_MS PRESENTED CPU_MS BETWEEN_MS PRESENT_CPU_MS CHANGES (paint and "
         "text are of the drawing; PRESENTED 0: the same as the frame on screen, not drawn; CPU_MS: the main thread's "
         "CPU time for the whole frame, its painting and line making after the present included; BETWEEN_MS: what "
         "ran between the last frame and this one, a script's commands; TOTAL_MS includes it; CHANGES: texture, blend or clip "
         "changes between the drawn frame's draws)\n";
  for (std::size_t i = 0; i < frame_ms_.size(); ++i) {
    out << "frame " << frame_ms_[i] << ' ' << (i < frame_window_.size() ? frame_window_[i] : "-");
    if (i < frame_parts_.size())
      out << ' ' << frame_parts_[i].game << ' ' << frame_parts_[i].draw << ' ' << frame_parts_[i].present << ' '
          << frame_parts_[i].paint << ' ' << frame_parts_[i].text << ' ' << (frame_parts_[i].presented ? 1 : 0)
          << ' ' << frame_parts_[i].cpu << ' ' << frame_parts_[i].between << ' ' << frame_parts_[i].present_cpu << ' '
          << frame_parts_[i].changes;
    out << '\n';
  }
}

Vec2 WindowLoop::window_point(Vec2 canvas) const {
  const Vec2 px = window_.letterbox().to_window(canvas);
  const Vec2 unit = window_.to_pixels(1, 1);  // drawing pixels per window coordinate
  return {unit.x > 0 ? px.x / unit.x : px.x, unit.y > 0 ? px.y / unit.y : px.y};
}

Vec2 WindowLoop::canvas_point(int x, int y) const {
  const Vec2 px = window_.to_pixels(static_cast<float>(x), static_cast<float>(y));
  return window_.letterbox().to_canvas(px);
}

void WindowLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) pointer_down(canvas_point(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (held_) pointer_move(canvas_point(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) pointer_up(canvas_point(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      wheel(canvas_point(mx, my), e.wheel.preciseY, e.wheel.preciseX);
      break;
    }
    case SDL_KEYDOWN: key(e.key.keysym.sym, true, e.key.repeat != 0, e.key.keysym.mod); break;
    case SDL_KEYUP: key(e.key.keysym.sym, false, false, e.key.keysym.mod); break;
    case SDL_TEXTINPUT:
      composition_.clear();
      type_text(e.text.text);
      break;
    case SDL_TEXTEDITING:
      composition_ = e.edit.text;
      caret_from_ = Clock::now();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: pause_if_playing(); break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window_.note_geometry();
          if (renderer_) renderer_->forget_shown();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          if (renderer_) renderer_->forget_shown();  // what the desktop showed instead is gone
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: pause_if_playing(); break;  // a phone sends the game away
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->forget_shown();  // what was on screen is gone with the device
      break;
    case SDL_CONTROLLERDEVICEADDED: pad_added(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: pad_removed(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: pad_button(e.cbutton.button, true); break;
    case SDL_CONTROLLERBUTTONUP: pad_button(e.cbutton.button, false); break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad_stick_ = stick_tilt(e.caxis.value);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- controllers and sensors

void WindowLoop::open_pads_and_sensors() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    app_.log().line(std::string("window: no game controllers or sensors: ") + SDL_GetError());
    return;
  }
  pads_started_ = true;
  // Controllers already there arrive as "added" events, like those plugged in later.
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) {
      accelerometer_ = s;
      app_.log().line(std::string("window: accelerometer ") + (SDL_SensorGetName(s) ? SDL_SensorGetName(s) : "") +
                      " tilts the game");
      break;
    }
  }
}

void WindowLoop::close_pads_and_sensors() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  pads_.clear();
  if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
  accelerometer_ = nullptr;
  if (pads_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  pads_started_ = false;
}

void WindowLoop::pad_added(int device_index) {
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) return;
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  for (auto& [known, p] : pads_)
    if (known == id) {
      SDL_GameControllerClose(pad);  // already open: the open above only counted it once more
      return;
    }
  pads_.push_back({id, pad});
  const char* name = SDL_GameControllerName(pad);
  app_.log().line(std::string("window: game controller ") + (name ? name : "") + " plays");
}

void WindowLoop::pad_removed(int instance_id) {
  for (std::size_t i = 0; i < pads_.size(); ++i)
    if (pads_[i].first == instance_id) {
      SDL_GameControllerClose(static_cast<SDL_GameController*>(pads_[i].second));
      pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  // A controller pulled out mid-press lets go of everything.
  pad_a_ = pad_left_ = pad_right_ = false;
  pad_stick_ = 0;
  sync_hold();
  pause_if_playing();
}

void WindowLoop::pad_button(int button, bool down) {
  if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) pad_left_ = down;
  if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) pad_right_ = down;
  switch (pad_action(button)) {
    case PadAction::Hold:
      pad_a_ = down;
      sync_hold();
      if (down) confirm();
      break;
    case PadAction::Back:
      if (down) back();
      break;
    case PadAction::Pause:
      if (down) toggle_pause();
      break;
    case PadAction::None: break;
  }
}

void WindowLoop::sync_hold() { app_.input().primary_held = held_ || space_ || pad_a_; }

// A on a controller: the screen's own go-ahead button, when it has one.
void WindowLoop::confirm() {
  if (focused_) return;
  record("call", "call WindowManager.Confirm");
  if (WindowManager* windows = slots().windowManager.get()) windows->Confirm();
}

bool WindowLoop::toggle_pause() {
  MiniGameManager* games = slots().miniGameManager.get();
  if (!games) return false;
  if (games->paused) games->Resume();
  else if (games->playing()) games->Pause();
  else return false;
  return true;
}

void WindowLoop::pause_if_playing() {
  if (MiniGameManager* games = slots().miniGameManager.get(); games && games->playing() && !games->paused)
    games->Pause();
}

void WindowLoop::toggle_fullscreen() {
  window_.set_fullscreen(!window_.fullscreen());
}

void WindowLoop::run_actions(const std::vector<Action>& actions, const char* what) {
  const std::vector<Action> copy = actions;  // an action may rebuild the object that carries them
  for (const Action& a : copy) {
    std::string error;
    if (!run_action(a, error)) app_.log().line(std::string("window: ") + what + ": " + error);
  }
}

void WindowLoop::pointer_down(Vec2 p) {
  Scene& scene = app_.scene();
  const Hit hit = hit_test(scene.root(), p, &motion_);
  held_ = true;
  dragging_ = false;
  press_at_ = last_at_ = p;
  pressed_ = hit.target ? hit.target->id() : 0;
  drag_view_ = hit.scroll ? hit.scroll->id() : 0;
  if (hit.target && hit.target->button) {
    app_.engine().pointer_down(hit.target);
    if (SessionRecorder* r = app_.recorder()) r->press(static_cast<long long>(app_.engine().frame_number()), hit.target, true);
    motion_.set_pressed(pressed_);
  }
  sync_hold();
}

void WindowLoop::pointer_move(Vec2 p) {
  const Vec2 d{p.x - last_at_.x, p.y - last_at_.y};
  last_at_ = p;
  touch_delta_ = {touch_delta_.x + d.x, touch_delta_.y + d.y};
  if (!dragging_ && drag_view_ && std::hypot(p.x - press_at_.x, p.y - press_at_.y) > 16) {
    dragging_ = true;
    // A drag is not a tap: the button under the finger lets go without a click.
    if (SceneObject* b = app_.scene().get(pressed_)) {
      app_.engine().pointer_up(b);
      if (SessionRecorder* r = app_.recorder()) r->press(static_cast<long long>(app_.engine().frame_number()), b, false);
    }
    pressed_ = 0;
    motion_.set_pressed(0);
    drag_pending_ = {p.x - press_at_.x, p.y - press_at_.y};
    scroll_by(drag_view_, drag_pending_);
    return;
  }
  if (dragging_) scroll_by(drag_view_, d);
}

void WindowLoop::pointer_up(Vec2 p) {
  held_ = false;
  sync_hold();
  Scene& scene = app_.scene();
  SceneObject* was = scene.get(pressed_);
  motion_.set_pressed(0);
  const SceneObject::Id id = pressed_;
  pressed_ = 0;
  if (dragging_) {
    dragging_ = false;
    return;
  }
  if (was && was->button) {
    app_.engine().pointer_up(was);
    if (SessionRecorder* r = app_.recorder()) r->press(static_cast<long long>(app_.engine().frame_number()), was, false);
  }
  const Hit hit = hit_test(scene.root(), p, &motion_);
  if (!was || !hit.target || hit.target->id() != id || !was->active_in_hierarchy()) {
    if (focused_ && (!hit.target || hit.target->id() != focused_)) unfocus();
    return;
  }
  if (was->input) {
    focus(was);
    return;
  }
  if (focused_) unfocus();
  if (house_ad_.is_close(was)) {
    close_house_ad();
    return;
  }
  if (was->button && was->button->held) {
    app_.log().line("window: tap " + SessionRecorder::exact_path(was) + ": held, what it started is still being saved");
    return;
  }
  if (was->button && takes_tap(*was->button)) {
    record("tap", "tap " + SessionRecorder::exact_path(was));
    const ButtonTap tapping(*was);
    run_actions(was->button->on_click, "tap");
  }
}

void WindowLoop::scroll_by(SceneObject::Id view_id, Vec2 delta) {
  SceneObject* view = app_.scene().get(view_id);
  if (!view || !view->scroll) return;
  Layout layout;
  lay_out(app_.scene().root(), &motion_, layout);
  const std::size_t i = layout.find(view);
  if (i == Layout::npos) return;
  const Placed& p = layout.items[i];
  const float spare_y = p.content.y - p.size.y, spare_x = p.content.x - p.size.x;
  if (spare_y > 1) view->scroll->normalized_y = std::clamp(view->scroll->normalized_y - delta.y / spare_y, 0.f, 1.f);
  // A mirrored view counts its position from the right: a drag moves it the other way.
  const float toward_start = mirrored(*view) ? -delta.x : delta.x;
  if (spare_x > 1) view->scroll->normalized_x = std::clamp(view->scroll->normalized_x - toward_start / spare_x, 0.f, 1.f);
  if (SessionRecorder* r = app_.recorder())
    r->scroll(static_cast<long long>(app_.engine().frame_number()), view, view->scroll->normalized_y,
              view->scroll->normalized_x);
}

void WindowLoop::wheel(Vec2 p, float dy, float dx) {
  const Hit hit = hit_test(app_.scene().root(), p, &motion_);
  if (hit.scroll) scroll_by(hit.scroll->id(), {dx * -90.f, dy * -90.f});
}

void WindowLoop::focus(SceneObject* field) {
  if (!field || !field->input) return;
  focused_ = field->id();
  composition_.clear();
  caret_from_ = Clock::now();
  Layout layout;
  lay_out(app_.scene().root(), &motion_, layout);
  const std::size_t i = layout.find(field);
  if (i != Layout::npos) {
    int x = 0, y = 0, w = 0, h = 0;
    const Letterbox b = window_.letterbox();
    const Placed& p = layout.items[i];
    const Vec2 tl = b.to_window({p.centre.x - p.size.x / 2, p.centre.y + p.size.y / 2});
    x = static_cast<int>(tl.x);
    y = static_cast<int>(tl.y);
    w = static_cast<int>(p.size.x * b.scale);
    h = static_cast<int>(p.size.y * b.scale);
    SDL_Rect r{x, y, w, h};
    SDL_SetTextInputRect(&r);
  }
  SDL_StartTextInput();
}

void WindowLoop::unfocus() {
  focused_ = 0;
  composition_.clear();
  SDL_StopTextInput();
}

void WindowLoop::type_text(const std::string& text) {
  SceneObject* f = app_.scene().get(focused_);
  if (!f || !f->input || !f->active_in_hierarchy()) {
    unfocus();
    return;
  }
  f->input->text += text;
  caret_from_ = Clock::now();
  record("type", "type " + SessionRecorder::exact_path(f) + " " + Console::quote(f->input->text));
  run_actions(f->input->on_change, "typing");
}

void WindowLoop::erase_char() {
  SceneObject* f = app_.scene().get(focused_);
  if (!f || !f->input || !f->active_in_hierarchy() || f->input->text.empty()) return;
  erase_last_code_point(f->input->text);
  caret_from_ = Clock::now();
  record("type", "type " + SessionRecorder::exact_path(f) + " " + Console::quote(f->input->text));
  run_actions(f->input->on_change, "typing");
}

void WindowLoop::key(int sym, bool down, bool repeat, unsigned mods) {
  if (focused_ && down) {
    if (sym == SDLK_BACKSPACE) {
      if (composition_.empty()) erase_char();
      return;
    }
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE) {
      unfocus();
      return;
    }
    if (sym == SDLK_v && (mods & KMOD_CTRL)) {
      if (char* clip = SDL_GetClipboardText()) {
        std::string t = clip;
        SDL_free(clip);
        t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '\n' || c == '\r'; }), t.end());
        if (!t.empty()) type_text(t);
      }
      return;
    }
  }
  if (focused_ && sym != SDLK_F12) return;  // letters go to the field, not to the game
  switch (sym) {
    case SDLK_LEFT:
    case SDLK_a: left_ = down; break;
    case SDLK_RIGHT:
    case SDLK_d: right_ = down; break;
    case SDLK_SPACE:
      if (space_ != down && !repeat) {
        space_ = down;
        sync_hold();
      }
      break;
    case SDLK_F11:
      if (down && !repeat) toggle_fullscreen();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (down && !repeat && (mods & KMOD_ALT)) toggle_fullscreen();
      break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (down && !repeat) back();
      break;
    case SDLK_F5:
      // The screen files are read again and the scene rebuilt at the end of the
      // frame; with a broken file the running scene stays and a toast says so.
      if (down && !repeat) {
        std::vector<std::string> problems;
        app_.reload_screens(problems);
      }
      break;
    case SDLK_F12:
      if (down && !repeat) {
        const std::string path = app_.data_dir() + "/screenshot-" + std::to_string(std::time(nullptr)) + ".png";
        std::string error;
        if (screenshot(path, error)) app_.log().line("window: screenshot " + path);
        else app_.log().line("window: screenshot failed: " + error);
      }
      break;
    default: break;
  }
}

void WindowLoop::update_input(double dt) {
  InputState& in = app_.input();
  // A controller tilts at once, analogue; the d-pad wins over the stick.
  const float pad = pad_left_ || pad_right_ ? dpad_tilt(pad_left_, pad_right_) : pad_stick_;
  // What the player steers with: what they last used, and until then a
  // controller when one is there, else the tilt of a device that has one.
  if (pad != 0) steered_with_ = InputState::Steering::Stick;
  else if (left_ || right_) steered_with_ = InputState::Steering::Keys;
  // (Knowing neither, it leaves what is there: the keys, or what the console's `steering` set.)
  if (steered_with_) in.steering = *steered_with_;
  else if (!pads_.empty()) in.steering = InputState::Steering::Stick;
  else if (accelerometer_) in.steering = InputState::Steering::Tilt;
  if (pad != 0 || pad_tilting_) {
    in.tilt_x = pad;
    pad_tilting_ = pad != 0;
    tilt_ = pad;  // the keys carry on from here
    tilting_ = false;
  } else if (accelerometer_ && !left_ && !right_ && !tilting_) {
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(static_cast<SDL_Sensor*>(accelerometer_), data, 3) == 0) in.tilt_x = accel_tilt(data[0]);
  } else if (accelerometer_source_ && !left_ && !right_ && !tilting_) {
    float x = 0;
    if (accelerometer_source_(x)) in.tilt_x = accel_tilt(x);
  }
  if (pad != 0) {
    in.touch_count = held_ ? 1 : 0;
    in.touch_delta_x = touch_delta_.x;
    in.touch_delta_y = touch_delta_.y;
    return;
  }
  const float target = (right_ ? 1.f : 0.f) - (left_ ? 1.f : 0.f);
  // Keys drive the tilt while held and until it has settled back; otherwise it is
  // left alone (the console's `tilt` sets it too).
  if (target != 0) tilting_ = true;
  if (tilting_) {
    tilt_ += (target - tilt_) * static_cast<float>(std::min(1.0, dt * 9));
    if (target == 0 && std::fabs(tilt_) < 0.01f) {
      tilt_ = 0;
      tilting_ = false;
    }
    in.tilt_x = tilt_;
  }
  in.touch_count = held_ ? 1 : 0;
  in.touch_delta_x = touch_delta_.x;
  in.touch_delta_y = touch_delta_.y;
}

// The house ad's close: recorded as the console answer it gives, so a replay
// headless (which has no house ad) answers the ad the same way.
void WindowLoop::close_house_ad() {
  const std::string answer = house_ad_.close();
  if (!answer.empty()) record("ad", answer);
}

void WindowLoop::back() {
  if (focused_) {
    unfocus();
    return;
  }
  if (house_ad_.on_screen()) {  // back closes the ad, as its close button does
    close_house_ad();
    return;
  }
  // The rest is the game's own navigation: pausing a match, the top window's
  // back button, the skin shop, the right-hand menu.
  record("call", "call WindowManager.Back");
  if (WindowManager* windows = slots().windowManager.get()) windows->Back();
}

bool WindowLoop::screenshot(const std::string& path, std::string& error) {
  if (!started_) {
    error = "the window is not open";
    return false;
  }
  // A frame held back while its lines and pictures are made shows the one before
  // it: the picture taken is the frame the player sees next, once it is whole.
  for (int k = 0; k <= SceneRenderer::kHeldFrames && !draw(/*force=*/true); ++k) art_->work(0.03);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
  if (ok && IMG_SavePNG(s, path.c_str()) != 0) {
    ok = false;
    error = std::string("cannot write ") + path + ": " + IMG_GetError();
  }
  SDL_FreeSurface(s);
  SDL_RenderPresent(window_.renderer());
  return ok;
}

namespace {

int play(GameOptions options) {
  const double at_main = process_age_ms();
  std::string error;
  Session session;  // --record, --replay
  if (!session.prepare(options, error)) {
    std::cerr << "error: " << error << '\n';
    return 2;
  }
  SdlAudio audio;  // outlive the game, whose objects may still play and stop sounds
  Motion motion;
  FontMeasure measure;  // the fonts the labels are fitted and drawn with
  if (!measure.open(error)) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  // A replay runs on the recorded frame lengths, so its clock is the game's own.
  GameApp app(options, /*real_time=*/!session.replaying());
  app.set_front_end(&audio, &motion);
  app.set_text_measure(&measure);
  session.attach(app, /*window=*/true);
  if (!app.start(error)) {
    std::cerr << "error: " << error << '\n';
    return 1;
  }
  const double at_game = process_age_ms();
  Window window;
  const std::string state_path = window_state_path();
  std::string note;
  // A size asked for on the command line (screenshots at phone sizes) wins over
  // the remembered one and is not remembered itself.
  const bool asked_size = options.window_width > 0 && options.window_height > 0;
  WindowState remembered = asked_size ? WindowState{} : load_window_state(state_path, note);
  if (asked_size) {
    remembered.width = options.window_width;
    remembered.height = options.window_height;
  }
  if (!note.empty()) app.log().line("window: " + note);
  if (!window.open("Plonky Stars", remembered, error)) {
    std::cerr << "error: " << error << " (run with --headless for the console)\n";
    return 1;
  }
  app.log().line("window: start-up: main at " + std::to_string(static_cast<long>(at_main)) + " ms, game ready at " +
                 std::to_string(static_cast<long>(at_game)) + " ms, window open at " +
                 std::to_string(static_cast<long>(process_age_ms())) + " ms");
  int status = 0;
  {
    WindowLoop loop(app, window, motion, audio, measure);
    if (!loop.start(error)) {
      std::cerr << "error: " << error << '\n';
      return 1;
    }
    if (session.replaying()) {
      Console console(app, std::cout, std::cerr);
      console.run_frames = [&loop](long long frames) { loop.run_frames(frames); };
      console.screenshot = [&loop](const std::string& file, std::string& e) { return loop.screenshot(file, e); };
      loop.set_playback(true);
      bool quit = false;
      status = session.replay.play(app, console, [&loop](double dt) { loop.play_frame(dt); }, std::cerr, &quit);
      loop.set_playback(false);  // then, unless it ended on quit, the game goes on in the player's hands
      if (status == 0 && !quit && !loop.quit_requested()) status = loop.run();
    } else if (!options.script.empty()) {
      std::ifstream in(options.script);
      if (!in) {
        std::cerr << "error: cannot read " << options.script << '\n';
        return 2;
      }
      status = run_window_script(app, loop, in, std::cout, std::cerr);
    } else {
      status = loop.run();
    }
  }
  window.note_geometry();
  if (const WindowState now = window.state(); !asked_size && !(now == remembered))
    if (!save_window_state(state_path, now, error)) app.log().line("window: the window's size is not kept: " + error);
  app.stop();  // the game's objects go while the sound and the presenter still exist
  return session.finish(status, std::cerr);
}

}  // namespace

int play_in_window(const GameOptions& options) {
  // malloc keeps its own settings. A low fixed mmap threshold (tried: 64 KB,
  // with a 128 KB trim and two arenas) made the GL driver's per-draw buffers
  // map and unmap pages every frame: the idle menu's main thread spent about
  // three times the CPU on page faults, for no lower peak memory.
  const int status = play(options);
  SDL_Quit();
  return status;
}

void WindowLoop::set_shown(bool shown, bool minimise) {
  SDL_Window* w = window_.sdl();
  if (minimise) shown ? SDL_RestoreWindow(w) : SDL_MinimizeWindow(w);
  else shown ? SDL_ShowWindow(w) : SDL_HideWindow(w);
}

// Once the mini-games are there the screen never sleeps; SDL's screensaver
// switch is what the desktop and phone platforms offer for it.
void WindowLoop::keep_screen_awake_as_the_game_asks() {
  if (!app_.running()) return;
  const int allowed = app_.device().screen_sleep_allowed() ? 1 : 0;
  if (allowed == screen_sleep_applied_) return;
  screen_sleep_applied_ = allowed;
  if (allowed) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

}  // namespace plonky::window
