#include "label/word_list.h"

#include "db/cp1252.h"

namespace enummern {
namespace {

// Letters of Windows-1252 (with the accented ones) and digits make words; anything else,
// hyphens and apostrophes included, separates them: "Schweine-Gelatine" is two words.
bool IsWordByte(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
    return true;
  }
  switch (c) {
  case 0x8A:
  case 0x8C:
  case 0x8E:
  case 0x9A:
  case 0x9C:
  case 0x9E:
  case 0x9F:
    return true;
  default:
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

} // namespace

std::vector<LabelToken> LabelTokens(std::string_view plain) {
  std::vector<LabelToken> tokens;
  std::size_t k = 0;
  while (k < plain.size()) {
    const char c = plain[k];
    if (IsWordByte(static_cast<unsigned char>(c))) {
      std::size_t end = k;
      while (end < plain.size() && IsWordByte(static_cast<unsigned char>(plain[end]))) {
        ++end;
      }
      const std::string_view word = plain.substr(k, end - k);
      tokens.push_back({LabelToken::Kind::Word, cp1252::Upper(word), std::string(word)});
      k = end;
      continue;
    }
    const bool decimalPoint =
        (c == '.' || c == ',') && k > 0 && k + 1 < plain.size() && IsDigit(plain[k - 1]) && IsDigit(plain[k + 1]);
    if (c == '(' || c == '[') {
      tokens.push_back({LabelToken::Kind::Open, {}, {}});
    } else if (c == ')' || c == ']') {
      tokens.push_back({LabelToken::Kind::Close, {}, {}});
    } else if ((c == '.' && !decimalPoint) || c == '\n' || c == '\r') {
      tokens.push_back({LabelToken::Kind::Stop, {}, {}});
    }
    ++k;
  }
  return tokens;
}

bool WordList::Pattern::Matches(std::string_view word) const {
  if (word.size() < core.size()) {
    return false;
  }
  if (!anyBefore && !anyAfter) {
    return word == core;
  }
  if (anyBefore && anyAfter) {
    return word.find(core) != std::string_view::npos;
  }
  return anyAfter ? word.starts_with(core) : word.ends_with(core);
}

WordList::Phrase WordList::Parse(std::string_view text) {
  Phrase phrase;
  for (const LabelToken& token : LabelTokens(text)) {
    if (token.kind == LabelToken::Kind::Word) {
      phrase.push_back({token.text, false, false});
    }
  }
  // The stars are no word bytes; find where they stood in the text.
  if (!phrase.empty() && text.starts_with('*')) {
    phrase.front().anyBefore = true;
  }
  if (!phrase.empty() && text.ends_with('*')) {
    phrase.back().anyAfter = true;
  }
  return phrase;
}

WordList::WordList(const std::vector<std::string>& words, const std::vector<std::string>& except) {
  for (const std::string& w : words) {
    if (Phrase p = Parse(w); !p.empty()) {
      phrases_.push_back(std::move(p));
    }
  }
  for (const std::string& w : except) {
    if (Phrase p = Parse(w); !p.empty()) {
      except_.push_back(std::move(p));
    }
  }
}

std::size_t WordList::PhraseAt(const std::vector<Phrase>& phrases, const std::vector<LabelToken>& tokens,
                               std::size_t at) {
  std::size_t best = 0;
  for (const Phrase& phrase : phrases) {
    if (phrase.size() <= best || at + phrase.size() > tokens.size()) {
      continue;
    }
    bool all = true;
    for (std::size_t k = 0; k < phrase.size() && all; ++k) {
      const LabelToken& t = tokens[at + k];
      all = t.kind == LabelToken::Kind::Word && phrase[k].Matches(t.text);
    }
    if (all) {
      best = phrase.size();
    }
  }
  return best;
}

std::size_t WordList::MatchAt(const std::vector<LabelToken>& tokens, std::size_t at) const {
  return PhraseAt(except_, tokens, at) > 0 ? 0 : PhraseAt(phrases_, tokens, at);
}

// Over the complexity limit when the limit came in: to be split, not to grow.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
std::vector<std::string> WordList::Find(const std::vector<LabelToken>& tokens, std::size_t from, std::size_t to) const {
  std::vector<std::string> found;
  std::size_t k = from;
  while (k < to) {
    if (const std::size_t skip = PhraseAt(except_, tokens, k); skip > 0) {
      k += skip;
      // What a bracket right after an exception says belongs to it: "Glukosesirup (Weizen)".
      if (k < to && tokens[k].kind == LabelToken::Kind::Open) {
        while (k < to && tokens[k].kind != LabelToken::Kind::Close) {
          ++k;
        }
      }
      continue;
    }
    const std::size_t length = k + 1 <= to ? PhraseAt(phrases_, tokens, k) : 0;
    if (length == 0 || k + length > to) {
      ++k;
      continue;
    }
    std::string words;
    for (std::size_t j = k; j < k + length; ++j) {
      words += (j == k ? "" : " ") + tokens[j].original;
    }
    bool seen = false;
    for (const std::string& f : found) {
      seen = seen || cp1252::Upper(f) == cp1252::Upper(words);
    }
    if (!seen) {
      found.push_back(std::move(words));
    }
    k += length;
  }
  return found;
}

} // namespace enummern
