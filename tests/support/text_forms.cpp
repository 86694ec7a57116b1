#include "support/text_forms.h"

#include <utility>
#include <vector>

namespace enummern::testing {

const char* FormName(TextForm form) {
  switch (form) {
  case TextForm::Clean:
    return "sauber";
  case TextForm::SoftHyphens:
    return "weiche Trennstriche";
  case TextForm::LineWrap:
    return "Zeilenumbruch mit Trennung";
  case TextForm::Decomposed:
    return "zerlegte Umlaute (NFD)";
  case TextForm::EnDash:
    return "Halbgeviertstrich";
  case TextForm::AllCaps:
    return "GROSSBUCHSTABEN";
  case TextForm::Ascii:
    return "ae/oe/ue/ss";
  case TextForm::OcrLike:
    return "OCR-artig";
  case TextForm::WebShop:
    return "Online-Shop-Aufz\xC3\xA4hlung";
  }
  return "";
}

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A letter: ASCII or any character beyond it (the umlauts of the labels).
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (static_cast<unsigned char>(c) & 0x80) != 0;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string WithSoftHyphens(std::string_view text) {
  std::string out;
  std::size_t run = 0; // characters of the current word so far
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!IsLetter(c)) {
      run = 0;
    } else if (!IsContinuation(c)) {
      // Between two letters, every third character of a word: "Citro\u00ADnen\u00ADsäu\u00ADre".
      if (run > 0 && run % 3 == 0 && i + 1 < text.size() && IsLetter(text[i])) {
        out += "\xC2\xAD";
      }
      ++run;
    }
    out += c;
  }
  return out;
}

std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    n += IsContinuation(c) ? 0 : 1;
  }
  return n;
}

// Lines of at most 40 characters; a word of eight letters or more that does not fit is broken,
// after its own hyphen where it has one, else in its middle with `mark` at the line end: "-" as
// a PDF hyphenates, "" as an OCR reads a hyphenated line.
std::string Wrapped(std::string_view text, std::string_view mark) {
  constexpr std::size_t kWidth = 40;
  std::string out;
  std::size_t line = 0;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string_view::npos) {
      to = text.size();
    }
    std::string_view word = text.substr(from, to - from);
    from = to + 1;
    const std::size_t gap = line == 0 ? 0 : 1;
    if (line + gap + Characters(word) > kWidth && Characters(word) >= 8 &&
        word.find_first_of("0123456789") == std::string_view::npos) {
      std::size_t cut = word.find('-');
      const bool ownHyphen = cut != std::string_view::npos && cut + 1 < word.size();
      if (ownHyphen) {
        ++cut;
      } else {
        cut = word.size() / 2;
        while (cut > 0 && IsContinuation(word[cut])) {
          --cut;
        }
      }
      // Appended piece by piece: GCC 12 warns of an overlap (-Wrestrict) in a chain of +.
      out += gap ? " " : "";
      out += word.substr(0, cut);
      out += ownHyphen ? std::string_view() : mark;
      out += '\n';
      word.remove_prefix(cut);
      line = 0;
    } else if (line + gap + Characters(word) > kWidth && line > 0) {
      out += '\n';
      line = 0;
    } else if (gap) {
      out += ' ';
      ++line;
    }
    out += word;
    line += Characters(word);
  }
  return out;
}

std::string Replaced(std::string_view text, const std::vector<std::pair<std::string_view, std::string_view>>& pairs) {
  std::string out(text);
  for (const auto& [from, to] : pairs) {
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at)) {
      out.replace(at, from.size(), to);
      at += to.size();
    }
  }
  return out;
}

std::string Decomposed(std::string_view text) {
  return Replaced(text, {{"ä", "a\u0308"},
                         {"ö", "o\u0308"},
                         {"ü", "u\u0308"},
                         {"Ä", "A\u0308"},
                         {"Ö", "O\u0308"},
                         {"Ü", "U\u0308"},
                         {"é", "e\u0301"},
                         {"è", "e\u0300"}});
}

std::string WithEnDashes(std::string_view text) {
  return Replaced(text, {{"-", "\u2013"}});
}

// ASCII letters and the Latin-1 letters à to þ (U+00E0 to U+00FE, two bytes C3 A0 to C3 BE,
// but ÷) have their capital 0x20 below; ß becomes SS as capitals print it.
std::string AllCaps(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 0x20);
    } else if (c == 0xC3 && next == 0x9F) {
      out += "SS";
      ++i;
    } else if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
      out += static_cast<char>(c);
      out += static_cast<char>(next - 0x20);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Ascii(std::string_view text) {
  return Replaced(text, {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}});
}

// In an E-number of three or four digits ("E 160a", "E-330", "E1105") an OCR takes 0 for the
// letter O and 1 for a small l; other numbers ("Vitamin E 1,8 mg") it reads right.
std::string OcrDigits(std::string text) {
  for (std::size_t at = text.find('E'); at != std::string::npos; at = text.find('E', at + 1)) {
    if (at > 0 && IsLetter(text[at - 1])) {
      continue;
    }
    std::size_t from = at + 1;
    if (from < text.size() && (text[from] == ' ' || text[from] == '-')) {
      ++from;
    }
    std::size_t to = from;
    while (to < text.size() && IsDigit(text[to])) {
      ++to;
    }
    if (to - from < 3 || to - from > 4 || (to < text.size() && IsDigit(text[to]))) {
      continue;
    }
    for (std::size_t k = from; k < to; ++k) {
      text[k] = text[k] == '0' ? 'O' : text[k] == '1' ? 'l' : text[k];
    }
  }
  return text;
}

std::string OcrLike(std::string_view text) {
  return OcrDigits(Replaced(Wrapped(text, ""), {{", ", ","}}));
}

// The items of one line, split outside brackets after ", " and ";"; `closes` tells that a
// semicolon ended the item, which also ends the run of items under a class.
struct Item {
  std::string text;
  bool closes = false;
};

std::vector<Item> Items(std::string_view line) {
  std::vector<Item> items;
  std::string current;
  int depth = 0;
  const auto flush = [&](bool closes) {
    const std::size_t first = current.find_first_not_of(' ');
    if (first != std::string::npos) {
      items.push_back({current.substr(first), closes});
    }
    current.clear();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    depth += (c == '(' || c == '[') ? 1 : (c == ')' || c == ']') ? -1 : 0;
    const bool comma = c == ',' && (i + 1 == line.size() || line[i + 1] == ' ');
    if (depth <= 0 && (comma || c == ';')) {
      flush(c == ';');
    } else {
      current += c;
    }
  }
  flush(false);
  return items;
}

// "Emulgator: Lecithine" announces a class: a few words without digits or brackets before ": ".
std::size_t ClassEnd(const std::string& item) {
  const std::size_t colon = item.find(": ");
  if (colon == std::string::npos || item.find_first_of("0123456789([") < colon) {
    return std::string::npos;
  }
  std::size_t blanks = 0;
  for (std::size_t k = 0; k < colon; ++k) {
    blanks += item[k] == ' ' ? 1 : 0;
  }
  return blanks <= 2 ? colon : std::string::npos;
}

std::string WebShop(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    bool underClass = false;
    for (const Item& item : Items(text.substr(from, end - from))) {
      const std::size_t colon = ClassEnd(item.text);
      if (colon != std::string::npos) {
        out += "\u2022\t" + item.text.substr(0, colon + 1) + "\n\t-\t" + item.text.substr(colon + 2) + "\n";
        underClass = true;
      } else {
        out += (underClass ? "\t-\t" : "\u2022\t") + item.text + "\n";
      }
      underClass = underClass && !item.closes;
    }
    from = end + 1;
  }
  return out;
}

} // namespace

std::string InForm(std::string_view clean, TextForm form) {
  switch (form) {
  case TextForm::Clean:
    return std::string(clean);
  case TextForm::SoftHyphens:
    return WithSoftHyphens(clean);
  case TextForm::LineWrap:
    return Wrapped(clean, "-");
  case TextForm::Decomposed:
    return Decomposed(clean);
  case TextForm::EnDash:
    return WithEnDashes(clean);
  case TextForm::AllCaps:
    return AllCaps(clean);
  case TextForm::Ascii:
    return Ascii(clean);
  case TextForm::OcrLike:
    return OcrLike(clean);
  case TextForm::WebShop:
    return WebShop(clean);
  }
  return std::string(clean);
}

} // namespace enummern::testing
