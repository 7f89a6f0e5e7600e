#include "boxes/BoxRewards.h"

namespace plonky::boxrules {

BoxAmounts box_amounts(int index_box) {
  if (index_box == kMegaBox) return {{1, 5}, {70, 150}, {6, 15}, {10, 25}};
  if (index_box == kBigBox) return {{1, 3}, {20, 70}, {2, 5}, {5, 20}};
  return {{1, 2}, {10, 30}, {0, 0}, {5, 15}};
}

bool gadget_candidate(const Tovakers& t) { return t.power >= 7 && !t.gadjet; }
bool powerpoint_candidate(const Tovakers& t) { return t.power <= 8; }
bool starpower_candidate(const Tovakers& t) { return t.power == 9 && !t.starpower; }

bool new_tovaker_gate(int index_box, int gate_draw) {
  if (index_box == kMegaBox) return gate_draw >= 2;
  if (index_box == kBigBox) return gate_draw == 3;
  return false;
}

bool gadget_allowed(int index_box, int gadget_draw) {
  if (index_box == kMegaBox) return gadget_draw >= 7;
  if (index_box == kBigBox) return gadget_draw == 9;
  return false;
}

bool starpower_allowed(int index_box, int starpower_draw) {
  if (index_box == kMegaBox) return starpower_draw >= 7;
  if (index_box == kBigBox) return starpower_draw == 9;
  return false;
}

namespace {

struct Band {
  const char* type;
  int lo, hi;  // inclusive; lo > hi: never
};

constexpr Band kMegaBands[] = {{"green", 300, 500},  {"dblue", 501, 600},  {"purple", 601, 700},
                               {"red", 701, 800},    {"yellow", 801, 900}, {"rainbow", 901, 999}};
constexpr Band kBigBands[] = {{"green", 500, 850}, {"dblue", 851, 950}, {"purple", 951, 999}};

template <std::size_t N>
bool in_bands(const Band (&bands)[N], const std::string& type, int r) {
  for (const Band& b : bands)
    if (type == b.type) return r >= b.lo && r <= b.hi;
  return false;  // "blue" and anything else never come from a box
}

}  // namespace

bool in_rarity_band(int index_box, const std::string& type, int rarity_draw) {
  if (index_box == kMegaBox) return in_bands(kMegaBands, type, rarity_draw);
  if (index_box == kBigBox) return in_bands(kBigBands, type, rarity_draw);
  return false;
}

Picture picture_named(const std::vector<Picture>& set, const std::string& name) {
  Picture found;
  for (const Picture& p : set)
    if (p == name) found = p;
  return found;
}

// Order: English, Russian, German, French, Spanish, Portuguese, Italian, Polish,
// Turkish, Arabic, Chinese, Japanese, Korean.
const LocalizedText kCoinsWord{{"COINS", "МОНЕТЫ", "MÜNZEN", "PIÈCES", "MONEDAS", "MOEDAS", "MONETE", "MONETY",
                                "ALTIN", "عملات", "金币", "コイン", "코인"}};
const LocalizedText kGemsWord{{"GEMS", "КРИСТАЛЛЫ", "JUWELEN", "GEMMES", "GEMAS", "GEMAS", "GEMME", "KLEJNOTY",
                               "ELMAS", "جواهر", "宝石", "ジェム", "보석"}};
const LocalizedText kPowerPointsWord{{"POWER POINTS", "ОЧКИ СИЛЫ", "KRAFTPUNKTE", "POINTS DE PUISSANCE",
                                      "PUNTOS DE PODER", "PONTOS DE PODER", "PUNTI POTENZA", "PUNKTY MOCY",
                                      "GÜÇ PUANI", "نقاط القوة", "能量点数", "パワーポイント", "파워 포인트"}};
const LocalizedText kMegaBoxName{{"MEGA BOX", "МЕГАЯЩИК", "MEGABOX", "MÉGA BOÎTE", "MEGACAJA", "MEGACAIXA",
                                  "MEGA SCATOLA", "MEGASKRZYNKA", "MEGA KUTU", "الصندوق الضخم", "超级宝箱",
                                  "メガボックス", "메가 상자"}};
const LocalizedText kBigBoxName{{"BIG BOX", "БОЛЬШОЙ ЯЩИК", "GROSSE BOX", "GRANDE BOÎTE", "CAJA GRANDE",
                                 "CAIXA GRANDE", "SCATOLA GRANDE", "DUŻA SKRZYNKA", "BÜYÜK KUTU",
                                 "الصندوق الكبير", "大宝箱", "ビッグボックス", "큰 상자"}};
const LocalizedText kStarPowerWord{{"STAR POWER", "ЗВЁЗДНАЯ СИЛА", "STERNENKRAFT", "POUVOIR STELLAIRE",
                                    "PODER ESTELAR", "PODER ESTELAR", "POTERE STELLARE", "MOC GWIEZDNA",
                                    "YILDIZ GÜCÜ", "قوة النجم", "星辉之力", "スターパワー", "스타 파워"}};
const LocalizedText kGadgetWord{{"GADGET", "ГАДЖЕТ", "GADGET", "GADGET", "ARTILUGIO", "ENGENHOCA", "CONGEGNO",
                                 "GADŻET", "ALET", "أداة", "小工具", "ガジェット", "가젯"}};
const LocalizedText kNotEnoughCoins{{"You don't have enough coins!", "У вас недостаточно монет!",
                                     "Du hast nicht genug Münzen!", "Vous n'avez pas assez de pièces !",
                                     "¡No tienes suficientes monedas!", "Você não tem moedas suficientes!",
                                     "Non hai abbastanza monete!", "Nie masz wystarczająco monet!",
                                     "Yeterli altının yok!", "ليس لديك ما يكفي من العملات!", "你的金币不足！",
                                     "コインが足りません！", "코인이 부족합니다!"}};
const LocalizedText kNotEnoughGems{{"You don't have enough gems!", "У вас недостаточно кристаллов!",
                                    "Du hast nicht genug Juwelen!", "Vous n'avez pas assez de gemmes !",
                                    "¡No tienes suficientes gemas!", "Você não tem gemas suficientes!",
                                    "Non hai abbastanza gemme!", "Nie masz wystarczająco klejnotów!",
                                    "Yeterli elmasın yok!", "ليس لديك ما يكفي من الجواهر!", "你的宝石不足！",
                                    "ジェムが足りません！", "보석이 부족합니다!"}};

}  // namespace plonky::boxrules
