#pragma once
// The fixed information texts of the Big Box and the Mega Box: a one-line
// teaser for the back face of the purchase confirmation panel, and a title and
// a long text for the box information window. They are written into the box
// opening controller's labels; the standard box (0) has none. A language
// outside the 13 writes nothing.
#include "core/Controller.h"

namespace plonky {

class AboutBoxes : public Controller<AboutBoxes> {
 public:
  static constexpr const char* kTypeName = "AboutBoxes";
  static void describe(Describe<AboutBoxes>& d) {
    d.op("TranslateInfoBox", &AboutBoxes::TranslateInfoBox).op("TranslateInfoBox2", &AboutBoxes::TranslateInfoBox2);
  }

  void on_register() override { slots().boxInfo.claim(this, log_sink()); }
  void on_destroy() override { slots().boxInfo.release(this); }

  void TranslateInfoBox(int index);   // title and long text of box `index`
  void TranslateInfoBox2(int index);  // the teaser of box `index`
};

}  // namespace plonky
