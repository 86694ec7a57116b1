#include "browse/search_text.h"

#include "db/cp1252.h"

#include <array>
#include <cstring>

namespace enummern {
namespace {

// The letters an upper-case byte is spelt with, or nothing when it stands for itself.
constexpr std::string_view Spelling(unsigned char upper) {
  switch (upper) {
  case 0xC4: // Ä
    return "AE";
  case 0xD6: // Ö
    return "OE";
  case 0xDC: // Ü
    return "UE";
  case 0xDF: // ß
    return "SS";
  default:
    return {};
  }
}

bool IsSpellingLetter(char c) {
  return c == 'A' || c == 'E' || c == 'O' || c == 'U' || c == 'S';
}

// 0xFF where c holds, 0 where not: the form of a comparison that the compiler can make for
// sixteen bytes at once.
constexpr unsigned char Mask(bool c) {
  return static_cast<unsigned char>(-static_cast<int>(c));
}

// cp1252::UpperByte without a branch or a table, so that a loop over a line runs on whole
// vectors of bytes: a-z and à-þ but ÷ go down by 0x20, š œ ž by 0x10, ÿ (0xFF) to Ÿ (0x9F).
constexpr unsigned char UpperInLine(unsigned char b) {
  const unsigned char lower = Mask(static_cast<unsigned char>(b - 'a') < 26) |
                              (Mask(static_cast<unsigned char>(b - 0xE0) < 31) & Mask(b != 0xF7));
  const unsigned char caron = Mask(b == 0x9A) | Mask(b == 0x9C) | Mask(b == 0x9E);
  return static_cast<unsigned char>(b - (lower & 0x20) - (caron & 0x10) - (Mask(b == 0xFF) & 0x60));
}

constexpr unsigned char SpeltMask(unsigned char upper) {
  return Mask(upper == 0xC4) | Mask(upper == 0xD6) | Mask(upper == 0xDC) | Mask(upper == 0xDF);
}

// Writes the line in upper case to out; returns whether it holds Ä, Ö, Ü or ß.
bool WriteUpper(std::string_view line, char* out) {
  unsigned char spelt = 0;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const unsigned char u = UpperInLine(static_cast<unsigned char>(line[k]));
    out[k] = static_cast<char>(u);
    spelt |= SpeltMask(u);
  }
  return spelt != 0;
}

// Every byte's search form as two bytes and how many of them count.
struct FormTable {
  std::array<std::array<char, 2>, 256> letters{};
  std::array<unsigned char, 256> length{};

  FormTable() {
    for (int b = 0; b < 256; ++b) {
      const unsigned char upper = cp1252::UpperByte(static_cast<unsigned char>(b));
      const std::string_view spelt = Spelling(upper);
      letters[b] =
          spelt.empty() ? std::array<char, 2>{static_cast<char>(upper), '\0'} : std::array<char, 2>{spelt[0], spelt[1]};
      length[b] = spelt.empty() ? 1 : 2;
    }
  }
};

const FormTable kForm;

// Writes the line's search form to out (room for twice the line); returns its length. Two
// bytes go out for every byte in and the next lands after those that count: no branch.
std::size_t WriteSearchForm(std::string_view line, char* out) {
  std::size_t size = 0;
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    std::memcpy(out + size, kForm.letters[b].data(), 2);
    size += kForm.length[b];
  }
  return size;
}

// glibc's memmem beats the standard library's searchers here, Boyer-Moore-Horspool included.
bool Holds(const char* text, std::size_t size, std::string_view piece) {
  return memmem(text, size, piece.data(), piece.size()) != nullptr;
}

} // namespace

void AppendSearchForm(std::string_view text, std::string& out) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    out.append(kForm.letters[b].data(), kForm.length[b]);
  }
}

std::string SearchForm(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  AppendSearchForm(text, out);
  return out;
}

bool LineMatches(std::string_view line1, std::string_view searchForm) {
  return SearchForm(line1).find(searchForm) != std::string::npos;
}

LineMatcher::LineMatcher(std::string_view searchForm) : form_(searchForm) {
  std::size_t start = 0;
  for (std::size_t k = 0; k <= form_.size(); ++k) {
    if (k == form_.size() || IsSpellingLetter(form_[k])) {
      if (k - start > anchor_.size()) {
        anchor_ = form_.substr(start, k - start);
      }
      start = k + 1;
    }
  }
}

bool LineMatcher::Matches(std::string_view line1) {
  if (form_.empty()) {
    return true;
  }
  if (line_.size() < 2 * line1.size()) {
    line_.resize(2 * line1.size());
  }
  char* const out = line_.data();
  if (!WriteUpper(line1, out)) {
    return Holds(out, line1.size(), form_);
  }
  // Most lines without the text lack the anchor too and are never spelt out.
  if (!Holds(out, line1.size(), anchor_)) {
    return false;
  }
  return Holds(out, WriteSearchForm(line1, out), form_);
}

} // namespace enummern
