#include "label/label_reader.h"

#include "browse/search_text.h"
#include "db/cp1252.h"
#include "label/label_names.h"
#include "label/label_text.h"
#include "label/label_tokens.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace enummern {
namespace {

// What a known name is.
enum class NameKind : unsigned char {
  Additive,   // target: index in the reader's targets
  NoAdditive, // an ingredient that is none ("Dextrose")
  Class,      // target: index in the class list
  Negation,   // "ohne", "frei von"
  Mention,    // before a class, no list follows: "mit"
  TableStart, // "Nährwerte"
  TableEnd,   // "Zutaten"
  TableLine,  // "davon"
};

struct NameInfo {
  NameKind kind;
  std::size_t target = 0;
  bool operator==(const NameInfo&) const = default;
};

// One thing the matcher read: tokens [first, end).
struct Match {
  std::size_t first;
  std::size_t end;
  NameInfo info;
  bool byNumber = false;
  bool known = true;  // a number the database has
  std::string number; // a number as labels print it: "E150d"
  std::string family; // its digits, or the digits of the target's number: "150"
  bool besideItsNumber = false;
};

// The key names are compared by: the forms of its words and its punctuation, without the
// blanks, hyphens and line ends between them, so that "Citronen-Säure" and "Citronensäure"
// are one key. Keys are hashed by their prefixes too (a running hash), so that the matcher
// stops as soon as no name can begin as the text does.
std::uint64_t Extend(std::uint64_t hash, std::string_view more) {
  for (const char c : more) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  return hash;
}
constexpr std::uint64_t kHashStart = 14695981039346656037ULL;

bool IsWord(const std::vector<Token>& tokens, std::size_t k) {
  return k < tokens.size() && tokens[k].kind == TokenKind::Word;
}

bool IsPunctuation(const std::vector<Token>& tokens, std::size_t k, char c) {
  return k < tokens.size() && tokens[k].kind == TokenKind::Punctuation && tokens[k].form[0] == c;
}

std::size_t SkipBlanks(const std::vector<Token>& tokens, std::size_t k) {
  while (k < tokens.size() && tokens[k].kind == TokenKind::Blank) {
    ++k;
  }
  return k;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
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

// The digits a scan makes of an E-number's: "41O" => "410", "L02" => "102", "LOO" => "100".
// Joined to its "E" ("El5O"), at least one must be a digit already, so that no word ("Elio")
// is read as a number.
std::optional<std::string> ScannedDigits(std::string_view text, int realNeeded) {
  std::string digits;
  int real = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++real;
      digits += c;
    } else if (c == 'O') {
      digits += '0';
    } else if (c == 'I' || c == 'L') {
      digits += '1';
    } else {
      return std::nullopt;
    }
  }
  if (real < realNeeded || digits.size() < 3 || digits.size() > 4) {
    return std::nullopt;
  }
  return digits;
}

// Every byte the keys hold, each once.
std::string BytesOfKeys(const std::unordered_map<std::string, NameInfo>& names) {
  std::array<bool, 256> seen{};
  for (const auto& [key, info] : names) {
    for (const char c : key) {
      seen[static_cast<unsigned char>(c)] = true;
    }
  }
  std::string bytes;
  for (std::size_t b = 0; b < seen.size(); ++b) {
    if (seen[b]) {
      bytes += static_cast<char>(b);
    }
  }
  return bytes;
}

// Whether token `k` is a one-letter word standing apart (after a blank or hyphen): as the
// last part of a name it keeps a mark of its own, so that "Vitamin E" is not "Vitamine" and
// "Acesulfam K" not "Acesulfamk"; inside a name it is a part like any other.
bool LetterApart(const std::vector<Token>& tokens, std::size_t k) {
  const TokenKind before = k > 0 ? tokens[k - 1].kind : TokenKind::Punctuation;
  return (before == TokenKind::Blank || before == TokenKind::Hyphen || before == TokenKind::LineEndHyphen) &&
         tokens[k].kind == TokenKind::Word && tokens[k].form.size() == 1;
}

} // namespace

struct LabelReader::Tables {
  WordForms forms;
  std::vector<EntryHead> targets;                // the entries first, in database order, then the groups
  std::vector<std::vector<std::size_t>> members; // by target; an entry's is itself
  std::vector<std::string> families;             // by target: the digits of its number, "150"
  std::vector<std::string> classes;              // canonical class words
  std::unordered_map<std::string, NameInfo> names;
  std::unordered_set<std::uint64_t> prefixes;            // running hashes of every key's prefixes
  std::unordered_map<std::string, std::size_t> byNumber; // "E150D" => target
  std::unordered_set<std::string> units, otherMetals, endings;
  std::unordered_set<std::string> additiveEndings;         // the last three letters of additive names
  std::unordered_set<std::string> readEndings;             // ingredients read even as a class's first item
  std::unordered_map<std::string, unsigned> languageWords; // form => bit per language
  std::size_t languages = 0;
  std::size_t longestKey = 0;
  // For text from a picture: every byte a key holds, the letters a misread letter may have
  // been.
  std::string keyBytes;

  std::string Key(std::string_view name) const;
  void AddKey(const std::string& key, NameInfo info);
  void AddName(const std::string& name, NameInfo info, const RulePairs& plural);
  std::size_t AddGroup(EntryHead head, std::vector<std::size_t> members);
  std::vector<std::size_t> Resolve(const std::vector<std::string>& members) const;

  void AddEntries(const std::vector<EntryHead>& entries, const Vocabulary& v);
  void AddGroups(const Vocabulary& v);
  void AddFamilies(const std::vector<EntryHead>& entries, const Vocabulary& v);
  void AddWords(const Vocabulary& v);

  std::optional<Match> NumberAt(const std::vector<Token>& tokens, std::size_t i) const;
  std::optional<Match> NameAt(const std::vector<Token>& tokens, std::size_t i, bool crossLines) const;
  std::optional<Match> ElidedAt(const std::vector<Token>& tokens, std::size_t i) const;
  std::optional<Match> NearAt(const std::vector<Token>& tokens, std::size_t i) const;
  std::vector<Match> MatchAll(const std::vector<Token>& tokens, LabelSource source) const;
  bool ReadsForeign(const std::vector<Token>& tokens, const std::vector<Match>& matches) const;
};

std::string LabelReader::Tables::Key(std::string_view name) const {
  const TokenList list(name, forms);
  const std::vector<Token>& tokens = list.tokens();
  std::string key;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].kind == TokenKind::Word || tokens[k].kind == TokenKind::Punctuation) {
      key += k + 1 == tokens.size() && LetterApart(tokens, k) ? "_" : "";
      key += tokens[k].form;
    }
  }
  return key;
}

void LabelReader::Tables::AddKey(const std::string& key, NameInfo info) {
  if (key.empty() || !names.emplace(key, info).second) {
    return; // a key already known keeps what it was given first
  }
  std::uint64_t hash = kHashStart;
  for (const char c : key) {
    hash = Extend(hash, std::string_view(&c, 1));
    prefixes.insert(hash);
  }
  longestKey = std::max(longestKey, key.size());
}

void LabelReader::Tables::AddName(const std::string& name, NameInfo info, const RulePairs& plural) {
  for (const std::string& variant : NameVariants(name, plural)) {
    AddKey(Key(variant), info);
  }
}

std::size_t LabelReader::Tables::AddGroup(EntryHead head, std::vector<std::size_t> groupMembers) {
  families.push_back(Family(head.number));
  targets.push_back(std::move(head));
  members.push_back(std::move(groupMembers));
  return targets.size() - 1;
}

// "E220\x96E228" => every entry from E220 to E228 in database order; "E250" => E250.
std::vector<std::size_t> LabelReader::Tables::Resolve(const std::vector<std::string>& list) const {
  std::vector<std::size_t> out;
  for (const std::string& member : list) {
    const std::size_t dash = member.find('\x96');
    const auto first = byNumber.find(cp1252::Upper(member.substr(0, dash)));
    const auto last = dash == std::string::npos ? first : byNumber.find(cp1252::Upper(member.substr(dash + 1)));
    if (first == byNumber.end() || last == byNumber.end()) {
      continue;
    }
    for (std::size_t k = first->second; k <= last->second && k < members.size(); ++k) {
      out.push_back(k);
    }
  }
  return out;
}

// Groups first: where a group's name is also an entry's ("Vitamin E"), the group is the
// honest answer.
void LabelReader::Tables::AddGroups(const Vocabulary& v) {
  for (const VocabularyGroup& group : v.groups) {
    const std::vector<std::size_t> list = Resolve(group.members);
    if (list.empty()) {
      continue;
    }
    std::size_t target = list.front();
    if (list.size() > 1) {
      const std::string range = targets[list.front()].number + "\x96" + targets[list.back()].number;
      target = AddGroup(EntryHead{0, range, group.name}, list);
    }
    for (const std::string& name : group.names) {
      AddName(name, {NameKind::Additive, target}, v.pluralRules);
    }
  }
}

void LabelReader::Tables::AddEntries(const std::vector<EntryHead>& entries, const Vocabulary& v) {
  std::vector<NamedEntry> named;
  for (const VocabularyEntry& e : v.entries) {
    const auto at = byNumber.find(cp1252::Upper(e.number));
    if (at == byNumber.end() || at->second >= entries.size()) {
      continue;
    }
    for (const std::string& name : e.names) {
      named.push_back({name, at->second});
    }
  }
  for (std::size_t k = 0; k < entries.size(); ++k) {
    for (const std::string& name : LabelNames(entries[k].name)) {
      named.push_back({name, k});
    }
  }
  for (const NamedEntry& n : named) {
    AddName(n.name, {NameKind::Additive, n.entry}, v.pluralRules);
  }
  for (const SaltKey& salt : SaltKeys(named, v.salts, forms)) {
    AddKey(salt.key, {NameKind::Additive, salt.entry});
  }
}

// A number without its letter ("E960") stands for the entries with one, where the database
// has no entry of its own for it.
// The reader's rules stand here in the order they are tried, one branch each; split once the
// new reader has settled.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
void LabelReader::Tables::AddFamilies(const std::vector<EntryHead>& entries, const Vocabulary& v) {
  std::unordered_map<std::string, std::vector<std::size_t>> lettered;
  std::vector<std::string> order;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::string upper = cp1252::Upper(entries[k].number);
    if (!upper.empty() && ClassOf(upper.back()) == ByteClass::Letter && upper.size() > 1) {
      auto& list = lettered[families[k]];
      if (list.empty()) {
        order.push_back(families[k]);
      }
      list.push_back(k);
    }
  }
  for (const std::string& family : order) {
    if (byNumber.contains("E" + family)) {
      continue;
    }
    const std::vector<std::size_t>& list = lettered[family];
    const VocabularyGroup* named = nullptr;
    for (const VocabularyGroup& f : v.families) {
      named = f.members.front() == "E" + family ? &f : named;
    }
    std::size_t target = list.front();
    if (list.size() > 1) {
      std::string name = named ? named->name : "";
      for (std::size_t k = 0; name.empty() && k < list.size(); ++k) {
        name += (k == 0 ? "" : ", ") + entries[list[k]].name;
      }
      target = AddGroup(EntryHead{0, entries[list.front()].number + "\x96" + entries[list.back()].number, name}, list);
    }
    byNumber.emplace("E" + family, target);
    for (const std::string& label : named ? named->names : std::vector<std::string>{}) {
      AddName(label, {NameKind::Additive, target}, v.pluralRules);
    }
  }
}

void LabelReader::Tables::AddWords(const Vocabulary& v) {
  for (const ClassWords& c : v.classes) {
    classes.push_back(c.canonical);
    for (const std::string& form : c.forms) {
      for (const std::string_view ending : {"", "e", "en", "n", "s"}) {
        AddKey(Key(form + std::string(ending)), {NameKind::Class, classes.size() - 1});
      }
    }
  }
  const auto addAll = [&](const std::vector<std::string>& words, NameKind kind) {
    for (const std::string& w : words) {
      AddName(w, {kind, 0}, v.pluralRules);
    }
  };
  addAll(v.negations, NameKind::Negation);
  addAll(v.tableStart, NameKind::TableStart);
  addAll(v.tableEnd, NameKind::TableEnd);
  addAll(v.tableLines, NameKind::TableLine);
  addAll(v.noAdditives, NameKind::NoAdditive);
  addAll(v.mentions, NameKind::Mention);
  for (const std::string& u : v.units) {
    units.insert(Key(u));
  }
  for (const std::string& m : v.salts.otherMetals) {
    otherMetals.insert(Key(m));
  }
  for (const std::string& e : v.noAdditiveEndings) {
    endings.insert(Key(e));
  }
  for (const std::string& e : v.readEndings) {
    endings.insert(Key(e));
    readEndings.insert(Key(e));
  }
  for (const auto& [key, info] : names) {
    if (info.kind == NameKind::Additive && key.size() >= 6 &&
        std::all_of(key.end() - 3, key.end(), [](char c) { return ClassOf(c) == ByteClass::Letter; })) {
      additiveEndings.insert(key.substr(key.size() - 3));
    }
  }
  keyBytes = BytesOfKeys(names);
  languages = v.languages.size();
  for (std::size_t l = 0; l < v.languages.size() && l < 32; ++l) {
    for (const std::string& w : v.languages[l].second) {
      languageWords[Key(w)] |= 1u << l;
    }
  }
}

LabelReader::LabelReader(const std::vector<EntryHead>& entries) : LabelReader(entries, ShippedVocabulary()) {}

LabelReader::LabelReader(const std::vector<EntryHead>& entries, const Vocabulary& v) : tables_(new Tables) {
  Tables& t = *tables_;
  RulePairs letters;
  RulePairs words;
  for (const auto& [from, to] : v.letterRules) {
    letters.emplace_back(SearchForm(from), SearchForm(to));
  }
  for (const auto& [from, to] : v.wordRules) {
    words.emplace_back(SearchForm(from), SearchForm(to));
  }
  t.forms = WordForms(std::move(letters), std::move(words));
  t.targets = entries;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    t.members.push_back({k});
    t.families.push_back(Family(entries[k].number));
    t.byNumber.emplace(cp1252::Upper(entries[k].number), k);
  }
  t.AddGroups(v);
  t.AddEntries(entries, v);
  t.AddFamilies(entries, v);
  t.AddWords(v);
}

LabelReader::~LabelReader() = default;
LabelReader::LabelReader(LabelReader&&) noexcept = default;
LabelReader& LabelReader::operator=(LabelReader&&) noexcept = default;

// "E330", "E 330", "E-330", "E150d", "E 150 d", "E160b(i)", "E-Nr. 551", and as a scan gives
// them "E 41O", "E l02".
// The reader's rules stand here in the order they are tried, one branch each; split once the
// new reader has settled.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
std::optional<Match> LabelReader::Tables::NumberAt(const std::vector<Token>& tokens, std::size_t i) const {
  const std::string_view form = tokens[i].form;
  if (form.empty() || form[0] != 'E') {
    return std::nullopt;
  }
  std::size_t k = i + 1;
  std::string rest(form.substr(1));
  if (rest.empty() || rest == "NR") {
    if (rest.empty() && k < tokens.size() && IsWord(tokens, k + 1) && tokens[k + 1].form == "NR") {
      k += 2; // "E-Nr."
    } else if (rest == "NR") {
      rest.clear();
    }
    k += IsPunctuation(tokens, k, '.') ? 1 : 0;
    if (k < tokens.size() && (tokens[k].kind == TokenKind::Blank || tokens[k].kind == TokenKind::Hyphen ||
                              tokens[k].kind == TokenKind::LineEnd)) {
      ++k;
    }
    if (!IsWord(tokens, k)) {
      return std::nullopt;
    }
    rest = std::string(tokens[k++].form);
  }
  std::string letter;
  if (rest.size() > 3 && rest.back() >= 'A' && rest.back() <= 'J' && rest.back() != 'I') {
    letter = static_cast<char>(rest.back() - 'A' + 'a');
    rest.pop_back();
  }
  const std::optional<std::string> digits = ScannedDigits(rest, k == i + 1 ? 1 : 0);
  if (!digits) {
    return std::nullopt;
  }
  Match m{i, k, {NameKind::Additive, 0}, true, true, "E" + *digits + letter, *digits, false};
  // A letter standing apart belongs to the number where the database has that number.
  if (letter.empty() && k + 1 < tokens.size() &&
      (tokens[k].kind == TokenKind::Blank || tokens[k].kind == TokenKind::Hyphen) && IsWord(tokens, k + 1) &&
      tokens[k + 1].form.size() == 1 && tokens[k + 1].form[0] >= 'A' && tokens[k + 1].form[0] <= 'Z' &&
      byNumber.contains("E" + *digits + std::string(tokens[k + 1].form))) {
    m.number += static_cast<char>(tokens[k + 1].form[0] - 'A' + 'a');
    m.end = k + 2;
  }
  // A Roman subtype in brackets belongs to the number, not to its database form: "E160b(i)".
  const std::size_t open = SkipBlanks(tokens, m.end);
  if (IsPunctuation(tokens, open, '(') && IsWord(tokens, open + 1) && IsPunctuation(tokens, open + 2, ')') &&
      tokens[open + 1].form.find_first_not_of("IV") == std::string_view::npos) {
    m.end = open + 3;
  }
  const auto at = byNumber.find(cp1252::Upper(m.number));
  m.known = at != byNumber.end();
  m.info.target = m.known ? at->second : 0;
  return m;
}

// The longest name that starts at word `i`, its parts joined by blanks, hyphens or line ends.
// A line end without hyphen is not crossed between two names ("Xanthan⏎Gummi arabicum").
// The reader's rules stand here in the order they are tried, one branch each; split once the
// new reader has settled.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
std::optional<Match> LabelReader::Tables::NameAt(const std::vector<Token>& tokens, std::size_t i,
                                                 bool crossLines) const {
  std::string key;
  std::uint64_t hash = kHashStart;
  std::optional<Match> best;
  for (std::size_t j = i; j < tokens.size();) {
    if (j > i && LetterApart(tokens, j)) {
      if (const auto at = names.find(key + "_" + std::string(tokens[j].form)); at != names.end()) {
        best = Match{i, j + 1, at->second, false, true, {}, {}, false};
      }
    }
    key += tokens[j].form;
    hash = Extend(hash, tokens[j].form);
    if (key.size() > longestKey || !prefixes.contains(hash)) {
      break;
    }
    const auto at = names.find(key);
    if (at != names.end() && !(best && best->end == j + 1)) {
      best = Match{i, j + 1, at->second, false, true, {}, {}, false};
    }
    std::size_t next = j + 1;
    bool bareLineEnd = false;
    while (next < tokens.size() && JoinsParts(tokens[next].kind)) {
      bareLineEnd = bareLineEnd || tokens[next].kind == TokenKind::LineEnd;
      ++next;
    }
    if (next == j + 1) {
      if (next >= tokens.size() || tokens[next].kind == TokenKind::ParagraphEnd) {
        break; // punctuation or a word right after punctuation belongs to names: "Zinn(II)-chlorid"
      }
    } else if (!IsWord(tokens, next) || NumberAt(tokens, next)) {
      break; // an E-number is no part of a name: "Farbstoff E 150d"
    } else if (bareLineEnd) {
      // "Xanthan⏎Gummi arabicum" are two items; "Eisenoxide⏎und -hydroxide" is one name.
      const auto isName = [](const std::optional<Match>& m) {
        return m && (m->info.kind == NameKind::Additive || m->info.kind == NameKind::Class);
      };
      if (!crossLines || (isName(best) && best->end == j + 1 && isName(NameAt(tokens, next, false)))) {
        break;
      }
    }
    j = next;
  }
  // The first part of a compound is no name of its own: "Gold-Leinsamen", "Vitamin-C-haltig".
  if (best && best->end + 1 < tokens.size() &&
      (tokens[best->end].kind == TokenKind::Hyphen || tokens[best->end].kind == TokenKind::LineEndHyphen) &&
      IsWord(tokens, best->end + 1)) {
    return std::nullopt;
  }
  return best;
}

// "Di- und Triphosphate", "Natrium-, Kalium- und Calciumcitrat": a word left open by a hyphen
// shares the end of the compound that follows.
std::optional<Match> LabelReader::Tables::ElidedAt(const std::vector<Token>& tokens, std::size_t i) const {
  if (i + 2 >= tokens.size() || tokens[i + 1].kind != TokenKind::Hyphen ||
      !(tokens[i + 2].kind == TokenKind::Blank || IsPunctuation(tokens, i + 2, ','))) {
    return std::nullopt;
  }
  std::size_t k = i + 2;
  for (int steps = 0; k < tokens.size() && steps < 12; ++steps) {
    const Token& t = tokens[k];
    const bool open = IsWord(tokens, k) && k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Hyphen;
    if (t.kind == TokenKind::Blank || IsPunctuation(tokens, k, ',') || t.form == "UND" || t.form == "ODER" || open) {
      k += open ? 2 : 1;
      continue;
    }
    break;
  }
  if (!IsWord(tokens, k)) {
    return std::nullopt;
  }
  const std::string_view carrier = tokens[k].form;
  for (std::size_t cut = 1; cut + 4 <= carrier.size(); ++cut) {
    const auto at = names.find(std::string(tokens[i].form) + std::string(carrier.substr(cut)));
    if (at != names.end() && at->second.kind == NameKind::Additive) {
      return Match{i, i + 2, at->second, false, true, {}, {}, false};
    }
  }
  return std::nullopt;
}

// For text from a picture: a word one letter off a name of six letters or more, where no
// other name is as near. The word's own variants are looked up (each letter left out, changed
// or one put in): a few hundred look-ups for the few words no rule read, where an index of
// every name's variants costs more to build than Tesseract takes to read a label.
std::optional<Match> LabelReader::Tables::NearAt(const std::vector<Token>& tokens, std::size_t i) const {
  const std::string word(tokens[i].form);
  if (word.size() < 6 ||
      !std::all_of(word.begin(), word.end(), [](char c) { return ClassOf(c) == ByteClass::Letter; }) ||
      names.contains(word)) {
    return std::nullopt;
  }
  std::optional<NameInfo> near;
  bool twoNear = false;
  std::string probe;
  // The word with `skip` letters from `keep` on replaced by `middle`.
  const auto consider = [&](std::size_t keep, std::string_view middle, std::size_t skip) {
    probe.assign(word, 0, keep);
    probe.append(middle);
    probe.append(word, keep + skip);
    const auto at = probe.size() >= 6 ? names.find(probe) : names.end();
    if (at != names.end()) {
      twoNear |= near && *near != at->second;
      near = at->second;
    }
  };
  for (std::size_t k = 0; k <= word.size() && !twoNear; ++k) {
    if (k < word.size()) {
      consider(k, {}, 1); // left out
    }
    for (const char& c : keyBytes) {
      if (k < word.size() && c != word[k]) {
        consider(k, std::string_view(&c, 1), 1); // changed
      }
      consider(k, std::string_view(&c, 1), 0); // put in
    }
  }
  if (!near || twoNear) {
    return std::nullopt; // none, or two names as near: neither is taken
  }
  return Match{i, i + 1, *near, false, true, {}, {}, false};
}

// The reader's rules stand here in the order they are tried, one branch each; split once the
// new reader has settled.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
std::vector<Match> LabelReader::Tables::MatchAll(const std::vector<Token>& tokens, LabelSource source) const {
  std::vector<Match> matches;
  for (std::size_t i = 0; i < tokens.size();) {
    if (tokens[i].kind != TokenKind::Word) {
      ++i;
      continue;
    }
    std::optional<Match> m = NumberAt(tokens, i);
    if (!m) {
      m = NameAt(tokens, i, true);
    }
    if (!m || m->end <= i + 1) {
      if (std::optional<Match> elided = ElidedAt(tokens, i)) {
        m = std::move(elided);
      }
    }
    if (!m && source == LabelSource::Picture) {
      m = NearAt(tokens, i);
    }
    if (!m) {
      ++i;
      continue;
    }
    if (!m->byNumber && m->info.kind == NameKind::Additive) {
      m->family = families[m->info.target];
      // The anion of another substance's name: "Eisen(III)-diphosphat", "Zink-Citrat", also
      // broken at the hyphen.
      std::size_t h = i;
      while (h > 0 && tokens[h - 1].kind == TokenKind::LineEnd) {
        --h;
      }
      const bool hyphen =
          h >= 2 && (tokens[h - 1].kind == TokenKind::Hyphen || tokens[h - 1].kind == TokenKind::LineEndHyphen);
      if (hyphen && (IsPunctuation(tokens, h - 2, ')') || otherMetals.contains(std::string(tokens[h - 2].form)))) {
        m->info = {NameKind::NoAdditive, 0};
      }
    }
    i = m->end;
    matches.push_back(std::move(*m));
  }
  return matches;
}

namespace {

// The walk over tokens and matches that turns them into finds: it knows where a class's items
// are, which claims are negated, where a nutrition table stands.
class Interpretation {
public:
  Interpretation(const std::string& plain, const std::vector<Token>& tokens, const std::vector<Match>& matches,
                 const std::vector<EntryHead>& targets, const std::vector<std::string>& classes,
                 const std::unordered_set<std::string>& units, const std::unordered_set<std::string>& endings,
                 const std::unordered_set<std::string>& additiveEndings,
                 const std::unordered_set<std::string>& readEndings, const std::unordered_set<std::string>& otherMetals)
      : plain_(plain), tokens_(tokens), matches_(matches), targets_(targets), classes_(classes), units_(units),
        endings_(endings), additiveEndings_(additiveEndings), readEndings_(readEndings), otherMetals_(otherMetals),
        seen_(targets.size(), false) {}

  IngredientFinds Run();

private:
  struct Scope {
    bool open = false;
    std::size_t classIndex = 0;
    std::size_t classFirst = 0, classEnd = 0; // the class word's tokens
    int depth = 0;                            // the bracket depth its items stand at
    bool bracket = false;                     // its items are a bracket: "Farbstoffe (…)"
    bool readSome = false;                    // an item of it named an additive
  };
  struct Item {
    std::size_t first = 0, end = 0; // tokens
    bool words = false, read = false, food = false;
  };

  void OnMatch(const Match& m);
  void OnAdditive(const Match& m);
  void OnClass(const Match& m);
  void OnSeparator(std::size_t k);
  void AddWord(std::size_t first, std::size_t end);
  void EndItem();
  void CloseScope();
  bool QuantityFollows(std::size_t k, bool number) const;
  bool AnnouncesItems(std::size_t k) const;
  bool SeparatorAt(std::size_t k) const;
  std::string Text(std::size_t first, std::size_t end) const;

  const std::string& plain_;
  const std::vector<Token>& tokens_;
  const std::vector<Match>& matches_;
  const std::vector<EntryHead>& targets_;
  const std::vector<std::string>& classes_;
  const std::unordered_set<std::string>& units_;
  const std::unordered_set<std::string>& endings_;
  const std::unordered_set<std::string>& additiveEndings_;
  const std::unordered_set<std::string>& readEndings_;
  const std::unordered_set<std::string>& otherMetals_;
  std::vector<bool> seen_;
  IngredientFinds finds_;
  Scope scope_;
  Item item_;
  int depth_ = 0;
  bool table_ = false, negated_ = false, tableLine_ = false;
  std::size_t mentionEnd_ = static_cast<std::size_t>(-1);
};

// The label's words from token `first` to `end`, white space one blank, a word broken at a
// line end whole again.
std::string Interpretation::Text(std::size_t first, std::size_t end) const {
  std::string text;
  for (std::size_t k = first; k < end; ++k) {
    const Token& t = tokens_[k];
    if (t.kind == TokenKind::Blank || t.kind == TokenKind::LineEnd || t.kind == TokenKind::ParagraphEnd) {
      text += ' ';
    } else if (t.kind != TokenKind::LineEndHyphen) {
      text.append(plain_, t.begin, t.end - t.begin);
    }
  }
  return text;
}

// "Vitamin C 12 mg", "e 200 g": a quantity or a fill mark, no additive.
bool Interpretation::QuantityFollows(std::size_t k, bool number) const {
  k = SkipBlanks(tokens_, k);
  if (!number) {
    if (!IsWord(tokens_, k) || !AllDigits(tokens_[k].form)) {
      return false;
    }
    ++k;
    if ((IsPunctuation(tokens_, k, ',') || IsPunctuation(tokens_, k, '.')) && IsWord(tokens_, k + 1) &&
        AllDigits(tokens_[k + 1].form)) {
      k += 2;
    }
    k = SkipBlanks(tokens_, k);
  }
  return IsWord(tokens_, k) && units_.contains(std::string(tokens_[k].form));
}

// Whether a separator ends an item here: not the comma of "0,1", not the full stop of "z. B.".
bool Interpretation::SeparatorAt(std::size_t k) const {
  const Token& t = tokens_[k];
  if (t.kind == TokenKind::LineEnd || t.kind == TokenKind::ParagraphEnd) {
    return true;
  }
  if (t.kind != TokenKind::Punctuation) {
    return false;
  }
  const char c = t.form[0];
  const bool betweenDigits = k > 0 && IsWord(tokens_, k - 1) && IsWord(tokens_, k + 1) &&
                             AllDigits(tokens_[k - 1].form) && AllDigits(tokens_[k + 1].form);
  if ((c == ',' || c == '.') && betweenDigits) {
    return false;
  }
  if (c == '.') {
    return !(k > 0 && IsWord(tokens_, k - 1) && tokens_[k - 1].form.size() < 3);
  }
  return std::string_view(",;:()[]\x95\xB7*/|-+").find(c) != std::string_view::npos;
}

bool Interpretation::AnnouncesItems(std::size_t k) const {
  k = SkipBlanks(tokens_, k);
  if (k >= tokens_.size() || tokens_[k].kind == TokenKind::ParagraphEnd) {
    return false;
  }
  return !(IsPunctuation(tokens_, k, ',') || IsPunctuation(tokens_, k, ';') || IsPunctuation(tokens_, k, '.') ||
           IsPunctuation(tokens_, k, ')'));
}

void Interpretation::AddWord(std::size_t first, std::size_t end) {
  if (!scope_.open || depth_ < scope_.depth) {
    return;
  }
  if (depth_ > scope_.depth) {
    return; // a bracket inside an item: "Lecithine (Soja)"
  }
  if (!item_.words) {
    item_ = {first, end, true, false, false};
  }
  item_.end = end;
}

void Interpretation::CloseScope() {
  scope_.open = false;
  item_ = {};
}

// An item under a class: read, an ingredient that ends the class's list, or unread.
void Interpretation::EndItem() {
  if (!scope_.open || !item_.words) {
    item_ = {};
    return;
  }
  const Item item = item_;
  item_ = {};
  if (item.read) {
    scope_.readSome = scope_.readSome || !item.food;
    if (item.food) {
      CloseScope();
    }
    return;
  }
  // After the class's additives, an ingredient by its ending ("Sauerteig", "Roggenmehl") or a
  // word that does not end as additive names do ends the class's list; its first item must be
  // read ("Emulgator: Pflanzenfett" names no emulsifier).
  // A salt of another metal ("Zinkgluconat") is a mineral.
  const std::string last(tokens_[item.end - 1].form);
  bool ingredient = last.size() < 3 || !additiveEndings_.contains(last.substr(last.size() - 3));
  bool read = false;
  for (std::size_t n = 1; n <= last.size(); ++n) {
    ingredient =
        ingredient || endings_.contains(last.substr(last.size() - n)) || otherMetals_.contains(last.substr(0, n));
    read = read || readEndings_.contains(last.substr(last.size() - n));
  }
  if ((scope_.readSome && ingredient) || read) {
    CloseScope();
    return;
  }
  std::string part = Text(scope_.classFirst, scope_.classEnd) + ": " + Text(item.first, item.end);
  if (std::find(finds_.unread.begin(), finds_.unread.end(), part) == finds_.unread.end()) {
    finds_.unread.push_back(std::move(part));
  }
  CloseScope();
}

void Interpretation::OnSeparator(std::size_t k) {
  const Token& t = tokens_[k];
  const char c = t.kind == TokenKind::Punctuation ? t.form[0] : '\n';
  if (c == ':' && scope_.open && k != SkipBlanks(tokens_, scope_.classEnd)) {
    item_ = {}; // a heading of its own ("Aroma: Vanillin") ends the class's list
    CloseScope();
  }
  if (depth_ == scope_.depth || !scope_.open) {
    EndItem();
  }
  if (c != '(' && t.kind != TokenKind::LineEnd) {
    negated_ = false; // a claim may run over a line end: "ohne künstliche⏎Farbstoffe"
  }
  if (c != '(') {
    tableLine_ = false;
  }
  if (c == '(' || c == '[') {
    ++depth_;
  } else if ((c == ')' || c == ']') && depth_ > 0) {
    --depth_;
    if (scope_.open && depth_ < scope_.depth) {
      EndItem();
      CloseScope();
    }
  } else if (c == ';' || (c == '.' && t.kind == TokenKind::Punctuation) || t.kind == TokenKind::ParagraphEnd) {
    CloseScope();
  }
}

void Interpretation::OnClass(const Match& m) {
  const bool mentioned = mentionEnd_ != static_cast<std::size_t>(-1) && SkipBlanks(tokens_, mentionEnd_) == m.first;
  if (table_ || negated_ || mentioned || !AnnouncesItems(m.end)) {
    AddWord(m.first, m.end);
    item_.read = item_.read || item_.words;
    return;
  }
  EndItem();
  const std::size_t next = SkipBlanks(tokens_, m.end);
  scope_ = {true, m.info.target, m.first, m.end, depth_, IsPunctuation(tokens_, next, '(')};
  if (scope_.bracket) {
    ++scope_.depth;
  }
}

void Interpretation::OnAdditive(const Match& m) {
  AddWord(m.first, m.end);
  if (scope_.open) {
    item_.read = true;
  }
  if (table_ || negated_ || tableLine_ || m.besideItsNumber || QuantityFollows(m.end, m.byNumber)) {
    return;
  }
  if (!m.known) {
    if (std::find(finds_.unknownNumbers.begin(), finds_.unknownNumbers.end(), m.number) ==
        finds_.unknownNumbers.end()) {
      finds_.unknownNumbers.push_back(m.number);
    }
    return;
  }
  const std::size_t k = m.info.target;
  if (!seen_[k]) {
    seen_[k] = true;
    finds_.additives.push_back(targets_[k]);
    const bool under = scope_.open && depth_ >= scope_.depth;
    finds_.contexts.push_back({under ? classes_[scope_.classIndex] : std::string(), m.byNumber});
  }
}

void Interpretation::OnMatch(const Match& m) {
  switch (m.info.kind) {
  case NameKind::Additive:
    OnAdditive(m);
    break;
  case NameKind::Class:
    OnClass(m);
    break;
  case NameKind::NoAdditive:
    AddWord(m.first, m.end);
    item_.read = item_.food = item_.words;
    break;
  case NameKind::Negation:
    negated_ = true;
    AddWord(m.first, m.end);
    item_.read = item_.words;
    break;
  case NameKind::Mention:
    mentionEnd_ = m.end; // "und" stays inside an item: "Bienenwachs weiß und gelb"
    break;
  case NameKind::TableStart:
    EndItem();
    CloseScope();
    table_ = true;
    break;
  case NameKind::TableEnd:
    table_ = false;
    break;
  case NameKind::TableLine:
    tableLine_ = !item_.words;
    break;
  }
}

IngredientFinds Interpretation::Run() {
  std::size_t next = 0; // the next match
  for (std::size_t k = 0; k < tokens_.size();) {
    if (next < matches_.size() && matches_[next].first == k) {
      OnMatch(matches_[next]);
      k = matches_[next++].end;
      continue;
    }
    if (tokens_[k].kind == TokenKind::Word) {
      AddWord(k, k + 1);
    } else if (SeparatorAt(k)) {
      OnSeparator(k);
    }
    ++k;
  }
  EndItem();
  return std::move(finds_);
}

// "Zuckerkulör E150d", "E 150d Zuckerkulör", "Zuckerkulör (E150d)": the name names the class
// the number narrows down, so only the number counts.
void MarkNamesBesideTheirNumbers(const std::vector<Token>& tokens, std::vector<Match>& matches) {
  const auto onlyBlanksOrBracket = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      if (tokens[k].kind != TokenKind::Blank && tokens[k].kind != TokenKind::LineEnd &&
          !IsPunctuation(tokens, k, '(')) {
        return false;
      }
    }
    return true;
  };
  for (std::size_t k = 0; k < matches.size(); ++k) {
    Match& m = matches[k];
    if (m.byNumber || m.info.kind != NameKind::Additive) {
      continue;
    }
    const auto beside = [&](const Match& n, std::size_t from, std::size_t to) {
      return n.byNumber && n.family == m.family && onlyBlanksOrBracket(from, to);
    };
    m.besideItsNumber = (k > 0 && beside(matches[k - 1], matches[k - 1].end, m.first)) ||
                        (k + 1 < matches.size() && beside(matches[k + 1], m.end, matches[k + 1].first));
  }
}

} // namespace

// Whether the telling words of another language, counted outside numbers, outweigh the German
// ones.
bool LabelReader::Tables::ReadsForeign(const std::vector<Token>& tokens, const std::vector<Match>& matches) const {
  std::vector<std::size_t> counts(languages, 0);
  std::size_t next = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    while (next < matches.size() && matches[next].end <= k) {
      ++next;
    }
    const bool inNumber = next < matches.size() && matches[next].first <= k && matches[next].byNumber;
    const auto at = tokens[k].kind == TokenKind::Word && !inNumber ? languageWords.find(std::string(tokens[k].form))
                                                                   : languageWords.end();
    for (std::size_t l = 0; at != languageWords.end() && l < languages; ++l) {
      counts[l] += (at->second >> l) & 1u;
    }
  }
  const std::size_t foreign = counts.size() > 1 ? *std::max_element(counts.begin() + 1, counts.end()) : 0;
  return foreign >= 2 && foreign > counts.front();
}

IngredientFinds LabelReader::Read(std::string_view label, LabelSource source) const {
  const Tables& t = *tables_;
  const std::string plain = LabelText(label);
  const TokenList list(plain, t.forms);
  const std::vector<Token>& tokens = list.tokens();
  std::vector<Match> matches = t.MatchAll(tokens, source);
  const bool foreign = t.ReadsForeign(tokens, matches);
  if (foreign && source == LabelSource::Picture) {
    // A word one letter off a German name is a misread German name only in a German list; in
    // another language it is mostly that language's own word ("sorbate" beside "Sorbite").
    // The numbers, which the language count leaves out, are read alike.
    matches = t.MatchAll(tokens, LabelSource::Typed);
  }
  MarkNamesBesideTheirNumbers(tokens, matches);
  IngredientFinds finds = Interpretation(plain, tokens, matches, t.targets, t.classes, t.units, t.endings,
                                         t.additiveEndings, t.readEndings, t.otherMetals)
                              .Run();
  if (foreign) {
    finds.notes.emplace_back("Die Zutatenliste scheint nicht deutsch zu sein");
  }
  return finds;
}

std::vector<EntryHead> LabelReader::Members(const EntryHead& head) const {
  const Tables& t = *tables_;
  const auto at = std::find(t.targets.begin(), t.targets.end(), head);
  if (at == t.targets.end()) {
    return {head};
  }
  std::vector<EntryHead> heads;
  for (const std::size_t k : t.members[static_cast<std::size_t>(at - t.targets.begin())]) {
    heads.push_back(t.targets[k]);
  }
  return heads;
}

IngredientFinds FindAdditives(std::string_view ingredients, const std::vector<EntryHead>& entries) {
  return LabelReader(entries).Read(ingredients);
}

} // namespace enummern
