#pragma once
// The character information of a Tovaker. Here: its description text, written
// into the character page and into the box reveal's description labels.
#include <string>
#include <vector>

#include "core/Controller.h"

namespace plonky {

class InfoPers : public Controller<InfoPers> {
 public:
  static constexpr const char* kTypeName = "InfoPers";
  static void describe(Describe<InfoPers>& d);

  // One description per id, from the roster content.
  std::vector<std::string> descriptionEn;
  std::vector<std::string> descriptionRu;

  void on_register() override;
  void on_destroy() override;

  // Writes the description of Tovaker `ID` by the stored language: Russian for
  // "Russian", English for the other twelve. With a language outside the 13,
  // ids up to 46 get an empty text and later ids the English one. Ids without a
  // description write nothing.
  void FillOpisPers(int ID);
};

}  // namespace plonky
