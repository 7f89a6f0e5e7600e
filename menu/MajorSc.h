#pragma once
// The main menu: coin and gem counters with their count-ups, the toast through
// which every refusal is shown, the mode chooser and the play counter.
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

class MajorSc : public Controller<MajorSc> {
 public:
  static constexpr const char* kTypeName = "MajorSc";
  static void describe(Describe<MajorSc>& d);

  // Counter labels on every screen.
  SceneObject* moneytxt = nullptr;
  SceneObject* moneyshop = nullptr;
  SceneObject* moneypers = nullptr;
  SceneObject* moneytovak = nullptr;
  SceneObject* crystalstxt = nullptr;
  SceneObject* crystallshop = nullptr;
  SceneObject* crystaltovak = nullptr;

  // Last coin and gem delta and the balance just before it (for the count-ups).
  int value = 0;
  int oldvalue = 0;
  int valuegems = 0;
  int oldgems = 0;

  SceneObject* Notification = nullptr;  // toast template; child 0 carries the text

  // Mode chooser.
  std::vector<SceneObject*> PlayModeOn;
  std::vector<SceneObject*> PlayModeOff;
  SceneObject* ContentModeChoose = nullptr;
  SceneObject* modename = nullptr;
  SceneObject* logomodemenu = nullptr;
  SceneObject* logomodesim = nullptr;
  std::string defaultModeNameRu = "ВЕВ АЗИЗ";

  SceneObject* likepan = nullptr;

  // Play counter.
  int howmuchplays = 0;
  SceneObject* howmuchplastxt = nullptr;

  // Panels other controllers show and hide.
  SceneObject* mainmenupan = nullptr;
  SceneObject* shoppan = nullptr;

  // Picture and model sets, loaded by name at registration.
  std::vector<Picture> shopSprite;
  std::vector<Picture> shopAfters;
  std::vector<SceneObject*> shopModels;

  void on_register() override;
  void on_start() override;
  void on_destroy() override;

  void MoneyAdd(int howmuch);
  void GmesAdd(int howmuch);
  void checkmoneyandgems();
  Routine coinsanim();
  Routine gemsanim();
  void NotificationStart(std::string text);
  void OpenModeChoose();
  void CloseModeChoose();
  void CheckActiveMode();

 private:
  Routine Toast(std::string text);
  Routine CountUp(int delta, int before, const char* key, std::vector<SceneObject*> labels);
  std::vector<SceneObject*> coin_labels() const { return {moneytxt, moneyshop, moneypers, moneytovak}; }
  std::vector<SceneObject*> gem_labels() const { return {crystalstxt, crystallshop, crystaltovak}; }
};

}  // namespace plonky
