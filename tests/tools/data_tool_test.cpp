#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace enummern::testing;

namespace {

struct Result {
  int status;
  std::string out;
};

// Runs the tool with a shell-quoted argument list; standard error joins the output.
Result Tool(const std::string& args) {
  const std::string cmd = std::string("'") + ENUMMERN_DATA_TOOL + "' " + args + " 2>&1";
  const CommandResult run = RunCommand(cmd);
  return {run.status, run.out};
}

std::string Q(const std::string& path) {
  return "'" + path + "'";
}

} // namespace

TEST(DataTool, EncodeDecodeRoundTripAndShow) {
  TempDir dir;
  const std::string source = "Vorspann\nE100  Kurkumin\r\nGelbwurz\n Eier|und Milch\n-\nADI: 3 mg/kg\n";
  WriteBytes(dir.File("in.txt"), source);
  ASSERT_EQ(Tool("encode " + Q(dir.File("in.txt")) + " " + Q(dir.File("d.dat"))).status, 0);
  EXPECT_EQ(Tool("decode " + Q(dir.File("d.dat"))).out,
            "Vorspann\nE100  Kurkumin\nGelbwurz\n Eier|und Milch\n-\nADI: 3 mg/kg\n");
  EXPECT_EQ(Tool("decode --cp1252 " + Q(dir.File("d.dat"))).out,
            "Vorspann\r\nE100  Kurkumin\r\nGelbwurz\r\n Eier|und Milch\r\n-\r\nADI: 3 mg/kg\r\n");
  ASSERT_EQ(Tool("index " + Q(dir.File("d.dat")) + " " + Q(dir.File("d.idx"))).status, 0);
  const Result shown = Tool("show " + Q(dir.File("d.dat")) + " " + Q(dir.File("d.idx")) + " 1");
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out, "{\"Nummer\": \"E100\", \"Bezeichnung\": \"Kurkumin\", \"Herkunft\": \"Gelbwurz\", "
                       "\"Verwendung\": \"Eier\\r\\nund Milch\", \"Hauptsächliche Produkte\": \"* KEIN EINTRAG *\", "
                       "\"Gesundheitliche Auswirkungen\": \"ADI: 3 mg/kg\"}\n");
  for (const char* n : {"2", "-1", "922337203685477580", "9223372036854775807"}) {
    const Result past = Tool("show " + Q(dir.File("d.dat")) + " " + Q(dir.File("d.idx")) + " " + n);
    EXPECT_EQ(past.status, 2) << n;
    EXPECT_NE(past.out.find("Ungültige Datensatznummer"), std::string::npos) << n << ": " << past.out;
  }
}

TEST(DataTool, UnmappableCharacterIsAnErrorAndWritesNothing) {
  TempDir dir;
  WriteBytes(dir.File("in.txt"), "E100  a\nbeta \xCE\xB2 x\n");
  const Result r = Tool("encode " + Q(dir.File("in.txt")) + " " + Q(dir.File("d.dat")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":2:6:"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("d.dat")));
}

TEST(DataTool, CheckReportsEveryRule) {
  TempDir dir;
  const std::string longLine(256, 'x');
  WriteBytes(dir.File("bad.txt"), "E1   \nh\nv\np\n" + longLine + "\n*\nE2    x\nh\n" + longLine + "\np\n");
  const Result r = Tool("check " + Q(dir.File("bad.txt")));
  EXPECT_EQ(r.status, 1);
  for (const char* expected :
       {"bad.txt:1: Zeile 1 ist kürzer als 6 Zeichen", "bad.txt:6: Zeile \"*\"", "bad.txt:7: Eintrag hat nur 4 Zeilen",
        "bad.txt:9: Zeile ist 256 Bytes", "bad.txt:5: Zeile ist 256 Bytes"}) {
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
  }
  EXPECT_EQ(Tool("check " + Q(ENUMMERN_DATA_SOURCE)).status, 0);
}

// The label vocabulary against the data file: the shipped pair keeps every rule; a faulty one
// names each fault by its line.
TEST(DataTool, CheckOfTheVocabulary) {
  EXPECT_EQ(Tool("check " + Q(ENUMMERN_DATA_SOURCE) + " " + Q(ENUMMERN_VOCABULARY)).out, "");
  EXPECT_EQ(Tool("check " + Q(ENUMMERN_VOCABULARY)).out, ""); // against enummern.txt beside it
  TempDir dir;
  WriteBytes(dir.File("d.txt"), "E100  Kurkumin\nh\nv\np\na\nE101  Riboflavin\nh\nv\np\na\n"
                                "E102  Tartrazin\nh\nv\np\na\n");
  WriteBytes(dir.File("w.txt"), "[E 100]\nnamen: Kurkumin; Gelb\n"
                                "[E 101]\nnamen: Riboflavin; Ei\n"
                                "[E 102]\nnamen: Gelb\n"
                                "[E 999]\nnamen: Xyzolin\n"
                                "[Gruppe Farben]\nmitglieder: E 100\u2013E 104\nnamen: Farben\n");
  const Result r = Tool("check " + Q(dir.File("d.txt")) + " " + Q(dir.File("w.txt")));
  EXPECT_EQ(r.status, 1);
  const std::string at = dir.File("w.txt") + ":";
  for (const std::string& expected :
       {at + "3: Name mit weniger als drei Buchstaben: Ei", at + "7: Eintrag E999 fehlt in der Datendatei",
        at + "9: Gruppe Farben: Mitglied E104 fehlt in der Datendatei",
        at + "1: Name ohne Gruppe auf mehreren Einträgen (E100, E102)"}) {
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
  }
  // An entry whose only name another entry takes first is reached by none.
  WriteBytes(dir.File("w.txt"), "[Gruppe Gelb]\nmitglieder: E 102\nnamen: Kurkuma\n[E 102]\nnamen: Kurkuma\n");
  WriteBytes(dir.File("d.txt"), "E102  Gelb\nh\nv\np\na\nE103  Kurkuma\nh\nv\np\na\n");
  EXPECT_NE(Tool("check " + Q(dir.File("d.txt")) + " " + Q(dir.File("w.txt"))).out.find("E103: kein Etikettenname"),
            std::string::npos);
}

// The origin line ends with one of the four diet statements; E-numbers in the texts read "E 330".
TEST(DataTool, CheckReportsDietStatementAndNumberReferences) {
  TempDir dir;
  WriteBytes(dir.File("in.txt"),
             "E1    gut\nAus E 330. Vegan.\nwie E 150d und E 160b(i)\np\na\n"
             "E2    ohne\nNicht tierischen Ursprungs.\nv\np\na\n"
             "E3    doppelt\nVegan. Aus Mais. Vegan.\nv\np\na\n"
             "E4    Nummern\nVegan.\nwie E330\nDie E-Nr. und E-150a\nZusatzstoffe(E330) und PE300\n");
  const Result r = Tool("check " + Q(dir.File("in.txt")));
  EXPECT_EQ(r.status, 1);
  const std::string at = dir.File("in.txt") + ":";
  const std::string expected = at + "7: Herkunft endet nicht mit einer der vier Ernährungsangaben" +
                               " (\"Vegan.\", \"Vegetarisch, nicht vegan.\", \"Tierischen Ursprungs, nicht " +
                               "vegetarisch.\", \"Je nach Herstellung tierischen oder pflanzlichen Ursprungs.\")\n" +
                               at + "12: Herkunft nennt \"Vegan.\" nicht nur am Ende\n" + at +
                               "18: E-Nummer \"E330\" im Text: \"E 330\" schreiben\n" + at +
                               "19: E-Nummer \"E-150a\" im Text: \"E 150a\" schreiben\n" + at +
                               "20: E-Nummer \"E330\" im Text: \"E 330\" schreiben\n";
  EXPECT_EQ(r.out, expected);
}

// The health line: never a lone "-", every ADI and every finding with its body and year, the
// ADI first, one wording per meaning, no leading blank, and the statements a label must carry
// for the additive's class. Each row is one
// entry's health line and the message it must draw; an empty message means it passes.
TEST(DataTool, CheckReportsHealthTextRules) {
  struct Case {
    const char* number;
    const char* health;
    const char* message;
  };
  const Case cases[] = {
      {"E100", "-", "Gesundheitszeile ist \"-\""},
      {"E100", "ADI: 3 mg/kg Körpergewicht (EFSA 2010).", ""},
      {"E100", "ADI: 3 mg/kg Körpergewicht.", "ADI-Angabe ohne Stelle und Jahr"},
      {"E100", "ADI: 3 mg/kg Körpergewicht (EFSA).", "ADI-Angabe ohne Stelle und Jahr"},
      {"E100", "Die EFSA (2010) sieht keine Bedenken.|Der ADI gilt seit 2010.", "ADI-Angabe ohne Stelle und Jahr"},
      {"E100", "ADI: nicht nötig (JECFA 1973).", ""},
      {"E100", "ADI: nicht ableitbar, Daten unzureichend (EFSA 2015).", ""},
      {"E100", "ADI nicht festgelegt (EFSA 2017).", "\"nicht festgelegt\" nicht verwenden"},
      {"E100", "Die EFSA (2017) sieht keine Bedenken; ein ADI ist nicht nötig.",
       "\"ADI ist nicht nötig\" nicht verwenden"},
      {"E100", "Dafür gibt es keinen eigenen ADI (EFSA 2016).", "\"kein ADI\" ist mehrdeutig"},
      {"E100", "Die EFSA stufte es 2007 als bedenklich ein; kein gültiger ADI.", "\"kein ADI\" ist mehrdeutig"},
      {"E200", "Gruppen-ADI für E 200 und E 202: 11 mg/kg Körpergewicht (EFSA 2019).", ""},
      {"E200", "Gruppen-ADI mit E 202: 11 mg/kg Körpergewicht (EFSA 2019).", "Gruppen-ADI in fester Form schreiben"},
      {"E432", "Gruppen-ADI (E 432 bis E 436): 25 mg/kg Körpergewicht (EFSA 2015).",
       "Gruppen-ADI in fester Form schreiben"},
      {"E214", "Gruppen-ADI für Methyl- und Ethylparaben: 10 mg/kg Körpergewicht (EFSA 2004).",
       "Gruppen-ADI in fester Form schreiben"},
      {"E385", "ADI (JECFA 1973): 2,5 mg/kg Körpergewicht.", "ADI in fester Form schreiben"},
      {"E385", "Wie E 386. ADI: etwa 2,5 mg/kg Körpergewicht (JECFA 1973).", "ADI in fester Form schreiben"},
      {"E552", "Der frühere Gruppen-ADI für Silicate gilt als überholt (EFSA 2018).", ""},
      {"E316", "ADI: 6 mg/kg Körpergewicht (EFSA 2016, gemeinsam mit E 315).", "\"gemeinsam mit E\" nicht verwenden"},
      {"E338", "Gruppen-ADI für E 338 bis E 452: 40 mg Phosphor/kg Körpergewicht (EFSA 2019).",
       "\"mg Phosphor/kg\" nicht verwenden"},
      {"E620", "Gruppen-ADI für E 620 bis E 625: 30 mg/kg Körpergewicht, als Glutaminsäure (EFSA 2017).",
       "\"Körpergewicht, als \" nicht verwenden"},
      {"E955", "ADI: 15 mg/kg Körpergewicht (SCF 2000).", "Pflichthinweis fehlt (Süßungsmittel)"},
      {"E955", "ADI: 15 mg/kg Körpergewicht (SCF 2000).|Pflichthinweis: „mit Süßungsmittel(n)“.", ""},
      {"E420", "Pflichthinweis: „mit Süßungsmittel(n)“.", "Pflichthinweis fehlt (Polyole)"},
      {"E962", "Pflichthinweis: „mit Süßungsmittel(n)“. Pflichthinweis: „Enthält eine Phenylalaninquelle“.",
       "Pflichthinweis fehlt (Aspartam)"},
      {"E129", "Kann Aktivität und Aufmerksamkeit bei Kindern beeinträchtigen.",
       "Pflichthinweis fehlt (die sechs Azo- und Chinolinfarbstoffe)"},
      {"E941", "Ungiftig.", "Pflichthinweis fehlt (Packgase)"},
      {"E941", "Ungiftig.|Pflichthinweis: „unter Schutzatmosphäre verpackt“.", ""},
      {"E100", "Die EFSA sah 2019 keine Bedenken; zuvor hatte der SCF es gebilligt.", ""},
      {"E100", "Ungiftig. Eine Bewertung als Zusatzstoff durch EFSA oder JECFA ist nicht bekannt.", ""},
      {"E100", "Die EFSA hält es als Überzugsmittel für unbedenklich.", "Bewertung ohne Jahr"},
      {"E100", "Keine Sicherheitsbedenken bei den zugelassenen Verwendungen (EFSA).", "Bewertung ohne Jahr"},
      {"E160f", "Keine aktuelle Bewertung durch die EFSA, da nicht mehr verwendet.", ""},
      {"E100", "Nach EFSA-Schätzungen können Kinder den Wert überschreiten.", "Bewertung ohne Jahr"},
      {"E100", "ADI: 3 mg/kg Körpergewicht (EFSA 2010). Die JECFA sah u. a. Bedenken.", "Bewertung ohne Jahr"},
      {"E551", "Wird kaum aufgenommen.|ADI: nicht nötig (EFSA 2024).", "ADI-Angabe an den Anfang"},
      {"E551", "Wird kaum aufgenommen. ADI: nicht nötig (EFSA 2024).", "ADI-Angabe an den Anfang"},
      {"E353", "Wird gespalten; für sie gilt der Gruppen-ADI für E 334 bis E 337 (EFSA 2020).",
       "\"gilt der Gruppen-ADI\" nicht verwenden"},
      {"E100", " Dafür gibt es keine Bedenken.", "Zeile beginnt mit einem Leerzeichen"},
      {"E420", "Gilt als zahnschonend.", "\"zahnschonend\" nicht verwenden"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    WriteBytes(dir.File("in.txt"), std::string(c.number) + "  Name\nAus Mais. Vegan.\nv\np\n" + c.health + "\n");
    const Result r = Tool("check " + Q(dir.File("in.txt")));
    if (*c.message == '\0') {
      EXPECT_EQ(r.status, 0) << c.number << " " << c.health << "\n" << r.out;
    } else {
      EXPECT_EQ(r.status, 1) << c.health;
      EXPECT_NE(r.out.find(dir.File("in.txt") + ":5: " + c.message), std::string::npos) << c.health << "\n" << r.out;
    }
  }
}

// Entries stand in number order as labels list them, each number once.
TEST(DataTool, CheckReportsNumberOrder) {
  TempDir dir;
  const std::string body = "Aus Mais. Vegan.\nv\np\nh\n";
  WriteBytes(dir.File("in.txt"), "E160a a\n" + body + "E160b b\n" + body + "E161b c\n" + body + "E999  d\n" + body +
                                     "E1105 e\n" + body + "E535  f\n" + body + "E534  g\n" + body + "E534  h\n" + body);
  const Result r = Tool("check " + Q(dir.File("in.txt")));
  const std::string at = dir.File("in.txt") + ":";
  EXPECT_EQ(r.out, at + "26: E-Nummer E535 steht nach E1105: Einträge nach Nummern ordnen\n" + at +
                       "31: E-Nummer E534 steht nach E535: Einträge nach Nummern ordnen\n" + at +
                       "36: E-Nummer E534 steht doppelt\n");
}

TEST(DataTool, ProgressAndArgumentErrors) {
  TempDir dir;
  WriteDataFile(dir.File("d.dat"), std::string(98, 'x') + "\r\n");
  const Result r = Tool("index " + Q(dir.File("d.dat")) + " " + Q(dir.File("d.idx")) + " --progress");
  EXPECT_EQ(r.out.substr(0, 9), "1 1\n2 1\n3");
  EXPECT_NE(r.out.find("100 53\n"), std::string::npos);
  EXPECT_EQ(Tool("").status, 2);
  EXPECT_EQ(Tool("frobnicate").status, 2);
  EXPECT_EQ(Tool("show a b").status, 2);
  EXPECT_EQ(Tool("decode " + Q(dir.File("fehlt.dat"))).status, 1);
  EXPECT_EQ(Tool("index --help").status, 0);
}

// A folder given as a file, or a file that cannot be made, is an error naming the file; the
// tool never aborts and never leaves half a file.
TEST(DataTool, FileErrorsNameTheFile) {
  TempDir dir;
  WriteBytes(dir.File("in.txt"), "E100  Kurkumin\nh\nv\np\na\n");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"decode " + Q(dir.path().string()), "Kann '" + dir.path().string() + "' nicht lesen: "},
      {"check --dat " + Q(dir.path().string()), "Kann '" + dir.path().string() + "' nicht lesen: "},
      {"encode " + Q(dir.File("in.txt")) + " " + Q(dir.File("fehlt/d.dat")),
       "Kann '" + dir.File("fehlt/d.dat") + "' nicht schreiben: "},
  };
  for (const Case& c : cases) {
    const Result r = Tool(c.args);
    EXPECT_EQ(r.status, 1) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("fehlt")));
}

// The tool shares the program's index writer: a link planted at its temporary name is removed,
// never written through.
TEST(DataTool, IndexIsNotWrittenThroughAPlantedLink) {
  for (const bool dangling : {false, true}) {
    TempDir dir;
    TempDir elsewhere;
    const std::string victim = elsewhere.File("briefe.txt");
    WriteBytes(victim, "nicht anfassen");
    WriteDataFile(dir.File("d.dat"), PlainText(SampleEntry(1)));
    std::filesystem::create_symlink(dangling ? victim + ".neu" : victim, dir.File("d.idx.tmp"));
    const Result r = Tool("index " + Q(dir.File("d.dat")) + " " + Q(dir.File("d.idx")));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ReadBytes(victim), "nicht anfassen") << dangling;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(victim + ".neu"))) << dangling;
    EXPECT_EQ(ReadBytes(dir.File("d.idx")), FreshIndex(dir.File("d.dat"), elsewhere)) << dangling;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.File("d.idx.tmp")))) << dangling;
  }
}

// The properties file is held against the entry texts of the source beside it.
TEST(DataTool, CheckHoldsPropertiesAgainstTheEntryTexts) {
  TempDir dir;
  WriteBytes(dir.File("enummern.txt"),
             "E102  Tartrazin\nSynthetischer Azofarbstoff. Vegan.\nFarbstoff (gelb).\np\n"
             "Pflichthinweis: \xE2\x80\x9EKann Aktivit\xC3\xA4t und Aufmerksamkeit bei Kindern beeintr\xC3\xA4"
             "chtigen\xE2\x80\x9C.\n"
             "E104  Chinolingelb\nGelber Farbstoff (kein Azofarbstoff). Vegan.\nFarbstoff.\np\na\n"
             "E120  Karmin\nAus Schildl\xC3\xA4usen. Tierischen Ursprungs, nicht vegetarisch.\nFarbstoff.\np\na\n"
             "E128  Rot 2G\nAzofarbstoff. Vegan.\nFarbstoff. In der EU nicht mehr zugelassen.\np\na\n");
  const std::string head = "[Klassen]\nnamen: Farbstoff; Emulgator\n"
                           "[Pflichthinweis Farbstoffe]\n"
                           "wortlaut: Kann Aktivit\xC3\xA4t und Aufmerksamkeit bei Kindern beeintr\xC3\xA4"
                           "chtigen\n";
  WriteBytes(
      dir.File("eigenschaften.txt"),
      head + "[E 102]\nklassen: Farbstoff\nern\xC3\xA4hrung: vegan\nazofarbstoff: ja\npflichthinweise: Farbstoffe\n" +
          "[E 104]\nklassen: Farbstoff\nern\xC3\xA4hrung: vegan\n" +
          "[E 120]\nklassen: Farbstoff\nern\xC3\xA4hrung: nicht vegetarisch\n" +
          "[E 128]\nklassen: Farbstoff\nern\xC3\xA4hrung: vegan\nazofarbstoff: ja\nstatus: nicht mehr zugelassen\n");
  EXPECT_EQ(Tool("check " + Q(dir.File("eigenschaften.txt"))).out, "");

  WriteBytes(
      dir.File("eigenschaften.txt"),
      head + "[E 102]\nklassen: Farbstoff\nern\xC3\xA4hrung: vegan\n" +
          "[E 104]\nklassen: Emulgator\nern\xC3\xA4hrung: vegan\nazofarbstoff: ja\npflichthinweise: Farbstoffe\n" +
          "[E 120]\nklassen: Farbstoff\nern\xC3\xA4hrung: vegetarisch\n" +
          "[E 999]\nklassen: Farbstoff\nern\xC3\xA4hrung: vegan\n");
  const Result r = Tool("check " + Q(dir.File("eigenschaften.txt")));
  EXPECT_EQ(r.status, 1);
  const std::string at = dir.File("eigenschaften.txt") + ":";
  for (const std::string& expected : {
           at + "5: E 102: die Herkunft nennt einen Azofarbstoff, azofarbstoff: ja fehlt",
           at + "5: E 102: der Gesundheitstext nennt Pflichthinweis: \xE2\x80\x9EKann Aktivit\xC3\xA4t",
           at + "9: E 104: Klasse \"Emulgator\" steht nicht in der Verwendung",
           at + "11: E 104: azofarbstoff: ja, aber die Herkunft nennt keinen Azofarbstoff",
           at + "12: E 104: Pflichthinweis \"Farbstoffe\" steht nicht im Gesundheitstext",
           at + "15: E 120: ern\xC3\xA4hrung \"vegetarisch, nicht vegan\", aber der Text sagt \"Tierischen Ursprungs",
           at + "16: E 999: kein Eintrag mit dieser Nummer in der Datenbank",
           at + "16: kein Datensatz f\xC3\xBCr E128",
       }) {
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
  }

  // A record the program cannot use is named by its line.
  WriteBytes(dir.File("eigenschaften.txt"), head + "[E 102]\nklassen: Farbstoff\nern\xC3\xA4hrung: pflanzlich\n");
  EXPECT_NE(Tool("check " + Q(dir.File("eigenschaften.txt"))).out.find(":7: Zeile 7: ern\xC3\xA4hrung ist vegan"),
            std::string::npos);
}

TEST(DataTool, ShippedPropertiesKeepTheRules) {
  const Result r = Tool("check " + Q(ENUMMERN_PROPERTIES_SOURCE));
  EXPECT_EQ(r.status, 0) << r.out;
}
