#include "browse/ingredient_list.h"

#include "browse/diet_statement.h"
#include "browse/search_text.h"
#include "db/blanks.h"
#include "db/cp1252.h"

#include <algorithm>
#include <cstddef>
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

bool IsSpaceByte(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xA0';
}

// The search form with every run of white space and hyphens as one blank, none at either end:
// line breaks and no-break spaces of a pasted label join words as blanks do, and labels print
// "Acesulfam-K" as well as "Acesulfam K", "Mono-und" as well as "Mono- und".
std::string WordsForm(std::string_view text) {
  const std::string form = SearchForm(text);
  std::string out;
  out.reserve(form.size());
  for (const char c : form) {
    if (!IsSpaceByte(c) && c != '-') {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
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

// An E-number at i of a text in words form: "E", an optional blank (a hyphen has become one),
// three or four digits and an optional letter, then the end of the word. Gives "E330" or
// "E150D" and moves end behind it; "" when none stands there.
std::string NumberAt(std::string_view text, std::size_t i, std::size_t& end) {
  if (text[i] != 'E') {
    return {};
  }
  std::size_t k = i + 1;
  if (k < text.size() && text[k] == ' ') {
    ++k;
  }
  const std::size_t digits = k;
  while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
    ++k;
  }
  if (k - digits < 3 || k - digits > 4) {
    return {};
  }
  if (k < text.size() && IsLetterByte(text[k]) && EndsWord(text, k + 1)) {
    ++k; // E150d; the "(i)" of E160b(i) is left to the scan as a word of its own
  }
  if (!EndsWord(text, k)) {
    return {};
  }
  end = k;
  std::string number = "E"; // appended: GCC 12 warns falsely on "literal" + std::string
  number.append(text.substr(digits, k - digits));
  return number;
}

// Whether only blanks and opening brackets stand between from and to: "Zuckerkulör (E150d)".
bool NextToEachOther(std::string_view text, std::size_t from, std::size_t to) {
  return from <= to && text.substr(from, to - from).find_first_not_of(" (") == std::string_view::npos;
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

// A name of one entry, in words form; `entry` indexes the first lines.
struct KnownName {
  std::string form;
  std::size_t entry;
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
      names.push_back(std::move(part));
    }
  }
  const std::size_t given = names.size();
  for (std::size_t k = 0; k < given; ++k) {
    const std::string upper = cp1252::Upper(names[k]);
    for (const std::string_view plural : {"ATE", "INE", "IDE", "ANE"}) {
      if (upper.size() > plural.size() + 2 && upper.ends_with(plural)) {
        names.push_back(names[k].substr(0, names[k].size() - 1));
        break;
      }
    }
  }
  std::vector<std::string> kept;
  for (std::string& n : names) {
    const std::string form = WordsForm(n);
    if (std::count_if(form.begin(), form.end(), IsLetterByte) >= 3 &&
        std::find(kept.begin(), kept.end(), n) == kept.end()) {
      kept.push_back(std::move(n));
    }
  }
  return kept;
}

IngredientFinds FindAdditives(std::string_view ingredients, const std::vector<EntryHead>& entries) {
  // The names by their first word, longest first, so that at any place of the list the few
  // names that can start there are tried and the longest that fits wins.
  std::unordered_map<std::string, std::vector<KnownName>> byFirstWord;
  std::unordered_map<std::string, std::size_t> byNumber;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    byNumber.emplace(cp1252::Upper(entries[k].number), k);
    for (const std::string& name : LabelNames(entries[k].name)) {
      std::string form = WordsForm(name);
      const std::size_t first = WordEnd(form, 0);
      if (first > 0) {
        byFirstWord[form.substr(0, first)].push_back({std::move(form), k});
      }
    }
  }
  for (auto& [word, names] : byFirstWord) {
    std::stable_sort(names.begin(), names.end(),
                     [](const KnownName& a, const KnownName& b) { return a.form.size() > b.form.size(); });
  }

  IngredientFinds finds;
  std::vector<bool> seen(entries.size(), false);
  const auto found = [&](std::size_t k) {
    if (!seen[k]) {
      seen[k] = true;
      finds.additives.push_back(entries[k]);
    }
  };
  const std::string text = WordsForm(ingredients);
  // A name printed next to an E-number names the class the number narrows down: "Zuckerkulör
  // E150d" is E150d alone, not also E150a (whose name is "Zuckerkulör"). So the number wins.
  std::size_t numberEnd = std::string::npos;
  const auto besideNumber = [&](std::size_t start, std::size_t end) {
    if (numberEnd != std::string::npos && NextToEachOther(text, numberEnd, start)) {
      return true;
    }
    std::size_t k = end;
    while (k < text.size() && (text[k] == ' ' || text[k] == '(')) {
      ++k;
    }
    std::size_t ignored = 0;
    return k < text.size() && !NumberAt(text, k, ignored).empty();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsWordByte(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = 0;
    const std::string number = NumberAt(text, i, end);
    if (!number.empty()) {
      numberEnd = end;
      const auto at = byNumber.find(number);
      if (at != byNumber.end()) {
        found(at->second);
      } else {
        // Reported as labels print it: E150d, not E150D.
        std::string shown = number;
        if (shown.back() >= 'A' && shown.back() <= 'Z') {
          shown.back() = static_cast<char>(shown.back() - 'A' + 'a');
        }
        if (std::find(finds.unknownNumbers.begin(), finds.unknownNumbers.end(), shown) == finds.unknownNumbers.end()) {
          finds.unknownNumbers.push_back(std::move(shown));
        }
      }
      i = end;
      continue;
    }
    const std::size_t wordEnd = WordEnd(text, i);
    end = wordEnd;
    const auto candidates = byFirstWord.find(text.substr(i, wordEnd - i));
    if (candidates != byFirstWord.end()) {
      for (const KnownName& name : candidates->second) {
        if (text.compare(i, name.form.size(), name.form) == 0 && EndsWord(text, i + name.form.size())) {
          end = i + name.form.size();
          if (!besideNumber(i, end)) {
            found(name.entry);
          }
          break;
        }
      }
    }
    i = end;
  }
  return finds;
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
