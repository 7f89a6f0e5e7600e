#include "roster/InfoPers.h"

#include "boxes/Opencases.h"
#include "core/localized_text.h"
#include "roster/MainShop.h"

namespace plonky {

namespace {

// The first id whose English text is shown even before a language is picked.
constexpr int kFirstAlwaysEnglish = 47;
// Ids 0..76 carry a description.
constexpr int kDescribedTovakers = 77;

// The character page's description label, once the page puts it on the roster controller.
template <class S>
SceneObject* page_description(const S* shop) {
  if constexpr (requires { shop->personrewie; }) return shop ? shop->personrewie : nullptr;
  else return nullptr;
}

}  // namespace

void InfoPers::describe(Describe<InfoPers>& d) {
  d.field("descriptionEn", &InfoPers::descriptionEn)
      .field("descriptionRu", &InfoPers::descriptionRu)
      .op("FillOpisPers", &InfoPers::FillOpisPers);
}

void InfoPers::on_register() { slots().personsInfo.claim(this, log_sink()); }
void InfoPers::on_destroy() { slots().personsInfo.release(this); }

void InfoPers::FillOpisPers(int ID) {
  if (ID < 0 || ID >= kDescribedTovakers) return;
  const std::size_t at = static_cast<std::size_t>(ID);
  const std::string language = store().get_string("Language");
  const std::vector<std::string>* texts = nullptr;
  if (language == "Russian") texts = &descriptionRu;
  else if (language_index(language) >= 0 || ID >= kFirstAlwaysEnglish) texts = &descriptionEn;
  std::string text;
  if (texts) {
    if (at >= texts->size()) {
      log("FillOpisPers: no description for " + std::to_string(ID));
      return;
    }
    text = (*texts)[at];
  }
  set_label(page_description(slots().knifeshop.get()), text);
  if (Opencases* boxes = slots().boxOpen.get()) {
    set_label(boxes->persopis, text);
    set_label(boxes->zvsilaopis, text);
  }
}

}  // namespace plonky
