// The terminal's report of an entry is the export window's report of it, word for word: the
// title and captions are kept in two places, and this keeps them together.

#include "browse/lookup.h"
#include "db/entry_reader.h"
#include "services/identity.h"
#include "ui/export_window.h"
#include "ui/text_edge.h"
#include "ui/window_fixture.h"
#include "ui/window_helpers.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace enummern;
using namespace enummern::testing;

TEST(TerminalReport, EqualsTheExportWindowsReport) {
  const TestDatabase db({"E330  Citronens\xE4ure", " G\xE4rung", "S\xE4uerung|Antioxidans", "-", "keine"});
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QString windowReport;
  auto modal = WhenOpen<ui::ExportWindow>(f, [&](ui::ExportWindow& d) {
    windowReport = d.ReportText();
    d.reject();
  });
  QTest::mouseClick(ExportButton(f), Qt::LeftButton);
  ASSERT_FALSE(windowReport.isEmpty()) << "the export window did not open";

  const std::optional<Entry> entry = ReadEntry(db.dat(), db.idx(), 1);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(ui::FromCp1252(EntryReport(*entry, Identity().title)).toStdString(), windowReport.toStdString());
}
