#pragma once
// The numbers that make the two mini-games play the way they do, in one place.
//
// Both games are seen on a phone held upright (9:16). The view is 16 world
// units tall and 9 wide; one world unit is one metre for the physics. The
// numbers below were chosen together, so change them together:
//
// Jumping: every platform the player can bounce on must be reachable from the
// one below it. Gaps between consecutive platforms are drawn from 1 to 3.8
// units, and a boost platform goes a further 2 up. A breaking platform gives no
// bounce, so across one the player must climb two gaps at once: at worst
// 3.8 + 3.8, plus 2 when the platform above it is a boost, 9.6 units. (The
// generator never places two breaking platforms in a row, or the worst case
// would have no bound.) An ordinary bounce (speed 18 against a gravity of
// 15.7) climbs 10.32 units: 0.7 above that worst case, enough to steer over
// the platform before falling onto it, and the common gaps (2.4 on average)
// are cleared with room to spare. A bounce takes 2.3 s up and down, brisk
// enough to feel lively. The death zone lies 2.5 units below the view, so the
// platform the player left (9.8 units under the camera at the top of a
// bounce) is still there: a missed jump can land back on it instead of ending
// the game. Platforms sit at most 3.5 units from the centre, so a whole
// platform is always inside the 9-unit width.
//
// Flying: a new player must see what ends a flight and have time to react.
// The ceiling and the floor are drawn bands inside the view. The player rises
// at 3 units a second while the screen is held and falls under a gentle
// gravity (4.4), so a tap-and-release moves it about one unit: without input
// it reaches the floor after 1.9 s, holding it the ceiling after 2 s, and a
// hand 0.2 s late overshoots by 0.6 units at most, inside the 3.5-unit gap
// (five bodies tall). Pipes come every 2.2 s at 2.5 units a second, 5.5 units
// apart: 1.5 s of open air between two, in which the gap centre moves by at
// most 3.2 units (1.07 s of rising, 1.2 s of falling). The first pipe is made
// out of sight and reaches the player 3.7 s after the start. A player that
// decides on what it saw 0.2 s earlier gets past the first three pipes on 24
// of 25 seeds (0 of 25 with the former 5 units a second against full gravity).
#include <cmath>

#include "platform/math_types.h"

namespace plonky::tuning {

// ---------------------------------------------------------------- the view
inline constexpr int kScreenWidthPx = 1080;   // the reference portrait screen
inline constexpr int kScreenHeightPx = 1920;
inline constexpr float kViewHalfHeight = 8.0f;  // world units from the centre of the view to its top
inline constexpr float kViewHalfWidth = kViewHalfHeight * kScreenWidthPx / kScreenHeightPx;  // 4.5
inline constexpr float kNearClip = 0.3f;        // the cameras' near plane, in front of them
inline constexpr Vec3 kGameCamera{0, 3.67f, -100};  // where a game camera looks from (the main camera's game place)

inline constexpr float kGravity = 9.81f;  // the world's downward pull, m/s²

// ---------------------------------------------------------------- jumping game
inline constexpr int kNumberOfPlatforms = 10;  // in play at once: about two views of them above the player
// However fast the player climbs, at least a view of platforms lies above it:
// the generator adds more above the last when the player gets this close.
inline constexpr float kPlatformsAhead = 2 * kViewHalfHeight;
inline constexpr float kJumpGravityScale = 1.6f;  // 15.7 m/s²
inline constexpr float kPlatformGapMin = 1.0f;   // minY: the least rise from one platform to the next
inline constexpr float kPlatformGapMax = 3.8f;   // maxY: the greatest, before a boost platform's extra 2
inline constexpr float kBoostRaise = 2.0f;       // a boost platform sits this much higher still
inline constexpr float kJumpPlayerRadius = 0.35f;
inline constexpr float kPlatformWidth = 1.2f;
inline constexpr float kPlatformHeight = 0.25f;
inline constexpr float kJumpForce = 18.0f;       // ordinary, breaking and one-use platforms: 10.32 units up
inline constexpr float kBoostJumpForce = 23.0f;  // boost platform: 16.85 units up, a screen at once
inline constexpr float kBrokenGravityScale = 1.0f;  // a broken platform drops faster than the player falls
// Wrap-around areas at the screen edges, tall enough to reach the player
// wherever the level was started in the view. A hard tilt can carry the player
// across one within a single physics step; the sides then wrap it by its
// place alone (Doodle_Sides), so no tilt takes it out of the field.
inline constexpr float kSideWidth = 2.0f;
inline constexpr float kSideHeight = 40.0f;
// The death zone: below the view, far enough under it to spare the platform
// the player bounced from (see above), wider than the wrap-around range so
// nothing falls past it.
inline constexpr float kDeathZoneGap = 2.5f;
inline constexpr float kDeathZoneHeight = 2.0f;
inline constexpr float kDeathZoneWidth = 2 * kViewHalfWidth + 2 * kSideWidth;

// The ready screen: the camera waits where it starts, so the start ground and
// the platforms above it are in view. The ground spans the whole field: a first
// tilt held too long, or too short, still lands on it. Until the start button
// its bounce is a small hop (0.4 units), so the camera does not climb and the
// start scores nothing; then it bounces as any platform.
inline constexpr float kStartGroundWidth = 2 * kViewHalfWidth;
inline constexpr float kReadyHopForce = 3.5f;

// ---------------------------------------------------------------- a game over
// A hit freezes the field for this long, obstacle and all, under a flash and a
// shake of the view, before the game-over card slides in.
inline constexpr float kDeathPause = 0.5f;
inline constexpr float kShakeUnits = 0.18f;  // how far the view jumps at first
inline constexpr float kFlashAlpha = 0.75f;

// ---------------------------------------------------------------- flying game
inline constexpr float kFlyVelocity = 3.0f;     // rise while held, units per second
inline constexpr float kFlyGravityScale = 0.45f;
inline constexpr float kFlyPlayerRadius = 0.35f;
inline constexpr float kPipeSpeed = 2.5f;       // leftward, units per second
inline constexpr float kPipeInterval = 2.2f;    // maxTime: seconds between two pipes
inline constexpr float kPipeHeight = 1.6f;      // a gap's centre lies within this of the spawner's height
inline constexpr float kPipeGap = 3.5f;
// A gentler start: the first pipes of a flight come with a wider gap that
// closes in on kPipeGap, quickly at first (by a factor e every
// kPipeGapEasing seconds) and exactly kPipeGap from kPipeGapEasySeconds on.
// The first three pipes open 6.0, 4.7 and 4.3 units: a hand 0.35 s late gets
// past them on 7 seeds in 10 (3 in 10 with the standard gap), while a hand
// 0.2 s late scores a median of 100 where it scored 85 (400 seeds each, by
// bench/players_bench.cpp), so the game stays a test of skill.
inline constexpr float kPipeGapFirst = 6.0f;
inline constexpr float kPipeGapEasing = 4.0f;
inline constexpr float kPipeGapEasySeconds = 24.0f;
// The opening of a pipe spawned `seconds` after the flight began.
inline float pipe_gap_at(float seconds) {
  if (!(seconds > 0)) return kPipeGapFirst;
  if (seconds >= kPipeGapEasySeconds) return kPipeGap;
  return kPipeGap + (kPipeGapFirst - kPipeGap) * std::exp(-seconds / kPipeGapEasing);
}
// Until its first hold, or this long after the start, the flying player hovers
// where it is: a start button let go of does not drop it to the floor at once.
inline constexpr float kHoverSeconds = 2.0f;
inline constexpr float kPipeWidth = 1.0f;
inline constexpr float kPipeLength = 16.0f;     // each half reaches past the edge of the view
inline constexpr float kGapTriggerWidth = 0.2f;
// The gap's trigger stays this far from either pipe, so the pipes never touch it.
inline constexpr float kGapTriggerMargin = 0.05f;
// Pipes are made out of sight past the right edge, far enough out that the
// first one comes in view after the player has had a moment to find its feet;
// they go just past the left edge.
inline constexpr float kSpawnerX = kViewHalfWidth + kPipeWidth + 3.0f;
inline constexpr float kRemovalX = -kViewHalfWidth - 2 * kPipeWidth;
// Solid bounds at the top and the bottom of the view; wide enough for the
// player, short of the removal zone so it never takes them for a pipe.
inline constexpr float kBoundWidth = 2 * kViewHalfWidth - 1.0f;
inline constexpr float kBoundThickness = 0.8f;
// The ceiling hangs below the score plate and the pause button (the top
// 2.1 units of the view, 252 of 1920 pixels), so a ceiling hit is seen.
inline constexpr float kHudTop = 2.1f;

}  // namespace plonky::tuning
