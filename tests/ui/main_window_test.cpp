#include "window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace enummern;
using namespace enummern::testing;

TEST(MainWindow, StartsOnEntryOneWithCounterAndFocusInTheSearchField) {
  auto db = TestDatabase::WithEntries(350);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  EXPECT_FALSE(w.platform.ended);
  EXPECT_EQ(f.numberField->text(), "E1");
  EXPECT_EQ(f.nameField->text(), "Name 1");
  EXPECT_EQ(f.counterLabel->text(), "    1/350 ");
  EXPECT_EQ(f.entryFrame->title(), "Eintrag:");
  EXPECT_EQ(f.windowTitle(), " RM  Korvella Datenbank  (E-Nummern) ");
  EXPECT_EQ(f.scrollBar->maximum(), 350);
  EXPECT_EQ(f.size(), QSize(667, 383));
  EXPECT_EQ(f.pos(), QPoint(32, 32));
  EXPECT_EQ(f.focusWidget(), f.searchField);
}

TEST(MainWindow, ButtonsAndAltKeysStepAndEscapeSavesOnTheWayOut) {
  auto db = TestDatabase::WithEntries(350);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::mouseClick(f.nextButton, Qt::LeftButton);
  QTest::keyClick(f.searchField, Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(f.numberField->text(), "E12");
  QTest::keyClick(f.searchField, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(f.numberField->text(), "E12");
  QTest::keyClick(f.backButton, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(w.Setting("Data"), "12");
  EXPECT_EQ(w.Setting("WinTop"), "32");
}
