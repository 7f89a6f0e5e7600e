#pragma once
// Writes a session as a replay file (--record FILE): the world it started in
// (seed, device, language, network, clock, the user's settings, the store as
// found) and then every input with the frame it came at. docs/console.md
// describes the file; SessionReplay plays it back.
//
// Headless, every console command is an input and time passes only through
// them. In the window, time passes by itself, so every frame's length is kept
// too, with what the window did to the game: pointer presses and releases,
// taps, typing, scrolling, the input state (tilt, hold, touches).
#include <cstdio>
#include <string>

#include "platform/input.h"

namespace plonky {

class GameApp;
class ProfileStore;
class SceneObject;

class SessionRecorder {
 public:
  SessionRecorder() = default;
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Creates (or empties) FILE and writes its first line; false with the reason
  // (a folder that cannot be written, a full disk).
  bool open(const std::string& path, std::string& error);
  bool is_open() const { return file_ != nullptr; }
  // Closes the file; false when it or any line before could not be written.
  bool close();
  // The first write that failed ("" while every one worked). The recording
  // stops there: a replay file with a line missing would go another way.
  const std::string& write_error() const { return write_error_; }
  // The window's frames are kept one by one; wait and frames commands are then
  // not kept, their frames are.
  void keep_frames(bool on) { keep_frames_ = on; }

  // The world the session starts in; the first start only (later ones are restarts).
  void started(GameApp& app, ProfileStore& store);
  // A console command `name` as `text`, before it runs; failed() when it was refused.
  void command(long long frame, const std::string& name, const std::string& text);
  void failed(long long frame);
  // The window: one frame of dt seconds begins, with this input.
  void frame(long long frame, double dt, const InputState& input);
  void press(long long frame, const SceneObject* object, bool down);
  void scroll(long long frame, const SceneObject* object, float normalized_y, float normalized_x);

  // An exact path to an object: the child index at every step from the root.
  static std::string exact_path(const SceneObject* object);

 private:
  void line(const std::string& text);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string write_error_;
  bool keep_frames_ = false;
  bool last_kept_ = false;  // the last command was written (not a wait left to the frames)
  bool started_ = false;
  InputState last_input_;
};

}  // namespace plonky
