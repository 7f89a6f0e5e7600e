#pragma once
// The game's sounds, synthesised from simple oscillators, noise and envelopes:
// button clicks, box shakes and openings, a jingle per rarity, coins, gems,
// trophies, tokens, power-ups, the mini-games' bounces, springs, breaks,
// flaps, passes, crashes, falls and new bests, little voice-like
// babbles for the Tovakers (any name not otherwise known), and a music loop.
// Pure: mono float samples in -1..1 at any rate, so they can be checked in tests.
#include <string>
#include <string_view>
#include <vector>

namespace plonky::window {

enum class SoundKind {
  Click, Back, Home, Select, StartMatch, EndMatch, BoxShown, BoxOpen, Shake, Coins, Gems, PowerUp, Upgrade,
  Summary, Close, Rarity, Gadget, Trophy, Token, Jump, Flap, Hit, Score, Lose, Music, Voice,
  // The mini-games' own (clip names "game_..."): a bounce, a spring, a brick
  // giving way, a cloud puffing away, a pipe passed, a crash, a fall, a new best.
  Bounce, Spring, Break, Cloud, Pass, Crash, Fall, NewBest
};

// What a clip name sounds like; `level` gets the rarity rank (0 road .. 6 chromatic) for jingles.
SoundKind sound_kind(std::string_view name, int* level = nullptr);

// The clip, never empty; the same name always gives the same samples.
std::vector<float> synthesize(std::string_view name, int rate);
// The music loop: a whole number of bars that join seamlessly.
std::vector<float> synthesize_music(int rate);

}  // namespace plonky::window
