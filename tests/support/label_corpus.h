#pragma once
// The label corpus on disk (tests/data/labels/): one plain file per label, a short head with
// what the check must find and the label's text verbatim below a line "---". The tests, the
// bench's score and the label reader's fuzz seeds all read these files; their README gives
// the form.
//
//   [Backmischung Schokoladenkuchen]
//   art: Backmischung
//   zusatzstoffe: E500; E503; E450
//   keine zusatzstoffe: Kakao
//   ---
//   Zucker, Weizenmehl, Kakao (8 %), Backtriebmittel: Natriumhydrogencarbonat, …

#include <string>
#include <string_view>
#include <vector>

namespace enummern::testing {

struct CorpusLabel {
  std::string name;    // its file's name without ".txt": "03-kaubonbon"
  std::string product; // the head: "Kaubonbon"
  std::string kind;    // "Backmischung", or "" where the file names none
  std::string text;    // UTF-8, as the pack prints it
  // As the check reports them, in label order, each once: "E330", "E220–E228" for a group.
  std::vector<std::string> additives;
  std::vector<std::string> alsoRight;   // may be found without being asked for ("citric acid")
  std::vector<std::string> noAdditives; // words of the label that name no additive
  bool complete = true;                 // false: the check must not call itself complete
};

// The labels the check was built on (every test forces them exact), and those no test forces,
// on which the bench measures what the check does with labels it has not seen.
enum class LabelSet { Tuned, HeldOut };
inline constexpr LabelSet kLabelSets[] = {LabelSet::Tuned, LabelSet::HeldOut};
const char* SetName(LabelSet set); // "tuned", "heldout": the set's folder

// One file's text. Raises AppError(Faulty) naming the file and the fault for a head that is not
// one record, an unknown field, a missing "zusatzstoffe:", a number not written as the check
// reports one, a number given twice, a missing "---" or an empty text:
// "03-kaubonbon: zusatzstoffe: 'E 330' ist keine E-Nummer wie E330 oder E220–E228".
CorpusLabel ReadCorpusLabel(std::string_view fileText, const std::string& name);

// Every "*.txt" of a folder, in name order.
std::vector<CorpusLabel> ReadLabelFolder(const std::string& folder);

// A set of the corpus in the source tree, read once.
std::string LabelSetFolder(LabelSet set);
const std::vector<CorpusLabel>& LabelCorpus(LabelSet set);

// The numbers a corpus value stands for: "E330" => {"E330"}; "E220–E228" => {"E220", "E228"}.
std::vector<std::string> RangeEnds(const std::string& additive);

} // namespace enummern::testing
