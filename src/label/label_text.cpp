#include "label/label_text.h"

#include "db/cp1252.h"

#include <optional>

namespace enummern {
namespace {

// The code page's letters with an accent, by the combining accent and the base letter:
// "AEIOUaeiou" with U+0300 give À È Ì Ò Ù à è ì ò ù. Decomposed text (as some systems copy
// it) uses these; the code page has no other composed letters.
struct Composition {
  char32_t accent;
  std::string_view bases;
  std::string_view composed; // one byte for each base
};
constexpr Composition kCompositions[] = {
    {0x300, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0x301, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0x302, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0x303, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0x308, "YAEIOUaeiouy", "\x9F\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0x30A, "Aa", "\xC5\xE5"},
    {0x327, "Cc", "\xC7\xE7"},
    {0x30C, "SZsz", "\x8A\x8E\x9A\x9E"},
};

bool IsCombining(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

std::optional<char> Composed(char base, char32_t accent) {
  for (const Composition& c : kCompositions) {
    const std::size_t at = c.bases.find(base);
    if (c.accent == accent && at != std::string_view::npos) {
      return c.composed[at];
    }
  }
  return std::nullopt;
}

bool IsDash(char32_t c) {
  return (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE58 || c == 0xFE63 || c == 0xFF0D || c == 0x2E3A ||
         c == 0x2E3B;
}

bool IsSpace(char32_t c) {
  return c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0x1680;
}

// Characters that are no part of the text: a soft hyphen marks where a word may be broken,
// the others where a line may be broken or what the byte order is.
bool IsInvisible(char32_t c) {
  return c == 0xAD || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

// The text's characters, from UTF-8 or from the code page's bytes.
class Characters {
public:
  explicit Characters(std::string_view text) : text_(text), utf8_(cp1252::IsUtf8(text)) {}

  bool AtEnd() const { return i_ >= text_.size(); }
  std::size_t Position() const { return i_; }
  void Reset(std::size_t at) { i_ = at; }

  char32_t Next() {
    const auto b = static_cast<unsigned char>(text_[i_++]);
    if (!utf8_) {
      return cp1252::ToUnicode(b);
    }
    if (b < 0x80) {
      return b;
    }
    // Valid UTF-8 already (IsUtf8 said so): the lead byte gives the length.
    const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    char32_t c = b & (0x3F >> more);
    for (int k = 0; k < more && i_ < text_.size(); ++k) {
      c = c << 6 | (static_cast<unsigned char>(text_[i_++]) & 0x3F);
    }
    return c;
  }

private:
  std::string_view text_;
  bool utf8_;
  std::size_t i_ = 0;
};

// After a soft hyphen: the line end it stands at, with the blanks around it, so that the two
// halves of the word join. Leaves `in` where it was when no line end follows.
void SkipLineEnd(Characters& in) {
  const std::size_t from = in.Position();
  bool lineEnd = false;
  while (!in.AtEnd()) {
    const std::size_t at = in.Position();
    const char32_t c = in.Next();
    if (c == '\n' || c == 0x2028 || c == 0x2029) {
      if (lineEnd) {
        in.Reset(at);
        return;
      }
      lineEnd = true;
    } else if (c != ' ' && c != '\t' && c != '\r' && !IsSpace(c)) {
      in.Reset(at);
      break;
    }
  }
  if (!lineEnd) {
    in.Reset(from);
  }
}

// What a character that is neither invisible nor combining becomes: every dash a hyphen, the
// Unicode line ends LF (NEL before the other control characters), tab and line ends as they
// are, every space and control character a blank, any other its Windows-1252 byte or a blank.
char Plain(char32_t c) {
  if (IsDash(c)) {
    return '-';
  }
  if (c == 0x2028 || c == 0x2029 || c == 0x85) {
    return '\n';
  }
  if (c == '\t' || c == '\r' || c == '\n') {
    return static_cast<char>(c);
  }
  if (IsSpace(c) || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
    return ' ';
  }
  const std::optional<unsigned char> byte = cp1252::FromUnicode(c);
  return byte ? static_cast<char>(*byte) : ' ';
}

} // namespace

std::string LabelText(std::string_view pasted) {
  std::string out;
  out.reserve(pasted.size());
  Characters in(pasted);
  while (!in.AtEnd()) {
    const char32_t c = in.Next();
    if (IsInvisible(c)) {
      if (c == 0xAD) {
        SkipLineEnd(in);
      }
    } else if (IsCombining(c)) {
      if (!out.empty()) {
        if (const std::optional<char> composed = Composed(out.back(), c)) {
          out.back() = *composed;
        }
      }
    } else {
      out += Plain(c);
    }
  }
  return out;
}

} // namespace enummern
