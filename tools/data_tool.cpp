// enummern-data: makes, reads and checks the viewer's database files with the viewer's own
// codec, index builder and entry reader.

#include "browse/entry_fields.h"
#include "browse/json_text.h"
#include "data_rules.h"
#include "db/app_error.h"
#include "db/binary_file.h"
#include "db/codec.h"
#include "db/cp1252.h"
#include "db/database_opening.h"
#include "db/entry_reader.h"
#include "db/index_builder.h"
#include "properties_rules.h"
#include "vocabulary_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace enummern;

constexpr const char* kUsage =
    "Aufruf: enummern-data BEFEHL [OPTIONEN] ...\n"
    "\n"
    "Befehle:\n"
    "  encode [--cp1252] IN.txt OUT.dat   Quelltext (UTF-8) in eine Datendatei verwandeln\n"
    "  decode [--cp1252] IN.dat           Klartext einer Datendatei ausgeben (UTF-8)\n"
    "  check [--dat] DATEI [WORTSCHATZ]   Regeln der Datendatei (und des Wortschatzes) prüfen\n"
    "  index DAT IDX [--progress]         Index mit dem Indexbauer des Programms erstellen\n"
    "  show DAT IDX N                     Eintrag N als JSON ausgeben\n"
    "\n"
    "enummern-data BEFEHL --help zeigt die Hilfe eines Befehls.\n";

constexpr const char* kHelpEncode =
    "Aufruf: enummern-data encode [--cp1252] IN.txt OUT.dat\n"
    "Liest den Quelltext IN.txt (UTF-8, Zeilenenden LF oder CR LF) und schreibt die\n"
    "verwürfelte Datendatei OUT.dat; jede Zeile endet dort mit CR LF. Ein Zeichen ohne\n"
    "Windows-1252-Byte ist ein Fehler mit Zeile und Spalte; dann wird nichts geschrieben.\n"
    "--cp1252: die Eingabe-Bytes unverändert übernehmen, Zeilenenden eingeschlossen.\n";
constexpr const char* kHelpDecode = "Aufruf: enummern-data decode [--cp1252] IN.dat\n"
                                    "Gibt den Klartext der Datendatei als UTF-8 mit LF-Zeilenenden aus.\n"
                                    "--cp1252: die Bytes des Klartexts (Windows-1252) unverändert ausgeben.\n";
constexpr const char* kHelpCheck =
    "Aufruf: enummern-data check [--dat] DATEI [WORTSCHATZ]\n"
    "Prüft einen Quelltext (UTF-8) oder mit --dat eine Datendatei gegen die Regeln und gibt\n"
    "jede Verletzung als DATEI:ZEILE: Meldung aus. Mit WORTSCHATZ (data/wortschatz.txt) auch\n"
    "den Wortschatz der Etikettenprüfung gegen DATEI: Namen unter drei Buchstaben, ein Name auf\n"
    "zwei Einträgen ohne Gruppe, Gruppenmitglieder und Einträge, die DATEI nicht hat, Einträge,\n"
    "die kein Etikettenname erreicht. Eine Datei aus Datensätzen ([E 100] …) wird gegen die\n"
    "Texte der Quelle enummern.txt im selben Ordner geprüft: eigenschaften.txt als\n"
    "Eigenschaften, wortschatz.txt (mit [Rechtschreibung]) als Wortschatz.\n"
    "Rückgabewert 1, wenn es eine Verletzung gibt.\n";
constexpr const char* kHelpIndex =
    "Aufruf: enummern-data index DAT IDX [--progress]\n"
    "Erstellt den Index IDX zur Datendatei DAT. --progress: je Fortschrittsmeldung eine\n"
    "Zeile mit Prozentzahl und Balkenlänge.\n";
constexpr const char* kHelpShow =
    "Aufruf: enummern-data show DAT IDX N\n"
    "Liest Eintrag N mit dem Leser des Programms und gibt ein JSON-Objekt mit den Schlüsseln\n"
    "von enummern --json aus (\"Nummer\", \"Bezeichnung\", \"Herkunft\", \"Verwendung\",\n"
    "\"Hauptsächliche Produkte\", \"Gesundheitliche Auswirkungen\"). Rückgabewert 3, wenn der\n"
    "Eintrag keine Position hat, 2 bei einem Lesefehler.\n";

struct UsageError {
  std::string message;
};

struct Args {
  std::vector<std::string> positional;
  std::vector<std::string> flags;
  bool Has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
};

Args Parse(int argc, char** argv, std::initializer_list<const char*> allowed, std::size_t wanted,
           std::size_t optional) {
  Args args;
  for (int k = 2; k < argc; ++k) {
    const std::string a = argv[k];
    if (a.size() > 2 && a.rfind("--", 0) == 0) {
      if (std::find_if(allowed.begin(), allowed.end(), [&](const char* f) { return a == f; }) == allowed.end()) {
        throw UsageError{"unbekannte Option: " + a};
      }
      args.flags.push_back(a);
    } else {
      args.positional.push_back(a);
    }
  }
  if (args.positional.size() < wanted || args.positional.size() > wanted + optional) {
    throw UsageError{"falsche Anzahl von Argumenten"};
  }
  return args;
}

// The tool's file errors name the file: the run-time description alone does not say which.
template <typename F> auto OnFile(const std::string& path, const char* doing, F step) {
  try {
    return step();
  } catch (const AppError& e) {
    throw AppError(e.kind(), "Kann '" + path + "' nicht " + doing + ": " + e.what());
  }
}

std::string ReadWholeFile(const std::string& path) {
  return OnFile(path, "lesen", [&] {
    const InputFile in(path);
    return in.Read(1, static_cast<std::size_t>(in.Length()));
  });
}

// Written aside and renamed into place: a full disk leaves the previous file, not half a one.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
  OnFile(path, "schreiben", [&] {
    AtomicOutputFile out(path);
    out.Write(bytes);
    out.Commit();
  });
}

// UTF-8 source -> plain Windows-1252 bytes with CR LF line ends. Reports the first character
// without a byte by line and column.
std::string SourceToPlain(const std::string& source, const std::string& path) {
  std::string plain;
  plain.reserve(source.size() + source.size() / 16);
  std::size_t start = 0;
  long lineNo = 0;
  while (start < source.size()) {
    ++lineNo;
    std::size_t lf = source.find('\n', start);
    const std::size_t end = lf == std::string::npos ? source.size() : lf;
    std::string_view line(source.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    cp1252::Unmappable where{};
    const auto bytes = cp1252::FromUtf8(line, &where);
    if (!bytes) {
      // The column counts characters, not bytes.
      long column = 1;
      for (std::size_t k = 0; k < where.offset; ++k) {
        column += (static_cast<unsigned char>(line[k]) & 0xC0) != 0x80 ? 1 : 0;
      }
      char cp[16];
      std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(where.codePoint));
      throw AppError(ErrorKind::InvalidCall, path + ":" + std::to_string(lineNo) + ":" + std::to_string(column) +
                                                 ": Zeichen " + cp + " hat kein Windows-1252-Byte");
    }
    plain += *bytes;
    plain += "\r\n";
    start = end + 1;
  }
  return plain;
}

int Encode(const Args& a) {
  const std::string input = ReadWholeFile(a.positional[0]);
  const std::string plain = a.Has("--cp1252") ? input : SourceToPlain(input, a.positional[0]);
  WriteWholeFile(a.positional[1], scrambling::EncodeText(plain));
  return 0;
}

int Decode(const Args& a) {
  const std::string plain = scrambling::DecodeText(ReadWholeFile(a.positional[0]));
  const std::string out = a.Has("--cp1252") ? plain : cp1252::ToUtf8Lf(plain);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

// The entries' first lines of a plain text: every fifth line, number and name.
std::vector<EntryHead> FirstLines(const std::string& plain) {
  std::vector<EntryHead> heads;
  std::size_t from = 0;
  for (std::int64_t line = 0; from < plain.size(); ++line) {
    const std::size_t end = std::min(plain.find("\r\n", from), plain.size());
    if (line % 5 == 0) {
      const std::string text = plain.substr(from, end - from);
      const std::size_t blank = text.find(' ');
      const std::size_t name = text.find_first_not_of(' ', blank == std::string::npos ? text.size() : blank);
      heads.push_back({line / 5 + 1, text.substr(0, blank), name == std::string::npos ? "" : text.substr(name)});
    }
    from = end + 2;
  }
  return heads;
}

bool CheckVocabularyFile(const std::string& path, const std::string& plain) {
  const std::vector<tool::Violation> found = tool::CheckVocabulary(ReadWholeFile(path), FirstLines(plain));
  for (const auto& v : found) {
    std::cout << path << ':' << v.line << ": " << v.message << '\n';
  }
  return found.empty();
}

int Check(const Args& a) {
  const std::string& path = a.positional[0];
  const std::string input = ReadWholeFile(path);
  std::vector<tool::Violation> found;
  std::string plain;
  const bool properties = !a.Has("--dat") && tool::IsRecordFile(input);
  if (properties && input.find("[Rechtschreibung]") != std::string::npos) {
    // The label vocabulary, held against the first lines of the source beside it.
    const auto source = std::filesystem::path(path).parent_path() / "enummern.txt";
    const std::string sourcePath = source.string();
    return CheckVocabularyFile(path, SourceToPlain(ReadWholeFile(sourcePath), sourcePath)) ? 0 : 1;
  }
  if (properties && a.positional.size() > 1) {
    throw UsageError{"WORTSCHATZ nur zu einer Datendatei"};
  }
  if (properties) {
    // The properties file is held against the entry texts of the source beside it.
    const auto source = std::filesystem::path(path).parent_path() / "enummern.txt";
    found = tool::CheckProperties(input, ReadWholeFile(source.string()));
  } else if (a.Has("--dat")) {
    plain = scrambling::DecodeText(input);
  } else {
    try {
      plain = SourceToPlain(input, path);
    } catch (const AppError& e) {
      std::cout << e.what() << '\n';
      return 1;
    }
  }
  if (!properties) {
    found = tool::CheckPlainText(plain);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.line < y.line; });
  for (const auto& v : found) {
    std::cout << path << ':' << v.line << ": " << v.message << '\n';
  }
  const bool vocabularyKept = a.positional.size() < 2 || CheckVocabularyFile(a.positional[1], plain);
  return found.empty() && vocabularyKept ? 0 : 1;
}

class PrintingSink : public ProgressSink {
public:
  void ShowProgress(int percent, int bar) override { std::cout << percent << ' ' << bar << '\n'; }
};

int Index(const Args& a) {
  PrintingSink sink;
  BuildIndexFile(a.positional[0], a.positional[1], a.Has("--progress") ? &sink : nullptr);
  return 0;
}

// A text of the data file as it stands: "-" stays a string and CR LF stays, unlike the
// terminal's answers (JsonEntryText).
std::string RawJson(const std::string& bytes) {
  return JsonString(cp1252::ToUtf8(bytes));
}

int Show(const Args& a) {
  std::int64_t n = 0;
  const std::string& text = a.positional[2];
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) {
    throw UsageError{"N ist keine ganze Zahl: " + text};
  }
  std::optional<Entry> entry;
  try {
    // Only the index's own slots are entries; a number past them is refused before any
    // position is worked out from it.
    const std::int64_t count = EntryCountFromIndexLength(InputFile(a.positional[1]).Length(), a.positional[1]);
    if (n < 1 || n > count) {
      std::cerr << "Ungültige Datensatznummer: " << text << " (1 bis " << count << ")\n";
      return 2;
    }
    entry = ReadEntry(a.positional[0], a.positional[1], n);
  } catch (const AppError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  if (!entry) {
    return 3;
  }
  // The keys are the field names of `enummern --json`; the texts exactly as the reader gives them.
  std::string out = "{";
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    const auto field = static_cast<Field>(k);
    out += (k == 0 ? "" : ", ") + JsonString(FieldKey(field)) + ": " + RawJson((*entry)[field]);
  }
  std::cout << out << "}\n";
  return 0;
}

struct Command {
  const char* name;
  const char* help;
  std::initializer_list<const char*> flags;
  std::size_t args;
  std::size_t optionalArgs;
  int (*run)(const Args&);
};

const Command kCommands[] = {
    {"encode", kHelpEncode, {"--cp1252"}, 2, 0, Encode},
    {"decode", kHelpDecode, {"--cp1252"}, 1, 0, Decode},
    {"check", kHelpCheck, {"--dat"}, 1, 1, Check},
    {"index", kHelpIndex, {"--progress"}, 2, 0, Index},
    {"show", kHelpShow, {}, 3, 0, Show},
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::cout << kUsage;
    return 0;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) {
      continue;
    }
    for (int k = 2; k < argc; ++k) {
      if (std::string(argv[k]) == "--help") {
        std::cout << c.help;
        return 0;
      }
    }
    try {
      return c.run(Parse(argc, argv, c.flags, c.args, c.optionalArgs));
    } catch (const UsageError& e) {
      std::cerr << "enummern-data " << name << ": " << e.message << "\n\n" << c.help;
      return 2;
    } catch (const AppError& e) {
      std::cerr << "enummern-data " << name << ": " << e.what() << '\n';
      return 1;
    }
  }
  std::cerr << "enummern-data: unbekannter Befehl: " << name << "\n\n" << kUsage;
  return 2;
}
