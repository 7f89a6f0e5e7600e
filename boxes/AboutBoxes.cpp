#include "boxes/AboutBoxes.h"

#include <string>
#include <string_view>
#include <vector>

#include "boxes/BoxRewards.h"
#include "boxes/OddsPanel.h"
#include "boxes/Opencases.h"
#include "core/TextTable.h"

namespace plonky {

namespace {

// "shops.info.mega.<part>" or "shops.info.big.<part>"; empty for the standard box and anything else.
std::string info_id(int index, const char* part) {
  if (index == boxrules::kMegaBox) return std::string("shops.info.mega.") + part;
  if (index == boxrules::kBigBox) return std::string("shops.info.big.") + part;
  return {};
}

// The chances of one draw of the box, as its information window lists them:
// the rest (power points and coins) and each rarity the box can give.
struct DrawShare {
  const char* marker;
  double big;
  double mega;  // 0: the box gives none
};
constexpr DrawShare kDrawShares[] = {
    {"{rest}", 0.950516, 0.950002},  {"{green}", 0.034738, 0.027662}, {"{dblue}", 0.009897, 0.012470},
    {"{purple}", 0.004849, 0.005641}, {"{red}", 0, 0.002573},          {"{yellow}", 0, 0.001138},
    {"{rainbow}", 0, 0.000514},
};

// The long text with its figures written as the odds panel writes them, as one list:
// the figures the text holds share one number of decimals.
std::string with_figures(std::string text, int index, const std::string& language) {
  std::vector<const DrawShare*> shown;
  std::vector<double> chances;
  for (const DrawShare& d : kDrawShares) {
    if (text.find(d.marker) == std::string::npos) continue;
    shown.push_back(&d);
    chances.push_back(index == boxrules::kMegaBox ? d.mega : d.big);
  }
  const std::vector<std::string> figures = OddsPanel::percent_texts(chances, language);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::string_view marker = shown[i]->marker;
    if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), figures[i]);
  }
  return text;
}

}  // namespace

void AboutBoxes::TranslateInfoBox(int index) {
  const std::string title = info_id(index, "title");
  if (title.empty()) return;
  const std::string language = store().get_string("Language");
  auto title_text = text(title).pick(language);
  auto long_text = text(info_id(index, "text")).pick(language);
  if (!title_text || !long_text) return;
  Opencases* box = slots().boxOpen.get();
  if (!box) return;
  set_label(box->boxinfotitle, *title_text);
  set_label(box->boxinfotxt, with_figures(*long_text, index, language));
}

void AboutBoxes::TranslateInfoBox2(int index) {
  const std::string teaser = info_id(index, "teaser");
  if (teaser.empty()) return;
  Opencases* box = slots().boxOpen.get();
  if (auto t = text(teaser).pick(store().get_string("Language")); t && box) set_label(box->flipboxtext, *t);
}

}  // namespace plonky
