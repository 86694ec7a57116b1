// Found and false finds of the label check over the table of real labels in the tests, for each
// text form a pasted label arrives in: recall is the share of the additives a label names that
// were found, precision the share of the finds that the label names. Prints one row a form and
// exits 1 when a form misses 99 % found or exceeds 1 % false finds.

#include "db/cp1252.h"
#include "label/label_reader.h"
#include "support/real_labels.h"
#include "support/shipped_heads.h"

#include <algorithm>
#include <cstdio>

using namespace enummern;
using namespace enummern::testing;

int main() {
  const LabelReader reader(ShippedHeads(ENUMMERN_DATA_SOURCE));
  bool missed = false;
  std::printf("%-28s %8s %8s %10s %12s\n", "Textform", "Etiketten", "erwartet", "gefunden", "Fehltreffer");
  for (const TextForm form : kTextForms) {
    std::size_t expected = 0, hits = 0, finds = 0, labels = 0;
    for (const RealLabel& label : RealLabels()) {
      ++labels;
      const IngredientFinds found = reader.Read(InForm(label.text, form));
      expected += label.additives.size();
      for (const std::string& number : label.additives) {
        const bool hit = std::any_of(found.additives.begin(), found.additives.end(),
                                     [&](const EntryHead& h) { return cp1252::ToUtf8(h.number) == number; });
        if (!hit) {
          std::fprintf(stderr, "nicht gefunden (%s): %s in %s\n", FormName(form), number.c_str(), label.product);
        }
      }
      finds += found.additives.size();
      for (const EntryHead& head : found.additives) {
        const std::string number = cp1252::ToUtf8(head.number);
        hits += std::count(label.additives.begin(), label.additives.end(), number) > 0 ? 1 : 0;
      }
    }
    const double recall = expected ? 100.0 * static_cast<double>(hits) / static_cast<double>(expected) : 100.0;
    const double falseShare = finds ? 100.0 * static_cast<double>(finds - hits) / static_cast<double>(finds) : 0.0;
    missed = missed || recall < 99.0 || falseShare > 1.0;
    std::printf("%-28s %8zu %8zu %9.1f %% %10.1f %%\n", FormName(form), labels, expected, recall, falseShare);
  }
  std::printf("(Ziel: mindestens 99 %% gefunden, höchstens 1 %% Fehltreffer in jeder Textform)\n");
  return missed ? 1 : 0;
}
