#include "app/window/HouseAd.h"

#include <cmath>

#include "content/content_dir.h"
#include "core/TextTable.h"
#include "platform/screen_loader.h"

namespace plonky::window {

SceneObject* HouseAd::root() {
  if (!app_.running() || engine_ != &app_.engine()) return nullptr;  // a restart took the scene away
  SceneObject* r = root_ ? app_.scene().get(root_) : nullptr;
  // A new scene numbers its objects from 1 again: the id must still be our card.
  return r && r->name == "HouseAd" && r->parent() && r->parent()->name == "Canvas" ? r : nullptr;
}

bool HouseAd::on_screen() { return root() != nullptr; }

bool HouseAd::is_close(const SceneObject* o) {
  SceneObject* r = root();
  return r && o && o == r->find_child("Close");
}

void HouseAd::write(SceneObject* label, const std::string& id, const std::string& fallback) {
  if (!label) return;
  auto t = text(id).pick(app_.store().get_string("Language"));
  std::string v = t ? *t : fallback;  // before a language is chosen: English
  if (!label->text || label->text->text != v) label->set_text(std::move(v));
}

bool HouseAd::build(const std::string& placement) {
  remove();
  Scene& scene = app_.scene();
  ScreenLoader loader(scene);
  const std::string dir = content_dir(&scene.services()) + "/screens";
  loader.load_palette(dir + "/palette.json");
  std::vector<SceneObject*> made = loader.load_file(dir + "/house_ad.json");
  loader.finish();
  if (made.empty()) {
    // No card, no way to close it: the ad ends as failed, said once.
    const std::string why = loader.errors().empty() ? dir + "/house_ad.json: nothing to show" : loader.errors().front();
    app_.log().line("house ad: " + why + "; the ad ends as failed");
    return false;
  }
  for (const std::string& e : loader.errors()) app_.log().line("house ad: " + e);
  SceneObject* r = made.front();
  root_ = r->id();
  engine_ = &app_.engine();
  placement_ = placement;
  shown_count_.clear();
  // Every label that names a text shows it in the player's language.
  std::vector<SceneObject*> todo{r};
  while (!todo.empty()) {
    SceneObject* o = todo.back();
    todo.pop_back();
    if (o->text && !o->text->text_id.empty()) write(o, o->text->text_id, o->text->text);
    for (SceneObject* c : o->children()) todo.push_back(c);
  }
  r->mark_layout_dirty();
  return true;
}

// After a restart root() is null: nothing is destroyed, but the stale id is still dropped.
void HouseAd::remove() {
  if (SceneObject* r = root()) app_.scene().destroy(r);
  root_ = 0;
  placement_.clear();
}

std::string HouseAd::sync() {
  if (!app_.running()) return {};
  LocalAdvertising& ads = app_.ads();
  const auto& showing = ads.showing();
  if (!showing) {
    if (root_) remove();
    return {};
  }
  if (!root() || showing->placement != placement_ || showing->started != started_) {
    started_ = showing->started;
    if (!build(showing->placement)) {
      ads.answer(LocalAdvertising::Answer::Fail);
      return "ad fail";
    }
  }
  SceneObject* r = root();
  if (!r) return {};
  const bool rewarded = placement_.find("Rewarded") != std::string::npos;
  const double left = ads.remaining();
  SceneObject* timer = r->find_child("Timer");
  SceneObject* caption = timer ? timer->find_child("Caption") : nullptr;
  SceneObject* count = timer ? timer->find_child("Count") : nullptr;
  const std::string n = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
  if (n != shown_count_ || !caption || !caption->text || caption->text->text.empty()) {
    shown_count_ = n;
    if (left > 0) write(caption, rewarded ? "ads.house.rewardin" : "ads.house.closein", rewarded ? "REWARD IN" : "CLOSE IN");
    else write(caption, rewarded ? "ads.house.earned" : "ads.house.done", rewarded ? "REWARD EARNED!" : "THANKS FOR WATCHING");
    // Watched: the words turn gold, the way the game marks a reward.
    if (caption && caption->text) caption->text->color = left > 0 ? Color{} : Color{1.f, 0.77f, 0.16f, 1.f};
    if (count) {
      if (left > 0) count->set_text(n);
      count->set_active(left > 0);
    }
    // An interstitial pays nothing, so there is nothing to skip: its close
    // button comes when "CLOSE IN" reaches the end. A rewarded ad may be
    // closed at once, and "REWARD IN" tells what closing early gives up.
    if (SceneObject* close = r->find_child("Close")) close->set_active(rewarded || left <= 0);
  }
  return {};
}

std::string HouseAd::close() {
  if (!app_.running() || !app_.ads().showing()) return {};
  const bool watched = app_.ads().remaining() <= 0;
  // Escape on an interstitial still counting down does what its hidden button would: nothing.
  if (!watched && placement_.find("Rewarded") == std::string::npos) return {};
  app_.ads().answer(watched ? LocalAdvertising::Answer::Complete : LocalAdvertising::Answer::Skip);
  remove();
  return watched ? "ad complete" : "ad skip";
}

}  // namespace plonky::window
