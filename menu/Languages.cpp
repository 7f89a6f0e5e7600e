/*
 * Writes the interface texts of one language into the labels of the loaded scene and its
 * templates. LanguageBegin and SetLanguage both go through apply_label_set, which turns a language
 * name into a table index, writes the labels bound to fields, then walks the object trees for
 * labels that carry a text id. LanguageBegin works from the device's language and stores nothing;
 * SetLanguage stores the choice and then has the mode name and the shop list redone.
 */
#include "menu/Languages.h"

#include <iterator>

#include "core/TextTable.h"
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
      .field("leftpass", &Languages::leftpass)
      .field("leftpassrus", &Languages::leftpassrus)
      .field("leftpasseng", &Languages::leftpasseng)
      .field("applied", &Languages::applied)
      .op("LanguageBegin", &Languages::LanguageBegin)
      .op("SetLanguage", &Languages::SetLanguage)
      .op("English", &Languages::English)
      .op("Russian", &Languages::Russian)
      .op("German", &Languages::German)
      .op("French", &Languages::French)
      .op("Spanish", &Languages::Spanish)
      .op("Portuguese", &Languages::Portuguese)
      .op("Italian", &Languages::Italian)
      .op("Polish", &Languages::Polish)
      .op("Turkish", &Languages::Turkish)
      .op("Arabic", &Languages::Arabic)
      .op("Chinese", &Languages::Chinese)
      .op("Japanese", &Languages::Japanese)
      .op("Korean", &Languages::Korean);
// The label table expands here into one registration per entry, so a label added to the table
// needs no line of its own; the entry's name is both the field's name and, for plain and list
// entries, its text id.
#define PLONKY_LABEL_FIELD(name) d.field(#name, &Languages::name);
#define PLONKY_LABEL_LIST(name) d.field(#name, &Languages::name);
#define PLONKY_LABEL_COPY(name, source) d.field(#name, &Languages::name);
  PLONKY_LANGUAGE_LABELS(PLONKY_LABEL_FIELD, PLONKY_LABEL_LIST, PLONKY_LABEL_COPY)
#undef PLONKY_LABEL_FIELD
#undef PLONKY_LABEL_LIST
#undef PLONKY_LABEL_COPY
}

namespace {

// The text of `id` in language number `lang`, or null when the table has none.
const char* table_text(std::string_view id, int lang) {
  const LocalizedText* t = game_texts().find(id);
  return t ? t->texts[static_cast<std::size_t>(lang)] : nullptr;
}

}  // namespace

// A text may name an installation setting as "{settings.KEY}" (the support
// address in the sign-in failure text): the label gets the setting's value.
void Languages::write(SceneObject* label, const char* text) {
  // A null text, the sign of an id or language the table lacks, leaves the label as it stands.
  if (!label || !text) return;
  std::string t = text;
  static constexpr std::string_view kOpen = "{settings.";
  // With "{settings.mail}" at 0 the closing brace is at 14, the key is the 4 characters from 10,
  // and 15 characters are replaced. The search resumes after the inserted value, so a value that
  // itself holds the opening mark is not expanded again and cannot loop.
  for (std::size_t at = t.find(kOpen); at != std::string::npos; at = t.find(kOpen, at)) {
    const std::size_t end = t.find('}', at);
    if (end == std::string::npos) break;
    const std::string value = config().get_string(t.substr(at + kOpen.size(), end - at - kOpen.size()));
    t.replace(at, end - at + 1, value);
    at += value.size();
  }
  if (label->input && !label->text)
    label->input->placeholder = t;  // an input field shows its label as the placeholder
  else
    label->set_text(t);
}

std::string Languages::map_system_language(const std::string& system) {
  if (system == "Belarusian" || system == "Ukrainian" || system == "Russian") return "Russian";
  if (language_index(system) >= 0) return system;  // the other twelve map to themselves
  return "";
}

namespace {

// The language's tag, by which the layout cases, mirrors and picks faces.
std::string language_tag(int index) {
  static constexpr const char* kTags[] = {"en", "ru", "de", "fr", "es", "pt", "it",
                                          "pl", "tr", "ar", "zh-Hans", "ja", "ko"};
  // The count is checked at build time but not the order: tag i must belong to language i of
  // kLanguages.
  static_assert(std::size(kTags) == kLanguages.size());
  return index >= 0 && static_cast<std::size_t>(index) < std::size(kTags) ? kTags[index] : "";
}

}  // namespace

void Languages::apply_label_set(const std::string& lang) {
  const int i = language_index(lang);
  if (i < 0) return;
  scene().set_text_language(language_tag(i));
#define PLONKY_LABEL_FIELD(name) write(name, table_text(#name, i));
#define PLONKY_LABEL_LIST(name) \
  for (SceneObject* label : name) write(label, table_text(#name, i));
// A copy takes whatever its source label shows at that moment, so the source must come earlier in
// the table to hand on the new language.
#define PLONKY_LABEL_COPY(name, source) \
  if (name && source && source->text) name->set_text(source->text->text);
  PLONKY_LANGUAGE_LABELS(PLONKY_LABEL_FIELD, PLONKY_LABEL_LIST, PLONKY_LABEL_COPY)
#undef PLONKY_LABEL_FIELD
#undef PLONKY_LABEL_LIST
#undef PLONKY_LABEL_COPY
  label_ids(&scene().root(), i);
  // Templates are written too, so objects made from them later start out in this language.
  label_ids(&scene().library(), i);
  if (leftpass) {
    if (!leftpass->image) leftpass->image.emplace();
    leftpass->image->picture = lang == "Russian" ? leftpassrus : leftpasseng;
  }
  applied = lang;
}

void Languages::label_ids(SceneObject* object, int lang) {
  if (object->text && !object->text->text_id.empty()) write(object, table_text(object->text->text_id, lang));
  if (object->input && !object->input->placeholder_id.empty())
    if (const char* t = table_text(object->input->placeholder_id, lang)) object->input->placeholder = t;
  for (SceneObject* child : object->children()) label_ids(child, lang);
}

void Languages::highlight(SceneObject* container, const std::string& lang) {
  if (!container) return;
  for (SceneObject* button : container->children()) {
    if (!button->image) button->image.emplace();
    // A button counts as the active one when its object name equals the language name; a name that
    // matches none turns all of them idle.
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
  // CheckActiveMode copies the mode name off its button's label, so it has to run after the labels
  // were rewritten.
  if (auto* menu = slots().mainMenu.get()) menu->CheckActiveMode();
  if (shop) {
    shop->Destroychild();
    shop->FillList();
  }
}

}  // namespace plonky
