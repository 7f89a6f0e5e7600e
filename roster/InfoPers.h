#pragma once
// The character information of a Tovaker, shown on its character page: the
// rarity on a coloured name band, the class word, four rating rows drawn as
// pips (offence, defence, utility, super) and the description. The
// description also goes to the box reveal when a Tovaker comes out of a box.
// Every text of the panel exists in all 13 languages; the descriptions come
// in English and Russian with the roster content, and in the other languages
// from the text table.
#include <array>
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

// The pips of one Tovaker's four rating rows, each 1..5.
struct RatingPips {
  int offence = 0;
  int defence = 0;
  int utility = 0;
  int super = 0;

  friend bool operator==(const RatingPips&, const RatingPips&) = default;
};
std::string json_form(const RatingPips& p);  // [offence,defence,utility,super]

class InfoPers : public Controller<InfoPers> {
 public:
  static constexpr const char* kTypeName = "InfoPers";
  static void describe(Describe<InfoPers>& d);

  // One description per id, from the roster content.
  std::vector<std::string> descriptionEn;
  std::vector<std::string> descriptionRu;
  // The ratings by id, from the roster content; later ids have none.
  std::vector<RatingPips> pips;

  void on_register() override;
  void on_destroy() override;

  // Takes the ratings in the roster content's form (offence, defence, utility, super).
  void set_ratings(const std::vector<std::array<int, 4>>& counts);

  // Fills the page's information panel for Tovaker `ID`: name band, rarity,
  // class word, pips and description. An id outside the roster changes nothing.
  void Translate(int ID);

  // Writes the description of Tovaker `ID` by the stored language: Russian for
  // "Russian", the language's own text for the other twelve (English where the
  // table has none). With a language outside the 13,
  // ids up to 46 get an empty text and later ids the English one. Ids without a
  // description write nothing.
  void FillOpisPers(int ID);

  // Removes every pip of the four rows.
  void Destroychild();
};

// The rarity presentation of the page: the label's text id and colour, and
// the name band's colour, or its chromatic picture. Colours are 0..255.
struct InfoRarity {
  const char* text_id;
  std::array<int, 3> label;
  std::array<int, 3> band;
  bool chromatic_band;  // the band takes its chromatic picture (and stays white)
};
// The look of rarity `type`; a "blue" Tovaker is the starting one at id 0 and a
// trophy-road reward otherwise. Null for a type the page does not know.
const InfoRarity* info_rarity(const std::string& type, int id);

// The text id of a class word ("DAMAGE DEALER" -> "class.damage_dealer"), or
// "" when `klass` is none of them.
std::string class_word_id(const std::string& klass);

}  // namespace plonky
