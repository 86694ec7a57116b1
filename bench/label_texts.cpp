// One set of the label corpus as JSON lines, one label a line: {"product", "text",
// "additives", "alsoRight"}. bench/run draws them as pictures for the picture bench.
//
//   enummern_label_texts tuned|heldout

#include "browse/json_text.h"
#include "support/label_corpus.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

std::string JsonList(const std::vector<std::string>& numbers) {
  std::string list = "[";
  for (const std::string& number : numbers) {
    list += (list.size() > 1 ? ", " : "") + JsonString(number);
  }
  return list + "]";
}

} // namespace

int main(int argc, char** argv) {
  const std::string_view set = argc > 1 ? argv[1] : "heldout";
  if (set != "tuned" && set != "heldout") {
    std::fputs("Aufruf: enummern_label_texts tuned|heldout\n", stderr);
    return 2;
  }
  for (const CorpusLabel& label : LabelCorpus(set == "tuned" ? LabelSet::Tuned : LabelSet::HeldOut)) {
    std::printf("{\"product\": %s, \"text\": %s, \"additives\": %s, \"alsoRight\": %s}\n",
                JsonString(label.product).c_str(), JsonString(label.text).c_str(), JsonList(label.additives).c_str(),
                JsonList(label.alsoRight).c_str());
  }
  return 0;
}
