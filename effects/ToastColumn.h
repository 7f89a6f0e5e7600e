#pragma once
// Where the toasts stand: a column under the top bar, unless the topmost modal
// card reaches up there, in which case the column moves to whichever free band
// beside the card (above it or below it) is the taller, so a toast never lies
// over the card's buttons. Runs only while a toast is up.
#include "platform/behaviour.h"
#include "platform/reflect.h"

namespace plonky {

class ToastColumn : public BehaviourOf<ToastColumn> {
 public:
  static constexpr const char* kTypeName = "ToastColumn";
  static void describe(Describe<ToastColumn>&) {}

  // The column's place with nothing in the way: under the top bar, canvas pixels.
  float top_offset = 170;
  float height = 480;
  float side_inset = 40;
  float margin = 20;  // kept clear between a card and the toasts

  void late_update(float dt) override;

 private:
  enum class Band { Top, AboveCard, BelowCard };
  void place(Band band, float edge, float room);
  Band band_ = Band::Top;
  float edge_ = 0, room_ = 0;
};

}  // namespace plonky
