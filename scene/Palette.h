#pragma once
// The game's palette: a bright night-sky blue with warm gold and candy accents.
// Every screen builder takes its colours from here so the windows match.
#include "scene/SceneKit.h"

namespace plonky::palette {

inline const Color kBackdrop = kit::rgb(38, 72, 160);
inline const Color kPanelDark = kit::rgb(22, 30, 68, 235);
inline const Color kGold = kit::rgb(255, 196, 40);
inline const Color kGreen = kit::rgb(86, 214, 74);
inline const Color kRed = kit::rgb(232, 64, 72);
inline const Color kWhite = kit::rgb(255, 255, 255);
inline const Color kCandy = kit::rgb(250, 170, 30);
inline const Color kSky = kit::rgb(70, 110, 230);
inline const Color kVeil = kit::rgb(10, 16, 50, 235);
inline const Color kClear = kit::rgb(0, 0, 0, 0);

}  // namespace plonky::palette
