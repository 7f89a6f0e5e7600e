/*
 * Turns a reward button's name or number into a TrackReward and carries out the payout. The track
 * passes its own side in as TrackPayout callbacks, while boxes, coins and gems go through the
 * shared Opencases slot.
 */
#include "tracks/TrackReward.h"

#include <charconv>

#include "boxes/BoxRewards.h"
#include "boxes/Opencases.h"

namespace plonky {

namespace {

// Indexed by the enum's value, so the order must follow TrackReward.
constexpr std::string_view kNames[] = {"TovakBox", "BigBox", "BigBox2", "MegaBox", "PowerPoints",
                                       "Coins",    "Gems",   "Tovaker", "Badge",   "RoadTovaker"};

}  // namespace

std::optional<TrackReward> track_reward_of(int number) {
  if (number < 0 || number >= static_cast<int>(std::size(kNames))) return std::nullopt;
  return static_cast<TrackReward>(number);
}

std::optional<TrackReward> track_reward_named(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<TrackReward>(i);
  int number = -1;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole text must be a number: "3" gives MegaBox, while "3a" and an empty name give none.
  if (ec != std::errc{} || end != name.data() + name.size()) return std::nullopt;
  return track_reward_of(number);
}

std::string_view track_reward_name(TrackReward kind) { return kNames[static_cast<std::size_t>(kind)]; }

// Reads just the first click action, which must have exactly one argument of the type its
// operation takes.
std::optional<TrackReward> track_reward_carried(const SceneObject* reward) {
  if (!reward || !reward->button || reward->button->on_click.empty()) return std::nullopt;
  const Action& press = reward->button->on_click.front();
  if (press.args.size() != 1) return std::nullopt;
  const Arg& kind = press.args.front();
  if (press.op == "GetReward" && kind.kind == Arg::Kind::Text) return track_reward_named(kind.s);
  // The range is tested before the cast, so a large number cannot be narrowed into a valid kind.
  if (press.op == "GetTrophy" && kind.kind == Arg::Kind::Int)
    return kind.i >= 0 && kind.i <= 9 ? track_reward_of(static_cast<int>(kind.i)) : std::nullopt;
  return std::nullopt;
}

bool pay_track_reward(TrackReward kind, const TrackPayout& track) {
  Opencases* box = slots().boxOpen.get();
  // The claim is recorded before the box opens.
  auto open_box = [&](int index) {
    track.claim();
    if (box) box->OpenBox(index);
  };
  switch (kind) {
    case TrackReward::TovakBox: open_box(boxrules::kTovakBox); return true;
    case TrackReward::BigBox:
    case TrackReward::BigBox2: open_box(boxrules::kBigBox); return true;
    case TrackReward::MegaBox: open_box(boxrules::kMegaBox); return true;
    // No claim here: the callback's picker takes care of it later.
    case TrackReward::PowerPoints: track.power_points(); return true;
    case TrackReward::Coins:
      track.claim();
      if (box) box->CoinsDrop(track.amount);
      return true;
    case TrackReward::Gems:
      track.claim();
      if (box) box->CrystallDrop(track.amount);
      return true;
    case TrackReward::Tovaker:
    // The one case whose answer comes from the track and can be false.
    case TrackReward::RoadTovaker: return track.tovaker(kind);
    case TrackReward::Badge: track.claim(); return true;
  }
  return true;
}

}  // namespace plonky
