#pragma once
// The interface language: the first guess from the device, and the switch to
// the language the player picks, which writes every static label of the game.
#include <string>
#include <vector>

#include "core/Controller.h"
#include "menu/LanguageLabels.h"

namespace plonky {

class Languages : public Controller<Languages> {
 public:
  static constexpr const char* kTypeName = "Languages";
  static void describe(Describe<Languages>& d);

  SceneObject* languageinput = nullptr;      // first-run language chooser
  SceneObject* contentoflangpan2 = nullptr;  // its buttons, each named after a language
  SceneObject* contentoflangpan = nullptr;   // the settings panel's language buttons
  Picture actbut = "LangButtonActive";
  Picture nonactbut = "LangButtonIdle";
  SceneObject* leftpass = nullptr;           // the season-pass picture drawn in two variants
  Picture leftpassrus = "PassLeftRussian";   // its Russian variant
  Picture leftpasseng = "PassLeftEnglish";   // the variant of the other twelve languages
  std::string applied;                       // the label set last applied (for the console)

  // The static labels (menu/LanguageLabels.h): each field is bound by the
  // screen file that holds its label; a list field collects several labels.
#define PLONKY_LABEL_FIELD(name) SceneObject* name = nullptr;
#define PLONKY_LABEL_LIST(name) std::vector<SceneObject*> name;
#define PLONKY_LABEL_COPY(name, source) SceneObject* name = nullptr;
  PLONKY_LANGUAGE_LABELS(PLONKY_LABEL_FIELD, PLONKY_LABEL_LIST, PLONKY_LABEL_COPY)
#undef PLONKY_LABEL_FIELD
#undef PLONKY_LABEL_LIST
#undef PLONKY_LABEL_COPY

  void on_register() override { slots().localManager.claim(this, log_sink()); }
  void on_destroy() override { slots().localManager.release(this); }

  void LanguageBegin();
  void SetLanguage(std::string lang);

  // One label set per language (the console's and the tests' way in; the game
  // reaches them through SetLanguage and LanguageBegin).
  void English() { apply_label_set("English"); }
  void Russian() { apply_label_set("Russian"); }
  void German() { apply_label_set("German"); }
  void French() { apply_label_set("French"); }
  void Spanish() { apply_label_set("Spanish"); }
  void Portuguese() { apply_label_set("Portuguese"); }
  void Italian() { apply_label_set("Italian"); }
  void Polish() { apply_label_set("Polish"); }
  void Turkish() { apply_label_set("Turkish"); }
  void Arabic() { apply_label_set("Arabic"); }
  void Chinese() { apply_label_set("Chinese"); }
  void Japanese() { apply_label_set("Japanese"); }
  void Korean() { apply_label_set("Korean"); }

  // The label set of `lang` (one of the 13; anything else changes nothing):
  // every label field and list in table order, then every label of the scene
  // and its templates that names a text id of its own (`text.id` in its
  // screen file). A label whose text the table lacks for `lang` keeps its text.
  // Last, `leftpass` takes `leftpassrus` for Russian and `leftpasseng` otherwise.
  void apply_label_set(const std::string& lang);

  // The device's system language mapped to one of the 13, or "" when it has none.
  static std::string map_system_language(const std::string& system);

 private:
  void label_ids(SceneObject* object, int lang);
  void write(SceneObject* label, const char* text);
  void highlight(SceneObject* container, const std::string& lang);
};

}  // namespace plonky
