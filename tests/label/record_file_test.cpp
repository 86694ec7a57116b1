#include "label/record_file.h"

#include "db/app_error.h"

#include <gtest/gtest.h>

using namespace enummern;

TEST(RecordFile, ReadsHeadsFieldsAndContinuations) {
  const std::vector<Record> records = ReadRecords("# Kommentar\n"
                                                  "[E 322]\r\n"
                                                  "namen: Lecithine; Lecithin ;; \n"
                                                  "  Eilecithin; Sojalecithin\n"
                                                  "\n"
                                                  "klassen: Emulgator\n"
                                                  "namen: Lezithin\n"
                                                  "[ Gruppe Sulfite ]\n"
                                                  "mitglieder: E 220\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].head, "E 322");
  EXPECT_EQ(records[0].line, 2);
  EXPECT_EQ(records[0].Values("namen"),
            (std::vector<std::string>{"Lecithine", "Lecithin", "Eilecithin", "Sojalecithin", "Lezithin"}));
  EXPECT_EQ(records[0].Value("klassen"), "Emulgator");
  EXPECT_EQ(records[0].Value("fehlt"), "");
  EXPECT_EQ(records[0].fields[1].line, 6);
  EXPECT_EQ(records[1].head, "Gruppe Sulfite");
}

TEST(RecordFile, RefusesWhatIsNoRecordNamingTheLine) {
  const struct {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"field before any head", "namen: x\n", "Zeile 1: Feld ohne Kopfzeile"},
      {"continuation before any field", "[E 100]\n  x\n", "Zeile 2: Fortsetzung ohne Feld"},
      {"line without colon", "[E 100]\n\nKurkumin\n", "Zeile 3: weder Kopfzeile noch Feld (Name: Werte)"},
      {"unclosed head", "[E 100\n", "Zeile 1: Kopfzeile ohne \"]\""},
  };
  for (const auto& c : cases) {
    try {
      ReadRecords(c.text);
      ADD_FAILURE() << c.name;
    } catch (const AppError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}
