#include "db/cp1252.h"

#include <array>

namespace enummern::cp1252 {
namespace {

// 0x80..0x9F; the undefined bytes keep their own number.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at i; returns U+FFFD and advances one byte when it is broken.
char32_t NextCodePoint(std::string_view s, std::size_t& i, bool& ok) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    ok = true;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    ok = false;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    ok = false;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      ok = false;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  i += static_cast<std::size_t>(extra) + 1;
  ok = cp >= kMin[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
  return ok ? cp : 0xFFFD;
}

// Appends the bytes of utf8 from i on up to the first character the code page lacks or broken
// UTF-8; returns that, with i just past it, or nothing when the text is done.
std::optional<Unmappable> AppendBytes(std::string_view utf8, std::size_t& i, std::string& out) {
  out.reserve(out.size() + utf8.size() - i);
  while (i < utf8.size()) {
    const std::size_t at = i;
    bool ok = true;
    const char32_t cp = NextCodePoint(utf8, i, ok);
    const auto byte = ok ? FromUnicode(cp) : std::nullopt;
    if (!byte) {
      return Unmappable{at, cp};
    }
    out += static_cast<char>(*byte);
  }
  return std::nullopt;
}

} // namespace

char32_t ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) {
    return kHigh[byte - 0x80];
  }
  return byte;
}

std::optional<unsigned char> FromUnicode(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    return static_cast<unsigned char>(cp);
  }
  for (std::size_t k = 0; k < kHigh.size(); ++k) {
    if (kHigh[k] == cp) {
      return static_cast<unsigned char>(0x80 + k);
    }
  }
  return std::nullopt;
}

std::string ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string ToUtf8Lf(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') {
      continue;
    }
    AppendUtf8(out, ToUnicode(static_cast<unsigned char>(bytes[k])));
  }
  return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8, Unmappable* where) {
  std::string out;
  std::size_t i = 0;
  if (const std::optional<Unmappable> missing = AppendBytes(utf8, i, out)) {
    if (where) {
      *where = *missing;
    }
    return std::nullopt;
  }
  return out;
}

std::string FromUtf8Replacing(std::string_view utf8, char replacement) {
  std::string out;
  std::size_t i = 0;
  while (AppendBytes(utf8, i, out)) {
    out += replacement;
  }
  return out;
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    bool ok = true;
    NextCodePoint(text, i, ok);
    if (!ok) {
      return false;
    }
  }
  return true;
}

std::string MessageToUtf8(std::string_view message) {
  return IsUtf8(message) ? std::string(message) : ToUtf8(message);
}

unsigned char UpperByte(unsigned char b) {
  if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
    return static_cast<unsigned char>(b - 0x20);
  }
  switch (b) {
  case 0x9A:
    return 0x8A; // š
  case 0x9C:
    return 0x8C; // œ
  case 0x9E:
    return 0x8E; // ž
  case 0xFF:
    return 0x9F; // ÿ
  default:
    return b;
  }
}

std::string Upper(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) {
    c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  }
  return out;
}

} // namespace enummern::cp1252
