// The label check over 1 MB of real ingredient lists (the tuned labels of the corpus, in the five
// forms a pasted text takes, repeated): it must stay linear and well under a second for the lot. The baseline
// is the one pass no reader can skip, the search form of the same text.

#include "browse/search_text.h"
#include "label/label_reader.h"
#include "support/label_corpus.h"
#include "support/shipped_heads.h"
#include "support/text_forms.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using namespace enummern;

const std::string& Labels1MB() {
  static const std::string text = [] {
    std::string t;
    while (t.size() < (1u << 20)) {
      for (const testing::TextForm form : testing::kPastedForms) {
        for (const testing::CorpusLabel& label : testing::LabelCorpus(testing::LabelSet::Tuned)) {
          t += testing::InForm(label.text, form) + "\n\n";
        }
      }
    }
    return t;
  }();
  return text;
}

void BM_LabelCheck1MB(benchmark::State& state) {
  const LabelReader reader(testing::ShippedHeads(ENUMMERN_DATA_SOURCE));
  const std::string& text = Labels1MB();
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.Read(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LabelCheck1MB_Baseline(benchmark::State& state) {
  const std::string& text = Labels1MB();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SearchForm(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// 16 MB of one shape repeated: a plain list, and the shape that made the reader quadratic (a
// class word before every item, each opening a part to check). The goal: the hostile shape
// takes at most twice the plain list's time.
const std::string& Repeated(const char* piece) {
  static std::map<std::string, std::string> texts;
  std::string& text = texts[piece];
  while (text.size() < (16u << 20)) {
    text += piece;
  }
  return text;
}

void ReadRepeated(benchmark::State& state, const char* piece) {
  const LabelReader reader(testing::ShippedHeads(ENUMMERN_DATA_SOURCE));
  const std::string& text = Repeated(piece);
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.Read(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LabelCheck16MB_PlainList(benchmark::State& state) {
  ReadRepeated(state, "Zucker, Wasser, E 102, ");
}

void BM_LabelCheck16MB_ClassBeforeEachItem(benchmark::State& state) {
  ReadRepeated(state, "Farbstoff E 102, ");
}

} // namespace

BENCHMARK(BM_LabelCheck16MB_PlainList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LabelCheck16MB_ClassBeforeEachItem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LabelCheck1MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LabelCheck1MB_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
