/*
 * Fills the character page for one Tovaker and writes its description to the page and the box
 * reveal. Translate looks up the record in the shop's list, clears the pips left by the last
 * Tovaker, sets the rarity, class word and rating rows, and ends with FillOpisPers. The labels,
 * pip holders and templates belong to the shop and box controllers, reached through shared slots,
 * so each method checks that they are there first. The stored language is read again on each call,
 * so a change shows the next time the page is filled.
 */
#include "roster/InfoPers.h"

#include <cctype>

#include "boxes/Opencases.h"
#include "content/roster_content.h"
#include "core/TextTable.h"
#include "core/localized_text.h"
#include "roster/MainShop.h"

namespace plonky {

namespace {

// The first id whose English text is shown even before a language is picked.
constexpr int kFirstAlwaysEnglish = 47;
// Ids 0..76 carry a description.
constexpr int kDescribedTovakers = 77;

constexpr std::array<int, 3> kPlainBand = {148, 215, 244};
constexpr std::array<int, 3> kWhite = {255, 255, 255};

const InfoRarity kStarting{"rarity.starting", {100, 251, 253}, kPlainBand, false};
const InfoRarity kRoadReward{"rarity.road", {185, 234, 255}, kPlainBand, false};

// Pairs a rarity type, matched by its exact spelling, with its look. "blue" is not in the table
// because its look also depends on the id.
struct TypedLook {
  const char* type;
  InfoRarity look;
};
const TypedLook kLooks[] = {
    {"green", {"rarity.green", {104, 253, 88}, {46, 221, 27}, false}},
    {"dblue", {"rarity.dblue", {23, 147, 255}, {148, 215, 244}, false}},
    {"purple", {"rarity.purple", {216, 80, 255}, {177, 22, 236}, false}},
    {"red", {"rarity.red", {254, 94, 114}, {240, 65, 65}, false}},
    {"yellow", {"rarity.yellow", {255, 241, 30}, {248, 200, 32}, false}},
    {"rainbow", {"rarity.rainbow", {248, 143, 37}, kWhite, true}},
};

// Maps 0..255 channels to 0..1 with full opacity: 148 becomes about 0.58.
Color color_of(const std::array<int, 3>& c) { return Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1}; }

void set_text_color(SceneObject* o, Color c) {
  if (!o) return;
  if (!o->text) o->text.emplace();
  o->text->color = c;
}

// A null picture leaves the present one in place and changes just the tint. An object without an
// image part is given one.
void set_image(SceneObject* o, const Picture* picture, Color c) {
  if (!o) return;
  if (!o->image) o->image.emplace();
  if (picture) o->image->picture = *picture;
  o->image->color = c;
}

}  // namespace

std::string json_form(const RatingPips& p) {
  return "[" + std::to_string(p.offence) + "," + std::to_string(p.defence) + "," + std::to_string(p.utility) + "," +
         std::to_string(p.super) + "]";
}

const InfoRarity* info_rarity(const std::string& type, int id) {
  // The pair "blue" and 0 gives the starting look, "blue" and 5 the road reward. The pointers
  // returned here lead to constants that last as long as the program, so callers may keep them.
  if (type == "blue") return id == 0 ? &kStarting : &kRoadReward;
  for (const TypedLook& l : kLooks)
    if (type == l.type) return &l.look;
  return nullptr;
}

std::string class_word_id(const std::string& klass) {
  if (!is_class_word(klass)) return std::string();
  std::string id = "class.";
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char c : klass) id += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return id;
}

void InfoPers::describe(Describe<InfoPers>& d) {
  d.field("descriptionEn", &InfoPers::descriptionEn)
      .field("descriptionRu", &InfoPers::descriptionRu)
      .field("pips", &InfoPers::pips)
      .op("Translate", &InfoPers::Translate)
      .op("FillOpisPers", &InfoPers::FillOpisPers)
      .op("Destroychild", &InfoPers::Destroychild);
}

void InfoPers::on_register() { slots().personsInfo.claim(this, log_sink()); }
void InfoPers::on_destroy() { slots().personsInfo.release(this); }

// Replaces the whole list, so a second call does not append to the first; the position in the list
// is the Tovaker's id.
void InfoPers::set_ratings(const std::vector<std::array<int, 4>>& counts) {
  pips.clear();
  for (const auto& c : counts) pips.push_back({c[0], c[1], c[2], c[3]});
}

void InfoPers::Translate(int ID) {
  MainShop* shop = slots().knifeshop.get();
  if (!shop) return;
  if (ID < 0 || static_cast<std::size_t>(ID) >= shop->knifelist.size()) {
    log("Translate: no Tovaker " + std::to_string(ID));
    return;
  }
  const Tovakers& t = shop->knifelist[static_cast<std::size_t>(ID)];
  // A language outside the 13 reads English.
  const std::string language = store().get_string("Language");
  // Takes the line in the stored language and falls back to its English text when pick has none
  // for it.
  auto in_language = [&language](const std::string& id) {
    const LocalizedText& line = text(id);
    return line.pick(language).value_or(line.english());
  };

  // Must come before new pips are made, or they would add to the last Tovaker's: a row of 3
  // followed by one of 4 would show 7.
  Destroychild();
  if (shop->backgrpersname) {
    if (!shop->backgrpersname->image) shop->backgrpersname->image.emplace();
    // Puts the ordinary band picture back first, because a look without a chromatic band sets only
    // the colour. Without this, a "green" Tovaker opened after a "rainbow" one would keep the
    // chromatic picture under a green tint.
    shop->backgrpersname->image->picture = shop->oldbackpers;
  }

  // An unknown rarity leaves the label and the band as they were.
  if (const InfoRarity* look = info_rarity(t.type, ID)) {
    set_label(shop->persontype, in_language(look->text_id));
    set_text_color(shop->persontype, color_of(look->label));
    set_image(shop->backgrpersname, look->chromatic_band ? &shop->chromaticback : nullptr, color_of(look->band));
  }

  const std::string klass = class_word_id(t.klass);
  // An unknown class word empties the label, so the word of the last Tovaker does not stay.
  set_label(shop->personskill, klass.empty() ? std::string() : in_language(klass));

  // A rating row shows only with pips in it: a Tovaker without ratings shows none.
  for (SceneObject* holder : {shop->Contentoffen, shop->Contentdef, shop->Contentutil, shop->Contentsuper})
    if (holder) set_shown(holder->parent(), false);
  // Both limits count: the id must be in the rated range and the list must reach that far, as it
  // is empty until set_ratings fills it.
  if (ID < kRatedTovakers && static_cast<std::size_t>(ID) < pips.size()) {
    const RatingPips& p = pips[static_cast<std::size_t>(ID)];
    struct Row {
      int count;
      SceneObject* pip;
      SceneObject* holder;
    };
    const Row rows[] = {
        {p.offence, shop->prefaboffen, shop->Contentoffen},
        {p.defence, shop->prefabdef, shop->Contentdef},
        {p.utility, shop->prefabutil, shop->Contentutil},
        {p.super, shop->prefabsuper, shop->Contentsuper},
    };
    for (const Row& r : rows) {
      if (!r.pip || !r.holder) continue;
      // Each pip is a copy of the row's template placed under the holder, so a count of 4 makes
      // four children. The copy is switched on explicitly, whatever state the template is in.
      for (int k = 0; k < r.count; ++k) scene().instantiate(*r.pip, r.holder).set_active(true);
      set_shown(r.holder->parent(), r.count > 0);
    }
  }

  FillOpisPers(ID);
}

void InfoPers::FillOpisPers(int ID) {
  if (ID < 0 || ID >= kDescribedTovakers) return;
  const std::size_t at = static_cast<std::size_t>(ID);
  const std::string language = store().get_string("Language");
  const std::vector<std::string>* texts = nullptr;
  if (language == "Russian") texts = &descriptionRu;
  else if (language_index(language) >= 0 || ID >= kFirstAlwaysEnglish) texts = &descriptionEn;
  std::string text;
  if (texts) {
    // Returns before any label is touched, so a list that is too short leaves the old description
    // standing.
    if (at >= texts->size()) {
      log("FillOpisPers: no description for " + std::to_string(ID));
      return;
    }
    text = (*texts)[at];
    // The other languages read their own translation from the text table.
    if (language != "Russian" && language_index(language) >= 0)
      if (const LocalizedText* own = game_texts().find("tovaker." + std::to_string(ID) + ".description"))
        if (auto translated = own->pick(language)) text = *translated;
  }
  if (MainShop* shop = slots().knifeshop.get()) set_label(shop->personrewie, text);
  // The page and the box reveal are filled independently; either may be absent without stopping
  // the other.
  if (Opencases* boxes = slots().boxOpen.get()) {
    set_label(boxes->persopis, text);
    set_label(boxes->zvsilaopis, text);
  }
}

void InfoPers::Destroychild() {
  MainShop* shop = slots().knifeshop.get();
  if (!shop) return;
  for (SceneObject* holder : {shop->Contentoffen, shop->Contentdef, shop->Contentutil, shop->Contentsuper}) {
    if (!holder) continue;
    // The child list is copied first, so the loop does not walk a list that destroying its members
    // could change.
    const std::vector<SceneObject*> row = holder->children();
    for (SceneObject* pip : row) scene().destroy(pip);
  }
}

}  // namespace plonky
