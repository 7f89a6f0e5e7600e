#pragma once
// Back ends of the Device and Clock services.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services.h"

namespace plonky {

// Real time since construction.
class RealClock : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Time that moves only when told to; the headless game and tests use it.
class VirtualClock : public Clock {
 public:
  double seconds() const override { return now_; }
  void advance(double dt) { now_ += dt; }

 private:
  double now_ = 0;
};

// The desktop device. Every answer can be overridden (the console's options),
// which is how tests pin the identifier, the language, the network and the date.
class DesktopDevice : public Device {
 public:
  struct Options {
    std::string data_dir;                      // where a generated identifier is kept
    std::optional<std::string> device_id;      // --device-id
    std::optional<std::string> system_language;// --system-language
    std::optional<bool> network;               // --offline, `network on|off`
    std::optional<DateTime> clock_start;       // --clock: local date-time at clock 0
    std::vector<std::string> allowed_urls;     // open_url refuses anything else
    bool launch_urls = true;                   // false headless: record, do not launch
    std::string machine_id_path = "/etc/machine-id";  // tests point it elsewhere
  };
  DesktopDevice(Options options, const Clock& clock);
  ~DesktopDevice() override;

  std::string unique_id() override;
  std::string system_language() override;
  bool network_available() override;
  DateTime local_now() override;
  bool open_url(const std::string& url) override;

  void set_network_override(std::optional<bool> on) { options_.network = on; }
  void set_allowed_urls(std::vector<std::string> urls) { options_.allowed_urls = std::move(urls); }
  const std::vector<std::string>& opened_urls() const { return opened_; }

 private:
  Options options_;
  const Clock& clock_;
  DateTime start_;
  std::vector<std::string> opened_;
  std::optional<std::string> id_;   // unique_id() once worked out
  std::vector<pid_t> children_;     // launched browsers not yet reaped

  std::string stored_or_new_id();
  void reap_children();
};

// Pure helpers of the device back end, exposed for tests.
namespace device_detail {
// "uk_UA.UTF-8" -> "Ukrainian", "nl_NL" -> "Dutch"; "C", "POSIX", empty or unknown -> "Unknown".
std::string language_from_locale(const std::string& locale);
// First non-empty of LC_ALL, LC_MESSAGES, LANG.
std::string locale_from_environment();
// A fresh identifier: 32 lower-case hex digits.
std::string random_hex_id();
// 32 lower/upper-case hex digits (a machine-id line, trailing newline allowed) -> the digits; else empty.
std::string parse_machine_id(const std::string& contents);
bool any_interface_up();
}  // namespace device_detail

}  // namespace plonky
