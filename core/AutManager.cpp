#include "core/AutManager.h"

#include <algorithm>

#include "core/ManagerDataBase.h"
#include "core/SavingLoading.h"
#include "core/nickname_text.h"
#include "core/reserved_nicknames.h"
#include "platform/text_utf8.h"
#include "roster/ManageProf.h"

namespace plonky {

void AutManager::describe(Describe<AutManager>& d) {
  d.field("IF", &AutManager::IF)
      .field("mat", &AutManager::mat)
      .field("special_symb", &AutManager::special_symb)
      .field("autpan", &AutManager::autpan)
      .field("savebtn", &AutManager::savebtn)
      .field("inputnamepan", &AutManager::inputnamepan)
      .field("progressbar", &AutManager::progressbar)
      .field("errorpanauth", &AutManager::errorpanauth)
      .field("devbuttons", &AutManager::devbuttons)
      .op("Auth", &AutManager::Auth)
      .op("Inputchecknull", &AutManager::Inputchecknull)
      .op("SetName", &AutManager::SetName)
      .op("SetName2", &AutManager::SetName2);
}

void AutManager::on_register() {
  slots().rankManager.claim(this, log_sink());
  hide(progressbar);
}

void AutManager::on_start() {
  show(autpan);
  hide(savebtn);
  Auth();
}

void AutManager::on_destroy() { slots().rankManager.release(this); }

void AutManager::Auth() {
  show(progressbar);
  start_routine(FillProgress(), "FillProgress");
  for (SceneObject* b : devbuttons) hide(b);
  auto* db = slots().dBManager.get();
  if (!device().network_available()) {
    if (db) {
      show(db->errorpan);
      db->start_reconnect();
    }
    return;
  }
  const std::string id = utf8::upper(device().unique_id());
  if (!id.empty()) {
    hide(errorpanauth);  // a retry that found the identifier
    store().set_string("username", "");
    store().set_string("googleid", id);
    if (db) {
      db->Aut();
      hide(db->errorpan);
    }
    return;
  }
  // No identifier: the sign-in panel is always up at this point, so waiting
  // for it to go would leave the player on it for ever. The error panel says
  // what happened; its retry button runs Auth again.
  hide(progressbar);
  log("sign-in: the device has no identifier");
  show(errorpanauth);
}

Routine AutManager::FillProgress() {
  // Start-up loads the snapshot after 1 s and hides the panel 0.5 s later.
  constexpr int kSteps = 30;
  constexpr double kSeconds = 1.5;
  for (int i = 0; i <= kSteps; ++i) {
    if (progressbar) {
      if (!progressbar->image) progressbar->image.emplace();
      progressbar->image->fill_amount = static_cast<float>(i) / kSteps;
    }
    co_await seconds(kSeconds / kSteps);
  }
}

void AutManager::Inputchecknull() {
  const std::string typed = IF && IF->input ? IF->input->text : std::string();
  set_shown(savebtn, utf8::length(clean_nickname(typed)) > 2);
}

// Removing a word can join its neighbours into a new one ("bbadad" leaves
// "BAD"), so the filter runs again until a pass changes nothing. Each pass that
// changes the text makes it shorter, so this ends.
void AutManager::filter(SceneObject& field) const {
  if (!field.input) return;
  std::string& t = field.input->text;
  for (std::string before; before != t;) {
    before = t;
    for (const std::string& w : mat) {
      if (w.empty()) continue;  // removing nothing would loop on nothing
      const std::string upper_text = utf8::upper(t);
      const std::string upper_word = utf8::upper(w);
      if (utf8::contains(upper_text, upper_word)) t = utf8::remove_all(upper_text, upper_word);
    }
    for (const std::string& s : special_symb) {
      if (s.empty()) continue;
      if (utf8::contains(t, s)) t = utf8::remove_all(t, s);
    }
  }
}

bool AutManager::reserved_elsewhere(const std::string& name) const {
  const ReservedNicknames reserved = reserved_nicknames(config(), log_sink());
  auto it = reserved.find(name);
  if (it == reserved.end()) return false;
  const std::string googleid = store().get_string("googleid");
  return std::find(it->second.begin(), it->second.end(), googleid) == it->second.end();
}

// The owner of a reserved name keeps it as typed; anyone else gets the filter,
// and a "1" when the name is reserved, or when the filter made it one
// ("Rav<len"). The filter can uncover blanks at the ends ("Pip bad"), so they
// are trimmed once more.
void AutManager::apply_name_rules(SceneObject& field) const {
  std::string& t = field.input->text;
  const ReservedNicknames reserved = reserved_nicknames(config(), log_sink());
  if (reserved.contains(t) && !reserved_elsewhere(t)) return;
  const bool was_reserved = reserved.contains(t);
  filter(field);
  t = utf8::trim_blank(t);
  if (was_reserved || reserved_elsewhere(t)) t += "1";
}

void AutManager::SetName(SceneObject* name) {
  if (!name || !name->input) return;
  // The rules below look at the name as it will be stored, not as typed.
  name->input->text = clean_nickname(name->input->text);
  if (name->input->text.empty()) return;  // nothing, or nothing that draws
  apply_name_rules(*name);
  store().set_string("username", name->input->text);
  hide(inputnamepan);
  if (auto* prof = slots().profileManager.get()) prof->FillProfile();
  // The first name is saved at once: a player who quits before anything else
  // is saved must not be asked again at the next start.
  if (auto* saveload = slots().saveload.get()) saveload->Saving();
}

void AutManager::SetName2(SceneObject* name) {
  if (!name || !name->input) return;
  const std::string cleaned = clean_nickname(name->input->text);
  if (utf8::length(cleaned) < 3) {
    name->input->text = store().get_string("username");
    return;
  }
  name->input->text = cleaned;
  apply_name_rules(*name);
  store().set_string("username", name->input->text);
  if (auto* prof = slots().profileManager.get()) prof->FillProfile();
  // The name is kept only in the snapshot across a restart (start-up blanks
  // "username"), so a rename is saved at once or it would be lost.
  if (auto* saveload = slots().saveload.get()) saveload->Saving();
}

}  // namespace plonky
