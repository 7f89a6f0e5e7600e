#include "menu/ResultLines.h"

namespace plonky {

namespace {

// In kLanguages order: English, Russian, German, French, Spanish, Portuguese,
// Italian, Polish, Turkish, Arabic, Chinese, Japanese, Korean.
const LocalizedText kNoStars{{"No stars this time. Try again!", "В этот раз без звёзд. Попробуй ещё!",
                              "Diesmal keine Sterne. Versuch es noch mal!", "Pas d'étoiles cette fois. Réessaie !",
                              "Esta vez sin estrellas. ¡Inténtalo otra vez!", "Sem estrelas desta vez. Tente de novo!",
                              "Niente stelle stavolta. Riprova!", "Tym razem bez gwiazdek. Spróbuj jeszcze raz!",
                              "Bu sefer yıldız yok. Tekrar dene!", "لا نجوم هذه المرة. حاول مجددًا!",
                              "这次没有星星，再试一次！", "今回は星なし。もう一度！", "이번엔 별이 없어요. 다시 도전!"}};
const LocalizedText kGoodStart{{"A good start!", "Хорошее начало!", "Ein guter Anfang!", "Un bon début !",
                                "¡Buen comienzo!", "Um bom começo!", "Un buon inizio!", "Dobry początek!",
                                "İyi bir başlangıç!", "بداية جيدة!", "开局不错！", "いいスタート！", "좋은 출발!"}};
const LocalizedText kNiceRun{{"Nice run!", "Неплохой забег!", "Schöner Lauf!", "Jolie partie !", "¡Bonita partida!",
                              "Boa partida!", "Bella partita!", "Niezła gra!", "Güzel oyun!", "جولة جميلة!",
                              "玩得好！", "ナイスプレイ！", "멋진 플레이!"}};
const LocalizedText kGreatRun{{"Great run!", "Отличный забег!", "Starker Lauf!", "Superbe partie !",
                               "¡Gran partida!", "Ótima partida!", "Grande partita!", "Świetna gra!", "Harika oyun!",
                               "جولة رائعة!", "玩得太棒了！", "すごいプレイ！", "대단한 플레이!"}};
const LocalizedText kStellarRun{{"Stellar run!", "Звёздный забег!", "Ein Sternenlauf!", "Une partie stellaire !",
                                 "¡Partida estelar!", "Partida estelar!", "Partita stellare!", "Gwiezdna gra!",
                                 "Yıldız gibi bir oyun!", "جولة نجمية!", "闪耀全场！", "スター級のプレイ！",
                                 "별처럼 빛나는 플레이!"}};

}  // namespace

const LocalizedText& result_line(int score) {
  if (score <= 0) return kNoStars;
  if (score < 20) return kGoodStart;
  if (score < 50) return kNiceRun;
  if (score < 100) return kGreatRun;
  return kStellarRun;
}

}  // namespace plonky
