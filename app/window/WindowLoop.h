#pragma once
// The game in the window: a frame every refresh of the display, from the real
// clock, each one reading the player's input, running GameApp::frame(dt) and
// drawing. A frame that would show what is on screen already (nothing moves,
// ticks or fades there) draws and presents nothing, and a minimised or hidden
// window draws nothing, so an idle game rests.
//
// Input: the mouse (and touches, which SDL turns into mouse events) is the
// pointer. A press and a release on the same button is a tap that runs the
// button's actions; on an input field it starts typing there (with the input
// method's composition shown). Dragging or the wheel moves scroll views. Left
// and right arrows (or A and D) tilt the phone to -1 / +1 g, smoothed; space or
// a held pointer is the primary hold; Escape goes back (in a match: pauses and
// resumes); F11 or Alt+Enter switches fullscreen; F12 saves a screenshot into
// the data folder. A game controller plays too (PadMapping.h): the left stick
// or the d-pad tilts, A holds, starts and confirms, B goes back, Start pauses;
// controllers may come and go while the game runs. An accelerometer, where
// SDL offers one, tilts as the phone would. A match pauses by itself when the
// window loses the focus or is minimised. Closing the window ends the game
// cleanly.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/window/Art.h"
#include "app/window/FontMeasure.h"
#include "app/window/FramePacer.h"
#include "app/window/HouseAd.h"
#include "app/window/Motion.h"
#include "app/window/SceneRenderer.h"
#include "app/window/SdlAudio.h"
#include "app/window/Window.h"

union SDL_Event;

namespace plonky::window {

class WindowLoop {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;

  WindowLoop(GameApp& app, Window& window, Motion& motion, SdlAudio& audio, FontMeasure& measure);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Fonts, pictures and the first frame on screen; false when no font could be loaded.
  bool start(std::string& error);
  // Frames until the window is closed; the exit status (0).
  int run();
  // That many frames in real time (the console's wait and frames); stops early on quit.
  void run_frames(long long frames);
  // One frame; false once the player has closed the window.
  bool frame();
  bool quit_requested() const { return quit_; }
  // The frame as it is on screen, as a PNG.
  bool screenshot(const std::string& path, std::string& error);
  // The desktop hides or shows the window, or minimises or restores it (a
  // phone sending the game away and back).
  void set_shown(bool shown, bool minimise);
  // Where a canvas point is in window coordinates (what mouse events carry).
  Vec2 window_point(Vec2 canvas) const;

  // Replays: while playing back, the player's own input is ignored and every
  // frame lasts kFrameTime, or what play_frame() says.
  void set_playback(bool on) { playback_ = on; }
  void play_frame(double dt);

  // A host that paces the frames itself (a browser's animation frames) calls
  // frame() when it is time: the loop then never sleeps to its deadline.
  void set_paced_by_host(bool on) { paced_by_host_ = on; }
  // An accelerometer from outside SDL (a browser's device motion): the x axis in
  // m/s², as SDL's sensors give it; false while there is no reading.
  void set_accelerometer_source(std::function<bool(float& x)> read) { accelerometer_source_ = std::move(read); }

  // Timing, for the measuring runs (PLONKY_FRAME_STATS=FILE writes them at exit).
  double first_frame_ms() const { return first_frame_ms_; }
  const std::vector<double>& frame_ms() const { return frame_ms_; }

 private:
  void handle(const SDL_Event& e);
  void pointer_down(Vec2 p);
  void pointer_move(Vec2 p);
  void pointer_up(Vec2 p);
  void wheel(Vec2 p, float dy, float dx);
  void scroll_by(SceneObject::Id view, Vec2 delta);
  void key(int sym, bool down, bool repeat, unsigned mods);
  void focus(SceneObject* field);
  void unfocus();
  void type_text(const std::string& text);
  void erase_char();
  void back();
  // Controllers and sensors.
  void open_pads_and_sensors();
  void close_pads_and_sensors();
  void pad_added(int device_index);
  void pad_removed(int instance_id);
  void pad_button(int button, bool down);
  void confirm();
  // The match's pause: true when a match is on and it was paused or resumed.
  bool toggle_pause();
  void pause_if_playing();
  void sync_hold();
  void toggle_fullscreen();
  void run_actions(const std::vector<Action>& actions, const char* what);
  void update_input(double dt);
  // Lays out and draws the frame; unless forced, a frame the same as the one on
  // screen is not drawn (false).
  bool draw(bool force);
  void present_and_pace(std::chrono::steady_clock::time_point work_start, bool drew);
  void forget_objects_if_restarted();
  void prewarm_pictures();
  Vec2 canvas_point(int x, int y) const;
  std::string top_window_name();
  void write_stats() const;

  GameApp& app_;
  Window& window_;
  Motion& motion_;
  SdlAudio& audio_;
  FontMeasure& measure_;  // the fonts labels are fitted and drawn with
  std::unique_ptr<Art> art_;
  std::unique_ptr<SceneRenderer> renderer_;
  HouseAd house_ad_{app_};  // the advertising service's ads, over everything
  void close_house_ad();

  bool quit_ = false;
  bool started_ = false;
  bool playback_ = false;
  double next_dt_ = -1;  // the next frame's recorded length; < 0: none
  void record(const std::string& name, const std::string& command);
  bool audio_tried_ = false;
  int screen_sleep_applied_ = -1;  // as last told to SDL: 1 allowed, 0 kept awake, -1 not yet
  void keep_screen_awake_as_the_game_asks();
  bool prewarmed_ = false;
  int frames_since_text_plan_ = 120;  // the first plan comes right after the first frame
  std::chrono::steady_clock::time_point clock_start_;
  std::chrono::steady_clock::time_point caret_from_;  // the last focus or keystroke
  std::chrono::steady_clock::time_point last_frame_;
  std::chrono::steady_clock::time_point deadline_;
  FramePacer pacer_{1.0 / 60.0, false, std::chrono::steady_clock::now()};

  // Pointer.
  bool held_ = false;
  bool dragging_ = false;
  SceneObject::Id pressed_ = 0;
  SceneObject::Id drag_view_ = 0;
  Vec2 press_at_{0, 0}, last_at_{0, 0};
  Vec2 drag_pending_{0, 0};
  Vec2 touch_delta_{0, 0};
  // Keyboard.
  bool left_ = false, right_ = false, space_ = false;
  float tilt_ = 0;
  bool tilting_ = false;
  // Game controllers (by SDL instance id) and the accelerometer.
  std::vector<std::pair<int, void*>> pads_;  // SDL_GameController*
  bool pad_a_ = false, pad_left_ = false, pad_right_ = false;
  float pad_stick_ = 0;
  bool pad_tilting_ = false;
  std::optional<InputState::Steering> steered_with_;  // set once a key or a controller steered
  void* accelerometer_ = nullptr;  // SDL_Sensor*
  std::function<bool(float&)> accelerometer_source_;
  bool paced_by_host_ = false;
  bool pads_started_ = false;
  // Typing.
  SceneObject::Id focused_ = 0;
  std::string composition_;
  // Restart detection (a new scene numbers its objects from 1 again).
  const Engine* engine_seen_ = nullptr;
  std::uint64_t frame_seen_ = 0;

  double first_frame_ms_ = -1;
  std::uint64_t presents_ = 0;
  double cpu_at_start_ = 0, between_cpu_ = 0, waited_cpu_ = 0;
  std::chrono::steady_clock::time_point waited_;  // the last frame's wait ended
  bool first_frame_recorded_ = false;
  bool out_of_sight_ = false;  // minimised or hidden: nothing is drawn
  std::vector<double> frame_ms_;
  struct Parts {
    double game = 0, draw = 0, present = 0;
    double paint = 0, text = 0;  // of the drawing: pictures painted, lines made
    bool presented = false;
    double cpu = 0;      // the main thread's CPU milliseconds for the whole frame
    double between = 0;  // since the last frame's wait ended: a script's commands
    double present_cpu = 0;
    std::size_t changes = 0;  // texture, blend or clip changes between the drawn frame's draws
  };
  Parts parts_;                 // of the frame being made
  std::vector<Parts> frame_parts_;
  std::vector<std::string> frame_window_;
};

// Opens the window and plays: the console script, when given, runs live in it.
int play_in_window(const GameOptions& options);

// Milliseconds since the process started (from the system's process table), or -1.
double process_age_ms();

}  // namespace plonky::window
