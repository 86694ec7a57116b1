// The export window: the report of the entry on display, editing it, and the copy to the
// clipboard.

#include "browse/export_report.h"
#include "ui/export_window.h"
#include "ui/text_edge.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

// Entry 2 of three: a break in Herkunft, no Produkte.
TestDatabase Kurkumin() {
  std::vector<std::string> lines = SampleEntry(1);
  lines.insert(lines.end(), {"E100  Kurkumin", "Gelbwurzel|aus Indien", "Farbstoff", "-", "Keine bekannt"});
  const auto third = SampleEntry(3);
  lines.insert(lines.end(), third.begin(), third.end());
  return TestDatabase(lines);
}

// Entry 2 as the report shows it under the test window's title; the report's layout is tested
// with the report itself, so this checks that the window shows the entry on display.
QString Report() {
  ReportSource s;
  s.title = " RM  Korvella Datenbank  (E-Nummern) ";
  s.entry.number = "E100";
  s.entry.name = "Kurkumin";
  s.entry.origin = "Gelbwurzel\r\naus Indien";
  s.entry.use = "Farbstoff";
  s.entry.products = "* KEIN EINTRAG *";
  s.entry.effects = "Keine bekannt";
  return ui::FromCp1252(ExportReport(WithStandardCaptions(s)));
}
const QString kReport = Report();

} // namespace

TEST(ExportWindow, ShowsTheReportOfTheEntryOnDisplayInAMonospacedFont) {
  auto db = Kurkumin();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::mouseClick(NextButton(f), Qt::LeftButton);
  ASSERT_EQ(NumberField(f)->text(), "E100");
  QString title, report;
  bool fixedPitch = false;
  auto modal = WhenOpen<ui::ExportWindow>(f, [&](ui::ExportWindow& d) {
    title = d.windowTitle();
    report = d.ReportText();
    fixedPitch = QFontInfo(ReportBox(d)->font()).fixedPitch();
    QTest::mouseClick(ExitButton(d), Qt::LeftButton);
  });
  QTest::mouseClick(ExportButton(f), Qt::LeftButton);
  ASSERT_TRUE(modal->opened);
  EXPECT_FALSE(modal->leftOpen);
  EXPECT_EQ(title, " Export ...");
  EXPECT_EQ(report, kReport);
  EXPECT_EQ(report.count(QStringLiteral("\r\n")), 31) << "thirty lines and one for the break in Herkunft";
  EXPECT_EQ(report.count(QLatin1Char('\n')), 31) << "no bare line feeds";
  EXPECT_TRUE(fixedPitch);
  EXPECT_EQ(NumberField(f)->text(), "E100");
}

TEST(ExportWindow, CopiesTheEditedTextWithLfAndReopensWithAFreshReport) {
  auto db = Kurkumin();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::mouseClick(NextButton(f), Qt::LeftButton);
  QApplication::clipboard()->setText("vorher");
  QString first, second;
  auto modal = WhenOpen<ui::ExportWindow>(f, [&](ui::ExportWindow& d) {
    ReportBox(d)->moveCursor(QTextCursor::Start);
    QTest::keyClicks(ReportBox(d), "Notiz");
    QTest::keyClick(ReportBox(d), Qt::Key_Return); // a new line in the box, not the dialog's button
    ASSERT_TRUE(d.isVisible());
    QTest::mouseClick(CopyButton(d), Qt::LeftButton);
    first = QApplication::clipboard()->text();
    QTest::mouseClick(CopyButton(d), Qt::LeftButton);
    second = QApplication::clipboard()->text();
    EXPECT_TRUE(d.isVisible()) << "copying keeps the window open";
    QTest::keyClick(ReportBox(d), Qt::Key_Escape);
  });
  QTest::mouseClick(ExportButton(f), Qt::LeftButton);
  ASSERT_TRUE(modal->opened);
  EXPECT_FALSE(modal->leftOpen) << "Escape closes it";
  // The clipboard has the platform's line ends: no CR to double every break when pasted.
  EXPECT_EQ(first, "Notiz\n" + QString(kReport).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_FALSE(first.contains(QLatin1Char('\r')));
  EXPECT_EQ(second, first);

  QString reopened;
  auto again = WhenOpen<ui::ExportWindow>(f, [&](ui::ExportWindow& d) {
    reopened = d.ReportText();
    QTest::mouseClick(ExitButton(d), Qt::LeftButton);
  });
  QTest::mouseClick(ExportButton(f), Qt::LeftButton);
  ASSERT_TRUE(again->opened);
  EXPECT_FALSE(again->leftOpen);
  EXPECT_EQ(reopened, kReport) << "the edit is gone";
  EXPECT_EQ(QApplication::clipboard()->text(), first) << "closing leaves the clipboard alone";
}

TEST(ExportWindow, ReportFollowsTheEntryOnDisplay) {
  auto db = Kurkumin();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QString report;
  auto modal = WhenOpen<ui::ExportWindow>(f, [&](ui::ExportWindow& d) {
    report = d.ReportText();
    d.close();
  });
  QTest::mouseClick(ExportButton(f), Qt::LeftButton);
  ASSERT_TRUE(modal->opened);
  EXPECT_FALSE(modal->leftOpen);
  EXPECT_TRUE(report.contains("\r\n      E1       Name 1\r\n")) << report.toStdString();
  EXPECT_TRUE(report.contains("\r\n      Herkunft 1\r\n")) << report.toStdString();
  EXPECT_EQ(report.count(QStringLiteral("\r\n")), 30);
}

TEST(ExportWindow, TabLeavesTheReportAndAltWithALetterTypesNothingButTheAccessKeysWork) {
  auto db = Kurkumin();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QApplication::clipboard()->setText("vorher");
  QString afterKeys;
  bool tabReachedCopy = false;
  auto modal = WhenOpen<ui::ExportWindow>(f, [&](ui::ExportWindow& d) {
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ReportBox(d)->setFocus();
    QTest::keyClick(ReportBox(d), Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(ReportBox(d), Qt::Key_Tab);
    tabReachedCopy = d.focusWidget() == CopyButton(d);
    afterKeys = d.ReportText();
    ReportBox(d)->setFocus();
    QTest::keyClick(ReportBox(d), Qt::Key_K, Qt::AltModifier); // "&Kopieren"
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::clipboard()->text() != "vorher"; }, 2000));
    QTest::keyClick(ReportBox(d), Qt::Key_Escape);
  });
  QTest::mouseClick(ExportButton(f), Qt::LeftButton);
  ASSERT_TRUE(modal->opened);
  EXPECT_EQ(afterKeys.count(QStringLiteral("\r\n")), 30) << "no character typed: " << afterKeys.toStdString();
  EXPECT_FALSE(afterKeys.contains(QLatin1Char('\t')));
  EXPECT_FALSE(afterKeys.contains(QLatin1Char('q')));
  EXPECT_TRUE(tabReachedCopy) << "Tab moves the focus on";
  EXPECT_EQ(QApplication::clipboard()->text(), afterKeys.replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
      << "Alt+K in the box copies";
}

TEST(ExportWindow, EnterAndKeypadEnterClickTheFocusedButton) {
  auto db = Kurkumin();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                       std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
    QApplication::clipboard()->setText("vorher");
    QString copied, report;
    bool openAfterCopy = false;
    auto modal = WhenOpen<ui::ExportWindow>(f, [&](ui::ExportWindow& d) {
      d.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      report = d.ReportText();
      ReportBox(d)->setFocus();
      QTest::keyClick(ReportBox(d), Qt::Key_Tab);
      ASSERT_EQ(d.focusWidget(), CopyButton(d));
      QTest::keyClick(CopyButton(d), key, modifiers);
      copied = QApplication::clipboard()->text();
      openAfterCopy = d.isVisible();
      QTest::keyClick(CopyButton(d), Qt::Key_Tab);
      ASSERT_EQ(d.focusWidget(), ExitButton(d));
      QTest::keyClick(ExitButton(d), key, modifiers);
    });
    QTest::mouseClick(ExportButton(f), Qt::LeftButton);
    ASSERT_TRUE(modal->opened) << key;
    EXPECT_EQ(copied, report.replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
        << key << ": Enter on Kopieren copies the report (with LF line ends)";
    EXPECT_TRUE(openAfterCopy) << key;
    EXPECT_FALSE(modal->leftOpen) << key << ": Enter on Exit closes the window";
  }
}
