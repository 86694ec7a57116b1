#include "label/label_tokens.h"

#include "browse/search_text.h"

#include <array>

namespace enummern {
namespace {

const std::array<ByteClass, 256>& ByteClasses() {
  static const std::array<ByteClass, 256> table = [] {
    std::array<ByteClass, 256> t{};
    t.fill(ByteClass::Other);
    for (int b = 0; b < 256; ++b) {
      const auto u = static_cast<unsigned char>(b);
      // Letters of Windows-1252: A-Z, a-z, Š Œ Ž š œ ž Ÿ µ and À to ÿ without × and ÷.
      if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7) || u == 0x8A ||
          u == 0x8C || u == 0x8E || u == 0x9A || u == 0x9C || u == 0x9E || u == 0x9F || u == 0xB5) {
        t[u] = ByteClass::Letter;
      }
    }
    for (int d = '0'; d <= '9'; ++d) {
      t[static_cast<std::size_t>(d)] = ByteClass::Digit;
    }
    t[' '] = t['\t'] = t[0xA0] = ByteClass::Blank;
    t['\n'] = t['\r'] = ByteClass::LineEnd;
    t['-'] = ByteClass::Hyphen;
    t['\''] = t[0x92] = ByteClass::Apostrophe;
    return t;
  }();
  return table;
}

bool IsWordByte(char c) {
  const ByteClass k = ClassOf(c);
  return k == ByteClass::Letter || k == ByteClass::Digit;
}

bool IsSpaceByte(char c) {
  const ByteClass k = ClassOf(c);
  return k == ByteClass::Blank || k == ByteClass::LineEnd;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// White space from `i`: a blank, a line end or a blank line.
std::size_t SpaceEnd(std::string_view text, std::size_t i, int& lineEnds) {
  lineEnds = 0;
  for (; i < text.size() && IsSpaceByte(text[i]); ++i) {
    lineEnds += text[i] == '\n' ? 1 : 0;
  }
  return i;
}

bool AtLineStart(const std::vector<Token>& tokens) {
  return tokens.empty() || tokens.back().kind == TokenKind::LineEnd || tokens.back().kind == TokenKind::ParagraphEnd;
}

} // namespace

ByteClass ClassOf(char byte) {
  return ByteClasses()[static_cast<unsigned char>(byte)];
}

WordForms::WordForms(std::vector<std::pair<std::string, std::string>> letterRules,
                     std::vector<std::pair<std::string, std::string>> wordRules)
    : letterRules_(std::move(letterRules)), wordRules_(std::move(wordRules)) {}

std::string WordForms::Form(std::string_view word) const {
  std::string form = SearchForm(word);
  for (const auto& [from, to] : letterRules_) {
    ReplaceAll(form, from, to);
  }
  for (const auto& [from, to] : wordRules_) {
    if (form == from) {
      form = to;
    }
  }
  return form;
}

// The reader's rules stand here in the order they are tried, one branch each; split once the
// new reader has settled.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
TokenList::TokenList(std::string_view text, const WordForms& forms) {
  tokens_.reserve(text.size() / 2 + 1);
  // Forms are gathered first and viewed once the buffer no longer moves; until then a token's
  // form holds its offset and length in the buffer.
  std::vector<std::pair<std::size_t, std::size_t>> at;
  const auto push = [&](TokenKind kind, std::size_t from, std::size_t to, std::string_view form) {
    at.emplace_back(forms_.size(), form.size());
    forms_ += form;
    tokens_.push_back({kind, from, to, {}});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t from = i;
    const ByteClass k = ClassOf(text[i]);
    if (k == ByteClass::Letter || k == ByteClass::Digit) {
      while (i < text.size() && IsWordByte(text[i])) {
        ++i;
      }
      push(TokenKind::Word, from, i, forms.Form(text.substr(from, i - from)));
    } else if (k == ByteClass::Blank || k == ByteClass::LineEnd) {
      int lineEnds = 0;
      i = SpaceEnd(text, i, lineEnds);
      const TokenKind kind = lineEnds == 0   ? TokenKind::Blank
                             : lineEnds == 1 ? TokenKind::LineEnd
                                             : TokenKind::ParagraphEnd;
      push(kind, from, i, {});
    } else if (k == ByteClass::Hyphen || k == ByteClass::Apostrophe) {
      int lineEnds = 0;
      const std::size_t after = SpaceEnd(text, i + 1, lineEnds);
      const bool wordBefore = !tokens_.empty() && tokens_.back().kind == TokenKind::Word && tokens_.back().end == from;
      if (k == ByteClass::Hyphen && AtLineStart(tokens_) && after > i + 1) {
        push(TokenKind::Punctuation, from, i + 1, "-"); // a bullet
        ++i;
      } else if (k == ByteClass::Hyphen && wordBefore && lineEnds == 1 && after < text.size() &&
                 IsWordByte(text[after])) {
        push(TokenKind::LineEndHyphen, from, after, {});
        i = after;
      } else {
        push(TokenKind::Hyphen, from, i + 1, {});
        ++i;
      }
    } else {
      push(TokenKind::Punctuation, from, i + 1, text.substr(i, 1));
      ++i;
    }
  }
  for (std::size_t n = 0; n < tokens_.size(); ++n) {
    tokens_[n].form = std::string_view(forms_).substr(at[n].first, at[n].second);
  }
}

} // namespace enummern
