/*
 * Plays named sound clips on two scene objects that act as sources, one for buttons and one for
 * the mini-games. The public one-line methods hand their clip name to play or play_game, and
 * describe registers both clips and methods under string names. Nothing is queued or reported: a
 * sound that cannot play is dropped.
 */
#include "menu/ButtonsAudio.h"

namespace plonky {

void ButtonsAudio::describe(Describe<ButtonsAudio>& d) {
  d.field("clickbtn", &ButtonsAudio::clickbtn)
      .field("backclick", &ButtonsAudio::backclick)
      .field("homeclick", &ButtonsAudio::homeclick)
      .field("click", &ButtonsAudio::click)
      .field("selectpers", &ButtonsAudio::selectpers)
      .field("startmatch", &ButtonsAudio::startmatch)
      .field("endmatch", &ButtonsAudio::endmatch)
      .field("powerpointsadd", &ButtonsAudio::powerpointsadd)
      .field("upgradepers", &ButtonsAudio::upgradepers)
      .op("BackBtn", &ButtonsAudio::BackBtn)
      .op("HomeBtn", &ButtonsAudio::HomeBtn)
      .op("ClickBtn", &ButtonsAudio::ClickBtn)
      .op("SelectBtn", &ButtonsAudio::SelectBtn)
      .op("StartMatchBtn", &ButtonsAudio::StartMatchBtn)
      .op("EndMatchBtn", &ButtonsAudio::EndMatchBtn)
      .op("PowerPointsAdd", &ButtonsAudio::PowerPointsAdd)
      .op("UpgradeBtn", &ButtonsAudio::UpgradeBtn)
      .field("gamesfx", &ButtonsAudio::gamesfx)
      .field("bounce", &ButtonsAudio::bounce)
      .field("spring", &ButtonsAudio::spring)
      .field("breaking", &ButtonsAudio::breaking)
      .field("cloud", &ButtonsAudio::cloud)
      .field("flap", &ButtonsAudio::flap)
      .field("pipepassed", &ButtonsAudio::pipepassed)
      .field("crash", &ButtonsAudio::crash)
      .field("fall", &ButtonsAudio::fall)
      .field("newbest", &ButtonsAudio::newbest)
      .op("Bounce", &ButtonsAudio::Bounce)
      .op("Spring", &ButtonsAudio::Spring)
      .op("Break", &ButtonsAudio::Break)
      .op("Cloud", &ButtonsAudio::Cloud)
      .op("Flap", &ButtonsAudio::Flap)
      .op("PipePassed", &ButtonsAudio::PipePassed)
      .op("Crash", &ButtonsAudio::Crash)
      .op("Fall", &ButtonsAudio::Fall)
      .op("NewBest", &ButtonsAudio::NewBest);
}

void ButtonsAudio::play(const std::string& clip) {
  // Muted sound, an unbound source or an empty clip name ends the call here, before the sound
  // still playing is stopped.
  if (!sound_on() || !clickbtn || clip.empty()) return;
  clickbtn->stop_sound();  // one clip at a time: the one still playing is cut off
  // The source's sound part is optional; it is made on first use so the clip can be assigned.
  if (!clickbtn->sound) clickbtn->sound.emplace();
  clickbtn->sound->clip = clip;
  clickbtn->play_sound();
}

void ButtonsAudio::play_game(const std::string& clip) {
  if (!sound_on() || !gamesfx || clip.empty()) return;
  if (!gamesfx->sound) gamesfx->sound.emplace();
  // The source only remembers the last few plays: a long match bounces thousands of times.
  auto& played = gamesfx->sound->played;
  // At 64 remembered plays the oldest 32 are erased, leaving 32 before this one plays, so the
  // erase runs once in many plays and not at every one.
  if (played.size() >= 64) played.erase(played.begin(), played.begin() + 32);
  gamesfx->play_sound(clip);
}

}  // namespace plonky
