#pragma once
// Services for tests that build a scene of their own: a virtual clock, a seeded
// random source, an in-memory store and a device with fixed answers, wired
// into one Services record.
#include <cstdint>
#include <string>

#include "platform/device_services.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace plonky::testing_support {

// Always online, always English, always the same day; opens nothing.
class TestDevice : public Device {
 public:
  std::string unique_id() override { return "abc"; }
  std::string system_language() override { return "English"; }
  bool network_available() override { return true; }
  DateTime local_now() override { return DateTime::from_civil(2026, 3, 1, 12); }
  bool open_url(const std::string&) override { return false; }
};

struct HeadlessServices {
  explicit HeadlessServices(std::uint64_t seed = 0x5eed) : random(seed) {
    services.clock = &clock;
    services.random = &random;
    services.store = &store;
    services.device = &device;
    services.log = &log;
    services.config = &config;
    services.input = &input;
  }
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  VirtualClock clock;
  Random random;
  MemoryProfileStore store;
  TestDevice device;
  Log log;
  Config config;
  InputState input;
  Services services;
};

}  // namespace plonky::testing_support
