#pragma once
// Box opening: the shop's purchase confirmation, the price check, the drawing
// and crediting of every reward of a box (boxop), and the full-screen reveal
// that shows the reward lines one tap at a time, then a summary. The same
// screen presents single rewards from the road, the pass, ads and the skin shop.
//
// This controller holds the opening's state, its objects and its operations;
// each job is done by a part of its own that works on that state:
// BoxPurchase buys or claims, BoxDraw draws and credits, Reveal stages the
// lines, TovakerReveal presents a Tovaker, RevealSummary shows the summary,
// RevealClose closes.
//
// Reveal states (the tap is Skip):
//   idle ──SureOpen──> confirming ──OpenBox──> box closed (boxopen)
//   box closed ──tap──> anim1 (0.3 s) ──> TapToOpen ──> first line shown
//   line shown ──tap──> next line while ski > 0, else the summary (readyclose)
//   summary ──tap──> CloseAll ──> idle
//   single reward (trophy) ──tap──> CloseAll ──> idle
// A box of N lines takes N + 2 taps. Everything is credited and saved by boxop
// before the first tap, so leaving the reveal early loses nothing; the reveal
// opens only once the price, the rewards and the snapshot have landed together
// (core/ProfileChange.h), so a store that cannot write opens nothing.
#include <string>
#include <vector>

#include "boxes/Drop.h"
#include "core/Controller.h"
#include "core/localized_text.h"
#include "roster/tovakers.h"
#include "platform/console_form.h"
#include "platform/math_types.h"

namespace plonky {

inline std::string json_form(const Vec3& v) {
  return "[" + shortest_float(v.x) + "," + shortest_float(v.y) + "," + shortest_float(v.z) + "]";
}

class Opencases : public Controller<Opencases> {
 public:
  static constexpr const char* kTypeName = "Opencases";
  static void describe(Describe<Opencases>& d);

  // The opening in progress (all zero and empty while idle).
  int coins = 0;
  int crystals = 0;
  int powerpoints = 0;
  int howmuchpoints = 0;
  int p = 0;
  int s = 0;
  int z = 0;
  int g = 0;
  std::vector<int> forpower;
  std::vector<int> forzv;
  std::vector<int> forgad;
  std::vector<int> fornewskin;
  std::vector<Drop> droplist;

  // Confirmation panel and reveal state.
  int casecost = 0;
  int whatboxnow = 0;
  bool boxopen = false;
  bool readyclose = false;
  bool trophy = false;
  bool shopbuy = false;
  int sk = 0;   // next line of droplist to show
  int ski = 0;  // lines not yet shown
  Vec3 backpos;

  // Panels and objects of the reveal and the confirmation panel.
  SceneObject* podtvpan = nullptr;
  SceneObject* FinishPanDrop = nullptr;
  SceneObject* DropContent = nullptr;
  SceneObject* ContentEnd = nullptr;
  SceneObject* ostalospan = nullptr;
  SceneObject* ostaloicon = nullptr;  // the lines-left plate's picture of the box being opened
  SceneObject* zvsilapan = nullptr;
  SceneObject* afterpersonttr = nullptr;
  SceneObject* perscont = nullptr;
  SceneObject* persanimobj = nullptr;
  SceneObject* shadow = nullptr;
  SceneObject* shadowpersdrop = nullptr;
  SceneObject* lightmain = nullptr;
  SceneObject* lightdop = nullptr;
  SceneObject* lightend = nullptr;
  SceneObject* lightend2 = nullptr;
  SceneObject* lightcoinsend = nullptr;
  SceneObject* endtxt = nullptr;
  SceneObject* backgroundpan = nullptr;
  SceneObject* LightTrophy = nullptr;
  SceneObject* LightTovak = nullptr;
  SceneObject* particledroppers = nullptr;
  SceneObject* particlecoins = nullptr;
  SceneObject* starpart = nullptr;
  SceneObject* TapToSkip = nullptr;
  std::vector<SceneObject*> powerpointspan;
  std::vector<SceneObject*> EndPrefab;  // summary tiles: coins, gems, power points, Tovaker, star power, gadget
  std::vector<SceneObject*> flipboxactive;

  // Labels.
  SceneObject* name_drop = nullptr;
  SceneObject* howmuch = nullptr;
  SceneObject* howost = nullptr;
  SceneObject* powerwho = nullptr;
  SceneObject* zvsilawho = nullptr;
  SceneObject* zvsilatext = nullptr;
  SceneObject* perscountiz = nullptr;
  SceneObject* persname = nullptr;
  SceneObject* podtvcoins = nullptr;
  SceneObject* boxpodtvname = nullptr;
  SceneObject* persopis = nullptr;    // description of the revealed Tovaker
  SceneObject* zvsilaopis = nullptr;  // the same on the star-power and gadget card

  // Images.
  SceneObject* DropIm = nullptr;
  SceneObject* Zvsilaimg = nullptr;
  SceneObject* caseinpodtv = nullptr;
  SceneObject* casecostimgpodtv = nullptr;
  std::vector<SceneObject*> background;  // tiles of backgroundpan, collected at start
  SceneObject* persmat = nullptr;         // the large picture of the Tovaker or skin presented

  // Box information window and the panel's back face.
  SceneObject* flipboxtext = nullptr;
  SceneObject* boxinfopan = nullptr;
  SceneObject* boxinfotitle = nullptr;
  SceneObject* boxinfotxt = nullptr;
  SceneObject* boxinfoimg = nullptr;
  std::vector<SceneObject*> ClosewithInfoBox;

  // Pictures.
  std::vector<Picture> boxessp;  // by index_box
  Picture coins_sp, cryst_sp, coins_lit, cryst_lit;
  Picture top, backbox, backcoin, zvsilasprite, gadjetsp, backzv, gradientsp, backgad;
  Picture backgroundgreen, backgreen, backblue, backred, backpurple, backyellow, backhrom, backhrom2;

  // Objects that play the named clips.
  SceneObject* dropmenuanim = nullptr;    // "111" .. "666"
  SceneObject* lightpowback = nullptr;    // "lightpowkrut"
  SceneObject* lightendback = nullptr;    // "lightpowkrut"
  SceneObject* contentendanim = nullptr;  // "contentend"
  SceneObject* flipboxpodtv = nullptr;    // "boxpodtvflip", "boxpodtvflipback"

  // Sound.
  SceneObject* Drop_audio = nullptr;
  std::vector<std::string> dropsounds;  // closed box, opens, coins or gems, power points, summary, close
  std::vector<std::string> typepers;    // one per rarity presentation
  std::string gadget;                   // star power and gadget

  void on_register() override;
  void on_start() override;
  void on_destroy() override;
  void update(float dt) override;

  // Confirmation panel.
  void SureOpen(int index_box);
  void CloseSure();
  void FlipBox();
  void OpenAboutBoxesWin();
  void CloseAboutBoxWin();

  // Buying or claiming, and drawing the rewards.
  void OpenBox(int index_box);
  void boxop(int index_box);
  void draw_box(int index_box);  // boxop's change, once nothing is on its way

  // The reveal.
  void Skip();
  void CoinsDrop(int skolko);
  void CrystallDrop(int skolko);
  void PersDrop(int whois, int skins);
  void WhatGot();
  void CloseAll();
  void BackGroundCheck(const Picture& back, Color col);
  void BackGroundCheck(std::string back, int red, int green, int blue, int alpha);  // the console's form, 0..255
  void powerpointoff();

  Routine anim1();
  Routine TapToOpen();
  Routine tapskipact();
  Routine taptoskipoff();
  Routine rotateon(SceneObject* a);

 private:
  friend class BoxPurchase;
  friend class BoxDraw;
  friend class Reveal;
  friend class TovakerReveal;
  friend class RevealSummary;
  friend class RevealClose;

  // Staging helpers the parts share.
  const Drop* current_line() const;
  void clear_background_copy();
  void sound(const std::string& clip);
  void sound_at(std::size_t index);
  void music_db(float db);
  void play(SceneObject* o, const std::string& clip);
  void set_picture(SceneObject* o, const Picture& picture, Color color = Color{});
  void tint(SceneObject* o, Color color);
  // Every reveal covers the whole screen: the top bar goes while it is up.
  void cover_top_bar();
  void amount_label(int amount);
  void localized_label(SceneObject* o, const LocalizedText& text);
};

}  // namespace plonky
