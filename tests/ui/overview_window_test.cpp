// The window "Übersicht": F3 opens it, its filters and its search narrow the list and the
// count, a chosen row moves the main window, and it keeps its size and filters. Which entry
// passes which filter is the filter's business and tested in the core.

#include "ui/look.h"
#include "ui/overview_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace enummern;
using namespace enummern::testing;

namespace {

// Five entries whose numbers the shipped properties know (Windows-1252 bytes).
TestDatabase Entries() {
  return TestDatabase({
      "E100  Kurkumin",
      "Aus der Gelbwurz. Vegan.",
      "Farbstoff",
      "Senf",
      "-",
      "E102  Tartrazin",
      "Synthetischer Azofarbstoff. Vegan.",
      "Farbstoff",
      "S\xFC\xDFwaren",
      "-",
      "E120  Echtes Karmin",
      "Aus Schildl\xE4usen. Tierischen Ursprungs, nicht vegetarisch.",
      "Farbstoff",
      "Joghurt",
      "-",
      "E128  Rot 2G",
      "Synthetisch. Vegan.",
      "In der EU nicht mehr zugelassen.",
      "-",
      "-",
      "E330  Citronens\xE4ure",
      "Aus Zucker vergoren. Vegan.",
      "S\xE4uerungsmittel",
      "Getr\xE4nke",
      "-",
  });
}

ui::OverviewWindow& OpenWithF3(ui::MainWindow& f) {
  Activate(f);
  QTest::keyClick(SearchField(f), Qt::Key_F3);
  ui::OverviewWindow* window = f.overviewWindow();
  EXPECT_NE(window, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  return *window;
}

QStringList Shown(const ui::OverviewWindow& o) {
  QStringList numbers;
  for (int k = 0; k < EntryList(o)->topLevelItemCount(); ++k) {
    if (!EntryList(o)->topLevelItem(k)->isHidden()) {
      numbers << EntryList(o)->topLevelItem(k)->text(0);
    }
  }
  return numbers;
}

} // namespace

TEST(OverviewWindow, F3OpensEveryEntryWithItsDiet) {
  auto db = Entries();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  EXPECT_TRUE(SearchField(f)->toolTip().contains("F3")) << "the key can be found";
  ui::OverviewWindow& o = OpenWithF3(f);
  EXPECT_EQ(o.windowTitle(), QString::fromUtf8("Übersicht"));
  EXPECT_FALSE(o.isModal());
  EXPECT_EQ(QApplication::focusWidget(), OverviewSearch(o));
  EXPECT_EQ(Shown(o), (QStringList{"E100", "E102", "E120", "E128", "E330"}));
  EXPECT_EQ(CountLabel(o)->text(), "5 von 5");
  EXPECT_EQ(EntryList(o)->topLevelItem(2)->text(1), "Echtes Karmin");
  EXPECT_EQ(EntryList(o)->topLevelItem(2)->text(2), "nicht vegetarisch");
  EXPECT_LT(o.minimumWidth(), o.width());

  // F3 again brings the same window back.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  QTest::keyClick(SearchField(f), Qt::Key_F3);
  EXPECT_EQ(f.overviewWindow(), &o);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&o));
}

TEST(OverviewWindow, FiltersAndTheSearchNarrowTheListAndARowLeadsToItsEntry) {
  auto db = Entries();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::OverviewWindow& o = OpenWithF3(f);
  ClassBox(o)->setCurrentText("Farbstoff");
  EXPECT_EQ(Shown(o), (QStringList{"E100", "E102", "E120", "E128"}));
  EXPECT_EQ(CountLabel(o)->text(), "4 von 5");
  AzoBox(o)->setChecked(true);
  EXPECT_EQ(Shown(o), (QStringList{"E102", "E128"}));
  StatusBox(o)->setCurrentText("in der EU nicht mehr zugelassen");
  EXPECT_EQ(Shown(o), QStringList{"E128"});
  AzoBox(o)->setChecked(false);
  StatusBox(o)->setCurrentIndex(0);
  DietBox(o)->setCurrentText("nicht vegetarisch");
  EXPECT_EQ(Shown(o), QStringList{"E120"});
  DietBox(o)->setCurrentIndex(0);
  ClassBox(o)->setCurrentIndex(0);

  // The search looks into every text, by the search field's rules.
  QTest::keyClicks(OverviewSearch(o), "joghurt");
  EXPECT_EQ(Shown(o), QStringList{"E120"});
  OverviewSearch(o)->setText(QString::fromUtf8("SUESSWAREN"));
  EXPECT_EQ(Shown(o), QStringList{"E102"});
  OverviewSearch(o)->setText(QString::fromUtf8("\u03b2"));
  EXPECT_EQ(CountLabel(o)->text(), "0 von 5");

  // Enter in the search field goes to the first row; Enter there shows it in the main window.
  OverviewSearch(o)->setText("Karmin");
  QTest::keyClick(OverviewSearch(o), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), EntryList(o));
  QTest::keyClick(EntryList(o), Qt::Key_Return);
  EXPECT_EQ(NumberField(f)->text(), "E120");
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f)) << "the main window comes to the front";
  EXPECT_TRUE(o.isVisible());
}

TEST(OverviewWindow, KeepsItsSizeAndFiltersAndFitsTheScreen) {
  auto db = Entries();
  {
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    ui::OverviewWindow& o = OpenWithF3(f);
    o.resize(o.minimumWidth() + 40, o.minimumHeight() + 30);
    ClassBox(o)->setCurrentText("Farbstoff");
    AzoBox(o)->setChecked(true);
    OverviewSearch(o)->setText("rot");
    const QSize size = o.size();
    QTest::keyClick(EntryList(o), Qt::Key_Escape);
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(w.Setting("OverviewWidth"), std::to_string(size.width()));

    // The store is the same for the next start.
    ui::OverviewWindow again(LookupSource{db.base() + "dat", db.base() + "idx", 5, {}}, w.store, {});
    EXPECT_EQ(again.size(), size);
    EXPECT_EQ(ClassBox(again)->currentText(), "Farbstoff");
    EXPECT_TRUE(AzoBox(again)->isChecked());
    EXPECT_EQ(OverviewSearch(again)->text(), "rot");
    EXPECT_EQ(Shown(again), QStringList{"E128"});
  }
  // Sizes too large for any screen, and settings that are no choice of the window.
  WindowFixture w(db);
  w.SetSetting("OverviewWidth", "99999");
  w.SetSetting("OverviewHeight", "99999");
  w.SetSetting("OverviewDiet", "fleischig");
  ui::MainWindow& f = w.Start();
  ui::OverviewWindow& o = OpenWithF3(f);
  const QRect room = f.screen()->availableGeometry();
  EXPECT_LE(o.frameGeometry().width(), room.width());
  EXPECT_LE(o.frameGeometry().height(), room.height());
  EXPECT_TRUE(room.contains(o.geometry().topLeft()));
  EXPECT_EQ(DietBox(o)->currentIndex(), 0);
  f.close();
  EXPECT_FALSE(o.isVisible()) << "no window is left to keep the program running";
}
