// The search through the main window: the button and Enter, the walk from hit to hit, the
// notices, the search field's umlaut replacement and its focus behaviour.

#include "window_fixture.h"
#include "window_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

const QString kNoFurther = QStringLiteral("  Kein weiterer Eintrag vorhanden.  ");
const QString kNoHit = QStringLiteral("  Keinen Eintrag gefunden.  ");
const QString kEmpty = QStringLiteral("  Bitte E-Nummer oder Such-Begriff eingeben!  ");

// Sorbate in entries 7 and 20 of 25, nowhere else.
TestDatabase Sorbates() {
  return TestDatabase::WithEntries(25, {{7, "Kaliumsorbat"}, {20, "Calciumsorbat"}});
}

void ClickSearch(ui::MainWindow& f) {
  QTest::mouseClick(SearchButton(f), Qt::LeftButton);
}
void EnterInField(ui::MainWindow& f) {
  QTest::keyClick(SearchField(f), Qt::Key_Return);
}

// Types text key by key. QTest::keyClicks knows no key code for letters beyond ASCII, so
// those go with the key Qt gives them (Latin-1 letters: their upper-case code).
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, static_cast<char>(c.unicode()));
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
    }
  }
}

} // namespace

TEST(SearchWindow, WalksFromHitToHitThenSaysNoFurtherEntryAndStaysOnTheLastHit) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f)); // keys reach the active window
  QString captionInBox, counterInBox;
  w.platform.onBox = [&] {
    captionInBox = EntryFrame(f)->title();
    counterInBox = CounterLabel(f)->text();
  };
  QTest::keyClicks(SearchField(f), "sorbat");

  ClickSearch(f);
  EXPECT_EQ(NumberField(f)->text(), "E7");
  EXPECT_EQ(NameField(f)->text(), "Kaliumsorbat");
  EXPECT_EQ(EntryFrame(f)->title(), "Eintrag:");
  EXPECT_EQ(CounterLabel(f)->text(), "     7/25 ");
  EnterInField(f);
  EXPECT_EQ(NumberField(f)->text(), "E20");
  EXPECT_EQ(CounterLabel(f)->text(), "    20/25 ");
  EXPECT_TRUE(w.platform.boxes.empty());

  ClickSearch(f);
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(w.platform.boxes[0].title, "HINWEIS:");
  EXPECT_EQ(w.platform.boxes[0].icon, ui::BoxIcon::None);
  EXPECT_EQ(w.platform.boxes[0].text, kNoFurther);
  EXPECT_EQ(captionInBox, "Suche:");
  EXPECT_EQ(counterInBox, "    25/25 ") << "the last entry examined";
  EXPECT_EQ(NumberField(f)->text(), "E20");
  EXPECT_EQ(EntryFrame(f)->title(), "Eintrag:");
  EXPECT_EQ(CounterLabel(f)->text(), "    20/25 ");
  EXPECT_EQ(f.browser().current(), 20);

  captionInBox.clear();
  counterInBox.clear();
  EnterInField(f);
  ASSERT_EQ(w.platform.boxes.size(), 2u);
  EXPECT_EQ(w.platform.boxes[1].text, kNoFurther);
  EXPECT_EQ(captionInBox, "Suche:");
  EXPECT_EQ(counterInBox, "    25/25 ");
  EXPECT_EQ(NumberField(f)->text(), "E20");
  EXPECT_EQ(std::count(w.platform.log.begin(), w.platform.log.end(), "beep"), 0);
  EXPECT_FALSE(w.platform.ended);
}

TEST(SearchWindow, AHitOnlyInTheFirstEntryCountsAsNoHitTheSecondTime) {
  auto db = TestDatabase::WithEntries(12, {{1, "Kurkumin"}});
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::mouseClick(NextButton(f), Qt::LeftButton);
  QTest::keyClicks(SearchField(f), "Kurkumin");
  ClickSearch(f);
  EXPECT_EQ(NumberField(f)->text(), "E1");
  EXPECT_TRUE(w.platform.boxes.empty());
  ClickSearch(f);
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(w.platform.boxes[0].text, kNoHit);
  EXPECT_EQ(w.platform.boxes[0].title, "HINWEIS:");
  EXPECT_EQ(NumberField(f)->text(), "E1");
  EXPECT_EQ(CounterLabel(f)->text(), "     1/12 ");
}

TEST(SearchWindow, ScrollBarKeepsTheSearchGoingAndSteppingStartsItAfresh) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(SearchField(f), "sorbat");
  ClickSearch(f);
  ASSERT_EQ(NumberField(f)->text(), "E7");

  ScrollBar(f)->setValue(22);
  EXPECT_EQ(NumberField(f)->text(), "E22");
  ClickSearch(f);
  EXPECT_EQ(NumberField(f)->text(), "E20") << "goes on after the hit, not after the scroll bar";

  QTest::mouseClick(NextButton(f), Qt::LeftButton);
  EXPECT_EQ(NumberField(f)->text(), "E21");
  ClickSearch(f);
  EXPECT_EQ(NumberField(f)->text(), "E7") << "after stepping, the same search starts at entry 1";
  EXPECT_TRUE(w.platform.boxes.empty());
}

TEST(SearchWindow, CaseDoesNotMatter) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  for (const char* typed : {"sorbat", "SORBAT", "SoRbAt", "kaliumSORBAT", "e7"}) {
    SearchField(f)->clear();
    QTest::keyClicks(SearchField(f), typed);
    ClickSearch(f);
    EXPECT_EQ(NumberField(f)->text(), "E7") << typed;
  }
  EXPECT_TRUE(w.platform.boxes.empty());
}

TEST(SearchWindow, EmptyFieldBeepsAndLeavesTheSearchAlone) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  QTest::keyClicks(SearchField(f), "sorbat");
  ClickSearch(f);
  ASSERT_EQ(NumberField(f)->text(), "E7");
  {
    // Emptied without the change handler, so the state is the hit's.
    const QSignalBlocker quiet(SearchField(f));
    SearchField(f)->clear();
  }
  const std::string ta = f.browser().searchText();
  const auto suchnr = f.browser().searchPosition();
  const auto fundnr = f.browser().searchRestart();
  ScrollBar(f)->setFocus();
  w.platform.log.clear();

  QTest::keyClick(ScrollBar(f), Qt::Key_Return); // Enter outside a button is the search button
  EXPECT_EQ(w.platform.log, (std::vector<std::string>{"beep", "box:HINWEIS:" + kEmpty.toStdString()}));
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(w.platform.boxes[0].icon, ui::BoxIcon::None);
  EXPECT_EQ(f.browser().searchText(), ta);
  EXPECT_EQ(f.browser().searchText(), "SORBAT");
  EXPECT_EQ(f.browser().searchPosition(), suchnr);
  EXPECT_EQ(f.browser().searchRestart(), fundnr);
  EXPECT_EQ(NumberField(f)->text(), "E7");
  EXPECT_EQ(f.focusWidget(), SearchField(f));

  // Typed again, the search goes on after the hit.
  const QSignalBlocker quiet(SearchField(f));
  SearchField(f)->setText("sorbat");
  ClickSearch(f);
  EXPECT_EQ(NumberField(f)->text(), "E20");
}

TEST(SearchWindow, FieldOfCharactersTheCodePageLacksIsNotEmptyAndFindsNothing) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::mouseClick(NextButton(f), Qt::LeftButton);
  SearchField(f)->setText(QString::fromUtf8("łż"));
  ClickSearch(f);
  EXPECT_EQ(w.platform.log, (std::vector<std::string>{"box:HINWEIS:" + kNoHit.toStdString()}));
  EXPECT_EQ(NumberField(f)->text(), "E1");
  EXPECT_EQ(f.browser().current(), 1);
}

TEST(SearchWindow, AfterANoticeTheSearchFieldHasTheFocusWithItsTextSelected) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  QTest::keyClicks(SearchField(f), "sorbat");
  ScrollBar(f)->setFocus();
  QTest::keyClick(ScrollBar(f), Qt::Key_Return);
  QTest::keyClick(ScrollBar(f), Qt::Key_Return);
  EXPECT_EQ(NumberField(f)->text(), "E20");
  EXPECT_EQ(f.focusWidget(), ScrollBar(f)) << "a hit leaves the focus where it is";

  QWidget* focusInBox = nullptr;
  w.platform.onBox = [&] { focusInBox = f.focusWidget(); };
  QTest::keyClick(ScrollBar(f), Qt::Key_Return);
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(focusInBox, SearchField(f)) << "the field takes the focus before the box opens";
  EXPECT_EQ(f.focusWidget(), SearchField(f));
  EXPECT_EQ(SearchField(f)->selectedText(), "sorbat");
}

// ---- the search field --------------------------------------------------------------------

TEST(SearchField, TypedUmlautBecomesTwoLettersWithTheCaretAtTheEnd) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(SearchField(f), "Citronens");
  Type(SearchField(f), QStringLiteral("ä"));
  EXPECT_EQ(SearchField(f)->text(), "Citronensae");
  EXPECT_EQ(SearchField(f)->cursorPosition(), 11);
  QTest::keyClicks(SearchField(f), "ure");
  EXPECT_EQ(SearchField(f)->text(), "Citronensaeure");
  EXPECT_EQ(SearchField(f)->cursorPosition(), 14);
}

TEST(SearchField, SharpSBetweenTwoLettersPutsTheCaretRightAfterTheReplacement) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(SearchField(f), "Groe");
  SearchField(f)->setCursorPosition(3);
  Type(SearchField(f), QStringLiteral("ß"));
  EXPECT_EQ(SearchField(f)->text(), "Grosse");
  EXPECT_EQ(SearchField(f)->cursorPosition(), 5);
  QTest::keyClicks(SearchField(f), "X");
  EXPECT_EQ(SearchField(f)->text(), "GrossXe");
}

TEST(SearchField, PastedTextWithTwoUmlautsAtItsEnd) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(SearchField(f), "E1 ");
  SearchField(f)->insert(QStringLiteral("Kaeseöü")); // one change, like a paste
  EXPECT_EQ(SearchField(f)->text(), "E1 Kaeseoeue");
  // The caret the paste left (10) plus one: one character before the new end.
  EXPECT_EQ(SearchField(f)->cursorPosition(), 11);
}

TEST(SearchField, OtherChangesKeepTextAndCaretButRestartTheSearch) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(SearchField(f), "sorbat");
  ClickSearch(f);
  ASSERT_EQ(NumberField(f)->text(), "E7");
  ASSERT_EQ(f.browser().searchRestart(), 7);

  SearchField(f)->setCursorPosition(2);
  QTest::keyClicks(SearchField(f), "x");
  EXPECT_EQ(SearchField(f)->text(), "soxrbat");
  EXPECT_EQ(SearchField(f)->cursorPosition(), 3);
  EXPECT_FALSE(SearchField(f)->hasSelectedText());
  EXPECT_EQ(f.browser().searchRestart(), 1);
  EXPECT_EQ(f.browser().searchPosition(), 0);
  QTest::keyClick(SearchField(f), Qt::Key_Backspace);
  EXPECT_EQ(SearchField(f)->text(), "sorbat");
  EXPECT_EQ(SearchField(f)->cursorPosition(), 2);
  ClickSearch(f);
  EXPECT_EQ(NumberField(f)->text(), "E7") << "the same text again, but the search starts at entry 1";

  // Deleting alone restarts it too.
  ASSERT_EQ(f.browser().searchRestart(), 7);
  SearchField(f)->setSelection(3, 3);
  QTest::keyClick(SearchField(f), Qt::Key_Delete);
  EXPECT_EQ(SearchField(f)->text(), "sor");
  EXPECT_EQ(SearchField(f)->cursorPosition(), 3);
  EXPECT_EQ(f.browser().searchRestart(), 1);
  EXPECT_EQ(f.browser().searchPosition(), 0);
}

TEST(SearchField, TabbingIntoTheFieldSelectsItsWholeText) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  QTest::keyClicks(SearchField(f), "sorbat");
  EffectsField(f)->setFocus();
  ASSERT_EQ(f.focusWidget(), EffectsField(f));
  EXPECT_FALSE(SearchField(f)->hasSelectedText());
  QTest::keyClick(EffectsField(f), Qt::Key_Tab);
  EXPECT_EQ(f.focusWidget(), SearchField(f));
  EXPECT_EQ(SearchField(f)->selectedText(), "sorbat");

  SearchField(f)->deselect();
  QTest::keyClick(SearchField(f), Qt::Key_Tab);
  EXPECT_EQ(f.focusWidget(), SearchButton(f));
  QTest::keyClick(SearchButton(f), Qt::Key_Backtab);
  EXPECT_EQ(f.focusWidget(), SearchField(f));
  EXPECT_EQ(SearchField(f)->selectedText(), "sorbat");
}

// The folding rules have their table with the search; here one typed umlaut reaches an entry
// that stores it as a letter of the code page.
TEST(SearchField, UmlautsInTheDataAndInTheFieldFindEachOther) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 3; ++k) {
    const auto entry = SampleEntry(k);
    lines.insert(lines.end(), entry.begin(), entry.end());
  }
  lines.insert(lines.end(), {"E330  Citronens\xE4ure", "Herkunft", "Verwendung", "Produkte", "Auswirkung"});
  const TestDatabase db(lines);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  Type(SearchField(f), QStringLiteral("CITRONENSÄURE"));
  EXPECT_EQ(SearchField(f)->text(), "CITRONENSAeURE");
  ClickSearch(f);
  EXPECT_EQ(NumberField(f)->text(), "E330");
  EXPECT_TRUE(w.platform.boxes.empty());
}
