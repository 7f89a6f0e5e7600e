#pragma once
// A small roster scene on headless services, without the whole game: the save
// controller, the roster controller with a list of Tovakers the test gives, the
// main menu's toast area and the roster screens. A fixture derives from it and
// builds its scene with the pieces below, adding what its screens need.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SavingLoading.h"
#include "core/slots.h"
#include "menu/MajorSc.h"
#include "platform/engine.h"
#include "roster/Derjatelitem.h"
#include "roster/MainShop.h"
#include "scene/RosterScene.h"
#include "scene/SceneKit.h"
#include "tests/support/HeadlessServices.h"
#include "tests/support/Toasts.h"

namespace plonky::testing_support {

class RosterFixture : public ::testing::Test {
 protected:
  // One Tovaker of the test's roster.
  struct Entry {
    std::string name;
    std::string type;
    std::vector<std::string> skins;
    bool bought = false;
    int power = 0;
    int sortid = 0;
  };

  void SetUp() override {
    store_.set_string("Language", "English");
    slots().reset_all();
    engine_ = std::make_unique<Engine>(services_, [this](Scene& s) { build(s); });
    engine_->boot();
  }
  void TearDown() override {
    engine_.reset();
    slots().reset_all();
  }

  virtual void build(Scene& s) = 0;

  // The Game object with the save controller and the roster controller.
  SceneObject& build_game(Scene& s) {
    SceneObject& game = kit::node(s, nullptr, "Game");
    kit::node(s, &game, "SavingLoading").add<SavingLoading>();
    shop_ = &kit::node(s, &game, "MainShop").add<MainShop>();
    return game;
  }
  // Appends a Tovaker (id = its place) with its icon, skin pictures and skin models;
  // the first is selected. `model` gets each skin's model before it becomes a template.
  void add_tovaker(Scene& s, const Entry& e, SceneObject* models_parent,
                   const std::function<void(SceneObject&)>& model = {}) {
    Tovakers t;
    t.knifeID = static_cast<int>(shop_->knifelist.size());
    t.sortid = e.sortid;
    t.weapName = e.name;
    t.type = e.type;
    t.skins = e.skins;
    t.bought = e.bought;
    t.power = e.power;
    t.choosen = t.knifeID == 0;
    shop_->knifelist.push_back(t);
    s.add_picture("MiniIcoMenu/", e.name);
    for (const std::string& skin : e.skins) {
      s.add_picture("Afters/", skin);
      SceneObject& m = kit::node(s, models_parent, skin);
      if (model) model(m);
      s.add_template("Models/", &m);
    }
  }
  // The main menu's toast template under the menu controller.
  void add_toasts(Scene& s) {
    SceneObject& toast = kit::node(s, &s.library(), "Notification");
    kit::label(s, &toast, "Text", "", 40, 800, 100);
    menu_->Notification = &toast;
  }

  MainShop& shop() { return *shop_; }
  Tovakers& pers(int id) { return shop_->knifelist[static_cast<std::size_t>(id)]; }
  SceneObject* item_object(int id) { return shop_->itemHolderList.at(static_cast<std::size_t>(id)); }
  Derjatelitem& item(int id) { return *item_object(id)->get<Derjatelitem>(); }
  std::vector<std::string> names_in(const SceneObject* holder) {
    std::vector<std::string> out;
    for (const SceneObject* c : holder->children()) out.push_back(c->name);
    return out;
  }
  // Texts of the toasts on screen, oldest first.
  std::vector<std::string> toasts() { return toasts_of(menu_->object()); }
  // Snapshots written so far.
  long saves() const {
    return std::count_if(log_.all().begin(), log_.all().end(),
                         [](const std::string& l) { return l.rfind("Saved: ", 0) == 0; });
  }

  HeadlessServices headless_;
  VirtualClock& clock_ = headless_.clock;
  MemoryProfileStore& store_ = headless_.store;
  Log& log_ = headless_.log;
  Services& services_ = headless_.services;
  std::unique_ptr<Engine> engine_;
  MainShop* shop_ = nullptr;
  MajorSc* menu_ = nullptr;
};

}  // namespace plonky::testing_support
