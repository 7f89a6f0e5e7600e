// Fitting label text: what a layout pass pays per label. A refit happens only
// when a label's text or rectangle changes; an unchanged one costs a compare.
#include <benchmark/benchmark.h>

#include <string>

#include "app/window/FontMeasure.h"
#include "platform/text_fit.h"

namespace {

using plonky::TextLabel;
using plonky::Vec2;

const char* const kParagraph =
    "Bramblot rolls into every match with a grin and a pocket full of thorns. Tap to jump, tilt to steer, and "
    "never look down!";
const char* const kJapanese = "ファイターのパワーポイントが足りません！もう一度ボックスを開けてください。";

TextLabel label_of(const char* text, float size) {
  TextLabel l;
  l.text = text;
  l.size = size;
  return l;
}

// A paragraph that must wrap into five lines and shrink a little.
template <typename Measure>
void fit_paragraph(benchmark::State& state, const Measure& m, const char* text) {
  TextLabel l = label_of(text, 40);
  for (auto _ : state) {
    l.fitted.text.clear();  // forces a refit
    plonky::fit_text(l, Vec2{700, 220}, m);
    benchmark::DoNotOptimize(l.fitted.lines.data());
  }
  state.counters["lines"] = static_cast<double>(l.fitted.lines.size());
  state.counters["size"] = l.fitted.size;
}

void BM_FitParagraphRough(benchmark::State& state) { fit_paragraph(state, plonky::RoughTextMeasure(), kParagraph); }
BENCHMARK(BM_FitParagraphRough)->Unit(benchmark::kMicrosecond);

plonky::window::FontMeasure* fonts() {
  static plonky::window::FontMeasure m;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string error;
    m.open(error);
  }
  return m.is_open() ? &m : nullptr;
}

// With the window's fonts; after the first run every width is in the measure's cache.
void BM_FitParagraphFonts(benchmark::State& state) {
  if (!fonts()) return state.SkipWithError("no fonts");
  fit_paragraph(state, *fonts(), kParagraph);
}
BENCHMARK(BM_FitParagraphFonts)->Unit(benchmark::kMicrosecond);

void BM_FitJapaneseFonts(benchmark::State& state) {
  if (!fonts()) return state.SkipWithError("no fonts");
  fit_paragraph(state, *fonts(), kJapanese);
}
BENCHMARK(BM_FitJapaneseFonts)->Unit(benchmark::kMicrosecond);

// A counter that changes every time: each text is new to the measure, as a coin count is.
void BM_FitChangingCounterFonts(benchmark::State& state) {
  if (!fonts()) return state.SkipWithError("no fonts");
  TextLabel l = label_of("", 50);
  long n = 1000000;
  for (auto _ : state) {
    l.text = std::to_string(++n);
    plonky::fit_text(l, Vec2{160, 70}, *fonts());
    benchmark::DoNotOptimize(l.fitted.size);
  }
}
BENCHMARK(BM_FitChangingCounterFonts)->Unit(benchmark::kMicrosecond);

// An unchanged label: the layout pass may call it every time it visits.
void BM_FitUnchanged(benchmark::State& state) {
  plonky::RoughTextMeasure m;
  TextLabel l = label_of(kParagraph, 40);
  plonky::fit_text(l, Vec2{700, 220}, m);
  for (auto _ : state) {
    plonky::fit_text(l, Vec2{700, 220}, m);
    benchmark::DoNotOptimize(l.fitted.size);
  }
}
BENCHMARK(BM_FitUnchanged)->Unit(benchmark::kNanosecond);

}  // namespace
