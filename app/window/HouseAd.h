#pragma once
// The house ad: the window's face of the advertising service. While the
// service has an ad on screen, a full-screen card of our own covers the game
// (the sky, a Tovaker and a Mega Box, the game's name and a line about it,
// a countdown and a close button). Closing a rewarded ad before the countdown
// ends is a skip; after it, the ad was watched. An interstitial's close button
// only comes when its countdown ends. The card is laid out from
// content/screens/house_ad.json under the canvas, in the system layer, so it
// is drawn and touched like the rest of the scene and lies over everything.
#include <string>

#include "app/GameApp.h"

namespace plonky::window {

class HouseAd {
 public:
  explicit HouseAd(GameApp& app) : app_(app) {}

  // Once a frame, after the game's frame: puts the card up when an ad started,
  // counts down, takes it away when the ad ended (also when the console answered it).
  // A card that cannot be built (a broken house_ad.json) fails the ad, with one
  // log line; the console answer it gave ("ad fail") is returned, else "".
  std::string sync();
  bool on_screen();
  // Whether `o` is the card's close button.
  bool is_close(const SceneObject* o);
  // The close button or Escape: the console command that answers the ad the
  // same way ("ad skip" before the end, "ad complete" after it); empty with no
  // ad, and for an interstitial whose countdown still runs (its button is hidden).
  std::string close();

 private:
  GameApp& app_;
  SceneObject::Id root_ = 0;
  const Engine* engine_ = nullptr;  // the card belongs to this game's scene
  std::string placement_;
  double started_ = -1;
  std::string shown_count_;

  SceneObject* root();
  bool build(const std::string& placement);
  void remove();
  void write(SceneObject* label, const std::string& id, const std::string& fallback);
};

}  // namespace plonky::window
