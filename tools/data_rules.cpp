#include "data_rules.h"

#include "db/blanks.h"
#include "db/cp1252.h"
#include "label/diet_statement.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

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

// A text line that starts with a blank shows the blank in the window, and the blank was once
// the way to start a line with "E" without starting an entry; such a line is reworded instead.
void CheckLeadingBlank(const Line& line, std::vector<Violation>& out) {
  if (!line.text.empty() && (line.text.front() == ' ' || line.text.front() == '\t')) {
    out.push_back({line.number,
                   "Zeile beginnt mit einem Leerzeichen oder Tabulator: den Satz so umstellen, dass er weder mit "
                   "Leerzeichen noch mit \"E\" beginnt"});
  }
}

// --- The health line ------------------------------------------------------------------------
// The texts below are UTF-8 as in the source; they are compared as Windows-1252 bytes.

std::string Bytes(std::string_view utf8) {
  return cp1252::FromUtf8(utf8).value();
}

bool Contains(std::string_view text, std::string_view utf8) {
  return text.find(Bytes(utf8)) != std::string_view::npos;
}

// The statements Reg. (EU) 1169/2011 (Annex III) and Reg. (EC) 1333/2008 (Annex V) make a
// label carry, and the entries that need them. The label check shows every
// Pflichthinweis: „…“ of the health text, so a missing one is a warning a reader never sees.
struct RequiredNote {
  std::string_view wording;
  std::string_view forWhom;
  std::string_view numbers; // " E102 E104 " and so on; every number between first and last too
  int first = 0;
  int last = -1;
};

const std::array<RequiredNote, 5> kRequiredNotes = {{
    {"mit Süßungsmittel(n)", "Süßungsmittel", " E420 E421 ", 950, 969},
    {"Enthält Aspartam (eine Phenylalaninquelle)", "Aspartam", " E951 E962 "},
    {"Kann Aktivität und Aufmerksamkeit bei Kindern beeinträchtigen", "die sechs Azo- und Chinolinfarbstoffe",
     " E102 E104 E110 E122 E124 E129 "},
    {"Kann bei übermäßigem Verzehr abführend wirken", "Polyole", " E420 E421 E953 E964 E965 E966 E967 E968 "},
    {"unter Schutzatmosphäre verpackt", "Packgase", " E290 E938 E939 E941 E942 E948 E949 "},
}};

// "E960a" -> 960; 0 where the number has no digits.
int NumberValue(std::string_view number) {
  int value = 0;
  for (std::size_t k = 1; k < number.size() && IsDigit(number[k]) && value < 100000; ++k) {
    value = value * 10 + (number[k] - '0');
  }
  return value;
}

void CheckRequiredNotes(std::string_view number, const Line& health, std::vector<Violation>& out) {
  const int value = NumberValue(number);
  for (const RequiredNote& note : kRequiredNotes) {
    // Built by appending: GCC 12 at -O3 takes `" " + std::string(...)` for an overlapping copy
    // (-Wrestrict), which fails the warnings-as-errors release builds.
    std::string padded(" ");
    padded.append(number).append(" ");
    const bool listed = note.numbers.find(padded) != std::string_view::npos;
    if (!listed && (value < note.first || value > note.last)) {
      continue;
    }
    if (!Contains(health.text, "Pflichthinweis: „" + std::string(note.wording) + "“")) {
      out.push_back({health.number, "Pflichthinweis fehlt (" + std::string(note.forWhom) + "): Pflichthinweis: „" +
                                        std::string(note.wording) + "“ schreiben"});
    }
  }
}

// One wording for each meaning: "no figure needed" and "the data allow none" read alike
// today in many phrasings, so the old ones are refused with the wording to use instead.
struct RefusedWording {
  std::string_view wording;
  std::string_view instead;
};

const std::array<RefusedWording, 8> kRefusedWordings = {{
    {"nicht festgelegt", "„ADI: nicht nötig“ oder „ADI: nicht ableitbar, Daten unzureichend“"},
    {"ADI ist nicht nötig", "„ADI: nicht nötig“"},
    {"ADI nicht nötig", "„ADI: nicht nötig“"},
    {"gemeinsam mit E", "„Gruppen-ADI für E … und E …: …“"},
    {"gilt für die ganze Gruppe", "„Gruppen-ADI für E … bis E …: …“"},
    {"mg Phosphor/kg", "„40 mg/kg Körpergewicht, berechnet als Phosphor“"},
    {"Körpergewicht, als ", "„Körpergewicht, berechnet als …“"},
    {"gilt der Gruppen-ADI", "„Gruppen-ADI für E … bis E …: …“ am Anfang der Zeile"},
}};

// Words any text line avoids because a fixed wording says the same: "zahnschonend" is no
// authorised claim; Reg. (EU) No 432/2012 authorises the tooth-mineralisation wording.
const std::array<RefusedWording, 1> kRefusedTextWordings = {{
    {"zahnschonend", "„Anstelle von Zucker verwendet, trägt es zur Erhaltung der Zahnmineralisierung bei.“"},
}};

void CheckRefused(const Line& line, std::span<const RefusedWording> refusedWordings, std::vector<Violation>& out) {
  for (const RefusedWording& refused : refusedWordings) {
    if (Contains(line.text, refused.wording)) {
      std::string message("\"");
      message.append(refused.wording).append("\" nicht verwenden: ").append(refused.instead).append(" schreiben");
      out.push_back({line.number, message});
    }
  }
}

bool IsWordByte(char c) {
  return IsLetterOrDigit(c) || c == '-';
}

// Where the word around position `at` starts; "-" joins words ("Gruppen-ADI" is one).
std::size_t WordStart(std::string_view text, std::size_t at) {
  while (at > 0 && IsWordByte(text[at - 1])) {
    --at;
  }
  return at;
}

// The word before the one starting at `at`, and where it starts: "gibt keinen ADI" at "ADI"
// gives "keinen".
std::string_view WordBefore(std::string_view text, std::size_t at, std::size_t* start) {
  std::size_t end = at;
  while (end > 0 && text[end - 1] == ' ') {
    --end;
  }
  *start = WordStart(text, end);
  return text.substr(*start, end - *start);
}

// Positions of "ADI" as a word of its own or the end of "Gruppen-ADI" ("ADI-Werte" counts too).
std::vector<std::size_t> AdiMentions(std::string_view text) {
  std::vector<std::size_t> found;
  for (std::size_t at = text.find("ADI"); at != std::string_view::npos; at = text.find("ADI", at + 1)) {
    const bool wordStart = at == 0 || !IsLetterOrDigit(text[at - 1]);
    const bool wordEnd = at + 3 >= text.size() || !IsLetterOrDigit(text[at + 3]);
    if (wordStart && wordEnd) {
      found.push_back(at);
    }
  }
  return found;
}

bool StartsWithNo(std::string_view word) {
  return word.starts_with("kein") || word.starts_with("Kein");
}

bool HasYear(std::string_view text) {
  for (std::size_t k = 0; k + 4 <= text.size(); ++k) {
    const bool alone = (k == 0 || !IsDigit(text[k - 1])) && (k + 4 == text.size() || !IsDigit(text[k + 4]));
    if (alone && (text.substr(k, 2) == "19" || text.substr(k, 2) == "20") && IsDigit(text[k + 2]) &&
        IsDigit(text[k + 3])) {
      return true;
    }
  }
  return false;
}

bool HasBody(std::string_view text) {
  for (const std::string_view body : {"EFSA", "JECFA", "SCF"}) {
    if (text.find(body) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

// A statement that starts with the ADI gives it in one of the fixed forms, so that the same
// meaning always reads the same: a figure, "nicht nötig", "nicht ableitbar, Daten
// unzureichend", or a group value that names its members by number.
void CheckAdiForm(const Line& health, std::string_view paragraph, std::size_t wordAt, std::vector<Violation>& out) {
  const bool statementStart = wordAt == 0 || (wordAt >= 2 && paragraph.substr(wordAt - 2, 2) == ". ");
  if (!statementStart) {
    return;
  }
  // The ADI opens the health line, so that a reader finds it in the same place in every entry.
  const bool lineStart = wordAt == 0 && paragraph.data() == health.text.data();
  if (!lineStart) {
    out.push_back({health.number, "ADI-Angabe an den Anfang der Gesundheitszeile stellen"});
  }
  const std::string_view statement = paragraph.substr(wordAt);
  if (statement.starts_with("Gruppen-")) {
    if (!statement.starts_with(Bytes("Gruppen-ADI für E "))) {
      out.push_back({health.number, "Gruppen-ADI in fester Form schreiben: „Gruppen-ADI für E … bis E …: …“"});
    }
    return;
  }
  const bool figure = statement.starts_with("ADI: ") && statement.size() > 5 && IsDigit(statement[5]);
  if (!figure && !statement.starts_with(Bytes("ADI: nicht nötig")) &&
      !statement.starts_with("ADI: nicht ableitbar, Daten unzureichend")) {
    out.push_back({health.number, "ADI in fester Form schreiben: „ADI: 3 mg/kg …“, „ADI: nicht nötig“ oder „ADI: "
                                  "nicht ableitbar, Daten unzureichend“"});
  }
}

// Every paragraph ("|"-separated) that speaks of an ADI names who set it and when; a value
// without its year cannot be told from one that has since been revised.
void CheckAdiStatements(const Line& health, std::vector<Violation>& out) {
  std::size_t start = 0;
  while (start <= health.text.size()) {
    const std::size_t bar = health.text.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? health.text.size() : bar;
    const std::string_view paragraph = health.text.substr(start, end - start);
    const auto mentions = AdiMentions(paragraph);
    if (!mentions.empty() && !(HasBody(paragraph) && HasYear(paragraph))) {
      out.push_back({health.number, "ADI-Angabe ohne Stelle und Jahr: z. B. \"(EFSA 2017)\" dazuschreiben"});
    }
    for (const std::size_t at : mentions) {
      CheckAdiForm(health, paragraph, WordStart(paragraph, at), out);
      // "kein ADI", "keinen eigenen ADI", "kein gültiger Gruppen-ADI": the two words before.
      std::size_t firstAt = 0;
      std::size_t secondAt = 0;
      const std::string_view first = WordBefore(paragraph, WordStart(paragraph, at), &firstAt);
      const std::string_view second = WordBefore(paragraph, firstAt, &secondAt);
      if (StartsWithNo(first) || StartsWithNo(second)) {
        out.push_back({health.number, "\"kein ADI\" ist mehrdeutig: „ADI: nicht nötig“ oder „ADI: nicht "
                                      "ableitbar, Daten unzureichend“ schreiben"});
      }
    }
    start = end + 1;
  }
  CheckRefused(health, kRefusedWordings, out);
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0xC0;
}

bool IsUpper(char c) {
  // Ä, Ö and Ü are 0xC4, 0xD6 and 0xDC in Windows-1252.
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || u == 0xC4 || u == 0xD6 || u == 0xDC;
}

// The sentences of a paragraph: a sentence ends at ". " before a capital letter, unless the
// period closes a one-letter abbreviation ("z. B. Speck", "u. a. Nanopartikel").
std::vector<std::string_view> Sentences(std::string_view paragraph) {
  std::vector<std::string_view> sentences;
  std::size_t start = 0;
  for (std::size_t k = 1; k + 2 < paragraph.size(); ++k) {
    const bool abbreviation = IsLetter(paragraph[k - 1]) && (k < 2 || !IsLetter(paragraph[k - 2]));
    if (paragraph[k] == '.' && paragraph[k + 1] == ' ' && IsUpper(paragraph[k + 2]) && !abbreviation) {
      sentences.push_back(paragraph.substr(start, k + 1 - start));
      start = k + 2;
    }
  }
  sentences.push_back(paragraph.substr(start));
  return sentences;
}

// "EFSA", "JECFA" or "SCF" as a word of its own ("EFSA-Schätzungen" counts too).
bool NamesBody(std::string_view sentence) {
  for (const std::string_view body : {"EFSA", "JECFA", "SCF"}) {
    for (std::size_t at = sentence.find(body); at != std::string_view::npos; at = sentence.find(body, at + 1)) {
      const std::size_t end = at + body.size();
      if ((at == 0 || !IsLetterOrDigit(sentence[at - 1])) && (end == sentence.size() || !IsLetter(sentence[end]))) {
        return true;
      }
    }
  }
  return false;
}

// Every sentence that reports what EFSA, JECFA or the SCF found says when: a finding without
// its year cannot be told from one that has since been revised. A sentence saying that no
// assessment is known has no year to give.
void CheckOpinionYears(const Line& health, std::vector<Violation>& out) {
  std::size_t start = 0;
  while (start <= health.text.size()) {
    const std::size_t bar = health.text.find('|', start);
    const std::size_t end = bar == std::string_view::npos ? health.text.size() : bar;
    for (const std::string_view sentence : Sentences(health.text.substr(start, end - start))) {
      // "Keine Bewertung …", "Eine Bewertung … ist nicht bekannt"; "Keine Sicherheitsbedenken
      // (EFSA 2019)" is a finding and keeps its year.
      const bool noAssessment = sentence.find("nicht bekannt") != std::string_view::npos ||
                                (sentence.starts_with("Kein") && sentence.find("Bewertung") != std::string_view::npos);
      if (NamesBody(sentence) && !HasYear(sentence) && !noAssessment) {
        out.push_back(
            {health.number, "Bewertung ohne Jahr: zu EFSA, JECFA oder SCF das Jahr der Stellungnahme nennen"});
      }
    }
    start = end + 1;
  }
}

// A lone "-" would show "* KEIN EINTRAG *" where a reader looks for the assessment; an
// entry without one says so in words.
void CheckHealthText(std::string_view number, const Line& health, std::vector<Violation>& out) {
  if (TrimBlanks(health.text) == "-") {
    out.push_back({health.number, "Gesundheitszeile ist \"-\": die Bewertung mit Stelle und Jahr nennen oder "
                                  "sagen, dass es keine gibt"});
    return;
  }
  CheckAdiStatements(health, out);
  CheckOpinionYears(health, out);
  CheckRequiredNotes(number, health, out);
}

// "E160a" from the first line of an entry.
std::string_view EntryNumber(std::string_view head) {
  return TrimBlanks(head.substr(0, std::min<std::size_t>(6, head.size())));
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
      CheckRefused(lines[k], kRefusedTextWordings, out);
    }
    CheckHealthText(EntryNumber(lines[first].text), lines[first + 4], out);
  }
}

// The number of an entry as labels order it: digits first, then the letter ("E160a" before
// "E160b" before "E161b", "E999" before "E1105").
std::pair<int, std::string_view> OrderKey(std::string_view number) {
  std::size_t end = 1;
  while (end < number.size() && IsDigit(number[end])) {
    ++end;
  }
  return {NumberValue(number), number.substr(end)};
}

// Entries stand in number order, each number once: the window lists and pages through them
// in file order, and a reader looks for E 534 between E 530 and E 535.
void CheckOrder(const Line& previous, const Line& current, std::vector<Violation>& out) {
  const std::string_view before = EntryNumber(previous.text);
  const std::string_view number = EntryNumber(current.text);
  if (OrderKey(before) < OrderKey(number)) {
    return;
  }
  const std::string message =
      OrderKey(before) == OrderKey(number)
          ? "E-Nummer " + std::string(number) + " steht doppelt"
          : "E-Nummer " + std::string(number) + " steht nach " + std::string(before) + ": Einträge nach Nummern ordnen";
  out.push_back({current.number, message});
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
    CheckLeadingBlank(lines[k], out);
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
      CheckOrder(lines[first], lines[k], out);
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
