#pragma once
// Word lists that find ingredients in a label's text: "Gelatine", "*zucker" (any word ending
// in "zucker"), "Milch*" (any word starting with it), "Kann Spuren von" (three words in a row).
// The words live in the data; this is only how they are compared.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace enummern {

// A label's text cut into words and the marks between them that matter here: brackets and
// the ends of sentences. Words are upper case Windows-1252, so "milch" and "MILCH" compare alike.
struct LabelToken {
  enum class Kind { Word, Open, Close, Stop };
  Kind kind = Kind::Word;
  std::string text;     // upper case, for a word
  std::string original; // the word as the label prints it
};

// `plain` is Windows-1252 (LabelText's result). A full stop, a semicolon's line end and a
// line break end a sentence; a full stop between two digits ("1.5") does not.
std::vector<LabelToken> LabelTokens(std::string_view plain);

class WordList {
public:
  WordList() = default;
  // `words` and `except` in Windows-1252, as the data writes them.
  WordList(const std::vector<std::string>& words, const std::vector<std::string>& except);

  bool empty() const { return phrases_.empty(); }

  // Where a phrase of the list starts at tokens[at]: the number of tokens it takes, or 0.
  // An excepted phrase never matches, nor does a word inside the bracket right after it
  // ("Glukosesirup (Weizen)").
  std::size_t MatchAt(const std::vector<LabelToken>& tokens, std::size_t at) const;

  // Each place the list matches in tokens[from, to): the label's own words, in order, each once.
  std::vector<std::string> Find(const std::vector<LabelToken>& tokens, std::size_t from, std::size_t to) const;
  std::vector<std::string> Find(const std::vector<LabelToken>& tokens) const { return Find(tokens, 0, tokens.size()); }

private:
  struct Pattern {
    std::string core;       // upper case, without the stars
    bool anyBefore = false; // "*zucker"
    bool anyAfter = false;  // "Milch*"
    bool Matches(std::string_view word) const;
  };
  using Phrase = std::vector<Pattern>;
  static Phrase Parse(std::string_view text);
  static std::size_t PhraseAt(const std::vector<Phrase>& phrases, const std::vector<LabelToken>& tokens,
                              std::size_t at);

  std::vector<Phrase> phrases_;
  std::vector<Phrase> except_;
};

} // namespace enummern
