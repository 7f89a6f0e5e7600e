#pragma once
// What a step of the trophy road or a tier of the season pass hands out. A
// reward's button carries its kind: by name in the screen files
// (`parttovak.GetReward "MegaBox"`), or by its number (`GetTrophy 3`).
#include <functional>
#include <optional>
#include <string_view>

namespace plonky {

class SceneObject;

enum class TrackReward {
  TovakBox = 0,
  BigBox = 1,
  BigBox2 = 2,  // the same box as BigBox, in a template of its own
  MegaBox = 3,
  PowerPoints = 4,
  Coins = 5,
  Gems = 6,
  Tovaker = 7,      // the Tovaker the reward's picture names (the pass's paid track: its named item)
  Badge = 8,        // nothing but the claim itself
  RoadTovaker = 9,  // the Tovaker a road step names
};

// The kind of a number 0..9, of its name, or of a name's number; none for anything else.
std::optional<TrackReward> track_reward_of(int number);
std::optional<TrackReward> track_reward_named(std::string_view name);
std::string_view track_reward_name(TrackReward kind);
// The kind a reward object's button carries: the name of its GetReward, or
// the number of its GetTrophy; none when it carries neither.
std::optional<TrackReward> track_reward_carried(const SceneObject* reward);

// A track's own side of a payout.
struct TrackPayout {
  std::function<void()> claim;         // the step or tier recorded as claimed, its mark shown
  std::function<void()> power_points;  // the picker (or the alternative) opens; the claim waits for it
  // A Tovaker (Tovaker, RoadTovaker); false when the alternative reward's
  // panel opened instead and the track is not to be refreshed.
  std::function<bool(TrackReward)> tovaker;
  int amount = 0;  // coins or gems, as the reward shows them
};

// Pays `kind` inside the caller's change: the claim and the box, the coins,
// the gems, the picker or the Tovaker. False when the track is not to be
// refreshed afterwards.
bool pay_track_reward(TrackReward kind, const TrackPayout& track);

}  // namespace plonky
