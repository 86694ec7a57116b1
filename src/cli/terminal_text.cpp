#include "cli/terminal_text.h"

namespace enummern::cli {
namespace {

// The length of the valid UTF-8 sequence at the start of s and its code point in cp; 0 where the
// bytes are no such sequence (broken, overlong, a surrogate, past U+10FFFF).
std::size_t Sequence(std::string_view s, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1Fu;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0Fu;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < length) {
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[k]);
    if ((b & 0xC0) != 0x80) {
      return 0;
    }
    cp = cp << 6 | (b & 0x3Fu);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return length;
}

bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// The bidirectional format characters turn the order in which a terminal shows the rest of the
// line: a name could read as another, a message point elsewhere.
bool IsBidiFormat(char32_t cp) {
  return cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string Escaped(std::string_view utf8, bool keepLines) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t cp = 0;
    const std::size_t length = Sequence(utf8, cp);
    if (length == 0) {
      out += "\xEF\xBF\xBD"; // U+FFFD
      utf8.remove_prefix(1);
      continue;
    }
    if (IsControl(cp) && !(keepLines && (cp == '\n' || cp == '\t'))) {
      out += "\\x";
      out += kHex[cp >> 4];
      out += kHex[cp & 0xF];
    } else if (IsBidiFormat(cp)) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(cp >> shift) & 0xF];
      }
    } else {
      out.append(utf8.substr(0, length));
    }
    utf8.remove_prefix(length);
  }
  return out;
}

} // namespace

std::string ShownInput(std::string_view utf8) {
  return Escaped(utf8, false);
}

std::string TerminalSafe(std::string_view utf8) {
  return Escaped(utf8, true);
}

} // namespace enummern::cli
