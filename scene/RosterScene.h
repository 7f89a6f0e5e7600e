#pragma once
// The roster's screens: the roster window with its two item groups and the
// item templates, the character page with its information panel, the selected
// Tovaker's summary on the main menu and the token bars
// (content/screens/roster_list.json and the files after it in
// roster_screen_files()), and what the roster controller needs besides them.
#include <string>
#include <vector>

#include "platform/scene.h"

namespace plonky {

class MainShop;
struct RosterContent;

// The roster screen files, in the order they load (the index lists them so too).
const std::vector<std::string>& roster_screen_files();

// Before the files load: the picture names the roster controller uses.
void build_roster_controllers(MainShop& shop);

// After the files: the light and the stand-in that come before the selected
// model on the main menu, and, with content, the ratings of the information panel.
void finish_roster_screens(Scene& s, MainShop& shop, const RosterContent* content);

// All of it at once, loading the files itself: for scenes built without the
// screen index. The files go under /Canvas, the main menu window
// (@MajorSc.mainmenupan) and the season pass window (@MajorSc.tovakpasspan).
void build_roster_screens(Scene& s, MainShop& shop);
void build_roster_screens(Scene& s, MainShop& shop, const RosterContent& content);

}  // namespace plonky
