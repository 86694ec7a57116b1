#include "label/label_names.h"

#include "db/blanks.h"
#include "db/cp1252.h"
#include "label/diet_statement.h"
#include "label/label_reader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace enummern {
namespace {

bool IsLetter(char c) {
  return ClassOf(c) == ByteClass::Letter;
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

// The letters of a name's compare form, without the oxidation state of a metal:
// "Eisen(II)-gluconat" => "EISENGLUCONAT".
std::string Letters(std::string name, const WordForms& forms) {
  for (const std::string_view state : {"(II)", "(III)"}) {
    for (std::size_t at = name.find(state); at != std::string::npos; at = name.find(state)) {
      name.erase(at, state.size());
    }
  }
  std::string letters;
  for (const char c : forms.Form(name)) {
    if (IsLetter(c)) {
      letters += c;
    }
  }
  return letters;
}

struct Salt {
  std::string cation; // "" for a name of the anion alone
  std::string hydrogen;
  std::string anion;
  auto operator<=>(const Salt&) const = default;
};

// The first of `parts` that `text` continues with at `at`, or "".
std::string PartAt(const std::string& text, std::size_t at, const std::vector<std::string>& parts) {
  std::string best;
  for (const std::string& p : parts) {
    if (p.size() > best.size() && text.compare(at, p.size(), p) == 0) {
      best = p;
    }
  }
  return best;
}

struct SaltForms {
  std::vector<std::string> cations, multipliers, hydrogens, anions, prefixes, anionCations, all;
};

std::vector<std::string> FormsOf(const std::vector<std::string>& words, const WordForms& forms) {
  std::vector<std::string> out;
  out.reserve(words.size());
  for (const std::string& w : words) {
    out.push_back(forms.Form(w));
  }
  return out;
}

// "TRINATRIUMCITRATE" => {NATRIUM, "", CITRAT}; "DIPHOSPHATE" => {"", "", DIPHOSPHAT}.
std::optional<Salt> ParseSalt(const std::string& letters, const SaltForms& f) {
  std::size_t at = 0;
  Salt salt;
  const std::string multiplier = PartAt(letters, at, f.multipliers);
  for (const std::size_t skip : {multiplier.size(), std::size_t{0}}) {
    salt.cation = PartAt(letters, skip, f.cations);
    if (!salt.cation.empty()) {
      at = skip + salt.cation.size();
      break;
    }
  }
  salt.hydrogen = PartAt(letters, at, f.hydrogens);
  at += salt.hydrogen.size();
  salt.anion = PartAt(letters, at, f.anions);
  at += salt.anion.size();
  if (salt.anion.empty() || (at != letters.size() && letters.substr(at) != "E")) {
    return std::nullopt;
  }
  return salt;
}

std::optional<std::size_t> Find(const std::map<Salt, std::size_t>& known, const Salt& salt) {
  const auto at = known.find(salt);
  return at == known.end() ? std::nullopt : std::optional<std::size_t>(at->second);
}

// The entry a salt belongs to: its own, the same salt without hydrogen, or an entry that
// names only the anion.
std::optional<std::size_t> SaltEntry(const std::map<Salt, std::size_t>& known, const Salt& salt, const SaltForms& f) {
  if (auto own = Find(known, salt)) {
    return own;
  }
  if (!salt.hydrogen.empty()) {
    if (auto plain = Find(known, {salt.cation, "", salt.anion})) {
      return plain;
    }
  }
  if (std::find(f.anionCations.begin(), f.anionCations.end(), salt.cation) == f.anionCations.end()) {
    return std::nullopt;
  }
  if (auto anion = Find(known, {"", salt.hydrogen, salt.anion})) {
    return anion;
  }
  return Find(known, {"", "", salt.anion});
}

void AddSaltKeys(const Salt& salt, std::size_t entry, const SaltForms& f, std::vector<SaltKey>& keys) {
  std::vector<std::string> leads = {""};
  leads.insert(leads.end(), f.multipliers.begin(), f.multipliers.end());
  const std::string rest = salt.cation + salt.hydrogen + salt.anion;
  for (const std::string& lead : leads) {
    keys.push_back({lead + rest, entry});
    keys.push_back({lead + rest + "E", entry});
  }
  for (const std::string& prefix : f.prefixes) {
    keys.push_back({prefix + rest, entry});
    keys.push_back({prefix + rest + "E", entry});
  }
}

} // namespace

std::vector<std::string> NameVariants(const std::string& name, const RulePairs& pluralRules) {
  std::vector<std::string> names = {name};
  const std::string upper = cp1252::Upper(name);
  if (upper.size() < 4 || !IsLetter(upper.back())) {
    return names;
  }
  // The longest ending decides: "Carotinoide" ends in "oide", not only in "e".
  std::size_t best = 0;
  std::string variant;
  for (const auto& [singular, plural] : pluralRules) {
    const std::string s = cp1252::Upper(singular);
    const std::string p = cp1252::Upper(plural);
    if (p.size() > best && upper.ends_with(p)) {
      best = p.size();
      variant = name.substr(0, name.size() - p.size()) + singular;
    } else if (s.size() > best && upper.ends_with(s) && !upper.ends_with(p)) {
      best = s.size();
      variant = name.substr(0, name.size() - s.size()) + plural;
    }
  }
  if (!variant.empty() && variant != name) {
    names.push_back(variant);
  }
  return names;
}

std::vector<SaltKey> SaltKeys(const std::vector<NamedEntry>& names, const SaltParts& parts, const WordForms& forms) {
  SaltForms f{FormsOf(parts.cations, forms),
              FormsOf(parts.multipliers, forms),
              FormsOf(parts.hydrogens, forms),
              FormsOf(parts.anions, forms),
              FormsOf(parts.prefixes, forms),
              FormsOf(parts.cationsForAnionEntries, forms),
              {}};
  std::map<Salt, std::size_t> known;
  for (const NamedEntry& n : names) {
    if (const std::optional<Salt> salt = ParseSalt(Letters(n.name, forms), f)) {
      known.emplace(*salt, n.entry);
    }
  }
  std::vector<SaltKey> keys;
  std::vector<std::string> hydrogens = {""};
  hydrogens.insert(hydrogens.end(), f.hydrogens.begin(), f.hydrogens.end());
  for (const std::string& cation : f.cations) {
    for (const std::string& hydrogen : hydrogens) {
      for (const std::string& anion : f.anions) {
        const Salt salt{cation, hydrogen, anion};
        if (const std::optional<std::size_t> entry = SaltEntry(known, salt, f)) {
          AddSaltKeys(salt, *entry, f, keys);
        }
      }
    }
  }
  return keys;
}

// The reader's rules stand here in the order they are tried, one branch each; split once the
// new reader has settled.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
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
    if (upper.size() < 5 || !IsLetter(upper.back()) || upper.find_first_of(",(") != std::string::npos) {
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
    if (std::count_if(n.begin(), n.end(), IsLetter) >= 3 && std::find(kept.begin(), kept.end(), n) == kept.end()) {
      kept.push_back(std::move(n));
    }
  }
  return kept;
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
