#include "label/label_reader.h"

#include "browse/number_text.h"
#include "browse/search_text.h"
#include "db/blanks.h"
#include "db/cp1252.h"
#include "label/diet_statement.h"
#include "label/label_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace enummern {
namespace {

// A letter or digit of a text in search form (upper case, umlauts and ß already in two
// letters); everything else ends a word.
bool IsWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7) || u == 0x8A ||
         u == 0x8C || u == 0x8E || u == 0x9F || u == 0xB5;
}

bool IsLetterByte(char c) {
  return IsWordByte(c) && !(c >= '0' && c <= '9');
}

// A letter or digit of a label's own text, in either case.
bool IsTextWordByte(char c) {
  return IsWordByte(static_cast<char>(cp1252::UpperByte(static_cast<unsigned char>(c))));
}

bool IsSpaceByte(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
}

// The form each byte takes for comparing names: its search form (upper case, umlauts and ß in
// two letters), with K and Z written C, since labels and chemists spell the same substance
// either way ("Propylenglykol", "Propylenglycol"; "Siliziumdioxid", "Siliciumdioxid";
// "Zitronensäure", "Citronensäure").
const std::array<std::string, 256>& ByteForms() {
  static const std::array<std::string, 256> forms = [] {
    std::array<std::string, 256> f;
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      f[static_cast<std::size_t>(b)] = SearchForm(std::string_view(&c, 1));
      for (char& letter : f[static_cast<std::size_t>(b)]) {
        if (letter == 'K' || letter == 'Z') {
          letter = 'C';
        }
      }
    }
    return f;
  }();
  return forms;
}

bool EndsWordAt(std::string_view text, std::size_t end) {
  return end >= text.size() || !IsWordByte(text[end]);
}

// A text in the form names compare in, and for each of its bytes the byte of the text it
// comes from. Every run of white space and hyphens is one blank, none at either end: line
// breaks and no-break spaces of a pasted label join words as blanks do, and labels print
// "Acesulfam-K" as well as "Acesulfam K", "Mono-und" as well as "Mono- und". "Gummi" joins
// the word before it and "arabicum" after it, as labels write it either way.
WordsText WordsForm(std::string_view text, bool joinGum = true) {
  const auto& forms = ByteForms();
  WordsText out;
  out.form.reserve(text.size());
  out.origin.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsSpaceByte(c) || c == '-') {
      if (!out.form.empty() && out.form.back() != ' ') {
        out.form += ' ';
        out.origin.push_back(i);
      }
      continue;
    }
    for (const char f : forms[static_cast<unsigned char>(c)]) {
      out.form += f;
      out.origin.push_back(i);
    }
  }
  if (!out.form.empty() && out.form.back() == ' ') {
    out.form.pop_back();
    out.origin.pop_back();
  }
  // "Salze der Speisefettsäuren" and "Salze von Speisefettsäuren" are the same name on labels.
  for (std::size_t at = out.form.find("DER"); at != std::string::npos; at = out.form.find("DER", at + 3)) {
    if ((at == 0 || out.form[at - 1] == ' ') && EndsWordAt(out.form, at + 3)) {
      out.form.replace(at, 3, "VON");
    }
  }
  // "Xanthan Gummi", "Gummi arabicum": the blank goes.
  constexpr std::string_view kGum = "GUMMI";
  for (std::size_t at = joinGum ? out.form.find(kGum) : std::string::npos; at != std::string::npos;
       at = out.form.find(kGum, at + 1)) {
    const std::size_t end = at + kGum.size();
    if (end + 1 < out.form.size() && out.form[end] == ' ' && out.form.compare(end + 1, 6, "ARABIC") == 0) {
      out.form.erase(end, 1);
      out.origin.erase(out.origin.begin() + static_cast<std::ptrdiff_t>(end));
    }
    if (at >= 2 && out.form[at - 1] == ' ' && IsLetterByte(out.form[at - 2]) &&
        (end >= out.form.size() || !IsWordByte(out.form[end]) || out.form.compare(end, 6, "ARABIC") == 0)) {
      out.form.erase(at - 1, 1);
      out.origin.erase(out.origin.begin() + static_cast<std::ptrdiff_t>(at - 1));
      --at;
    }
  }
  return out;
}

std::string Form(std::string_view text) {
  return WordsForm(text).form;
}

std::size_t WordEnd(std::string_view text, std::size_t i) {
  while (i < text.size() && IsWordByte(text[i])) {
    ++i;
  }
  return i;
}

bool EndsWord(std::string_view text, std::size_t end) {
  return end >= text.size() || !IsWordByte(text[end]);
}

std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    parts.emplace_back(TrimBlanks(text.substr(from, at == std::string_view::npos ? at : at - from)));
    if (at == std::string_view::npos) {
      return parts;
    }
    from = at + separator.size();
  }
}

// The number as labels print it: E150d, not E150D.
std::string Shown(std::string number) {
  if (!number.empty() && number.back() >= 'A' && number.back() <= 'Z') {
    number.back() = static_cast<char>(number.back() - 'A' + 'a');
  }
  return number;
}

// The digits of an E-number: "E150d" => "150".
std::string Family(std::string_view number) {
  const std::size_t from = number.find_first_of("0123456789");
  if (from == std::string_view::npos) {
    return {};
  }
  const std::size_t to = number.find_first_not_of("0123456789", from);
  return std::string(number.substr(from, to == std::string_view::npos ? to : to - from));
}

// Names that stand for a mixture or a group rather than for one substance, so that they have
// no place among an entry's own names: reported as the entry or the range they stand for.
struct GroupName {
  std::string_view name;  // as labels print it
  std::string_view first; // the range's first and last number; one number stands for itself
  std::string_view last;
};
constexpr GroupName kGroupNames[] = {
    {"Sulfite", "E220", "E228"},
    {"Sulphite", "E220", "E228"},
    {"Schwefeldioxid und Sulfite", "E220", "E228"},
    {"Nitritpökelsalz", "E250", "E250"}, // cooking salt with sodium nitrite
    {"Nitrit-Pökelsalz", "E250", "E250"},
    {"Nitritpökelsalze", "E250", "E250"},
};

// The names of the groups that a number without its letter stands for ("E160" for E160a ...),
// also read as names; where none is given the members' names are listed.
constexpr std::pair<std::string_view, std::string_view> kFamilyNames[] = {
    {"150", "Zuckerkul\xF6r"},   {"160", "Carotinoide"},
    {"161", "Xanthophylle"},     {"472", "Ester von Mono- und Diglyceriden"},
    {"960", "Steviolglycoside"},
};

// The additive classes of the EU's additive law as labels announce them ("Emulgator:"), in
// the singular; the plural and inflected forms are added where they are known.
constexpr std::string_view kClasses[] = {
    "S\xE4uerungsmittel",
    "S\xE4ureregulator",
    "Antioxidationsmittel",
    "Antioxidans",
    "Antioxidantien",
    "Backtriebmittel",
    "Emulgator",
    "Farbstoff",
    "Feuchthaltemittel",
    "Festigungsmittel",
    "Geliermittel",
    "Geschmacksverst\xE4rker",
    "Konservierungsstoff",
    "Konservierungsmittel",
    "Komplexbildner",
    "Mehlbehandlungsmittel",
    "Packgas",
    "Schaummittel",
    "Schaumverh\xFCter",
    "Schmelzsalz",
    "Stabilisator",
    "S\xFC\xDFungsmittel",
    "S\xFC\xDFstoff",
    "Tr\xE4gerstoff",
    "Trennmittel",
    "Treibgas",
    "\xDC"
    "berzugsmittel",
    "Verdickungsmittel",
    "F\xFCllstoff",
};

// Words before a class that say the label has none of it or only mentions it: "ohne
// Konservierungsstoffe", "mit Süßungsmitteln".
constexpr std::string_view kNoListFollows[] = {"ohne", "mit", "enth\xE4lt", "kein", "keine", "frei", "und", "oder"};

// Ingredients that follow a class on labels although they are no additives (a carrier, a
// juice that acidifies): the part is read, nothing is reported.
constexpr std::string_view kNoAdditives[] = {
    "Maltodextrin",
    "Dextrose",
    "Traubenzucker",
    "Zitronensaft",
    "Zitronensaftkonzentrat",
    "Limettensaft",
    "Zitronensaftpulver",
    "St\xE4rke",
    "Maisst\xE4rke",
    "Kartoffelst\xE4rke",
    "Reismehl",
    "Speisesalz",
    "Salz",
    "Zucker",
    "Gelatine",
    "Glukosesirup",
    "Rote-Bete-Saftkonzentrat",
    "Apfelsaftkonzentrat",
};

// Where a span of the label's words starts and whether it names something.
struct Span {
  std::size_t start;
  std::size_t end;
};

} // namespace

std::vector<std::string> LabelNames(std::string_view name) {
  name = TrimBlanks(name);
  std::vector<std::string> names;
  std::string_view main = name;
  std::string_view bracket;
  // Only a bracket after a blank holds other names: "Zinn(II)-chlorid" is one name.
  const std::size_t open = name.rfind(" (");
  if (!name.empty() && name.back() == ')' && open != std::string_view::npos) {
    main = TrimBlanks(name.substr(0, open));
    bracket = name.substr(open + 2, name.size() - open - 3);
  }
  names.emplace_back(main);
  const std::vector<std::string> parts = SplitAt(main, ", ");
  // "Natrium-, Kalium- und Calciumsalze" is one name whose parts share its end.
  if (parts.size() > 1 &&
      std::none_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty() || p.back() == '-'; })) {
    names.insert(names.end(), parts.begin(), parts.end());
  }
  if (!bracket.empty()) {
    for (std::string& part : SplitAt(bracket, ", ")) {
      // "(z. B. Sojalecithin)" tells the reader an example; the name is what follows.
      for (const std::string_view lead : {"z. B. ", "z.B. ", "u. a. ", "auch "}) {
        if (part.starts_with(lead)) {
          part.erase(0, lead.size());
        }
      }
      names.push_back(std::move(part));
    }
  }
  // Labels leave out what every emulsifier of the kind is made of: "Mono- und Diglyceride",
  // "Polyglycerinester".
  constexpr std::string_view kOfFattyAcids = " von Speisefetts\xE4uren";
  if (names.front().ends_with(kOfFattyAcids)) {
    names.push_back(names.front().substr(0, names.front().size() - kOfFattyAcids.size()));
  }
  const std::size_t given = names.size();
  for (std::size_t k = 0; k < given; ++k) {
    const std::string upper = cp1252::Upper(names[k]);
    if (upper.size() < 5 || !IsLetterByte(upper.back()) || upper.find_first_of(",(") != std::string::npos) {
      continue;
    }
    bool plural = false;
    for (const std::string_view ending : {"ATE", "INE", "IDE", "ANE", "OLE", "ITE"}) {
      plural = plural || upper.ends_with(ending);
    }
    if (plural) {
      names.push_back(names[k].substr(0, names[k].size() - 1));
      continue;
    }
    for (const std::string_view ending : {"AT", "IN", "ID", "AN", "OL", "IT"}) {
      if (upper.ends_with(ending)) {
        names.push_back(names[k] + 'e');
        break;
      }
    }
  }
  std::vector<std::string> kept;
  for (std::string& n : names) {
    const std::string form = Form(n);
    if (std::count_if(form.begin(), form.end(), IsLetterByte) >= 3 &&
        std::find(kept.begin(), kept.end(), n) == kept.end()) {
      kept.push_back(std::move(n));
    }
  }
  return kept;
}

void LabelReader::AddName(std::string_view name, std::size_t target) {
  std::string form = Form(name);
  const std::size_t first = WordEnd(form, 0);
  if (first == 0) {
    return;
  }
  // The words a line end may break, as printed: "Gummi arab-⏎icum" as well as "Xanthan-⏎gummi".
  for (const std::string& words : {form, WordsForm(name, false).form}) {
    for (std::size_t i = 0; i < words.size();) {
      const std::size_t end = WordEnd(words, i);
      if (end > i) {
        nameWords_.insert(words.substr(i, end - i));
      }
      i = end + 1;
    }
  }
  auto& names = byFirstWord_[form.substr(0, first)];
  // Longest first; a name already known for a target keeps its first target.
  if (std::none_of(names.begin(), names.end(), [&](const KnownName& n) { return n.form == form; })) {
    names.push_back({std::move(form), target});
    std::stable_sort(names.begin(), names.end(),
                     [](const KnownName& a, const KnownName& b) { return a.form.size() > b.form.size(); });
  }
}

std::size_t LabelReader::AddGroup(EntryHead head, std::vector<std::size_t> members) {
  families_.push_back(Family(head.number));
  targets_.push_back(std::move(head));
  members_.push_back(std::move(members));
  return targets_.size() - 1;
}

LabelReader::LabelReader(const std::vector<EntryHead>& entries) : targets_(entries) {
  std::unordered_map<std::string, std::vector<std::size_t>> lettered; // family => entries with a letter
  for (std::size_t k = 0; k < entries.size(); ++k) {
    members_.push_back({k});
    families_.push_back(Family(entries[k].number));
    byNumber_.emplace(cp1252::Upper(entries[k].number), k);
    if (!entries[k].number.empty() && IsLetterByte(cp1252::Upper(entries[k].number).back())) {
      lettered[families_.back()].push_back(k);
    }
  }
  // Group names first: where a group's name is also an entry's, the group is the honest answer.
  for (const GroupName& group : kGroupNames) {
    const auto first = byNumber_.find(cp1252::Upper(group.first));
    const auto last = byNumber_.find(cp1252::Upper(group.last));
    if (first == byNumber_.end() || last == byNumber_.end() || first->second > last->second) {
      continue;
    }
    std::size_t target = first->second;
    if (first->second != last->second) {
      std::vector<std::size_t> members;
      for (std::size_t k = first->second; k <= last->second; ++k) {
        members.push_back(k);
      }
      target = AddGroup(EntryHead{0, std::string(group.first) + "\x96" + std::string(group.last),
                                  cp1252::FromUtf8Replacing(group.name, '?')},
                        std::move(members));
    }
    AddName(cp1252::FromUtf8Replacing(group.name, '?'), target);
  }
  for (std::size_t k = 0; k < entries.size(); ++k) {
    for (const std::string& name : LabelNames(entries[k].name)) {
      AddName(name, k);
    }
  }
  // A number without its letter ("E960") stands for the entries with one, where the database
  // has no entry of its own for it.
  for (auto& [family, members] : lettered) {
    if (byNumber_.contains("E" + family)) {
      continue;
    }
    std::size_t target = members.front();
    if (members.size() > 1) {
      std::string name;
      for (const auto& [digits, groupName] : kFamilyNames) {
        if (digits == family) {
          name = groupName;
        }
      }
      for (std::size_t k = 0; name.empty() && k < members.size(); ++k) {
        name += (k == 0 ? "" : ", ") + entries[members[k]].name;
      }
      target = AddGroup(EntryHead{0, entries[members.front()].number + "\x96" + entries[members.back()].number, name},
                        members);
    }
    byNumber_.emplace("E" + family, target);
    // The group's own name on a label ("Steviolglycoside") names it too, where no entry has it.
    for (const auto& [digits, groupName] : kFamilyNames) {
      if (digits == family) {
        AddName(groupName, target);
      }
    }
  }
  for (const std::string_view word : kNoAdditives) {
    AddName(word, kNoAdditive);
  }
  for (const std::string_view word : kClasses) {
    const std::string form = Form(word);
    for (const std::string_view ending : {"", "E", "EN", "N", "S"}) {
      classWords_.insert(form + std::string(ending));
      nameWords_.insert(form + std::string(ending));
    }
  }
}

// "Citronen-⏎säure": the hyphen and the line end go when the joined word is a word of a known
// name; "Mono-⏎und" and "Vitamin-⏎C-haltig" stay as printed.
std::string LabelReader::JoinBrokenWords(std::string text) const {
  for (std::size_t h = text.find('-'); h != std::string::npos; h = text.find('-', h + 1)) {
    if (h == 0 || !IsTextWordByte(text[h - 1])) {
      continue;
    }
    std::size_t j = h + 1;
    bool lineEnd = false;
    while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\r' || text[j] == '\n')) {
      lineEnd = lineEnd || text[j] == '\n';
      ++j;
    }
    if (!lineEnd || j >= text.size() || !IsTextWordByte(text[j])) {
      continue;
    }
    std::size_t from = h;
    while (from > 0 && IsTextWordByte(text[from - 1])) {
      --from;
    }
    std::size_t to = j;
    while (to < text.size() && IsTextWordByte(text[to])) {
      ++to;
    }
    if (nameWords_.contains(Form(text.substr(from, h - from) + text.substr(j, to - j)))) {
      text.erase(h, j - h);
    }
  }
  return text;
}

// "Di- und Triphosphate", "Natrium-, Kalium- und Calciumcitrat": a word whose end the label
// leaves out, sharing it with the compound that follows, is the name it makes with that end.
std::optional<std::size_t> LabelReader::ElidedName(const std::string& plain, const WordsText& words, std::size_t start,
                                                   std::size_t end) const {
  const std::string& text = words.form;
  if (end + 1 >= text.size() || text[end] != ' ' || plain[words.origin[end]] != '-') {
    return std::nullopt;
  }
  const char after = plain[words.origin[end] + 1]; // a hyphen never ends the form
  if (after != ',' && (!IsSpaceByte(after) || after == '\n')) {
    return std::nullopt;
  }
  // The compound that carries the end: the next word that is no "und", "oder" or a part left
  // open like this one.
  std::size_t k = end;
  for (;;) {
    while (k < text.size() && !IsWordByte(text[k])) {
      ++k;
    }
    const std::size_t to = WordEnd(text, k);
    const std::string_view word = std::string_view(text).substr(k, to - k);
    const bool open = to < text.size() && plain[words.origin[to]] == '-';
    if (word.empty() || (word != "UND" && word != "ODER" && !open)) {
      break;
    }
    k = to;
  }
  const std::size_t to = WordEnd(text, k);
  const std::string_view head = std::string_view(text).substr(start, end - start);
  for (std::size_t cut = k + 1; cut + 4 <= to; ++cut) {
    const std::string name = std::string(head) + text.substr(cut, to - cut);
    const auto names = byFirstWord_.find(name);
    if (names == byFirstWord_.end()) {
      continue;
    }
    for (const KnownName& known : names->second) {
      if (known.form == name && known.target != kNoAdditive) {
        return known.target;
      }
    }
  }
  return std::nullopt;
}

IngredientFinds LabelReader::Read(std::string_view label) const {
  const std::string plain = JoinBrokenWords(LabelText(label));
  const WordsText words = WordsForm(plain);
  const std::string& text = words.form;

  IngredientFinds finds;
  std::vector<bool> seen(targets_.size(), false);
  const auto found = [&](std::size_t k, bool byNumber) {
    if (!seen[k]) {
      seen[k] = true;
      finds.additives.push_back(targets_[k]);
      finds.contexts.push_back({"", byNumber});
    }
  };
  std::vector<Span> read; // every part that names something, additive or not
  // A name printed next to a number of its own kind names the class the number narrows down:
  // "Zuckerkulör E150d" is E150d alone, not also E150a (whose name is "Zuckerkulör"). Any other
  // name beside a number is an additive of its own: "E 330 Kaliumsorbat".
  std::size_t numberEnd = std::string::npos;
  std::string numberFamily;
  const auto besideItsNumber = [&](std::size_t start, std::size_t end, const std::string& family) {
    if (numberEnd != std::string::npos && numberEnd <= start &&
        text.substr(numberEnd, start - numberEnd).find_first_not_of(" (") == std::string::npos &&
        numberFamily == family) {
      return true;
    }
    std::size_t k = end;
    while (k < text.size() && (text[k] == ' ' || text[k] == '(')) {
      ++k;
    }
    const std::optional<NumberText> next = k < text.size() ? ReadNumberText(text, k, false) : std::nullopt;
    return next && Family(next->number) == family;
  };
  // A name that is the first part of a hyphenated word is no name here: "Gold-Leinsamen".
  const auto startsCompound = [&](std::size_t end) {
    if (end >= text.size()) {
      return false;
    }
    std::size_t k = words.origin[end];
    if (plain[k] != '-') {
      return false;
    }
    bool lineEnd = false;
    for (++k; k < plain.size() && IsSpaceByte(plain[k]); ++k) {
      lineEnd = lineEnd || plain[k] == '\n';
    }
    return k < plain.size() && IsTextWordByte(plain[k]) && (lineEnd || !IsSpaceByte(plain[words.origin[end] + 1]));
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(text[i])) {
      ++i;
      continue;
    }
    if (const std::optional<NumberText> number = ReadNumberText(text, i, false)) {
      std::string key = cp1252::Upper(number->number);
      std::size_t end = number->end;
      auto at = byNumber_.find(key);
      if (at == byNumber_.end() && number->spacedLetter) {
        // "E 330 a": no E330a, so the letter is a word of its own.
        key.pop_back();
        at = byNumber_.find(key);
        end = number->endWithoutLetter;
      }
      if (at != byNumber_.end()) {
        found(at->second, true);
      } else {
        std::string shown = Shown(number->number);
        if (std::find(finds.unknownNumbers.begin(), finds.unknownNumbers.end(), shown) == finds.unknownNumbers.end()) {
          finds.unknownNumbers.push_back(std::move(shown));
        }
      }
      read.push_back({i, end});
      numberEnd = end;
      numberFamily = Family(number->number);
      i = end;
      continue;
    }
    const std::size_t wordEnd = WordEnd(text, i);
    std::size_t end = wordEnd;
    const auto candidates = byFirstWord_.find(text.substr(i, wordEnd - i));
    if (const std::optional<std::size_t> elided = ElidedName(plain, words, i, wordEnd)) {
      read.push_back({i, wordEnd});
      found(*elided, false);
    } else if (candidates != byFirstWord_.end()) {
      for (const KnownName& name : candidates->second) {
        if (text.compare(i, name.form.size(), name.form) != 0 || !EndsWord(text, i + name.form.size())) {
          continue;
        }
        if (startsCompound(i + name.form.size())) {
          break;
        }
        end = i + name.form.size();
        read.push_back({i, end});
        if (name.target != kNoAdditive && !besideItsNumber(i, end, families_[name.target])) {
          found(name.target, false);
        }
        break;
      }
    }
    i = end;
  }

  // Every class the label announces must be followed by something read.
  const auto startsWord = [&](std::size_t k) { return k == 0 || !IsWordByte(text[k - 1]); };
  std::size_t previousWord = std::string::npos;
  for (std::size_t k = 0; k < text.size();) {
    if (!IsWordByte(text[k]) || !startsWord(k)) {
      ++k;
      continue;
    }
    const std::size_t wordEnd = WordEnd(text, k);
    const std::string word = text.substr(k, wordEnd - k);
    const bool announced = classWords_.contains(word) &&
                           (previousWord == std::string::npos ||
                            std::none_of(std::begin(kNoListFollows), std::end(kNoListFollows), [&](std::string_view w) {
                              return Form(w) == text.substr(previousWord, WordEnd(text, previousWord) - previousWord);
                            }));
    previousWord = k;
    k = wordEnd;
    if (!announced) {
      continue;
    }
    std::size_t from = wordEnd;
    while (from < text.size() && (text[from] == ' ' || text[from] == ':' || text[from] == '(')) {
      ++from;
    }
    std::size_t to = from;
    while (to < text.size() && std::string_view(",;.:()[]").find(text[to]) == std::string_view::npos) {
      if (startsWord(to) && IsWordByte(text[to]) && classWords_.contains(text.substr(to, WordEnd(text, to) - to))) {
        break;
      }
      ++to;
    }
    while (to > from && text[to - 1] == ' ') {
      --to;
    }
    if (to == from ||
        std::any_of(read.begin(), read.end(), [&](const Span& s) { return s.start >= from && s.start < to; })) {
      continue;
    }
    const std::size_t wordStart = wordEnd - word.size();
    std::string part = plain.substr(words.origin[wordStart], words.origin[wordEnd - 1] + 1 - words.origin[wordStart]);
    part += ": ";
    for (std::size_t b = words.origin[from]; b <= words.origin[to - 1]; ++b) {
      const char c = IsSpaceByte(plain[b]) ? ' ' : plain[b];
      if (c != ' ' || part.back() != ' ') {
        part += c;
      }
    }
    if (std::find(finds.unread.begin(), finds.unread.end(), part) == finds.unread.end()) {
      finds.unread.push_back(std::move(part));
    }
  }
  return finds;
}

std::vector<EntryHead> LabelReader::Members(const EntryHead& head) const {
  const auto at = std::find(targets_.begin(), targets_.end(), head);
  if (at == targets_.end()) {
    return {head};
  }
  std::vector<EntryHead> heads;
  for (const std::size_t k : members_[static_cast<std::size_t>(at - targets_.begin())]) {
    heads.push_back(targets_[k]);
  }
  return heads;
}

IngredientFinds FindAdditives(std::string_view ingredients, const std::vector<EntryHead>& entries) {
  return LabelReader(entries).Read(ingredients);
}

LabelNotes LabelNotesOf(const Entry& entry) {
  LabelNotes notes;
  notes.diet = std::string(DietStatementOf(entry.origin));

  constexpr std::string_view kWarning = "Pflichthinweis";
  const std::string_view health = entry.effects;
  for (std::size_t at = health.find(kWarning); at != std::string_view::npos; at = health.find(kWarning, at + 1)) {
    std::size_t k = at + kWarning.size();
    if (k < health.size() && health[k] == ':') {
      ++k;
    }
    while (k < health.size() && health[k] == ' ') {
      ++k;
    }
    // Only a quoted text is the warning's wording: „ (0x84) to “ (0x93).
    if (k >= health.size() || health[k] != '\x84') {
      continue;
    }
    const std::size_t close = health.find('\x93', k + 1);
    if (close != std::string_view::npos && close > k + 1) {
      notes.warnings.emplace_back(health.substr(k + 1, close - k - 1));
    }
  }

  notes.withdrawn = cp1252::Upper(entry.use).find("IN DER EU NICHT MEHR ZUGELASSEN") != std::string::npos;
  return notes;
}

} // namespace enummern
