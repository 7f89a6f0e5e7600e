#pragma once
// Audio without a device: remembers what would have played, for the console and tests.
#include <string>
#include <vector>

#include "platform/services.h"

namespace plonky {

class HeadlessAudio : public Audio {
 public:
  void play(const std::string& clip, float /*volume*/) override { played_.push_back(clip); }
  void stop(const std::string& /*clip*/) override {}
  void set_music_volume_db(float db) override { music_db_ = db; }
  float music_volume_db() const override { return music_db_; }
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
  float music_db_ = -5;
};

}  // namespace plonky
