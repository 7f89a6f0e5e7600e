#pragma once
// The season pass's track: its tiers from content/tracks/pass.json, the tier
// templates content/screens/pass_templates.json puts in the library, the
// models of the named paid items and the pictures of every look.
#include "platform/scene.h"

namespace plonky {

class tovakpass;
class MainShop;
struct RosterContent;

void build_pass_track(Scene& s, tovakpass& pass, MainShop& shop, const RosterContent& content);

}  // namespace plonky
