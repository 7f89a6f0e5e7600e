#include "tracks/tovakpass.h"

namespace plonky {

void tovakpass::describe(Describe<tovakpass>& d) {
  d.field("gettr", &tovakpass::gettr)
      .field("gettr2", &tovakpass::gettr2)
      .field("resetpaspan", &tovakpass::resetpaspan)
      .field("activatebtn", &tovakpass::activatebtn)
      .field("buypasswin", &tovakpass::buypasswin)
      .op("CloseResetpan", &tovakpass::CloseResetpan)
      .op("ResetPass2", &tovakpass::ResetPass2)
      .op("buypasscheck", &tovakpass::buypasscheck);
}

void tovakpass::CloseResetpan() { hide(resetpaspan); }

void tovakpass::ResetPass2() {
  CloseResetpan();
  store().set_int("Tier", 0);
  store().set_int("ActPass", 0);
  store().set_int("Token", 0);
  gettr.clear();
  gettr2.clear();
}

void tovakpass::buypasscheck() {
  if (store().get_int("ActPass") == 1) {
    hide(activatebtn);
    hide(buypasswin);
  }
}

}  // namespace plonky
