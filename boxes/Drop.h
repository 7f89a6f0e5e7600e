#pragma once
// One reward line of a box opening: coins, gems, a power-point portion, a
// gadget, a star power or a new Tovaker. The reveal tells the kinds apart by
// these numbers:
//
//   kind          DropID            howmuch   pointswho   DropName        img
//   coins         0                 amount    -1          "COINS"         coin picture
//   gems          1                 amount    -1          "GEMS"          gem picture
//   power points  2 + portion       amount    Tovaker id  "POWER POINTS"  list picture
//   gadget        lines so far + 1  -1        -3          weapName        list picture
//   star power    lines so far + 1  -2        -2          weapName        list picture
//   new Tovaker   lines so far + 1  1         -1          weapName        large picture
#include <string>

#include "platform/components.h"
#include "platform/console_form.h"

namespace plonky {

struct Drop {
  int DropID = 0;
  int howmuch = 0;
  int pointswho = -1;
  std::string DropName;  // empty when the language is none of the 13
  Picture img;           // empty when no picture of that name exists

  friend bool operator==(const Drop&, const Drop&) = default;
};

// {"DropID":0,"howmuch":12,"pointswho":-1,"DropName":"COINS","img":"CoinBig"}
inline std::string json_form(const Drop& d) {
  return "{\"DropID\":" + std::to_string(d.DropID) + ",\"howmuch\":" + std::to_string(d.howmuch) +
         ",\"pointswho\":" + std::to_string(d.pointswho) + ",\"DropName\":" + json_quote(d.DropName) +
         ",\"img\":" + json_quote(d.img) + "}";
}

}  // namespace plonky
