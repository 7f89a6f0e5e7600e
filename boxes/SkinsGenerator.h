#pragma once
// The skin shop's offers.
#include "core/Controller.h"

namespace plonky {

class SkinsGenerator : public Controller<SkinsGenerator> {
 public:
  static constexpr const char* kTypeName = "SkinsGenerator";
  static void describe(Describe<SkinsGenerator>& d) { d.op("GetSkins", &SkinsGenerator::GetSkins); }

  void on_register() override { slots().bundleGenerator.claim(this, log_sink()); }
  void on_destroy() override { slots().bundleGenerator.release(this); }

  // Comes with its own screen; until then it leaves everything as it is.
  void GetSkins() {}
};

}  // namespace plonky
