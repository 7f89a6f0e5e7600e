#pragma once
// The trophy road. Its claimed steps travel in the save snapshot.
#include <vector>

#include "core/Controller.h"

namespace plonky {

class roadtotrophy : public Controller<roadtotrophy> {
 public:
  static constexpr const char* kTypeName = "roadtotrophy";
  static void describe(Describe<roadtotrophy>& d) { d.field("gettr", &roadtotrophy::gettr); }

  std::vector<int> gettr;  // claimed steps

  void on_register() override { slots()._trophyroad.claim(this, log_sink()); }
  void on_destroy() override { slots()._trophyroad.release(this); }
};

}  // namespace plonky
