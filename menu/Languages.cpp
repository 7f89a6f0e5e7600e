#include "menu/Languages.h"

#include "core/localized_text.h"
#include "menu/MajorSc.h"
#include "roster/MainShop.h"

namespace plonky {

void Languages::describe(Describe<Languages>& d) {
  d.field("languageinput", &Languages::languageinput)
      .field("contentoflangpan2", &Languages::contentoflangpan2)
      .field("contentoflangpan", &Languages::contentoflangpan)
      .field("actbut", &Languages::actbut)
      .field("nonactbut", &Languages::nonactbut)
      .field("applied", &Languages::applied)
      .op("LanguageBegin", &Languages::LanguageBegin)
      .op("SetLanguage", &Languages::SetLanguage);
}

std::string Languages::map_system_language(const std::string& system) {
  if (system == "Belarusian" || system == "Ukrainian" || system == "Russian") return "Russian";
  if (system == "Russian") return "Russian";
  if (language_index(system) >= 0) return system;  // the other twelve map to themselves
  return "";
}

void Languages::apply_label_set(const std::string& lang) { applied = lang; }

void Languages::highlight(SceneObject* container, const std::string& lang) {
  if (!container) return;
  for (SceneObject* button : container->children()) {
    if (!button->image) button->image.emplace();
    button->image->picture = button->name == lang ? actbut : nonactbut;
  }
}

void Languages::LanguageBegin() {
  show(languageinput);
  const std::string mapped = map_system_language(device().system_language());
  if (!mapped.empty()) {
    apply_label_set(mapped);
    highlight(contentoflangpan2, mapped);
    return;
  }
  if (contentoflangpan2 && contentoflangpan2->child(0)) {
    SceneObject* first = contentoflangpan2->child(0);
    if (!first->image) first->image.emplace();
    first->image->picture = actbut;
  }
  apply_label_set("English");
}

void Languages::SetLanguage(std::string lang) {
  store().set_string("Language", lang);
  if (language_index(lang) >= 0) apply_label_set(lang);
  highlight(contentoflangpan, lang);
  hide(languageinput);
  auto* shop = slots().knifeshop.get();
  if (shop) show(shop->PersMenuContent);
  if (auto* menu = slots().mainMenu.get()) menu->CheckActiveMode();
  if (shop) {
    shop->Destroychild();
    shop->FillList();
  }
}

}  // namespace plonky
