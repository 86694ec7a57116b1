#include "support/label_corpus.h"

#include "db/app_error.h"
#include "label/record_file.h"
#include "support/database_fixture.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace enummern::testing {
namespace {

constexpr std::string_view kEnDash = "\u2013";

[[noreturn]] void Refuse(const std::string& name, const std::string& what) {
  throw AppError(ErrorKind::Faulty, name + ": " + what);
}

// "E330", "E160a", "E1105": E, three or four digits, at most one small letter.
bool IsNumber(std::string_view v) {
  std::size_t k = 1;
  while (k < v.size() && v[k] >= '0' && v[k] <= '9') {
    ++k;
  }
  const bool letter = k + 1 == v.size() && v[k] >= 'a' && v[k] <= 'z';
  return v.size() > 1 && v[0] == 'E' && k >= 4 && k <= 5 && (k == v.size() || letter);
}

std::vector<std::string> Additives(const Record& head, const char* field, const std::string& name) {
  std::vector<std::string> values = head.Values(field);
  for (std::size_t k = 0; k < values.size(); ++k) {
    const std::vector<std::string> ends = RangeEnds(values[k]);
    if (!std::all_of(ends.begin(), ends.end(), IsNumber)) {
      Refuse(name, std::string(field) + ": '" + values[k] + "' ist keine E-Nummer wie E330 oder E220" +
                       std::string(kEnDash) + "E228");
    }
    if (std::find(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values[k]) !=
        values.begin() + static_cast<std::ptrdiff_t>(k)) {
      Refuse(name, std::string(field) + ": '" + values[k] + "' steht zweimal");
    }
  }
  return values;
}

// The head's text and the label's: the head ends at the first line "---".
std::pair<std::string_view, std::string_view> Split(std::string_view file, const std::string& name) {
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t end = std::min(file.find('\n', at), file.size());
    std::string_view line = file.substr(at, end - at);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (line == "---") {
      std::string_view text = file.substr(std::min(end + 1, file.size()));
      // The file's last line end closes the file, not the label.
      if (text.ends_with('\n')) {
        text.remove_suffix(text.ends_with("\r\n") ? 2 : 1);
      }
      return {file.substr(0, at), text};
    }
    at = end + 1;
  }
  Refuse(name, "keine Zeile \"---\" vor dem Text des Etiketts");
}

} // namespace

const char* SetName(LabelSet set) {
  return set == LabelSet::Tuned ? "tuned" : "heldout";
}

std::vector<std::string> RangeEnds(const std::string& additive) {
  const std::size_t dash = additive.find(kEnDash);
  if (dash == std::string::npos) {
    return {additive};
  }
  return {additive.substr(0, dash), additive.substr(dash + kEnDash.size())};
}

CorpusLabel ReadCorpusLabel(std::string_view fileText, const std::string& name) {
  const auto [headText, text] = Split(fileText, name);
  std::vector<Record> records;
  try {
    records = ReadRecords(headText);
  } catch (const AppError& e) {
    Refuse(name, e.what());
  }
  if (records.size() != 1) {
    Refuse(name, "der Kopf muss genau ein [Produkt] sein");
  }
  const Record& head = records.front();
  static const std::string_view kFields[] = {"art", "zusatzstoffe", "auch richtig", "keine zusatzstoffe",
                                             "vollst\u00E4ndig"};
  for (const RecordField& field : head.fields) {
    if (std::find(std::begin(kFields), std::end(kFields), field.name) == std::end(kFields)) {
      Refuse(name, "Zeile " + std::to_string(field.line) + ": unbekanntes Feld '" + field.name + "'");
    }
  }
  if (std::none_of(head.fields.begin(), head.fields.end(),
                   [](const RecordField& f) { return f.name == "zusatzstoffe"; })) {
    Refuse(name, "kein Feld 'zusatzstoffe:' (leer, wenn das Etikett keinen nennt)");
  }
  const std::string complete = head.Value("vollst\u00E4ndig");
  if (!complete.empty() && complete != "ja" && complete != "nein") {
    Refuse(name, "vollst\u00E4ndig: ja oder nein, nicht '" + complete + "'");
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    Refuse(name, "kein Text unter \"---\"");
  }
  return CorpusLabel{name,
                     head.head,
                     head.Value("art"),
                     std::string(text),
                     Additives(head, "zusatzstoffe", name),
                     Additives(head, "auch richtig", name),
                     head.Values("keine zusatzstoffe"),
                     complete != "nein"};
}

std::vector<CorpusLabel> ReadLabelFolder(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    if (item.is_regular_file() && item.path().extension() == ".txt") {
      files.push_back(item.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<CorpusLabel> labels;
  for (const std::filesystem::path& file : files) {
    labels.push_back(ReadCorpusLabel(ReadBytes(file.string()), file.stem().string()));
  }
  return labels;
}

std::string LabelSetFolder(LabelSet set) {
  return std::string(ENUMMERN_LABEL_CORPUS) + "/" + SetName(set);
}

const std::vector<CorpusLabel>& LabelCorpus(LabelSet set) {
  static const std::map<LabelSet, std::vector<CorpusLabel>> sets = [] {
    std::map<LabelSet, std::vector<CorpusLabel>> read;
    for (const LabelSet s : kLabelSets) {
      read[s] = ReadLabelFolder(LabelSetFolder(s));
    }
    return read;
  }();
  return sets.at(set);
}

} // namespace enummern::testing
