// Navigation finds the layers and the top bar it shows by their binds, not by
// where they stand among the canvas's children: a canvas in another order
// navigates the same.
#include <gtest/gtest.h>

#include <string>

#include "menu/MajorSc.h"
#include "menu/WindowManager.h"
#include "tests/support/HeadlessGame.h"

namespace plonky {
namespace {

class ReorderedCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(game_.start(error)) << error;
    game_.past_sign_in();
    // The backgrounds and the top bar move to other places; every index changes.
    SceneObject& canvas = *slots().windowManager->Canvas;
    canvas.find_child("Backdrop")->set_sibling_index(3);
    canvas.find_child("Stars")->set_sibling_index(8);
    canvas.find_child("TopBar")->set_sibling_index(9);
    for (std::size_t i : {0, 1, 5}) {
      const std::string& name = canvas.child(i)->name;
      ASSERT_TRUE(name != "Backdrop" && name != "Stars" && name != "TopBar") << i << " " << name;
    }
  }
  SceneObject* window(const char* name) { return slots().windowManager->Canvas->find_child(name); }

  testing_support::HeadlessGame game_;
};

TEST_F(ReorderedCanvas, EveryWayToAWindowShowsTheLayersAndHomeShowsTheTopBar) {
  WindowManager& win = *slots().windowManager.get();
  SceneObject* shop = slots().mainMenu->shoppan;
  ASSERT_NE(shop, nullptr);
  struct Step {
    const char* what;
    void (*go)(WindowManager&, SceneObject* shop);
    bool top_bar;
  };
  const Step steps[] = {
      {"to the shop", [](WindowManager& w, SceneObject* s) { w.GotoWindow(s); }, false},
      {"home by GotoWindow", [](WindowManager& w, SceneObject*) { w.GotoWindow(w.MainWindow); }, true},
      {"to the shop again", [](WindowManager& w, SceneObject* s) { w.GotoWindow(s); }, false},
      {"home by GoHome", [](WindowManager& w, SceneObject*) { w.GoHome(); }, true},
  };
  for (const Step& s : steps) {
    s.go(win, shop);
    EXPECT_TRUE(shown(window("Backdrop"))) << s.what;
    EXPECT_TRUE(shown(window("Stars"))) << s.what;
    EXPECT_EQ(shown(window("TopBar")), s.top_bar) << s.what;
  }
}

}  // namespace
}  // namespace plonky
