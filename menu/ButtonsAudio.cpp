/*
 * Exposes the clip names and press methods by name, and sends every press through play(). That
 * method checks the sound setting, the source and the clip name, then stops the source, gives it
 * the new clip and starts it.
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
      .op("UpgradeBtn", &ButtonsAudio::UpgradeBtn);
}

void ButtonsAudio::play(const std::string& clip) {
  // Returns before the stop below, so an empty clip name doesn't cut off the sound still playing.
  if (!sound_on() || !clickbtn || clip.empty()) return;
  clickbtn->stop_sound();  // one clip at a time: the one still playing is cut off
  // Created on first use, so the source object may start without a sound part.
  if (!clickbtn->sound) clickbtn->sound.emplace();
  clickbtn->sound->clip = clip;
  clickbtn->play_sound();
}

}  // namespace plonky
