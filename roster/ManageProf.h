#pragma once
// The player profile: name, device id and statistics, the avatar icon (16
// milestone icons, then one per Tovaker in roster order) and the name colour.
// The choices live in the stored integers "Avatar" and "ColorName".
#include <array>
#include <string>
#include <vector>

#include "core/Controller.h"
#include "core/localized_text.h"
#include "platform/components.h"

namespace plonky {

class ManageProf : public Controller<ManageProf> {
 public:
  static constexpr const char* kTypeName = "ManageProf";
  static void describe(Describe<ManageProf>& d);

  // Icons 0-15 are milestones; icon 16 + i belongs to Tovaker i.
  static constexpr int kMilestoneIcons = 16;
  static constexpr int kColours = 12;
  // What unlocks milestone icon k (1-15): boxes opened for 1-7, total trophies for 8-15.
  static int milestone(int icon);
  static Color name_colour(int id);  // id 0-11; white for any other

  // Name labels: profile, main menu, profile header, and any other label of the name.
  SceneObject* nameprof = nullptr;
  SceneObject* namemenu = nullptr;
  SceneObject* nameprofup = nullptr;
  std::vector<SceneObject*> names;
  // Statistics.
  SceneObject* cups = nullptr;
  SceneObject* coins = nullptr;
  SceneObject* crystals = nullptr;
  SceneObject* tovakboxes = nullptr;
  SceneObject* bigboxes = nullptr;
  SceneObject* megaboxes = nullptr;
  SceneObject* battle = nullptr;
  SceneObject* winbattle = nullptr;
  SceneObject* tovakers = nullptr;
  SceneObject* idpers = nullptr;
  // The rename field; its button runs AutManager.SetName2 on it.
  SceneObject* nickfield = nullptr;

  // Avatars: pictures and grid cells alike indexed; each cell holds its lock
  // marks (child 0 for milestones, child 1 for Tovakers).
  std::vector<Picture> Avatars;
  SceneObject* AvatarContent = nullptr;
  SceneObject* avatarmenu = nullptr;      // milestone pair: main menu
  SceneObject* avatarprof = nullptr;      // milestone pair: profile
  SceneObject* avatarmenupers = nullptr;  // Tovaker pair: main menu
  SceneObject* avatarprofpers = nullptr;  // Tovaker pair: profile

  // Colour buttons, child k for colour k.
  SceneObject* ContentColor = nullptr;
  Picture actbut = "ColorButtonActive";
  Picture nonactbut = "ColorButtonIdle";

  // Panels.
  SceneObject* profilepan = nullptr;  // the whole profile window
  SceneObject* ContentProfile = nullptr;
  SceneObject* AvatarContentPan = nullptr;
  SceneObject* fakebackbtn2 = nullptr;
  SceneObject* ColorContentPan = nullptr;
  SceneObject* fakebackbtn = nullptr;

  void on_register() override { slots().profileManager.claim(this, log_sink()); }
  void on_destroy() override { slots().profileManager.release(this); }

  void FillProfile();
  void AvatarCheck();
  void SetAvatar(int id);
  void AvatarOpen();
  void AvatarClosed();
  void ColorOpen();
  void ColorClosed();
  void ChangeColor(int id);

  // True while icon `id`'s lock mark is shown (an icon without a cell counts as locked).
  bool locked(int id) const;

 private:
  SceneObject* lock_mark(int id) const;
  void set_name_labels(const std::string& name);
  void header(const LocalizedText& text);
};

}  // namespace plonky
