// The terminal mode as a function: arguments and standard input in, exit code and texts out.

#include "cli/command_line.h"
#include "cli/standard_streams.h"
#include "db/app_error.h"
#include "db/cp1252.h"
#include "program/identity.h"
#include "support/database_fixture.h"
#include "support/json_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace enummern;
using namespace enummern::cli;
using namespace enummern::testing;

namespace {

std::string Bytes(std::string_view utf8) {
  return cp1252::FromUtf8(utf8).value();
}

// Five lines per entry, written in UTF-8 here and stored in the code page.
std::vector<std::string> Lines(const std::vector<std::string>& utf8) {
  std::vector<std::string> lines;
  for (const std::string& line : utf8) {
    lines.push_back(Bytes(line));
  }
  return lines;
}

const std::vector<std::string> kEntries = {
    "E100  Kurkumin", " Aus Gelbwurz. Vegan.", "Farbstoff.", "Senf", "ADI 3 mg/kg", "E102  Tartrazin",
    " Synthetisch. Vegan.", "Farbstoff (gelb).", "Süßwaren",
    " Pflichthinweis: „Kann Aktivität und Aufmerksamkeit bei Kindern beeinträchtigen“.", "E128  Rot 2G",
    " Synthetisch. Vegan.", "Farbstoff. In der EU nicht mehr zugelassen: seit 2007.", "-", "-", "E160a Carotine",
    " Aus Karotten. Vegan.", "Farbstoff.", "-", "-", "E160b Annatto, Bixin, Norbixin", " Aus Samen. Vegan.",
    "Farbstoff.", "-", "-", "E330  Citronensäure", " Durch Gärung. Vegan.", "Säuerungsmittel|Antioxidans", "Getränke",
    "keine", "E471  Mono- und Diglyceride von Speisefettsäuren",
    " Aus Fetten.|Je nach Herstellung tierischen oder pflanzlichen Ursprungs.", " Emulgator.", "Backwaren", "-",
    // Quotes, a backslash and a tab, for the JSON output.
    "E951  Aspartam", " Synthetisch.", "Süßstoff", "Light-Getränke \"zuckerfrei\"\t\\ Kaugummi",
    " Pflichthinweis: „Enthält eine Phenylalaninquelle“."};

// The rows of an --ingredients answer: what stands before the blank line and the verdict.
std::string Rows(const std::string& out) {
  std::string rows = out.substr(0, out.find("Zusammenfassung:\n"));
  if (rows.ends_with("\n\n")) {
    rows.pop_back();
  }
  return rows;
}

class TerminalAnswer : public ::testing::Test {
protected:
  TerminalResult Run(const std::vector<std::string>& args, std::optional<std::string> input = std::nullopt) {
    TerminalContext context;
    context.database = [this] { return paths_; };
    context.readInput = [input] { return input; };
    context.isFile = [](const std::string& name) { return name == "zutaten.txt" || name == "mein etikett.txt"; };
    context.progress = [this](std::string_view text) { progress_ += text; };
    return RunTerminal(args, context);
  }
  std::string Report(const std::string& number) {
    TerminalResult r = Run({number});
    EXPECT_EQ(r.code, 0) << number;
    return r.out;
  }

  TestDatabase db_{Lines(kEntries)};
  DatabasePaths paths_{db_.dat(), db_.idx()};
  std::string progress_;
};

} // namespace

TEST_F(TerminalAnswer, EveryFormOfANumberShowsTheEntry) {
  const std::string report = Report("E330");
  ASSERT_NE(report.find("      E330       Citronensäure\n"), std::string::npos) << report;
  EXPECT_NE(report.find("      Säuerungsmittel\nAntioxidans\n"), std::string::npos) << "UTF-8 with LF alone";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"e330"},
                                             {"E 330"},
                                             {"E-330"},
                                             {"330"},
                                             {"--show", "e 330"},
                                             {"--show=330"},
                                             {"--", "E330"},
                                             // Unquoted, the shell splits it: a lone E joins the number.
                                             {"E", "330"},
                                             {"--show", "e", "330"},
                                             // As pasted: blanks and line ends around it, a subtype as labels print it.
                                             {" E330\n"},
                                             {"E330\r\n"},
                                             {"E330(i)"},
                                             {"--show", "\tE 330 (ii) "}}) {
    const TerminalResult r = Run(args);
    EXPECT_EQ(r.code, 0) << args.back();
    EXPECT_EQ(r.out, report) << args.back();
    EXPECT_EQ(r.err, "") << args.back();
  }
}

TEST_F(TerminalAnswer, SeveralNumbersInTurnAndTheUnknownOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
  };
  const std::string list160 = "E160a  Carotine\nE160b  Annatto, Bixin, Norbixin\n";
  const Case cases[] = {
      {{"E330", "e100"}, 0, Report("E330") + Report("E100"), ""},
      {{"E330", "E999", "E 100"}, 1, Report("E330") + Report("E100"), "enummern: E-Nummer 'E999' nicht gefunden\n"},
      {{"--show", "E1", "E330", "xyz"},
       1,
       Report("E330"),
       "enummern: E-Nummer 'E1' nicht gefunden\nenummern: 'xyz' ist keine E-Nummer, gesucht als Bezeichnung (wie "
       "--search)\nenummern: Keinen Eintrag gefunden für 'xyz'; alle Texte durchsucht: enummern --fulltext xyz\n"},
      // A number without its letter lists the entries that have one, set apart by a blank line.
      {{"E160"}, 0, list160, ""},
      {{"160", "E330", "E160"}, 0, list160 + "\n" + Report("E330") + list160, ""},
      {{"E16"}, 1, "", "enummern: E-Nummer 'E16' nicht gefunden\n"},
      {{"E", "160", "b", "e", "330"}, 0, Report("E160b") + Report("E330"), ""},
      {{"E", "160"}, 0, list160, ""},
      {{"E9999"}, 1, "", "enummern: E-Nummer 'E9999' nicht gefunden\n"},
  };
  for (const Case& c : cases) {
    const TerminalResult r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, c.err) << c.args[0];
  }
}

TEST_F(TerminalAnswer, IngredientsOneLineEachWithWhatMattersOnALabel) {
  const TerminalResult r =
      Run({"--ingredients", "Zutaten: Zucker, Säuerungsmittel: Citronensäure, Farbstoffe: E 102, e-128, Emulgator: "
                            "Mono- und Diglyceride von Speisefettsäuren, Süßungsmittel: Aspartam, E 999, E330."});
  // An unknown number leaves the answer incomplete: it is shown, and the exit code says so.
  EXPECT_EQ(r.code, 1);
  // Each mark in words; a statement in the form the label calls for: sugar and a sweetener,
  // aspartame named by its name.
  EXPECT_EQ(r.out, "E330  Citronensäure – Vegan\n"
                   "E102  Tartrazin – Vegan; Warnhinweis: „Kann Aktivität und Aufmerksamkeit bei Kindern "
                   "beeinträchtigen“\n"
                   "E128  Rot 2G – Vegan; in der EU nicht mehr zugelassen\n"
                   "E471  Mono- und Diglyceride von Speisefettsäuren – Je nach Herstellung tierischen oder "
                   "pflanzlichen Ursprungs\n"
                   "E951  Aspartam – Pflichthinweis: „mit Zucker(n) und Süßungsmittel(n)“; Pflichthinweis: "
                   "„Enthält eine Phenylalaninquelle“\n"
                   "\n"
                   "Zusammenfassung:\n"
                   "Ernährung: je nach Herstellung tierisch oder pflanzlich – E471 Mono- und Diglyceride von "
                   "Speisefettsäuren\n"
                   "Allergene: keine gefunden\n");
  EXPECT_EQ(r.err, "enummern: E-Nummer 'E999' nicht gefunden\n");
}

TEST_F(TerminalAnswer, IngredientsFromArgumentsOrStandardInput) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> input;
    int code;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      // An unquoted list arrives in pieces.
      {{"--ingredients", "Citronensäure,", "E", "102"},
       std::nullopt,
       0,
       "E330  Citronensäure – Vegan\nE102  Tartrazin",
       ""},
      {{"--ingredients=E100"}, std::nullopt, 0, "E100  Kurkumin – Vegan\n", ""},
      {{"--ingredients"}, "Zutaten: Zucker,\r\nCitronens\xC3\xA4ure\n", 0, "E330  Citronensäure", ""},
      // A list in the code page, as older programs save it; characters the code page lacks part words.
      {{"--ingredients"}, "Citronens\xE4ure", 0, "E330  Citronensäure", ""},
      {{"--ingredients"},
       "Kurkumin\xF0\x9F\x8D\x8B"
       "Citronensäure",
       0,
       "E100  Kurkumin – Vegan\nE330",
       ""},
      {{"--ingredients", "Zucker, Milchsäureester, E 1234"},
       std::nullopt,
       1,
       "",
       "enummern: E-Nummer 'E1234' nicht gefunden\nenummern: Keine Zusatzstoffe gefunden\n"},
      {{"--ingredients"}, "", 1, "", "enummern: Keine Zusatzstoffe gefunden\n"},
      {{"--ingredients"}, std::nullopt, 1, "", "enummern: Standardeingabe nicht lesbar\n"},
      {{"--ingredients", "-"}, "Citronensäure", 0, "E330  Citronensäure", ""},
      {{"--ingredients=-"}, std::nullopt, 1, "", "enummern: Standardeingabe nicht lesbar\n"},
      // A file's name given as the list: checked as text, with a hint how to check the file.
      {{"--ingredients", "zutaten.txt"},
       std::nullopt,
       1,
       "",
       "enummern: Hinweis: 'zutaten.txt' ist eine Datei; geprüft wird dieser Text selbst. Die Datei prüft: "
       "enummern --ingredients < zutaten.txt\nenummern: Keine Zusatzstoffe gefunden\n"},
      {{"--ingredients", "mein", "etikett.txt"},
       std::nullopt,
       1,
       "",
       "enummern: Hinweis: 'mein etikett.txt' ist eine Datei; geprüft wird dieser Text selbst. Die Datei prüft: "
       "enummern --ingredients < 'mein etikett.txt'\nenummern: Keine Zusatzstoffe gefunden\n"},
  };
  for (const Case& c : cases) {
    const TerminalResult r = Run(c.args, c.input);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

TEST_F(TerminalAnswer, IngredientsNoSilentGap) {
  struct Case {
    const char* label;
    int code;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"Zucker, Emulgator: Xyzolin, Säuerungsmittel: Citronensäure", 1, "E330  Citronensäure – Vegan\n",
       "enummern: nicht erkannt: Emulgator: Xyzolin\n"},
      // The unknown number does not hide the name after it.
      {"Farbstoff E 999 Kurkumin", 1, "E100  Kurkumin – Vegan\n", "enummern: E-Nummer 'E999' nicht gefunden\n"},
      {"Zucker, Emulgator: Pflanzenfett", 1, "",
       "enummern: nicht erkannt: Emulgator: Pflanzenfett\nenummern: Keine Zusatzstoffe gefunden\n"},
      {"Ohne Konservierungsstoffe, Säuerungsmittel: Citronensäure", 0, "E330  Citronensäure – Vegan\n", ""},
  };
  for (const Case& c : cases) {
    const TerminalResult r = Run({"--ingredients", c.label});
    EXPECT_EQ(r.code, c.code) << c.label;
    EXPECT_EQ(Rows(r.out), c.out) << c.label;
    EXPECT_EQ(r.err, c.err) << c.label;
  }
  // For scripts the unread part and the unknown number are items of the list.
  const TerminalResult json = Run({"--json", "--ingredients", "Citronensäure, Emulgator: Xyzolin, E 999"});
  EXPECT_EQ(json.code, 1);
  EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
  EXPECT_NE(json.out.find("  {\"Nicht erkannt\": \"E999\"},\n  {\"Nicht erkannt\": \"Emulgator: Xyzolin\"},\n"
                          "  {\"Zusammenfassung\": "),
            std::string::npos)
      << json.out;
}

TEST_F(TerminalAnswer, SearchesOverFirstLinesOrAllLines) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  };
  const Case cases[] = {
      {{"--search", "säure"}, 0, "E330  Citronensäure\nE471  Mono- und Diglyceride von Speisefettsäuren\n"},
      {{"--search", "phenylalanin"}, 1, ""},
      {{"--fulltext", "phenylalanin"}, 0, "E951  Aspartam\n"},
      {{"--fulltext=GETRAENKE"}, 0, "E330  Citronensäure\nE951  Aspartam\n"},
      {{"--fulltext", "\xCE\xB2"}, 1, ""}, // β has no byte in the code page
  };
  for (const Case& c : cases) {
    const TerminalResult r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
    const std::string hint =
        c.args[0] == "--search" ? "; alle Texte durchsucht: enummern --fulltext " + c.args.back() : "";
    EXPECT_EQ(r.err, c.code == 0 ? "" : "enummern: Keinen Eintrag gefunden für '" + c.args.back() + "'" + hint + "\n");
  }
}

TEST_F(TerminalAnswer, AWordWhereANumberBelongsIsLookedUpAsAName) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
  };
  const std::string said = "' ist keine E-Nummer, gesucht als Bezeichnung (wie --search)\n";
  const Case cases[] = {
      {{"Citronensäure"}, 0, "E330  Citronensäure\n", "enummern: 'Citronensäure" + said},
      {{"säure"},
       0,
       "E330  Citronensäure\nE471  Mono- und Diglyceride von Speisefettsäuren\n",
       "enummern: 'säure" + said},
      {{"E951", "Aspartam"}, 0, "", "enummern: 'Aspartam" + said},
      {{"phenylalanin"},
       1,
       "",
       "enummern: 'phenylalanin" + said +
           "enummern: Keinen Eintrag gefunden für 'phenylalanin'; alle Texte durchsucht: enummern --fulltext "
           "phenylalanin\n"},
      {{"E9999"}, 1, "", "enummern: E-Nummer 'E9999' nicht gefunden\n"}, // a number stays a number
  };
  for (const Case& c : cases) {
    const TerminalResult r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args.back();
    if (!c.out.empty()) {
      EXPECT_EQ(r.out, c.out) << c.args.back();
    }
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

TEST_F(TerminalAnswer, JsonForEveryLookUpParses) {
  const std::vector<std::vector<std::string>> lookUps = {
      {"--json", "E951"},
      {"--json", "E330", "E999", "E160"},
      {"--json", "--show", "E102"},
      {"--json", "--search", "a"},
      {"--json", "--fulltext", "nirgends"},
      {"--json", "--list"},
      {"--json", "--ingredients", "E 102, Aspartam, Rot 2G, Mono- und Diglyceride von Speisefettsäuren"},
      {"--json", "--ingredients", "Zucker"},
  };
  for (const auto& args : lookUps) {
    const TerminalResult r = Run(args);
    EXPECT_TRUE(JsonCheck::Valid(r.out)) << args[1] << "\n" << r.out;
  }
  // Escapes, null where there is no entry, line breaks as \n.
  EXPECT_EQ(
      Run({"--json", "E951"}).out,
      "[\n  {\"Nummer\": \"E951\", \"Bezeichnung\": \"Aspartam\", \"Herkunft\": \"Synthetisch.\", "
      "\"Verwendung\": \"Süßstoff\", \"Hauptsächliche Produkte\": \"Light-Getränke \\\"zuckerfrei\\\"\\t\\\\ "
      "Kaugummi\", \"Gesundheitliche Auswirkungen\": \"Pflichthinweis: „Enthält eine Phenylalaninquelle“.\"}\n]\n");
  EXPECT_NE(Run({"--json", "E330"}).out.find("\"Verwendung\": \"Säuerungsmittel\\nAntioxidans\""), std::string::npos);
  EXPECT_NE(Run({"--json", "E128"}).out.find("\"Hauptsächliche Produkte\": null, "), std::string::npos);
  EXPECT_EQ(Run({"--json", "E160"}).out,
            "[\n  {\"Nummer\": \"E160a\", \"Bezeichnung\": \"Carotine\"},\n"
            "  {\"Nummer\": \"E160b\", \"Bezeichnung\": \"Annatto, Bixin, Norbixin\"}\n]\n");
  EXPECT_EQ(
      Run({"--json", "--ingredients", "Rot 2G, Aspartam"}).out,
      "[\n  {\"Nummer\": \"E128\", \"Bezeichnung\": \"Rot 2G\", \"Ernährung\": \"Vegan.\", \"Pflichthinweise\": [], "
      "\"In der EU nicht mehr zugelassen\": true},\n"
      "  {\"Nummer\": \"E951\", \"Bezeichnung\": \"Aspartam\", \"Ernährung\": null, \"Pflichthinweise\": "
      "[\"mit Süßungsmittel(n)\", \"Enthält eine Phenylalaninquelle\"], \"In der EU nicht mehr zugelassen\": false},\n"
      "  {\"Zusammenfassung\": {\"Ernährung\": \"keine tierische Zutat gefunden\", \"Nicht vegetarisch\": [], "
      "\"Nicht vegan\": [], \"Je nach Herstellung\": [], \"Allergene\": [], \"Allergene je nach Herkunft\": [], "
      "\"Spuren\": [], \"Pflichthinweise\": [{\"Art\": \"Pflichthinweis\", \"Wortlaut\": \"mit Süßungsmittel(n)\", "
      "\"Bedingung\": null}, {\"Art\": \"Pflichthinweis\", \"Wortlaut\": \"Enthält eine Phenylalaninquelle\", "
      "\"Bedingung\": null}]}}\n]\n");
  // Nothing found is an empty list, with the message beside it.
  const TerminalResult none = Run({"--json", "--search", "nirgends"});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.out, "[]\n");
  EXPECT_EQ(none.err,
            "enummern: Keinen Eintrag gefunden für 'nirgends'; alle Texte durchsucht: enummern --fulltext nirgends\n");
}

TEST_F(TerminalAnswer, BadArgumentsExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string complaint;
  };
  const Case cases[] = {
      {{}, "Argument fehlt"},
      {{"--json"}, "--json braucht etwas zum Nachschlagen"},
      {{"--json", "--version"}, "--json gilt nicht für --version"},
      {{"--json", "--json", "E330"}, "unbekannte Option '--json'"},
      {{"--fulltext"}, "--fulltext braucht ein Wort"},
      {{"--search", "a", "b"}, "überzähliges Argument 'b'"},
      {{"E330", "--list"}, "überzähliges Argument '--list'"},
      {{"E330", ""}, "leeres Argument"},
      {{"--show", "E330", "--json"}, "überzähliges Argument '--json'"},
      {{"--"}, "unbekannte Option '--'"},
  };
  for (const Case& c : cases) {
    const TerminalResult r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.complaint;
    EXPECT_EQ(r.out, "") << c.complaint;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "enummern: " + c.complaint);
    EXPECT_NE(r.err.find("\nAufruf: enummern [--json]"), std::string::npos) << c.complaint;
  }
  // "--" makes anything a number.
  EXPECT_EQ(Run({"--", "--list"}).err, "enummern: E-Nummer '--list' nicht gefunden\n");
}

TEST_F(TerminalAnswer, HelpNamesEveryOptionAndVersionTheDataStand) {
  const std::string help = Run({"--help"}).out;
  for (const char* option : {"--show", "--search", "--list", "--help", "--version", "--ingredients", "--fulltext",
                             "--json", "Beispiele:", "\"Hauptsächliche Produkte\"", "\"Ernährung\""}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // The data's Stand from the notes on its sources, when the tree has them.
  std::string stand;
  std::ifstream notes(std::string(ENUMMERN_SOURCE_DIR) + "/data/QUELLEN.md");
  for (std::string line; std::getline(notes, line);) {
    if (line.starts_with("Stand: ")) {
      stand = "Datenstand: " + line.substr(7) + "\n";
      break;
    }
  }
  EXPECT_EQ(Run({"--version"}).out, "enummern " + cp1252::ToUtf8(Identity().version) + "\n" + stand);
}

TEST_F(TerminalAnswer, DatabaseFailuresAndIndexProgress) {
  // No index yet: it is built, and the progress shown where standard error is a terminal.
  std::filesystem::remove(db_.idx());
  TerminalResult r = Run({"E100"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(progress_.substr(0, 21), "\rIndex wird erstellt:") << progress_;
  EXPECT_EQ(progress_.substr(progress_.size() - 7), ": 100%\n") << progress_;
  EXPECT_EQ(r.err, "");

  // A slot that does not fit the data file has the index built anew, and the answer is whole.
  PatchIndex(db_, 20, std::string(4, '\x7F'));
  r = Run({"--list"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("E102  Tartrazin"), std::string::npos) << r.out;

  // A failure after part of the answer leaves no half answer behind; JSON is an empty list
  // that a script can still parse. Entry 2's line 1 ends in LF alone: not even a fresh index
  // fits that, and the start compares only every second slot of 70.
  std::vector<std::string> lines;
  for (int k = 1; k <= 70; ++k) {
    std::vector<std::string> entry = SampleEntry(k);
    if (k == 2) {
      entry[0] += "\n" + entry[1];
      entry.erase(entry.begin() + 1);
    }
    lines.insert(lines.end(), entry.begin(), entry.end());
  }
  const TestDatabase broken(lines);
  paths_ = {broken.dat(), broken.idx()};
  r = Run({"--list"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "enummern: Datei '" + broken.dat() + "' ist fehlerhaft: ihre Zeilen enden nicht mit CR LF!\n");
  r = Run({"--json", "--list"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "[]\n");
  paths_ = {db_.dat(), db_.idx()};

  std::filesystem::remove(db_.dat());
  for (const bool json : {false, true}) {
    r = json ? Run({"--json", "--ingredients", "E330"}) : Run({"--ingredients", "E330"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, json ? "[]\n" : "");
    EXPECT_EQ(r.err, "enummern: Datenbank '" + db_.dat() + "' nicht gefunden\n");
  }

  TerminalContext noProgram;
  noProgram.database = []() -> DatabasePaths { throw AppError(ErrorKind::FileNotFound); };
  r = RunTerminal({"--list"}, noProgram);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.substr(0, 10), "enummern: ");
  EXPECT_EQ(RunTerminal({"--version"}, noProgram).code, 0) << "needs no database";
}

// Arguments and standard input may hold anything; what the terminal gets back holds no control
// character of theirs (they are shown as \xHH), no bidirectional format character (\uHHHH) and
// no broken UTF-8 (shown as U+FFFD).
TEST_F(TerminalAnswer, InputIsNeverEchoedRawToTheTerminal) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> input;
    std::string shown; // in the message, where it repeats the input
  };
  const Case cases[] = {
      {"title sequence as a number", {"E\x1b]0;pwned\x07"}, {}, "'E\\x1b]0;pwned\\x07' nicht gefunden"},
      {"colour sequence as an option", {"--\x1b[31m"}, {}, "unbekannte Option '--\\x1b[31m'"},
      {"screen clear after a look-up", {"--list", "\x1b[2J"}, {}, "überzähliges Argument '\\x1b[2J'"},
      {"C1 escape in a search word",
       {"--search", "\xc2\x9b"
                    "31m"},
       {},
       "für '\\x9b31m'"},
      {"line end faking a message", {"E999\nenummern: alles gut"}, {}, "'E999\\x0aenummern: alles gut'"},
      {"broken UTF-8", {"--fulltext", "a\xff\xfe"}, {}, "für 'a\xEF\xBF\xBD\xEF\xBF\xBD'"},
      {"escapes in a label", {"--ingredients"}, "Emulgator: X\x1b[5my, E999\x1b[2J, \x9b", ""},
      {"right-to-left override in a number", {"E\u202e033"}, {}, "'E\\u202e033' nicht gefunden"},
      {"bidi isolates and marks in a label",
       {"--json", "--ingredients"},
       "Farbstoff: \u2067E 102\u2069, \u200f\u202aE 330",
       ""},
      {"delete and bell in a label",
       {"--json", "--ingredients"},
       "Farbstoff: \x7f\x07 E\x07"
       "330",
       ""},
  };
  for (const Case& c : cases) {
    const TerminalResult r = Run(c.args, c.input);
    EXPECT_NE(r.err.find(c.shown), std::string::npos) << c.name << ": " << r.err;
    for (const std::string* text : {&r.out, &r.err}) {
      EXPECT_TRUE(cp1252::IsUtf8(*text)) << c.name;
      for (std::size_t k = 0; k < text->size(); ++k) {
        const auto u = static_cast<unsigned char>((*text)[k]);
        const bool c1 = u == 0xC2 && k + 1 < text->size() && static_cast<unsigned char>((*text)[k + 1]) < 0xA0;
        EXPECT_TRUE((u >= 0x20 && u != 0x7F && !c1) || u == '\n' || u == '\t') << c.name << " at " << k;
        const std::string_view rest = std::string_view(*text).substr(k);
        for (const char* bidi : {"\u200e", "\u200f", "\u202a", "\u202b", "\u202c", "\u202d", "\u202e", "\u2066",
                                 "\u2067", "\u2068", "\u2069"}) {
          EXPECT_FALSE(rest.starts_with(bidi)) << c.name << " at " << k;
        }
      }
    }
    if (c.args.front() == "--json") {
      EXPECT_TRUE(JsonCheck::Valid(r.out)) << c.name << ": " << r.out;
    }
  }
}

// Another program writing the index holds its temporary file: the terminal says so at once, on
// standard error whether or not it is a terminal, and answers when the other is done.
TEST_F(TerminalAnswer, WaitForAnotherProgramIsSaidAtOnce) {
  std::filesystem::remove(db_.idx());
  WriteBytes(db_.idx() + ".tmp", "halb fertig");
  const int live = ::open((db_.idx() + ".tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  std::string notices;
  std::chrono::steady_clock::time_point saidAt;
  TerminalContext context;
  context.database = [this] { return paths_; };
  context.notice = [&](std::string_view text) {
    notices += text;
    saidAt = std::chrono::steady_clock::now();
  };
  const auto start = std::chrono::steady_clock::now();
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::filesystem::remove(db_.idx() + ".tmp");
    ::close(live);
  });
  const TerminalResult r = RunTerminal({"E100"}, context);
  other.join();
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(notices, "enummern: Warte auf ein anderes Programm, das '" + db_.idx() + "' gerade schreibt ...\n");
  EXPECT_LT(saidAt - start, std::chrono::milliseconds(400)) << "said before the other was done";
}

// Standard input is read up to its limit and no further: a larger input is refused by name.
TEST(StandardInput, ReadUpToTheLimit) {
  for (const std::size_t extra : {0, 1}) {
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    const std::string block(1 << 20, 'E');
    for (int k = 0; k < 16; ++k) {
      ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), in), block.size());
    }
    std::fputs(extra ? "x" : "", in);
    std::rewind(in);
    try {
      const std::optional<std::string> text = ReadAtMost(in);
      EXPECT_EQ(extra, 0u);
      EXPECT_EQ(text.value_or("").size(), kInputLimit);
    } catch (const AppError& e) {
      EXPECT_EQ(extra, 1u);
      EXPECT_STREQ(e.what(), "Standardeingabe zu groß (höchstens 16 MB)");
    }
    std::fclose(in);
  }
  // The terminal says so and answers nothing.
  TestDatabase db({"E330  Citronensäure", "h", "v", "p", "a"});
  TerminalContext context;
  context.database = [&] { return DatabasePaths{db.dat(), db.idx()}; };
  context.readInput = []() -> std::optional<std::string> {
    throw AppError(ErrorKind::Overflow, "Standardeingabe zu groß (höchstens 16 MB)");
  };
  const TerminalResult r = RunTerminal({"--json", "--ingredients"}, context);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "[]\n");
  EXPECT_EQ(r.err, "enummern: Standardeingabe zu groß (höchstens 16 MB)\n");
}

// Labels against the database we ship: numbers and names that every version of the data keeps.
TEST(ShippedDatabase, LabelsFindTheirAdditives) {
  TempDir dir;
  TerminalContext context;
  context.database = [&] { return DatabasePaths{ENUMMERN_DATA_FILE, dir.File("enummern.idx")}; };
  struct Case {
    const char* label;
    std::vector<std::string> lines; // the start of each line, in this order
  };
  const Case cases[] = {
      {"Zutaten: Wasser, Zucker, Säuerungsmittel: Citronensäure, Antioxidationsmittel: Ascorbinsäure, "
       "Farbstoff: E 102, Süßungsmittel: Aspartam, Farbstoff E154.",
       {"E330  Citronensäure", "E300  Ascorbinsäure", "E102  Tartrazin – ", "E951  Aspartam – ", "E154  Braun FK – "}},
      {"Schweinefleisch, Nitritpökelsalz (Speisesalz, Konservierungsstoff: Natriumnitrit), Stabilisator: "
       "Diphosphate, Verdickungsmittel: Guarkernmehl, Xanthan, Milchsäurebakterien.",
       {"E250  Natriumnitrit", "E450  Diphosphate", "E412  Guarkernmehl", "E415  Xanthan"}},
  };
  for (const Case& c : cases) {
    const TerminalResult r = RunTerminal({"--ingredients", c.label}, context);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string rows = Rows(r.out);
    std::vector<std::string> lines;
    for (std::size_t from = 0, at; (at = rows.find('\n', from)) != std::string::npos; from = at + 1) {
      lines.push_back(rows.substr(from, at - from));
    }
    ASSERT_EQ(lines.size(), c.lines.size()) << r.out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(lines[k].substr(0, c.lines[k].size()), c.lines[k]);
    }
    if (lines.size() == 5) {
      EXPECT_NE(lines[2].find("Kann Aktivität und Aufmerksamkeit bei Kindern beeinträchtigen"), std::string::npos);
      EXPECT_NE(lines[3].find("Phenylalaninquelle"), std::string::npos);
      EXPECT_NE(lines[4].find("in der EU nicht mehr zugelassen"), std::string::npos);
    }
  }
}

// The filters of --list against the database we ship, and the properties as JSON fields.
TEST(ShippedDatabase, ListFiltersCombine) {
  TempDir dir;
  TerminalContext context;
  context.database = [&] { return DatabasePaths{ENUMMERN_DATA_FILE, dir.File("enummern.idx")}; };
  auto numbers = [&](const std::vector<std::string>& args) {
    const TerminalResult r = RunTerminal(args, context);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> found;
    for (std::size_t from = 0, at; (at = r.out.find('\n', from)) != std::string::npos; from = at + 1) {
      found.push_back(r.out.substr(from, r.out.find(' ', from) - from));
    }
    return found;
  };
  EXPECT_EQ(numbers({"--list", "--azo"}), (std::vector<std::string>{"E102", "E110", "E122", "E123", "E124", "E128",
                                                                    "E129", "E151", "E154", "E155", "E180"}));
  EXPECT_EQ(numbers({"--list", "--withdrawn"}).size(), 18u);
  EXPECT_EQ(numbers({"--list", "--class", "Farbstoff", "--diet", "nicht-vegetarisch"}),
            std::vector<std::string>{"E120"});
  EXPECT_EQ(numbers({"--class=farbstoffe", "--azo", "--withdrawn"}), (std::vector<std::string>{"E128", "E154"}));
  const std::vector<std::string> soy = numbers({"--list", "--allergen", "soja"});
  EXPECT_NE(std::find(soy.begin(), soy.end(), "E426"), soy.end());
  EXPECT_EQ(std::find(soy.begin(), soy.end(), "E330"), soy.end());
  EXPECT_EQ(numbers({"--list", "--allergen", "Schwefeldioxid und Sulfite"}),
            (std::vector<std::string>{"E220", "E221", "E222", "E223", "E224", "E226", "E227", "E228"}));
  const std::size_t all = numbers({"--list"}).size();
  EXPECT_EQ(numbers({"--list", "--withdrawn"}).size() + numbers({"--list", "--authorised"}).size(), all);
  EXPECT_EQ(numbers({"--list", "--diet", "nicht-vegan"}).size(),
            numbers({"--list", "--diet", "vegetarisch"}).size() +
                numbers({"--list", "--diet", "nicht vegetarisch"}).size());

  const TerminalResult json = RunTerminal({"--json", "--list", "--allergen", "ei"}, context);
  EXPECT_TRUE(JsonCheck::Valid(json.out)) << json.out;
  EXPECT_NE(
      json.out.find("{\"Nummer\": \"E1105\", \"Bezeichnung\": \"Lysozym\", \"Klassen\": [\"Konservierungsstoff\"], "
                    "\"Ernährung\": \"vegetarisch, nicht vegan\", \"Azofarbstoff\": false, \"Allergene\": "
                    "[\"Ei\"], \"Allergene je nach Herkunft\": [], \"In der EU nicht mehr zugelassen\": false}"),
      std::string::npos)
      << json.out;

  struct Refused {
    std::vector<std::string> args;
    const char* message;
  };
  const Refused refused[] = {
      {{"--list", "--class", "Farbe"}, "enummern: unbekannte Klasse 'Farbe'; bekannt sind: Süßungsmittel, Farbstoff"},
      {{"--list", "--diet", "pflanzlich"},
       "enummern: --diet kennt 'pflanzlich' nicht; möglich sind: vegan, "
       "vegetarisch, nicht-vegan, nicht-vegetarisch, unklar\n"},
      {{"--list", "--allergen", "nuss"}, "enummern: unbekannte Allergengruppe 'nuss'; bekannt sind: gluten"},
      {{"--list", "--withdrawn", "--authorised"}, "enummern: --withdrawn und --authorised schließen sich aus\n"},
      {{"--list", "--class"}, "enummern: --class braucht einen Wert\n"},
      {{"--list", "--azo", "E100"}, "enummern: überzähliges Argument 'E100'\n"},
  };
  for (const Refused& r : refused) {
    const TerminalResult answer = RunTerminal(r.args, context);
    EXPECT_EQ(answer.code, 2) << r.message;
    EXPECT_EQ(answer.err.rfind(r.message, 0), 0u) << answer.err;
  }
  const TerminalResult none = RunTerminal({"--list", "--azo", "--diet", "nicht-vegan"}, context);
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.err, "enummern: Kein Eintrag passt zu diesen Filtern\n");
}
