// The built program, run as a user would from the terminal: a copy of it next to a test
// database in a temporary folder, since it finds its database through its own location.

#include "browse/lookup.h"
#include "db/cp1252.h"
#include "program/identity.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

using namespace enummern;
using namespace enummern::testing;
namespace fs = std::filesystem;

namespace {

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (const char c : s) {
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return q + "'";
}

class Terminal : public ::testing::Test {
protected:
  void SetUp() override {
    fs::copy_file(ENUMMERN_PROGRAM, program_);
    // Windows-1252 bytes, as the data file holds them.
    WriteDataFile(dir_.File("enummern.dat"), PlainText({
                                                 "E100  Kurkumin",
                                                 " Gelbwurz",
                                                 "-",
                                                 " Senf",
                                                 " ADI 3 mg/kg",
                                                 "E330  Citronens\xE4ure",
                                                 " G\xE4rung",
                                                 "S\xE4uerungsmittel|Antioxidans",
                                                 "Getr\xE4nke",
                                                 "keine",
                                                 "E951  Aspartam (S\xFC\xDFstoff)",
                                                 "-",
                                                 "-",
                                                 "-",
                                                 "-",
                                             }));
  }

  // Runs the program with the arguments (each quoted) from another folder, the environment
  // given first.
  Result Run(const std::vector<std::string>& args, const std::string& env = "QT_QPA_PLATFORM=offscreen") const {
    std::string cmd = "cd / && " + env + " " + Quote(program_);
    for (const auto& a : args) {
      cmd += " " + Quote(a);
    }
    cmd += " >" + Quote(dir_.File("out")) + " 2>" + Quote(dir_.File("err"));
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(dir_.File("out")), ReadBytes(dir_.File("err"))};
  }

  TempDir dir_;
  std::string program_ = dir_.File("enummern");
};

// E330 as the terminal prints it: the report the export window shows (its layout is tested
// with the report), in UTF-8 with LF line ends.
std::string Report330() {
  Entry e;
  e.number = "E330";
  e.name = "Citronens\xE4ure";
  e.origin = "G\xE4rung";
  e.use = "S\xE4uerungsmittel\r\nAntioxidans";
  e.products = "Getr\xE4nke";
  e.effects = "keine";
  std::string text = cp1252::ToUtf8(EntryReport(e, Identity().title));
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) {
    text.erase(at, 1);
  }
  return text;
}
const std::string kReport330 = Report330();

} // namespace

TEST_F(Terminal, ShowPrintsTheExportReportInUtf8) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--show", "E330"}, {"e330"}, {"--show=e330"}, {"--", "E330"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.code, 0) << args[0];
    EXPECT_EQ(r.out, kReport330) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
  }
}

TEST_F(Terminal, SearchAndListPrintOneLineEach) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"--search", "saeure"}, "E330  Citronensäure\n"},
      {{"--search", "SÄURE"}, "E330  Citronensäure\n"},
      {{"--search=süßstoff"}, "E951  Aspartam (Süßstoff)\n"},
      {{"--search", "E"}, "E100  Kurkumin\nE330  Citronensäure\nE951  Aspartam (Süßstoff)\n"},
      {{"--list"}, "E100  Kurkumin\nE330  Citronensäure\nE951  Aspartam (Süßstoff)\n"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.code, 0) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(r.err, "") << c.args[0];
  }
}

TEST_F(Terminal, NothingFoundAndBadArgumentsGoToStandardError) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string errStart;
  };
  const Case cases[] = {
      {{"E9999"}, 1, "enummern: E-Nummer 'E9999' nicht gefunden\n"},
      {{"--show", "E33"}, 1, "enummern: E-Nummer 'E33' nicht gefunden\n"},
      {{"--search", "xyz"},
       1,
       "enummern: Keinen Eintrag gefunden für 'xyz'; alle Texte durchsucht: enummern --fulltext xyz\n"},
      {{"--search", "\xCE\xB2"}, 1, "enummern: Keinen Eintrag gefunden für '\xCE\xB2';"}, // β: no byte
      {{"--bogus"}, 2, "enummern: unbekannte Option '--bogus'\nAufruf: enummern"},
      {{"--show"}, 2, "enummern: --show braucht eine E-Nummer\nAufruf: enummern"},
      {{"--search", ""}, 2, "enummern: --search braucht ein Wort\nAufruf: enummern"},
      {{"E100", "--list"}, 2, "enummern: überzähliges Argument '--list'\nAufruf: enummern"},
      {{"--list", "E100"}, 2, "enummern: überzähliges Argument 'E100'\nAufruf: enummern"},
      {{""}, 2, "enummern: leeres Argument\nAufruf: enummern"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << c.errStart;
    EXPECT_EQ(r.out, "") << c.errStart;
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
  }
}

TEST_F(Terminal, SeveralNumbersAndAnUnknownOne) {
  const Result r = Run({"E330", "E 999", "e-100"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out.substr(0, kReport330.size()), kReport330);
  EXPECT_NE(r.out.find("      E100       Kurkumin\n"), std::string::npos);
  EXPECT_EQ(r.err, "enummern: E-Nummer 'E 999' nicht gefunden\n");
}

// The list through a pipe, and each JSON answer through a JSON reader of its own.
TEST_F(Terminal, IngredientsFromAPipeAndJsonForScripts) {
  const std::string program = Quote(program_);
  const std::string out = " >" + Quote(dir_.File("out"));
  ASSERT_EQ(std::system(("cd / && printf 'Zucker, S\303\244uerungsmittel:\\nCitronens\303\244ure, E 951' | " + program +
                         " --ingredients" + out)
                            .c_str()),
            0);
  // Named by its number next to sugar: the statements in that form, and the verdict after the rows.
  EXPECT_EQ(ReadBytes(dir_.File("out")),
            "E330  Citronensäure\nE951  Aspartam (Süßstoff) – Pflichthinweis: „mit Zucker(n) und Süßungsmittel(n)“; "
            "Pflichthinweis: „Enthält Aspartam (eine Phenylalaninquelle)“\n\nZusammenfassung:\n"
            "Ernährung: keine tierische Zutat gefunden\nAllergene: keine gefunden\n");

  if (std::system("python3 -c '' 2>/dev/null") != 0) {
    GTEST_SKIP() << "python3 fehlt";
  }
  for (const std::string args :
       {"E330 E999", "--search e", "--fulltext senf", "--list", "--ingredients 'E 100, E 330'"}) {
    const std::string cmd = "cd / && " + program + " --json " + args + " 2>/dev/null | python3 -m json.tool" + out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << args;
  }
  EXPECT_NE(ReadBytes(dir_.File("out")).find("\"Nummer\": \"E100\""), std::string::npos);
}

// An input of many megabytes is no ingredient list: the program reads no more than its limit and
// says so, and --json still gives a list.
TEST_F(Terminal, StandardInputBeyondItsLimitIsRefused) {
  const std::string program = Quote(program_);
  const std::string err = " 2>" + Quote(dir_.File("err"));
  const std::string cmd =
      "cd / && head -c 17000000 /dev/zero | " + program + " --json --ingredients >" + Quote(dir_.File("out")) + err;
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(ReadBytes(dir_.File("out")), "[]\n");
  EXPECT_EQ(ReadBytes(dir_.File("err")), "enummern: Standardeingabe zu groß (höchstens 16 MB)\n");
}

// A full disk or a closed output must not pass for success.
TEST_F(Terminal, OutputThatCannotBeWrittenExitsWithOne) {
  if (!fs::exists("/dev/full")) {
    GTEST_SKIP() << "/dev/full fehlt";
  }
  const std::string cmd = "cd / && " + Quote(program_) + " --list >/dev/full 2>" + Quote(dir_.File("err"));
  const int raw = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(ReadBytes(dir_.File("err")), "enummern: Ausgabe fehlgeschlagen\n");
}

TEST_F(Terminal, VersionAndHelp) {
  const Result version = Run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.substr(0, version.out.find('\n') + 1), "enummern " + cp1252::ToUtf8(Identity().version) + "\n");
  for (const char* help : {"--help", "-h"}) {
    const Result r = Run({help});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.substr(0, 36), "Aufruf: enummern [E-NUMMER | OPTION]");
    EXPECT_NE(r.out.find("--search WORT"), std::string::npos);
  }
}

TEST_F(Terminal, MissingIndexIsBuiltQuietlyOffTerminal) {
  ASSERT_FALSE(fs::exists(dir_.File("enummern.idx")));
  const Result r = Run({"--list"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "") << "no progress when standard error is no terminal";
  EXPECT_TRUE(fs::exists(dir_.File("enummern.idx")));
  EXPECT_EQ(r.out.substr(0, 15), "E100  Kurkumin\n");
}

TEST_F(Terminal, IndexProgressOnATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "script (bsdutils) fehlt";
  }
  // script gives the program a terminal for both of its outputs.
  const std::string cmd = "cd / && QT_QPA_PLATFORM=offscreen script -qec " + Quote(Quote(program_) + " --list") +
                          " /dev/null >" + Quote(dir_.File("tty"));
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string tty = ReadBytes(dir_.File("tty"));
  EXPECT_NE(tty.find("\rIndex wird erstellt: 100%"), std::string::npos) << tty;
  EXPECT_NE(tty.find("E951  Aspartam"), std::string::npos) << tty;
}

TEST_F(Terminal, DatabaseFailuresExitWithOne) {
  // A folder where the index belongs takes no index: the answer comes from one in the user's
  // cache.
  fs::create_directory(dir_.File("enummern.idx"));
  Result r = Run({"E100"}, "XDG_CACHE_HOME=" + Quote(dir_.File("cache")) + " QT_QPA_PLATFORM=offscreen");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(fs::is_empty(dir_.File("cache/enummern")));
  fs::remove(dir_.File("enummern.idx"));

  fs::remove(dir_.File("enummern.dat"));
  r = Run({"--list"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "enummern: Datenbank '" + dir_.File("enummern.dat") + "' nicht gefunden\n");
  EXPECT_EQ(Run({"--version"}).code, 0) << "needs no database";
}

TEST_F(Terminal, AnswersWithoutAnyDisplay) {
  // Were a window system needed, Qt would abort here for want of a display.
  const Result r = Run({"E100"}, "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 1), "\n");
}

TEST_F(Terminal, LinksNoQtLibrary) {
  // The libraries the loader maps for the program, before any code of ours runs.
  const std::string cmd = "readelf -d " + Quote(program_) + " >" + Quote(dir_.File("needed"));
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "readelf fehlt";
  const std::string needed = ReadBytes(dir_.File("needed"));
  EXPECT_NE(needed.find("(NEEDED)"), std::string::npos) << needed;
  EXPECT_EQ(needed.find("libQt"), std::string::npos) << needed;
}

TEST_F(Terminal, AStartWithoutArgumentsBecomesTheWindowProgramBesideIt) {
  // A stand-in for the window program that notes the arguments it was given.
  const std::string window = dir_.File("enummern-window");
  WriteBytes(window,
             "#!/bin/sh\nfor a; do printf '[%s]' \"$a\"; done >" + Quote(dir_.File("window-args")) + "\nexit 7\n");
  fs::permissions(window, fs::perms::owner_exec, fs::perm_options::add);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* windowArgs; // nullptr: answered in the terminal
  };
  const Case cases[] = {
      {"no arguments", {}, ""},
      {"the ingredient-list window", {"--ingredients-window"}, "[--ingredients-window]"},
      {"a look-up", {"E100"}, nullptr},
      {"an empty word is an argument", {""}, nullptr},
  };
  for (const auto& c : cases) {
    fs::remove(dir_.File("window-args"));
    const Result r = Run(c.args);
    if (c.windowArgs != nullptr) {
      EXPECT_EQ(r.code, 7) << c.name << ": the window's exit code is the program's";
      EXPECT_EQ(ReadBytes(dir_.File("window-args")), c.windowArgs) << c.name;
    } else {
      EXPECT_FALSE(fs::exists(dir_.File("window-args"))) << c.name;
      EXPECT_NE(r.code, 7) << c.name;
    }
  }
}

TEST_F(Terminal, AMissingWindowProgramIsReported) {
  const Result r = Run({});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "enummern: Das Fensterprogramm '" + dir_.File("enummern-window") + "' fehlt\n");
  EXPECT_EQ(r.out, "");
  // Present but not runnable.
  WriteBytes(dir_.File("enummern-window"), "kein Programm");
  const Result denied = Run({});
  EXPECT_EQ(denied.code, 1);
  EXPECT_EQ(denied.err,
            "enummern: Das Fensterprogramm '" + dir_.File("enummern-window") + "' lässt sich nicht starten\n");
}

TEST_F(Terminal, WithoutADisplayTheWindowSaysSoAndHowToUseTheTerminal) {
  fs::copy_file(ENUMMERN_WINDOW_PROGRAM, dir_.File("enummern-window"));
  const std::string message = "enummern: Kann kein Fenster öffnen: keine grafische Anzeige (weder DISPLAY noch "
                              "WAYLAND_DISPLAY ist gesetzt).\nWie das Programm im Terminal arbeitet, zeigt: "
                              "enummern --help\n";
  for (const char* env :
       {"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "env -u QT_QPA_PLATFORM DISPLAY= WAYLAND_DISPLAY="}) {
    const Result r = Run({}, env);
    EXPECT_EQ(r.code, 1) << env;
    EXPECT_EQ(r.err, message) << env;
    EXPECT_EQ(r.out, "") << env;
  }
  // A display that is named but does not answer: said in German, naming it, instead of Qt's
  // abort (exit 134) with the advice to reinstall.
  for (const char* env :
       {"env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987", "env DISPLAY=:987 QT_QPA_PLATFORM=xcb"}) {
    const Result r = Run({}, env);
    EXPECT_EQ(r.code, 1) << env;
    EXPECT_EQ(r.err, "enummern: Kann kein Fenster öffnen: die grafische Anzeige DISPLAY=':987' ist nicht erreichbar.\n"
                     "Wie das Programm im Terminal arbeitet, zeigt: enummern --help\n")
        << env;
  }
}
