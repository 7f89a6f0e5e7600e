/*
 * Turns a clip name and a sample rate into mono float samples, with no recorded audio.
 * sound_kind() sorts the name by the words in it, and synthesize() runs the recipe for that kind,
 * handing rarity jingles, voices and music to functions of their own. A recipe makes a Track of
 * fixed length, adds tones, noise and plucks that sum in its buffer, then calls done() to scale
 * the mix and take the samples out. Noise seeds are fixed and voices are drawn from a hash of the
 * name, so a clip comes out the same each time.
 */
#include "app/window/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace plonky::window {

namespace {

constexpr float kTau = 6.2831853f;

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower() is undefined for negative values, which
  // a plain char can hold.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
bool has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// 32-bit FNV-1a: unsigned arithmetic wraps, so long names are fine. Changing it would change the
// babble of the voices, since voice() takes its choices from this value.
std::uint32_t hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// Note number to frequency in hertz: 69 gives 440, and 12 semitones more doubles it, so 81 gives
// 880.
float midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

enum class Wave { Sine, Triangle, Square, Saw };

float wave(Wave w, float phase) {  // phase in turns
  // Keeps only the fraction, so callers can let the phase grow: 2.25 turns reads as 0.25.
  phase -= std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(phase * kTau);
    case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
    // The tanh rounds the corners of the square, and 0.7 holds its peak just under 0.7, lower than
    // the other shapes.
    case Wave::Square: return std::tanh(std::sin(phase * kTau) * 4.f) * 0.7f;
    case Wave::Saw: return 2 * phase - 1;
  }
  return 0;
}

// A mixing buffer of fixed length. Sounds are added on top of each other in any order and may
// exceed 1 while mixing, because done() rescales the whole. Gains therefore set only the balance
// between sounds within one track. Times are in seconds from the start, and what runs past the end
// is cut off unless wrapping is on.
class Track {
 public:
  // At least one sample is allocated, so a track is not empty even for a length of zero.
  Track(int rate, float seconds) : rate_(rate), s_(static_cast<std::size_t>(std::max(1.f, seconds * static_cast<float>(rate)))) {}

  // A tone from f0 gliding to f1, with an attack and an exponential decay.
  void tone(float at, float dur, float f0, float f1, Wave w, float gain, float attack = 0.004f, float decay = 0,
            float vibrato = 0) {
    const std::size_t begin = static_cast<std::size_t>(std::max(0.f, at) * static_cast<float>(rate_));
    const std::size_t n = static_cast<std::size_t>(dur * static_cast<float>(rate_));
    float phase = 0;
    std::size_t at_i = 0;
    for (std::size_t i = 0; i < n && slot(begin, i, at_i); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      const float k = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(1, n));
      // The glide is even in pitch rather than in hertz: from 110 to 440 it passes 220 halfway,
      // one octave in each half.
      float f = f0 * std::pow(f1 / f0, k);
      // Vibrato swings six times a second by the given fraction, so 0.02 moves the pitch 2% up and
      // down.
      if (vibrato > 0) f *= 1 + vibrato * std::sin(t * kTau * 6);
      // Phase is summed step by step, so it stays continuous while the frequency moves; computing
      // it as frequency times time would distort a glide.
      phase += f / static_cast<float>(rate_);
      float env = std::min(1.f, t / std::max(attack, 1e-4f));
      env *= decay > 0 ? std::exp(-t / decay) : 1.f;
      // The ramp covers the last fortieth of the duration: 7.5 ms of a 0.3 s tone.
      env *= std::min(1.f, (1 - k) * 40);  // no click at the end
      s_[at_i] += wave(w, phase) * env * gain;
    }
  }
  // Noise, low-passed (0..1: 1 keeps everything), with a decay.
  void noise(float at, float dur, float gain, float lowpass, float decay, std::uint32_t seed = 7) {
    const std::size_t begin = static_cast<std::size_t>(std::max(0.f, at) * static_cast<float>(rate_));
    const std::size_t n = static_cast<std::size_t>(dur * static_cast<float>(rate_));
    float y = 0;
    // The shifts below would give zeros for ever from a state of zero, so the lowest bit is forced
    // on. As a result an even seed and the odd one after it, such as 2 and 3, make the same noise.
    std::uint32_t r = seed | 1u;
    std::size_t at_i = 0;
    for (std::size_t i = 0; i < n && slot(begin, i, at_i); ++i) {
      r ^= r << 13;
      r ^= r >> 17;
      r ^= r << 5;
      // The remainder runs from 0 to 20000, which becomes -1 to 1.
      const float x = static_cast<float>(r % 20001) / 10000.f - 1.f;
      // Each output moves part of the way to the new value: at 0.5 it goes halfway, and smaller
      // values give a duller sound.
      y += (x - y) * lowpass;
      const float t = static_cast<float>(i) / static_cast<float>(rate_);
      const float k = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(1, n));
      // The last factor ramps in over half a millisecond, so the noise does not start with a
      // click.
      s_[at_i] += y * gain * std::exp(-t / std::max(decay, 1e-4f)) * std::min(1.f, (1 - k) * 40) * std::min(1.f, t * 2000);
    }
  }
  // A pluck: a bright note that fades, with its octave.
  void pluck(float at, float note, float gain, float decay = 0.25f) {
    // Four decay times is long enough for the note to fall to about 2% before it is cut. The
    // octave above fades faster, so the note starts bright and turns mellow.
    tone(at, decay * 4, midi(note), midi(note), Wave::Triangle, gain, 0.002f, decay);
    tone(at, decay * 3, midi(note + 12), midi(note + 12), Wave::Sine, gain * 0.35f, 0.002f, decay * 0.6f);
  }
  // A voice-like syllable: a buzz through two vowel resonances.
  void syllable(float at, float dur, float pitch0, float pitch1, float f1, float f2, float gain) {
    // Here `at` is used as given, without the clamp that tone() and noise() have, so it must not
    // be negative.
    const std::size_t begin = static_cast<std::size_t>(at * static_cast<float>(rate_));
    const std::size_t n = static_cast<std::size_t>(dur * static_cast<float>(rate_));
    struct Reso {
      float b0, a1, a2, y1 = 0, y2 = 0;
    };
    // Builds a two-pole filter that rings near f. A wider bw gives a smaller r and a duller,
    // shorter ring; r must stay below 1 or the output would grow without end. The factor 1 - r
    // offsets the strong gain of a narrow resonance.
    auto make = [&](float f, float bw) {
      const float r = std::exp(-kTau * bw / static_cast<float>(rate_));
      return Reso{1 - r, 2 * r * std::cos(kTau * f / static_cast<float>(rate_)), -r * r};
    };
    Reso a = make(f1, 90), b = make(f2, 140);
    float phase = 0;
    std::size_t at_i = 0;
    for (std::size_t i = 0; i < n && slot(begin, i, at_i); ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(n);
      const float f = pitch0 + (pitch1 - pitch0) * k;
      phase += f / static_cast<float>(rate_);
      const float src = wave(Wave::Saw, phase);
      // Each filter needs its own last two outputs, so y2 takes the old y1 before y1 takes the new
      // value.
      const float ya = a.b0 * src + a.a1 * a.y1 + a.a2 * a.y2;
      a.y2 = a.y1;
      a.y1 = ya;
      const float yb = b.b0 * src + b.a1 * b.y1 + b.a2 * b.y2;
      b.y2 = b.y1;
      b.y1 = yb;
      // Half a sine, rising from zero and back to about zero, so syllables need no extra ramp
      // against clicks.
      const float env = std::sin(std::min(1.f, k) * 3.14159f);
      s_[at_i] += (ya * 1.0f + yb * 0.6f) * env * gain;
    }
  }

  // Call this last: it moves the buffer out and leaves the track without samples. The loudest
  // sample is brought to `peak`, up or down; if that sample is 2 and the peak 0.85, a sample of 1
  // becomes 0.425. A silent track is left as it is, which avoids dividing by zero.
  std::vector<float> done(float peak = 0.85f) {
    float m = 0;
    for (float v : s_) m = std::max(m, std::fabs(v));
    if (m > 0)
      for (float& v : s_) v = std::clamp(v * peak / m, -1.f, 1.f);
    return std::move(s_);
  }

 // Sounds running past the end continue from the start (for loops).
  void wrap_around() { wrap_ = true; }

 private:
  // Where sample i of a sound begun at `begin` goes; false past the end.
  bool slot(std::size_t begin, std::size_t i, std::size_t& at) const {
    // Written even when the result is false, so callers use it only after a true.
    at = begin + i;
    if (at < s_.size()) return true;
    if (!wrap_ || s_.empty()) return false;
    // In a loop of 1000 samples, sample 150 of a sound begun at 900 lands at 50.
    at %= s_.size();
    // Stops a sound after one full turn of the loop, so it never piles up on itself.
    return i < s_.size();
  }

  int rate_;
  std::vector<float> s_;
  // Looked up as each sample is placed, so it has to be on before the first sound is added.
  bool wrap_ = false;
};

// Level is clamped to 0..6, the size of kRoots. A higher level gives a higher root in that table
// and one more note in the run, three at level 0 and nine at level 6.
std::vector<float> jingle(int rate, int level) {
  // Brighter and longer for rarer Tovakers.
  static const float kRoots[7] = {72, 74, 76, 77, 79, 81, 84};
  const float root = kRoots[std::clamp(level, 0, 6)];
  // Semitones above the root, a major chord climbing through the octaves. Another level would need
  // another entry here and in kRoots.
  const int steps[] = {0, 4, 7, 12, 16, 19, 24, 28, 31};  // one per note: up to 3 + 6
  const int notes = 3 + std::clamp(level, 0, 6);
  // Leaves room for the run, the closing chord and some tail: at level 6 the chord starts at 0.81
  // s and ends at 1.71 s, in a track of 2.24 s.
  Track t(rate, 0.35f + 0.11f * static_cast<float>(notes) + 0.9f);
  for (int i = 0; i < notes; ++i) t.pluck(0.09f * static_cast<float>(i), root + static_cast<float>(steps[i]), 0.5f, 0.22f);
  const float end = 0.09f * static_cast<float>(notes);
  for (int s : {0, 4, 7, 12}) t.tone(end, 0.9f, midi(root + static_cast<float>(s)), midi(root + static_cast<float>(s)), Wave::Square, 0.12f, 0.01f, 0.35f, 0.004f);
  // The extras add up: sparkles from level 3, a low thump from 4 and a three-octave sweep at 6.
  // Stepping by 5 within 12 scatters the eight sparkles without repeating a note: 0, 5, 10, 3, 8,
  // 1, 6, 11.
  if (level >= 3)
    for (int i = 0; i < 8; ++i) t.tone(end + 0.05f * static_cast<float>(i), 0.15f, midi(96.f + static_cast<float>((i * 5) % 12)), midi(96.f + static_cast<float>((i * 5) % 12)), Wave::Sine, 0.12f, 0.002f, 0.05f);
  if (level >= 4) t.tone(0, 0.8f, 70, 40, Wave::Sine, 0.6f, 0.005f, 0.3f);
  if (level >= 6) t.tone(0, 0.6f, midi(72), midi(108), Wave::Triangle, 0.2f, 0.01f, 0.4f);
  return t.done();
}

// Makes two to four syllables whose pitch, vowels and lengths all follow from the hash. The name
// is hashed as written, so a change of case can change the babble even though sound_kind() ignores
// case.
std::vector<float> voice(int rate, std::string_view name) {
  const std::uint32_t h = hash(name);
  static const float kVowels[5][2] = {{800, 1200}, {420, 2000}, {300, 2300}, {520, 880}, {360, 720}};
  // The base pitch falls between 170 and 429 Hz.
  const float pitch = 170.f + static_cast<float>(h % 260);
  const int count = 2 + static_cast<int>((h >> 8) % 3);
  // Syllables last at most 0.149 s with a gap of 0.025 s, so four end by about 0.68 s, inside the
  // 0.84 s given to them.
  Track t(rate, 0.16f * static_cast<float>(count) + 0.2f);
  std::uint32_t r = h | 1u;
  float at = 0.01f;
  for (int i = 0; i < count; ++i) {
    // The low bits of such a sequence repeat after few steps, so the picks below use shifted
    // values.
    r = r * 1664525u + 1013904223u;
    const auto* v = kVowels[(r >> 16) % 5];
    const float dur = 0.09f + static_cast<float>((r >> 8) % 60) / 1000.f;
    const float p0 = pitch * (1.f + static_cast<float>((r >> 4) % 30) / 100.f);
    // The last syllable rises by 35% and the ones before it fall by 10%, which gives the babble a
    // questioning end.
    const float p1 = i == count - 1 ? p0 * 1.35f : p0 * 0.9f;
    t.syllable(at, dur, p0, p1, v[0], v[1], 0.8f);
    at += dur + 0.025f;
  }
  return t.done(0.75f);
}

}  // namespace

// Words are looked for anywhere in the name and the first match wins, so the order of the tests is
// part of the result. A specific word has to come before a shorter one that it contains. `level`
// may be null; otherwise it is set to 0 and changed only for a rarity name.
SoundKind sound_kind(std::string_view name, int* level) {
  const std::string n = lower(name);
  if (level) *level = 0;
  // These names try their own words first: "game_crash" is a Crash, while plain "crash" is a Hit
  // further down. A name with none of these words goes on to the general tests, so "game_jump"
  // still gives Jump.
  if (n.rfind("game_", 0) == 0) {
    static const struct { const char* word; SoundKind kind; } kGame[] = {
        {"bounce", SoundKind::Bounce}, {"spring", SoundKind::Spring}, {"break", SoundKind::Break},
        {"cloud", SoundKind::Cloud},   {"flap", SoundKind::Flap},     {"pass", SoundKind::Pass},
        {"crash", SoundKind::Crash},   {"fall", SoundKind::Fall},     {"best", SoundKind::NewBest}};
    for (const auto& g : kGame)
      if (has(n, g.word)) return g.kind;
  }
  if (has(n, "music")) return SoundKind::Music;
  if (has(n, "rarity")) {
    if (level) {
      // Position is the level, and the first word found decides: "rarity_epic" gives 3, and
      // "rarity_super_rare" gives 1 because "super" is tried before "rare". With no word found the
      // level stays 0.
      static const char* kOrder[] = {"road", "super", "rare", "epic", "mythic", "legend", "chroma"};
      for (int i = 0; i < 7; ++i)
        if (has(n, kOrder[i])) {
          *level = i;
          break;
        }
    }
    return SoundKind::Rarity;
  }
  // This and the next test must stay above "click", which both words contain.
  if (has(n, "backclick")) return SoundKind::Back;
  if (has(n, "homeclick")) return SoundKind::Home;
  if (has(n, "click")) return SoundKind::Click;
  if (has(n, "select")) return SoundKind::Select;
  // Has to come before the Gadget test, since "startmatch" contains "star".
  if (has(n, "startmatch")) return SoundKind::StartMatch;
  if (has(n, "endmatch")) return SoundKind::EndMatch;
  if (has(n, "box_shown") || has(n, "shown")) return SoundKind::BoxShown;
  if (has(n, "shake")) return SoundKind::Shake;
  if (has(n, "open")) return SoundKind::BoxOpen;
  if (has(n, "coin")) return SoundKind::Coins;
  if (has(n, "gem") || has(n, "cryst")) return SoundKind::Gems;
  if (has(n, "upgrade")) return SoundKind::Upgrade;
  if (has(n, "power")) return SoundKind::PowerUp;
  if (has(n, "summary")) return SoundKind::Summary;
  // Has to come before the Lose test, since "close" contains "lose".
  if (has(n, "close")) return SoundKind::Close;
  if (has(n, "gadget") || has(n, "star")) return SoundKind::Gadget;
  if (has(n, "troph") || has(n, "cup")) return SoundKind::Trophy;
  if (has(n, "token")) return SoundKind::Token;
  if (has(n, "jump")) return SoundKind::Jump;
  if (has(n, "flap") || has(n, "fly")) return SoundKind::Flap;
  if (has(n, "hit") || has(n, "crash") || has(n, "bump")) return SoundKind::Hit;
  if (has(n, "score") || has(n, "point")) return SoundKind::Score;
  if (has(n, "lose") || has(n, "over") || has(n, "die")) return SoundKind::Lose;
  // What matches nothing is taken as a character's name. A name that holds one of the words above
  // does not get this far: "Starla" would be a Gadget.
  return SoundKind::Voice;
}

std::vector<float> synthesize(std::string_view name, int rate) {
  // Lower rates, zero and negatives included, are raised to 8000, and the samples are then meant
  // for playback at 8000.
  rate = std::max(rate, 8000);
  int level = 0;
  switch (sound_kind(name, &level)) {
    case SoundKind::Click: {
      Track t(rate, 0.08f);
      t.tone(0, 0.06f, 1400, 900, Wave::Sine, 0.8f, 0.001f, 0.02f);
      t.noise(0, 0.01f, 0.3f, 0.6f, 0.004f);
      return t.done(0.6f);
    }
    case SoundKind::Back: {
      Track t(rate, 0.12f);
      t.tone(0, 0.1f, 900, 520, Wave::Triangle, 0.8f, 0.001f, 0.04f);
      return t.done(0.6f);
    }
    case SoundKind::Home: {
      Track t(rate, 0.22f);
      t.pluck(0, 79, 0.6f, 0.06f);
      t.pluck(0.07f, 84, 0.6f, 0.08f);
      return t.done(0.6f);
    }
    case SoundKind::Select: {
      Track t(rate, 0.25f);
      t.tone(0, 0.16f, 600, 1300, Wave::Triangle, 0.7f, 0.003f, 0.08f);
      t.pluck(0.1f, 88, 0.4f, 0.08f);
      return t.done(0.7f);
    }
    case SoundKind::StartMatch: {
      Track t(rate, 0.8f);
      const float notes[] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i) t.tone(0.09f * static_cast<float>(i), 0.3f, midi(notes[i]), midi(notes[i]), Wave::Square, 0.4f, 0.005f, 0.12f);
      // Starts at 0.36 s, the next step after four notes 0.09 s apart, and holds the top note with
      // a slight vibrato.
      t.tone(0.36f, 0.4f, midi(84), midi(84), Wave::Square, 0.3f, 0.005f, 0.25f, 0.006f);
      return t.done();
    }
    case SoundKind::EndMatch: {
      Track t(rate, 0.8f);
      // A falling run, the opposite direction to StartMatch.
      const float notes[] = {79, 76, 72, 67};
      for (int i = 0; i < 4; ++i) t.tone(0.1f * static_cast<float>(i), 0.3f, midi(notes[i]), midi(notes[i]), Wave::Triangle, 0.5f, 0.005f, 0.12f);
      return t.done();
    }
    case SoundKind::BoxShown: {
      Track t(rate, 0.7f);
      t.tone(0, 0.5f, 110, 55, Wave::Sine, 1.f, 0.003f, 0.12f);
      t.noise(0, 0.15f, 0.35f, 0.15f, 0.05f);
      for (int i = 0; i < 5; ++i) t.tone(0.08f + 0.06f * static_cast<float>(i), 0.2f, midi(88.f + static_cast<float>(i * 3)), midi(88.f + static_cast<float>(i * 3)), Wave::Sine, 0.15f, 0.002f, 0.06f);
      return t.done();
    }
    case SoundKind::Shake: {
      Track t(rate, 0.6f);
      float at = 0;
      for (int i = 0; i < 9; ++i) {
        // The seed changes with the knock, so the rattle varies while staying the same from run to
        // run.
        t.noise(at, 0.05f, 0.6f, 0.35f, 0.015f, 11u + static_cast<std::uint32_t>(i));
        t.tone(at, 0.05f, 220, 160, Wave::Triangle, 0.4f, 0.001f, 0.02f);
        // The gaps shrink from 0.07 s, so the knocks speed up; the ninth starts at 0.448 s and
        // ends before the track does.
        at += 0.07f - 0.004f * static_cast<float>(i);
      }
      return t.done();
    }
    case SoundKind::BoxOpen: {
      Track t(rate, 1.1f);
      float at = 0;
      for (int i = 0; i < 6; ++i) {
        t.noise(at, 0.04f, 0.45f, 0.35f, 0.012f, 5u + static_cast<std::uint32_t>(i));
        at += 0.05f;
      }
      // The burst comes at 0.3 s, where a seventh tick would have fallen, so the ticks lead
      // straight into it.
      t.noise(0.3f, 0.35f, 0.5f, 0.08f, 0.12f, 99);
      t.tone(0.3f, 0.5f, 90, 45, Wave::Sine, 0.9f, 0.002f, 0.15f);
      for (int i = 0; i < 6; ++i) t.pluck(0.32f + 0.05f * static_cast<float>(i), 84.f + static_cast<float>(i * 2), 0.3f, 0.1f);
      return t.done();
    }
    case SoundKind::Coins: {
      Track t(rate, 0.6f);
      for (int i = 0; i < 3; ++i) {
        const float at = 0.08f * static_cast<float>(i);
        t.tone(at, 0.08f, midi(88), midi(88), Wave::Square, 0.35f, 0.001f, 0.04f);
        // The second note of each coin starts before the first has ended; the pairs follow 0.08 s
        // apart and overlap.
        t.tone(at + 0.06f, 0.3f, midi(93), midi(93), Wave::Square, 0.35f, 0.001f, 0.1f);
      }
      return t.done(0.7f);
    }
    case SoundKind::Gems: {
      Track t(rate, 0.7f);
      for (int i = 0; i < 4; ++i) t.tone(0.06f * static_cast<float>(i), 0.4f, midi(91.f + static_cast<float>(i * 4)), midi(91.f + static_cast<float>(i * 4)), Wave::Sine, 0.4f, 0.001f, 0.15f);
      return t.done(0.7f);
    }
    case SoundKind::PowerUp: {
      Track t(rate, 0.6f);
      // Each blip slides up three semitones to the note where the next begins: 72 to 75, then 75
      // to 78.
      for (int i = 0; i < 5; ++i) t.tone(0.07f * static_cast<float>(i), 0.12f, midi(72.f + static_cast<float>(i * 3)), midi(75.f + static_cast<float>(i * 3)), Wave::Sine, 0.5f, 0.004f, 0.06f);
      return t.done(0.75f);
    }
    case SoundKind::Upgrade: {
      Track t(rate, 1.0f);
      t.tone(0, 0.6f, 200, 1200, Wave::Saw, 0.25f, 0.01f, 0.3f);
      const float notes[] = {72, 76, 79, 84, 88};
      for (int i = 0; i < 5; ++i) t.pluck(0.1f + 0.08f * static_cast<float>(i), notes[i], 0.45f, 0.12f);
      return t.done();
    }
    case SoundKind::Summary: {
      Track t(rate, 1.4f);
      const float chord[] = {60, 64, 67, 72, 76};
      // The five notes sound together, so each has a low gain to leave the plucks audible over
      // them.
      for (float c : chord) t.tone(0, 1.2f, midi(c), midi(c), Wave::Square, 0.18f, 0.02f, 0.5f, 0.005f);
      for (int i = 0; i < 4; ++i) t.pluck(0.05f * static_cast<float>(i), 84.f + static_cast<float>(i * 3), 0.3f, 0.15f);
      return t.done();
    }
    case SoundKind::Close: {
      Track t(rate, 0.35f);
      t.noise(0, 0.3f, 0.5f, 0.05f, 0.1f, 3);
      t.tone(0, 0.2f, 700, 300, Wave::Sine, 0.4f, 0.005f, 0.08f);
      return t.done(0.6f);
    }
    // `level` was filled in by the sound_kind() call in the switch.
    case SoundKind::Rarity: return jingle(rate, level);
    case SoundKind::Gadget: {
      Track t(rate, 0.8f);
      t.tone(0, 0.35f, 300, 1800, Wave::Square, 0.35f, 0.005f, 0.2f);
      for (int i = 0; i < 6; ++i) t.tone(0.2f + 0.05f * static_cast<float>(i), 0.2f, midi(96.f + static_cast<float>(i)), midi(96.f + static_cast<float>(i)), Wave::Sine, 0.2f, 0.002f, 0.06f);
      return t.done();
    }
    case SoundKind::Trophy: {
      Track t(rate, 0.9f);
      for (float c : {67.f, 71.f, 74.f, 79.f}) t.tone(0, 0.8f, midi(c), midi(c), Wave::Triangle, 0.3f, 0.01f, 0.3f);
      t.pluck(0, 91, 0.3f, 0.2f);
      return t.done();
    }
    case SoundKind::Token: {
      Track t(rate, 0.25f);
      t.tone(0, 0.08f, midi(84), midi(84), Wave::Square, 0.4f, 0.001f, 0.04f);
      t.tone(0.07f, 0.15f, midi(91), midi(91), Wave::Square, 0.4f, 0.001f, 0.06f);
      return t.done(0.65f);
    }
    case SoundKind::Jump: {
      Track t(rate, 0.22f);
      t.tone(0, 0.18f, 280, 820, Wave::Square, 0.5f, 0.002f, 0.08f);
      return t.done(0.65f);
    }
    case SoundKind::Flap: {
      Track t(rate, 0.18f);
      t.noise(0, 0.15f, 0.7f, 0.12f, 0.04f, 21);
      t.tone(0, 0.1f, 500, 700, Wave::Sine, 0.2f, 0.002f, 0.03f);
      return t.done(0.6f);
    }
    case SoundKind::Hit: {
      Track t(rate, 0.45f);
      t.noise(0, 0.3f, 0.8f, 0.3f, 0.06f, 31);
      t.tone(0, 0.35f, 160, 50, Wave::Sine, 0.9f, 0.001f, 0.1f);
      return t.done(0.85f);
    }
    case SoundKind::Score: {
      Track t(rate, 0.3f);
      t.pluck(0, 88, 0.6f, 0.07f);
      t.pluck(0.06f, 95, 0.5f, 0.09f);
      return t.done(0.6f);
    }
    case SoundKind::Lose: {
      Track t(rate, 1.0f);
      // Falls two octaves, passing 220 Hz halfway.
      t.tone(0, 0.9f, 440, 110, Wave::Square, 0.4f, 0.01f, 0.4f, 0.02f);
      return t.done();
    }
    case SoundKind::Bounce: {  // a soft springy boing, short: it comes every two seconds
      Track t(rate, 0.2f);
      t.tone(0, 0.16f, 220, 520, Wave::Sine, 0.8f, 0.002f, 0.06f);
      // Twice the frequency of the tone above at both ends, but shorter, so it only brightens the
      // start.
      t.tone(0, 0.1f, 440, 1040, Wave::Triangle, 0.25f, 0.002f, 0.03f);
      return t.done(0.55f);
    }
    case SoundKind::Spring: {  // a long rising twang with a wobble
      Track t(rate, 0.55f);
      t.tone(0, 0.5f, 180, 1400, Wave::Square, 0.4f, 0.003f, 0.25f, 0.03f);
      t.tone(0.02f, 0.4f, 360, 2200, Wave::Sine, 0.3f, 0.003f, 0.18f);
      return t.done(0.7f);
    }
    case SoundKind::Break: {  // a dry crack and bits falling
      Track t(rate, 0.4f);
      t.noise(0, 0.08f, 0.9f, 0.7f, 0.02f, 41);
      t.tone(0, 0.12f, 300, 90, Wave::Square, 0.4f, 0.001f, 0.04f);
      for (int i = 0; i < 3; ++i) t.noise(0.1f + 0.07f * static_cast<float>(i), 0.05f, 0.35f, 0.4f, 0.015f, 43u + static_cast<std::uint32_t>(i));
      return t.done(0.7f);
    }
    case SoundKind::Cloud: {  // a soft puff with a little sparkle
      Track t(rate, 0.35f);
      t.noise(0, 0.3f, 0.7f, 0.06f, 0.09f, 47);
      t.tone(0.02f, 0.2f, midi(86), midi(93), Wave::Sine, 0.25f, 0.01f, 0.08f);
      return t.done(0.55f);
    }
    case SoundKind::Pass: {  // a bright two-note ding
      Track t(rate, 0.3f);
      t.pluck(0, 84, 0.6f, 0.06f);
      t.pluck(0.07f, 91, 0.55f, 0.08f);
      return t.done(0.55f);
    }
    case SoundKind::Crash: {  // a thump with a burst of noise
      Track t(rate, 0.5f);
      t.noise(0, 0.35f, 1.f, 0.45f, 0.07f, 53);
      t.tone(0, 0.4f, 140, 40, Wave::Sine, 1.f, 0.001f, 0.12f);
      t.tone(0, 0.12f, 600, 200, Wave::Square, 0.3f, 0.001f, 0.03f);
      return t.done(0.9f);
    }
    case SoundKind::Fall: {  // a long whistle down
      Track t(rate, 0.9f);
      t.tone(0, 0.85f, 1300, 160, Wave::Sine, 0.7f, 0.01f, 0.6f, 0.01f);
      // Both ends are one and a half times those of the first whistle and the length is equal, so
      // the two fall in parallel, apart from the first one's vibrato.
      t.tone(0, 0.85f, 1950, 240, Wave::Triangle, 0.15f, 0.01f, 0.5f);
      return t.done(0.7f);
    }
    case SoundKind::NewBest: {  // a little fanfare
      Track t(rate, 1.2f);
      const float notes[] = {72, 76, 79, 84};
      for (int i = 0; i < 4; ++i) t.pluck(0.1f * static_cast<float>(i), notes[i], 0.5f, 0.12f);
      // Holds the notes of the run as a chord, just after the last pluck at 0.3 s.
      for (float c : {72.f, 76.f, 79.f, 84.f}) t.tone(0.42f, 0.7f, midi(c), midi(c), Wave::Square, 0.14f, 0.01f, 0.3f, 0.005f);
      for (int i = 0; i < 6; ++i) t.tone(0.45f + 0.05f * static_cast<float>(i), 0.15f, midi(96.f + static_cast<float>((i * 5) % 12)), midi(96.f + static_cast<float>((i * 5) % 12)), Wave::Sine, 0.1f, 0.002f, 0.05f);
      return t.done();
    }
    case SoundKind::Music: return synthesize_music(rate);
    case SoundKind::Voice: return voice(rate, name);
  }
  // Reached only by a kind without a case above, which then gets a babble instead of no samples.
  return voice(rate, name);
}

std::vector<float> synthesize_music(int rate) {
  rate = std::max(rate, 8000);
  // At 112 beats a minute a beat lasts about 0.536 s, so eight bars of four beats make a loop of
  // about 17.1 s.
  const float bpm = 112, beat = 60.f / bpm;
  const int bars = 8;
  const float length = static_cast<float>(bars) * 4 * beat;
  // One bar a chord: C, A minor, F, G, twice; the second time with a lead.
  const float roots[8] = {48, 45, 41, 43, 48, 45, 41, 43};
  // Semitones from root to third, 4 for a major chord and 3 for a minor one; the entries must line
  // up with roots[].
  const int thirds[8] = {4, 3, 4, 4, 4, 3, 4, 4};
  Track t(rate, length);
  // Must come before the first note: tails from the last bar then fall on the opening of the loop,
  // as they will sound when it repeats.
  t.wrap_around();
  for (int bar = 0; bar < bars; ++bar) {
    const float b0 = static_cast<float>(bar) * 4 * beat;
    const float root = roots[bar];
    for (int e = 0; e < 8; ++e) {  // bass on eighths
      // The bass plays an octave below the root, and each fourth eighth jumps up a fifth: in the
      // first bar 36, 36, 36, 43, then the same again.
      const float n = root + (e % 4 == 3 ? 7.f : 0.f) - 12;
      t.tone(b0 + static_cast<float>(e) * beat / 2, beat / 2 * 0.9f, midi(n), midi(n), Wave::Triangle, 0.5f, 0.004f, 0.18f);
    }
    // With a decay of 0 the pad holds through the bar, and its slow 0.2 s attack softens the
    // change of chord.
    for (int s : {0, thirds[bar], 7})  // a soft pad
      t.tone(b0, 4 * beat, midi(root + 12 + static_cast<float>(s)), midi(root + 12 + static_cast<float>(s)), Wave::Square, 0.05f, 0.2f, 0, 0.004f);
    const int arp[8] = {0, thirds[bar], 7, 12, 7, thirds[bar], 12, 7 + 12};
    for (int e = 0; e < 8; ++e)
      t.pluck(b0 + static_cast<float>(e) * beat / 2, root + 24 + static_cast<float>(arp[e]), bar >= 4 ? 0.16f : 0.12f, 0.12f);
    if (bar >= 4) {
      // The starting point moves with the bar, so the same four notes come in a new order: bar 4
      // starts at lead[0] and bar 5 at lead[1].
      const int lead[4] = {12, 7 + 12, thirds[bar] + 12, 12 + 12};
      for (int q = 0; q < 4; ++q)
        t.tone(b0 + static_cast<float>(q) * beat, beat * 0.8f, midi(root + 24 + static_cast<float>(lead[(q + bar) % 4])),
               midi(root + 24 + static_cast<float>(lead[(q + bar) % 4])), Wave::Sine, 0.16f, 0.01f, 0.3f, 0.006f);
    }
    for (int q = 0; q < 4; ++q) {  // drums
      const float at = b0 + static_cast<float>(q) * beat;
      // The low drum falls on the first and third beats and the noise on the second and fourth,
      // with a faint tick half a beat after each.
      if (q % 2 == 0) t.tone(at, 0.25f, 130, 45, Wave::Sine, 0.8f, 0.001f, 0.08f);
      else t.noise(at, 0.18f, 0.35f, 0.5f, 0.05f, static_cast<std::uint32_t>(bar * 4 + q + 1));
      t.noise(at + beat / 2, 0.04f, 0.12f, 0.9f, 0.012f, static_cast<std::uint32_t>(bar * 8 + q + 101));
    }
  }
  return t.done(0.6f);
}

}  // namespace plonky::window
