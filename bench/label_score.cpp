// Found, right and silently missed additives of the label check over the label corpus
// (tests/data/labels/), for both sets and every text form a label arrives in:
//   gefunden  recall: the share of the additives a label names that the check found;
//   richtig   precision: the share of the check's finds that the label names;
//   stumm     silent misses: an additive not found while the check called itself complete
//             (LabelCheckComplete: a row, no unknown number, nothing "nicht erkannt"), and a
//             label the check must not call complete (a foreign list) that it called complete;
//   falsch    finds the label does not name.
// Each miss and false find is named below the tables. Exit 1 when a form misses its goal: on
// the tuned set (which the tests force exact) 99 % found and right in the pasted forms; on the
// held-out set 98 % found and right without a silent miss as typed, printed, in capitals, in
// ASCII and from a web shop, and 95 % for an OCR's text.

#include "db/cp1252.h"
#include "db/index_builder.h"
#include "label/label_check.h"
#include "support/database_fixture.h"
#include "support/label_corpus.h"
#include "support/shipped_heads.h"
#include "support/text_forms.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

struct Goal {
  double recall;    // percent, at least
  double precision; // percent, at least
  bool noSilentMiss;
};

std::optional<Goal> GoalOf(LabelSet set, TextForm form) {
  if (set == LabelSet::Tuned) {
    const bool pasted = std::find(std::begin(kPastedForms), std::end(kPastedForms), form) != std::end(kPastedForms);
    return pasted ? std::optional<Goal>(Goal{99, 99, false}) : std::nullopt;
  }
  switch (form) {
  case TextForm::Clean:
  case TextForm::LineWrap:
  case TextForm::AllCaps:
  case TextForm::Ascii:
  case TextForm::WebShop:
    return Goal{98, 98, true};
  case TextForm::OcrLike:
    return Goal{95, 95, false};
  default:
    return std::nullopt;
  }
}

struct Tally {
  std::size_t expected = 0, hits = 0, finds = 0, right = 0, silent = 0;
  double Recall() const { return expected ? 100.0 * static_cast<double>(hits) / static_cast<double>(expected) : 100.0; }
  double Precision() const { return finds ? 100.0 * static_cast<double>(right) / static_cast<double>(finds) : 100.0; }
};

// What went wrong with one additive of one label, and in which forms: "E503 fehlt, stumm".
using MissKey = std::tuple<std::string, std::string, std::string>; // label, number, what
using Misses = std::map<MissKey, std::vector<TextForm>>;

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

void Score(const LookupSource& db, LabelSet set, const CorpusLabel& label, TextForm form, Tally& tally,
           Misses& misses) {
  const LabelCheck check = CheckLabel(db, InForm(label.text, form));
  const bool complete = LabelCheckComplete(check);
  std::vector<std::string> found;
  for (const LabelRow& row : check.rows) {
    found.push_back(cp1252::ToUtf8(row.head.number));
  }
  const std::string where = std::string(SetName(set)) + "/" + label.name;
  for (const std::string& number : label.additives) {
    ++tally.expected;
    if (Contains(found, number)) {
      ++tally.hits;
    } else {
      tally.silent += complete ? 1 : 0;
      misses[{where, number, complete ? "fehlt, stumm" : "fehlt, mit Hinweis"}].push_back(form);
    }
  }
  for (const std::string& number : found) {
    ++tally.finds;
    if (Contains(label.additives, number) || Contains(label.alsoRight, number)) {
      ++tally.right;
    } else {
      misses[{where, number, "falsch gefunden"}].push_back(form);
    }
  }
  if (!label.complete && complete) {
    ++tally.silent;
    misses[{where, "-", "vollst\u00E4ndig genannt, obwohl nicht alles gelesen"}].push_back(form);
  }
}

// Pads to `width` characters (UTF-8).
std::string Padded(std::string text, std::size_t width) {
  std::size_t characters = 0;
  for (const char c : text) {
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return text + std::string(width > characters ? width - characters : 0, ' ');
}

std::string GoalText(const std::optional<Goal>& goal) {
  if (!goal) {
    return "-";
  }
  char text[64];
  std::snprintf(text, sizeof text, "\u2265 %.0f %% / \u2265 %.0f %%%s", goal->recall, goal->precision,
                goal->noSilentMiss ? ", 0 stumm" : "");
  return text;
}

// Prints one set's table; false when a form misses its goal.
bool PrintSet(const LookupSource& db, LabelSet set, Misses& misses) {
  const std::vector<CorpusLabel>& labels = LabelCorpus(set);
  std::size_t additives = 0;
  for (const CorpusLabel& label : labels) {
    additives += label.additives.size();
  }
  std::printf("\n%s (%s): %zu Etiketten, %zu Zusatzstoffe\n",
              set == LabelSet::Tuned ? "Ge\u00FCbter Satz" : "Zur\u00FCckgehaltener Satz", SetName(set), labels.size(),
              additives);
  std::printf("%s %9s %9s %6s %7s  %s %s\n", Padded("Textform", 28).c_str(), "gefunden", "richtig", "stumm", "falsch",
              Padded("Ziel", 28).c_str(), "Ergebnis");
  bool kept = true;
  for (const TextForm form : kTextForms) {
    Tally tally;
    for (const CorpusLabel& label : labels) {
      Score(db, set, label, form, tally, misses);
    }
    const std::optional<Goal> goal = GoalOf(set, form);
    const bool ok = !goal || (tally.Recall() >= goal->recall && tally.Precision() >= goal->precision &&
                              (!goal->noSilentMiss || tally.silent == 0));
    kept = kept && ok;
    std::printf("%s %7.1f %% %7.1f %% %6zu %7zu  %s %s\n", Padded(FormName(form), 28).c_str(), tally.Recall(),
                tally.Precision(), tally.silent, tally.finds - tally.right, Padded(GoalText(goal), 28).c_str(),
                goal ? (ok ? "OK" : "VERFEHLT") : "");
  }
  return kept;
}

void PrintMisses(const Misses& misses) {
  if (misses.empty()) {
    return;
  }
  std::printf("\nL\u00FCcken und Fehltreffer (Etikett, E-Nummer, was, in welchen Textformen):\n");
  const std::size_t all = std::size(kTextForms);
  for (const auto& [key, forms] : misses) {
    const auto& [label, number, what] = key;
    std::string where;
    if (forms.size() == all) {
      where = "allen";
    } else {
      for (const TextForm form : forms) {
        where += (where.empty() ? "" : ", ") + std::string(FormName(form));
      }
    }
    std::printf("  %s  %s  %s: %s\n", label.c_str(), number.c_str(), what.c_str(), where.c_str());
  }
}

} // namespace

int main() {
  try {
    // The check reads the real data file as the program does; its index is made aside.
    const TempDir dir;
    const std::string index = dir.File("enummern.idx");
    BuildIndexFile(ENUMMERN_DATA_FILE, index, nullptr);
    const LookupSource db{
        ENUMMERN_DATA_FILE, index, static_cast<std::int64_t>(ShippedHeads(ENUMMERN_DATA_SOURCE).size()), {}};
    Misses misses;
    bool kept = true;
    for (const LabelSet set : kLabelSets) {
      kept = PrintSet(db, set, misses) && kept;
    }
    PrintMisses(misses);
    return kept ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "enummern_label_score: %s\n", e.what());
    return 1;
  }
}
