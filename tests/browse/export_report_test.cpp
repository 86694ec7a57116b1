#include "browse/export_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using enummern::ExportReport;
using enummern::ReportSource;
using enummern::WithStandardCaptions;

namespace {

ReportSource Kurkumin() {
  ReportSource s;
  s.title = " RM  Korvella Datenbank  (E-Nummern) ";
  s.entry.number = "E100";
  s.entry.name = "Kurkumin";
  s.entry.origin = "Gelbwurzel";
  s.entry.use = "Farbstoff";
  s.entry.products = "* KEIN EINTRAG *";
  s.entry.effects = "Keine bekannt";
  return WithStandardCaptions(s);
}

std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(report.substr(start, end - start));
  }
  EXPECT_EQ(start, report.size()) << "the report ends with CR LF";
  return lines;
}

std::size_t CountCrLf(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    ++n;
  }
  return n;
}

} // namespace

TEST(ExportReport, OneEntryWithoutBreaks) {
  const std::string expected = "\r\n"
                               "  RM  Korvella Datenbank  (E-Nummern)\r\n"
                               "  -----------------------------------\r\n"
                               "\r\n"
                               "\r\n"
                               "    Nummer:    Bezeichnung:\r\n"
                               "\r\n"
                               "      E100       Kurkumin\r\n"
                               "\r\n"
                               "\r\n"
                               "    Herkunft:\r\n"
                               "\r\n"
                               "      Gelbwurzel\r\n"
                               "\r\n"
                               "\r\n"
                               "    Verwendung:\r\n"
                               "\r\n"
                               "      Farbstoff\r\n"
                               "\r\n"
                               "\r\n"
                               "    Haupts\xE4"
                               "chliche Produkte:\r\n"
                               "\r\n"
                               "      * KEIN EINTRAG *\r\n"
                               "\r\n"
                               "\r\n"
                               "    Gesundheitliche Auswirkungen:\r\n"
                               "\r\n"
                               "      Keine bekannt\r\n"
                               "\r\n"
                               "\r\n";
  const std::string report = ExportReport(Kurkumin());
  EXPECT_EQ(report, expected);
  const auto lines = Lines(report);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[2].size(), 2u + 35u) << "the rule is as long as the trimmed title";
  EXPECT_EQ(CountCrLf(report), 30u);
  EXPECT_EQ(static_cast<std::size_t>(std::count(report.begin(), report.end(), '\n')), 30u) << "no bare line feeds";
}

TEST(ExportReport, EachBreakInsideAFieldAddsOneLine) {
  struct Case {
    const char* what;
    void (*edit)(ReportSource&);
    std::size_t lines;
  };
  const Case cases[] = {
      {"one in Herkunft", [](ReportSource& s) { s.entry.origin = "Gelbwurzel\r\naus Indien"; }, 31},
      {"two in Auswirkungen", [](ReportSource& s) { s.entry.effects = "a\r\nb\r\nc"; }, 32},
      {"one in each of four fields",
       [](ReportSource& s) {
         s.entry.origin = "a\r\nb";
         s.entry.use = "a\r\nb";
         s.entry.products = "a\r\nb";
         s.entry.effects = "a\r\nb";
       },
       34},
      {"a trailing break", [](ReportSource& s) { s.entry.use = "Farbstoff\r\n"; }, 31},
  };
  for (const Case& c : cases) {
    ReportSource s = Kurkumin();
    c.edit(s);
    EXPECT_EQ(CountCrLf(ExportReport(s)), c.lines) << c.what;
  }
  // The continuation lines of a field are not indented.
  ReportSource s = Kurkumin();
  s.entry.origin = "Gelbwurzel\r\naus Indien";
  const auto lines = Lines(ExportReport(s));
  ASSERT_GE(lines.size(), 17u);
  EXPECT_EQ(lines[12], "      Gelbwurzel");
  EXPECT_EQ(lines[13], "aus Indien");
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[16], "    Verwendung:");
}

TEST(ExportReport, TitleIsTrimmedOfBlanksOnlyAndUnderlinedToItsLength) {
  ReportSource s = Kurkumin();
  s.title = "   Ab  c ";
  const auto lines = Lines(ExportReport(s));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "  Ab  c");
  EXPECT_EQ(lines[2], "  -----");
}

TEST(ExportReport, CaptionsComeFromTheSource) {
  ReportSource s = Kurkumin();
  s.caption(enummern::Field::Name) = "Name:";
  s.caption(enummern::Field::Origin) = "Quelle:";
  const auto lines = Lines(ExportReport(s));
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[5], "    Nummer:    Name:");
  EXPECT_EQ(lines[10], "    Quelle:");
}
