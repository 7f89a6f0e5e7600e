/*
 * Writes a play session to a text file, one line per event, flushed as it goes. A successful
 * open() has to come first, since started() and the event methods write nothing without a file.
 * started() then puts down the options, settings and store contents, and the event methods add
 * lines that begin with their frame number. They all go through line(), which keeps the first
 * failure in write_error_ and drops what comes after it. That failure surfaces again when close()
 * returns false.
 */
#include "app/SessionRecorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/Console.h"
#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "platform/profile_store.h"
#include "platform/scene_object.h"
#include "platform/settings.h"

namespace plonky {

namespace {

// The shortest text that reads back as the same number.
template <typename T>
std::string exact_number(T v) {
  // to_chars ignores the locale, so the decimal sign is a point everywhere, and it adds no
  // terminator, hence the string built from buf up to p.
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, p) : std::string("0");
}


}  // namespace

SessionRecorder::~SessionRecorder() { close(); }

bool SessionRecorder::close() {
  // fclose can still report a failed write. An earlier error is kept, as it names the first line
  // lost.
  if (file_ && std::fclose(file_) != 0 && write_error_.empty())
    write_error_ = "cannot write " + path_ + ": " + std::strerror(errno);
  // Cleared even after a failure, so the destructor's second close() does not touch the handle
  // again.
  file_ = nullptr;
  return write_error_.empty();
}

bool SessionRecorder::open(const std::string& path, std::string& error) {
  if (file_) std::fclose(file_);
  path_ = path;
  write_error_.clear();
  // The "e" asks the C library for close-on-exec, so child programs do not inherit the file.
  file_ = std::fopen(path.c_str(), "we");
  if (!file_) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // The first line goes out at once, so a full disk or /dev/full is found now.
  line("# plonky-stars replay 1");
  // line() returns nothing, so write_error_ is the way to learn that the first line failed.
  if (!write_error_.empty()) {
    error = write_error_;
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

void SessionRecorder::line(const std::string& text) {
  if (!file_ || !write_error_.empty()) return;
  // Flushed at once: a crash a moment later still leaves every input before it.
  if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0)
    write_error_ = "cannot write " + path_ + ": " + std::strerror(errno);
}

void SessionRecorder::started(GameApp& app, ProfileStore& store) {
  // Without a file started_ stays false, so a later call can still write the header.
  if (started_ || !file_) return;
  started_ = true;
  const GameOptions& o = app.options();
  DesktopDevice& device = app.device();
  line("option --seed " + std::to_string(o.seed.value_or(0)));
  line("option --device-id " + Console::quote(device.unique_id()));
  line("option --system-language " + Console::quote(device.system_language()));
  if (o.offline) line("option --offline");
  line("option --clock " + Console::quote(device.local_now().to_text()));
  const std::string settings_path = o.settings_file.empty() ? user_settings_path() : o.settings_file;
  // Read as the game reads it: what the game refused (a device, a FIFO, a
  // huge file) is left out of the recording too.
  std::string text, why;
  if (Config::read_file(settings_path, text, why))
    line("settings " + Console::quote(text));
  for (const auto& [key, value] : store.dump()) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) line("store " + Console::quote(key) + " " + std::to_string(*i));
    else line("store " + Console::quote(key) + " " + Console::quote(std::get<std::string>(value)));
  }
}

void SessionRecorder::command(long long frame, const std::string& name, const std::string& text) {
  // With keep_frames_ on, "wait" writes nothing and clears last_kept_, so a following failed() is
  // dropped too instead of marking an earlier command.
  last_kept_ = !(keep_frames_ && (name == "wait" || name == "frames"));  // their frames are kept one by one
  if (last_kept_) line(std::to_string(frame) + " command " + text);
}

void SessionRecorder::failed(long long frame) {
  if (last_kept_) line(std::to_string(frame) + " failed");
}

void SessionRecorder::frame(long long frame, double dt, const InputState& in) {
  // Input is written when it differs from the last written one, and before the frame it applies
  // to. A hold that stays unchanged for three frames gives one input line and three frame lines.
  const InputState& was = last_input_;
  if (in.tilt_x != was.tilt_x || in.primary_held != was.primary_held || in.touch_count != was.touch_count ||
      in.touch_delta_x != was.touch_delta_x || in.touch_delta_y != was.touch_delta_y) {
    line(std::to_string(frame) + " input " + exact_number(in.tilt_x) + " " + (in.primary_held ? "held" : "free") + " " +
         std::to_string(in.touch_count) + " " + exact_number(in.touch_delta_x) + " " + exact_number(in.touch_delta_y));
    last_input_ = in;
  }
  line(std::to_string(frame) + " frame " + exact_number(dt));
}

void SessionRecorder::press(long long frame, const SceneObject* object, bool down) {
  if (object) line(std::to_string(frame) + (down ? " press " : " release ") + exact_path(object));
}

void SessionRecorder::scroll(long long frame, const SceneObject* object, float normalized_y, float normalized_x) {
  if (object)
    line(std::to_string(frame) + " scroll " + exact_path(object) + " " + exact_number(normalized_y) + " " +
         exact_number(normalized_x));
}

std::string SessionRecorder::exact_path(const SceneObject* object) {
  // Collected from the object up to the root, then reversed. The third child of the root's first
  // child gives steps 2, 0 and the path "/#0/#2".
  std::vector<std::size_t> steps;
  for (const SceneObject* o = object; o && o->parent(); o = o->parent()) {
    const auto& siblings = o->parent()->children();
    steps.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), o) - siblings.begin()));
  }
  // The root itself, and null, have no steps.
  if (steps.empty()) return "/";
  std::string out;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) out += "/#" + std::to_string(*it);
  return out;
}

}  // namespace plonky
