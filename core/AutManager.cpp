#include "core/AutManager.h"

#include <algorithm>

#include "core/ManagerDataBase.h"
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
  for (SceneObject* b : devbuttons) hide(b);
  auto* db = slots().dBManager.get();
  if (!device().network_available()) {
    if (db) {
      show(db->errorpan);
      db->start_routine("ReconnectRoutine");
    }
    return;
  }
  const std::string id = text::upper(device().unique_id());
  if (!id.empty()) {
    store().set_string("username", "");
    store().set_string("googleid", id);
    if (db) {
      db->Aut();
      hide(db->errorpan);
    }
    return;
  }
  hide(progressbar);
  if (!shown(autpan)) show(errorpanauth);
}

void AutManager::Inputchecknull() {
  const std::string typed = IF && IF->input ? IF->input->text : std::string();
  set_shown(savebtn, text::length(typed) > 2);
}

void AutManager::filter(SceneObject& field) const {
  if (!field.input) return;
  std::string& t = field.input->text;
  for (const std::string& w : mat) {
    if (w.empty()) continue;  // removing nothing would loop on nothing
    const std::string upper_text = text::upper(t);
    const std::string upper_word = text::upper(w);
    if (text::contains(upper_text, upper_word)) t = text::remove_all(upper_text, upper_word);
  }
  for (const std::string& s : special_symb) {
    if (s.empty()) continue;
    if (text::contains(t, s)) t = text::remove_all(t, s);
  }
}

void AutManager::SetName(SceneObject* name) {
  if (!name || !name->input) return;
  std::string typed = name->input->text;
  if (typed.empty()) return;
  const ReservedNicknames reserved = reserved_nicknames(config(), log_sink());
  auto it = reserved.find(typed);
  if (it != reserved.end()) {
    const std::string googleid = store().get_string("googleid");
    if (std::find(it->second.begin(), it->second.end(), googleid) != it->second.end()) {
      store().set_string("username", typed);
    } else {
      filter(*name);
      name->input->text += "1";
      store().set_string("username", name->input->text);
    }
  } else {
    filter(*name);
    store().set_string("username", name->input->text);
  }
  hide(inputnamepan);
  if (auto* prof = slots().profileManager.get()) prof->FillProfile();
}

void AutManager::SetName2(SceneObject* name) {
  if (!name || !name->input) return;
  if (text::length(name->input->text) < 3) {
    name->input->text = store().get_string("username");
    return;
  }
  filter(*name);
  store().set_string("username", name->input->text);
  if (auto* prof = slots().profileManager.get()) prof->FillProfile();
}

}  // namespace plonky
