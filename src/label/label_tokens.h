#pragma once
// A label's plain text (LabelText's Windows-1252) as tokens: words, blanks, hyphens, line ends
// and punctuation, each with its span in that text. The later stages never look at the text's
// bytes again; a question such as "was there a hyphen?" is a token kind.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enummern {

enum class TokenKind {
  Word,          // letters and digits: "Citronensäure", "E330", "12"
  Blank,         // blanks and tabs
  LineEnd,       // a line end with the blanks around it
  ParagraphEnd,  // two line ends or more: a blank line
  Hyphen,        // "-" or an apostrophe inside a name ("Beta-apo-8'-Carotinal")
  LineEndHyphen, // "-" at a line end, with the line end: "Citronen-⏎säure"
  Punctuation,   // any other byte; a bullet at a line start too
};

struct Token {
  TokenKind kind;
  std::size_t begin; // span in the plain text
  std::size_t end;
  std::string_view form; // a word: its compare form; punctuation: its byte; else ""
};

// How words compare: their search form (upper case, umlauts and ß spelt out), then the
// letter rules ("COULEUR" => "CULOER", "K" => "C"), then the word rules ("DER" => "VON").
// The rules are given in search form.
class WordForms {
public:
  WordForms() = default;
  WordForms(std::vector<std::pair<std::string, std::string>> letterRules,
            std::vector<std::pair<std::string, std::string>> wordRules);
  std::string Form(std::string_view word) const;

private:
  std::vector<std::pair<std::string, std::string>> letterRules_;
  std::vector<std::pair<std::string, std::string>> wordRules_;
};

// What a byte of the plain text is; one table for the whole reader.
enum class ByteClass : unsigned char { Letter, Digit, Blank, LineEnd, Hyphen, Apostrophe, Other };
ByteClass ClassOf(char byte);

// The tokens of a text; their forms live in the list, so it is neither copied nor moved.
class TokenList {
public:
  TokenList(std::string_view plain, const WordForms& forms);
  TokenList(const TokenList&) = delete;
  TokenList& operator=(const TokenList&) = delete;

  const std::vector<Token>& tokens() const { return tokens_; }

private:
  std::string forms_; // every word's form, one after the other
  std::vector<Token> tokens_;
};

// Whether a token separates words without ending a name's parts: blank, hyphen, line end.
inline bool JoinsParts(TokenKind kind) {
  return kind == TokenKind::Blank || kind == TokenKind::Hyphen || kind == TokenKind::LineEnd ||
         kind == TokenKind::LineEndHyphen;
}

} // namespace enummern
