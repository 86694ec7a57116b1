#include "data_rules.h"

#include "browse/diet_statement.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace enummern::tool {
namespace {

bool IsEntryLine(std::string_view line) {
  return !line.empty() && (line[0] == 'E' || line[0] == 'e');
}

struct Line {
  std::string_view text;
  long number;
};

std::vector<Line> SplitLines(const std::string& plain, std::vector<Violation>& out) {
  std::vector<Line> lines;
  std::size_t start = 0;
  long number = 0;
  while (start < plain.size()) {
    ++number;
    const std::size_t lf = plain.find('\n', start);
    const std::size_t end = lf == std::string::npos ? plain.size() : lf;
    std::string_view text(plain.data() + start, end - start);
    const bool hasCr = !text.empty() && text.back() == '\r';
    if (hasCr) {
      text.remove_suffix(1);
    }
    lines.push_back({text, number});
    if (text.find('\r') != std::string_view::npos) {
      out.push_back({number, "Wagenrücklauf mitten in der Zeile"});
    }
    if (lf == std::string::npos) {
      out.push_back({number, "letzte Zeile ohne Zeilenende"});
    } else if (!hasCr) {
      out.push_back({number, "Zeilenende ohne Wagenrücklauf (CR LF erwartet)"});
    }
    start = end + 1;
  }
  return lines;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
  // Bytes from 0xC0 on are the accented letters of Windows-1252.
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0xC0;
}

// The origin line ends with one diet statement as its last sentence and names none elsewhere.
void CheckDietStatement(const Line& origin, std::vector<Violation>& out) {
  const std::string_view statement = DietStatementOf(origin.text);
  if (statement.empty()) {
    std::string listed;
    for (const std::string_view s : kDietStatements) {
      listed += (listed.empty() ? "\"" : ", \"") + std::string(s) + '"';
    }
    out.push_back({origin.number, "Herkunft endet nicht mit einer der vier Ernährungsangaben (" + listed + ")"});
  }
  for (const std::string_view s : kDietStatements) {
    std::size_t count = 0;
    for (std::size_t at = origin.text.find(s); at != std::string_view::npos; at = origin.text.find(s, at + 1)) {
      ++count;
    }
    if (count > (s == statement ? 1u : 0u)) {
      out.push_back({origin.number, "Herkunft nennt \"" + std::string(s) + "\" nicht nur am Ende"});
    }
  }
}

// E-numbers inside the texts are written "E 330", so that they read and search alike
// everywhere: "E330" and "E-330" are reported.
void CheckNumberReferences(const Line& line, std::vector<Violation>& out) {
  const std::string_view text = line.text;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != 'E' || (k > 0 && IsLetterOrDigit(text[k - 1]))) {
      continue;
    }
    const std::size_t digit = k + 1 < text.size() && text[k + 1] == '-' ? k + 2 : k + 1;
    if (digit < text.size() && IsDigit(text[digit])) {
      std::size_t end = digit;
      while (end < text.size() && IsLetterOrDigit(text[end])) {
        ++end;
      }
      out.push_back({line.number, "E-Nummer \"" + std::string(text.substr(k, end - k)) + "\" im Text: \"E " +
                                      std::string(text.substr(digit, end - digit)) + "\" schreiben"});
    }
  }
}

void CheckEntry(const std::vector<Line>& lines, std::size_t first, std::size_t end, std::vector<Violation>& out) {
  const std::size_t count = end - first;
  if (count < 5) {
    out.push_back({lines[first].number, "Eintrag hat nur " + std::to_string(count) + " Zeilen (mindestens 5)"});
  }
  if (lines[first].text.size() < 6) {
    out.push_back({lines[first].number, "Zeile 1 ist kürzer als 6 Zeichen"});
  }
  for (std::size_t k = first; k < end && k < first + 5; ++k) {
    if (lines[k].text.size() > 255) {
      out.push_back(
          {lines[k].number, "Zeile ist " + std::to_string(lines[k].text.size()) + " Bytes lang (höchstens 255)"});
    }
  }
  if (count >= 5) {
    CheckDietStatement(lines[first + 1], out);
    for (std::size_t k = first + 1; k < first + 5; ++k) {
      CheckNumberReferences(lines[k], out);
    }
  }
}

} // namespace

std::vector<Violation> CheckPlainText(const std::string& plain) {
  std::vector<Violation> out;
  if (plain.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    out.push_back({0, "Datei ist 2 GiB groß oder größer"});
  }
  std::vector<Line> lines = SplitLines(plain, out);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].text == "*" && k + 1 != lines.size()) {
      out.push_back({lines[k].number, "Zeile \"*\" steht nicht am Dateiende"});
    }
  }
  if (!lines.empty() && lines.back().text == "*") {
    lines.pop_back();
  }
  std::size_t first = lines.size();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!IsEntryLine(lines[k].text)) {
      continue;
    }
    if (first < k) {
      CheckEntry(lines, first, k, out);
    }
    first = k;
  }
  if (first < lines.size()) {
    CheckEntry(lines, first, lines.size(), out);
  } else {
    out.push_back({0, "kein Eintrag (keine Zeile beginnt mit \"E\")"});
  }
  return out;
}

} // namespace enummern::tool
