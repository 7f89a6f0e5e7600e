/*
 * Looks up the fixed Big Box and Mega Box texts by id and the stored language and writes them into
 * labels owned by the Opencases controller. An index without texts yields an empty id, which ends
 * either method before it touches a label.
 */
#include "boxes/AboutBoxes.h"

#include <string>

#include "boxes/BoxRewards.h"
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

}  // namespace

void AboutBoxes::TranslateInfoBox(int index) {
  const std::string title = info_id(index, "title");
  if (title.empty()) return;
  const std::string language = store().get_string("Language");
  auto title_text = text(title).pick(language);
  auto long_text = text(info_id(index, "text")).pick(language);
  // Both texts must exist before either label is written, so a title never ends up above another
  // box's long text.
  if (!title_text || !long_text) return;
  Opencases* box = slots().boxOpen.get();
  if (!box) return;
  set_label(box->boxinfotitle, *title_text);
  set_label(box->boxinfotxt, *long_text);
}

void AboutBoxes::TranslateInfoBox2(int index) {
  const std::string teaser = info_id(index, "teaser");
  if (teaser.empty()) return;
  Opencases* box = slots().boxOpen.get();
  if (auto t = text(teaser).pick(store().get_string("Language")); t && box) set_label(box->flipboxtext, *t);
}

}  // namespace plonky
