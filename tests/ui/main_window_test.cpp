#include "ui/about_window.h"
#include "ui/export_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QAccessible>
#include <QPlainTextEdit>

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
  EXPECT_EQ(NumberField(f)->text(), "E1");
  EXPECT_EQ(NameField(f)->text(), "Name 1");
  EXPECT_EQ(CounterLabel(f)->text(), "    1/350 ");
  EXPECT_EQ(EntryFrame(f)->title(), "Eintrag:");
  EXPECT_EQ(f.windowTitle(), " RM  Korvella Datenbank  (E-Nummern) ");
  EXPECT_EQ(ScrollBar(f)->maximum(), 350);
  EXPECT_EQ(f.size(), QSize(667, 383));
  EXPECT_EQ(f.pos(), QPoint(32, 32));
  EXPECT_EQ(f.focusWidget(), SearchField(f));
}

TEST(MainWindow, ButtonsAndAltKeysStepAndEscapeSavesOnTheWayOut) {
  auto db = TestDatabase::WithEntries(350);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f)); // keys reach the active window
  QTest::mouseClick(NextButton(f), Qt::LeftButton);
  QTest::keyClick(SearchField(f), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(NumberField(f)->text(), "E12");
  QTest::keyClick(SearchField(f), Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(NumberField(f)->text(), "E12");
  QTest::keyClick(BackButton(f), Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(w.Setting("Data"), "12");
  EXPECT_EQ(w.Setting("WinTop"), "32");
}

namespace {

QString SpokenName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

// Every control that takes the focus has a name to announce, and every button a tooltip that
// begins with its caption and names its access key.
void ExpectNamedControlsAndButtonTips(QWidget& window) {
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(&window)) {
      EXPECT_FALSE(SpokenName(w).isEmpty()) << w->objectName().toStdString();
    }
  }
  for (QPushButton* b : window.findChildren<QPushButton*>()) {
    const QString caption = b->text();
    const QString letter = caption.mid(caption.indexOf(QLatin1Char('&')) + 1, 1).toUpper();
    const QString tip = b->toolTip();
    EXPECT_TRUE(tip.startsWith(QString(caption).remove(QLatin1Char('&')) + " (")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Alt+" + letter)) << tip.toStdString();
  }
}

} // namespace

TEST(MainWindow, ControlsHaveSpokenNamesAndButtonsTipsWithTheirKeys) {
  auto db = TestDatabase::WithEntries(350);
  WindowFixture w(db);
  w.SetSetting("Data", "6");
  ui::MainWindow& f = w.Start();
  const std::pair<QWidget*, const char*> names[] = {
      {NumberFrame(f), "E-Nr"},
      {NumberField(f), "E-Nr"},
      {NameField(f), "Bezeichnung"},
      {OriginField(f), "Herkunft"},
      {EffectsFrame(f), "Gesundheitliche Auswirkungen"},
      {EffectsField(f), "Gesundheitliche Auswirkungen"},
      {SearchField(f), "Suche nach Nummer / Beschreibung"},
      {ScrollBar(f), "Eintrag"},
      {CounterLabel(f), "Eintrag 6 von 350"},
      {SearchButton(f), "Suchen"},
  };
  for (const auto& [widget, name] : names) {
    EXPECT_EQ(SpokenName(widget), QString::fromUtf8(name)) << widget->objectName().toStdString();
  }
  f.Next10();
  EXPECT_EQ(SpokenName(CounterLabel(f)), "Eintrag 16 von 350") << "the counter follows the entry";
  EXPECT_EQ(NextButton(f)->toolTip(), QString::fromUtf8("Weiter (Alt+W, Alt+→)"));
  EXPECT_EQ(InfoButton(f)->toolTip(), "Info (Alt+I, F1)");

  ExpectNamedControlsAndButtonTips(f);
  ui::ExportWindow report(f, f.ShownReport());
  ExpectNamedControlsAndButtonTips(report);
  ui::AboutWindow about(f, w.platform, f.Caption(), f.identity());
  ExpectNamedControlsAndButtonTips(about);
}
