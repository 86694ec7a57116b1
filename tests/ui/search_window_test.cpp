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
  QTest::mouseClick(f.searchButton, Qt::LeftButton);
}
void EnterInField(ui::MainWindow& f) {
  QTest::keyClick(f.searchField, Qt::Key_Return);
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
  QString captionInBox, counterInBox;
  w.platform.onBox = [&] {
    captionInBox = f.entryFrame->title();
    counterInBox = f.counterLabel->text();
  };
  QTest::keyClicks(f.searchField, "sorbat");

  ClickSearch(f);
  EXPECT_EQ(f.numberField->text(), "E7");
  EXPECT_EQ(f.nameField->text(), "Kaliumsorbat");
  EXPECT_EQ(f.entryFrame->title(), "Eintrag:");
  EXPECT_EQ(f.counterLabel->text(), "     7/25 ");
  EnterInField(f);
  EXPECT_EQ(f.numberField->text(), "E20");
  EXPECT_EQ(f.counterLabel->text(), "    20/25 ");
  EXPECT_TRUE(w.platform.boxes.empty());

  ClickSearch(f);
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(w.platform.boxes[0].title, "HINWEIS:");
  EXPECT_EQ(w.platform.boxes[0].icon, ui::BoxIcon::None);
  EXPECT_EQ(w.platform.boxes[0].text, kNoFurther);
  EXPECT_EQ(captionInBox, "Suche:");
  EXPECT_EQ(counterInBox, "    25/25 ") << "the last entry examined";
  EXPECT_EQ(f.numberField->text(), "E20");
  EXPECT_EQ(f.entryFrame->title(), "Eintrag:");
  EXPECT_EQ(f.counterLabel->text(), "    20/25 ");
  EXPECT_EQ(f.browser().current(), 20);

  captionInBox.clear();
  counterInBox.clear();
  EnterInField(f);
  ASSERT_EQ(w.platform.boxes.size(), 2u);
  EXPECT_EQ(w.platform.boxes[1].text, kNoFurther);
  EXPECT_EQ(captionInBox, "Suche:");
  EXPECT_EQ(counterInBox, "    25/25 ");
  EXPECT_EQ(f.numberField->text(), "E20");
  EXPECT_EQ(std::count(w.platform.log.begin(), w.platform.log.end(), "beep"), 0);
  EXPECT_FALSE(w.platform.ended);
}

TEST(SearchWindow, AHitOnlyInTheFirstEntryCountsAsNoHitTheSecondTime) {
  auto db = TestDatabase::WithEntries(12, {{1, "Kurkumin"}});
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::mouseClick(f.nextButton, Qt::LeftButton);
  QTest::keyClicks(f.searchField, "Kurkumin");
  ClickSearch(f);
  EXPECT_EQ(f.numberField->text(), "E1");
  EXPECT_TRUE(w.platform.boxes.empty());
  ClickSearch(f);
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(w.platform.boxes[0].text, kNoHit);
  EXPECT_EQ(w.platform.boxes[0].title, "HINWEIS:");
  EXPECT_EQ(f.numberField->text(), "E1");
  EXPECT_EQ(f.counterLabel->text(), "     1/12 ");
}

TEST(SearchWindow, ScrollBarKeepsTheSearchGoingAndSteppingStartsItAfresh) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(f.searchField, "sorbat");
  ClickSearch(f);
  ASSERT_EQ(f.numberField->text(), "E7");

  f.scrollBar->setValue(22);
  EXPECT_EQ(f.numberField->text(), "E22");
  ClickSearch(f);
  EXPECT_EQ(f.numberField->text(), "E20") << "goes on after the hit, not after the scroll bar";

  QTest::mouseClick(f.nextButton, Qt::LeftButton);
  EXPECT_EQ(f.numberField->text(), "E21");
  ClickSearch(f);
  EXPECT_EQ(f.numberField->text(), "E7") << "after stepping, the same search starts at entry 1";
  EXPECT_TRUE(w.platform.boxes.empty());
}

TEST(SearchWindow, CaseDoesNotMatter) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  for (const char* typed : {"sorbat", "SORBAT", "SoRbAt", "kaliumSORBAT", "e7"}) {
    f.searchField->clear();
    QTest::keyClicks(f.searchField, typed);
    ClickSearch(f);
    EXPECT_EQ(f.numberField->text(), "E7") << typed;
  }
  EXPECT_TRUE(w.platform.boxes.empty());
}

TEST(SearchWindow, EmptyFieldBeepsAndLeavesTheSearchAlone) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  QTest::keyClicks(f.searchField, "sorbat");
  ClickSearch(f);
  ASSERT_EQ(f.numberField->text(), "E7");
  {
    // Emptied without the change handler, so the state is the hit's.
    const QSignalBlocker quiet(f.searchField);
    f.searchField->clear();
  }
  const std::string ta = f.browser().searchText();
  const auto suchnr = f.browser().searchPosition();
  const auto fundnr = f.browser().searchRestart();
  f.scrollBar->setFocus();
  w.platform.log.clear();

  QTest::keyClick(f.scrollBar, Qt::Key_Return); // Enter outside a button is the search button
  EXPECT_EQ(w.platform.log, (std::vector<std::string>{"beep", "box:HINWEIS:" + kEmpty.toStdString()}));
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(w.platform.boxes[0].icon, ui::BoxIcon::None);
  EXPECT_EQ(f.browser().searchText(), ta);
  EXPECT_EQ(f.browser().searchText(), "SORBAT");
  EXPECT_EQ(f.browser().searchPosition(), suchnr);
  EXPECT_EQ(f.browser().searchRestart(), fundnr);
  EXPECT_EQ(f.numberField->text(), "E7");
  EXPECT_EQ(f.focusWidget(), f.searchField);

  // Typed again, the search goes on after the hit.
  const QSignalBlocker quiet(f.searchField);
  f.searchField->setText("sorbat");
  ClickSearch(f);
  EXPECT_EQ(f.numberField->text(), "E20");
}

TEST(SearchWindow, FieldOfCharactersTheCodePageLacksIsNotEmptyAndFindsNothing) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::mouseClick(f.nextButton, Qt::LeftButton);
  f.searchField->setText(QString::fromUtf8("łż"));
  ClickSearch(f);
  EXPECT_EQ(w.platform.log, (std::vector<std::string>{"box:HINWEIS:" + kNoHit.toStdString()}));
  EXPECT_EQ(f.numberField->text(), "E1");
  EXPECT_EQ(f.browser().current(), 1);
}

TEST(SearchWindow, AfterANoticeTheSearchFieldHasTheFocusWithItsTextSelected) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  QTest::keyClicks(f.searchField, "sorbat");
  f.scrollBar->setFocus();
  QTest::keyClick(f.scrollBar, Qt::Key_Return);
  QTest::keyClick(f.scrollBar, Qt::Key_Return);
  EXPECT_EQ(f.numberField->text(), "E20");
  EXPECT_EQ(f.focusWidget(), f.scrollBar) << "a hit leaves the focus where it is";

  QWidget* focusInBox = nullptr;
  w.platform.onBox = [&] { focusInBox = f.focusWidget(); };
  QTest::keyClick(f.scrollBar, Qt::Key_Return);
  ASSERT_EQ(w.platform.boxes.size(), 1u);
  EXPECT_EQ(focusInBox, f.searchField) << "the field takes the focus before the box opens";
  EXPECT_EQ(f.focusWidget(), f.searchField);
  EXPECT_EQ(f.searchField->selectedText(), "sorbat");
}

// ---- the search field --------------------------------------------------------------------

TEST(SearchField, TypedUmlautBecomesTwoLettersWithTheCaretAtTheEnd) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(f.searchField, "Citronens");
  Type(f.searchField, QStringLiteral("\u00E4"));
  EXPECT_EQ(f.searchField->text(), "Citronensae");
  EXPECT_EQ(f.searchField->cursorPosition(), 11);
  QTest::keyClicks(f.searchField, "ure");
  EXPECT_EQ(f.searchField->text(), "Citronensaeure");
  EXPECT_EQ(f.searchField->cursorPosition(), 14);
}

TEST(SearchField, EachUmlautAndSharpSTyped) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("\u00C4"), "Ae"}, {QStringLiteral("\u00D6"), "Oe"}, {QStringLiteral("\u00DC"), "Ue"},
      {QStringLiteral("\u00E4"), "ae"}, {QStringLiteral("\u00F6"), "oe"}, {QStringLiteral("\u00FC"), "ue"},
      {QStringLiteral("\u00DF"), "ss"},
  };
  for (const auto& [typed, expected] : cases) {
    f.searchField->setText("x");
    Type(f.searchField, typed);
    EXPECT_EQ(f.searchField->text(), "x" + expected) << typed.toStdString();
    EXPECT_EQ(f.searchField->cursorPosition(), 3) << typed.toStdString();
  }
}

TEST(SearchField, SharpSBetweenTwoLettersPutsTheCaretRightAfterTheReplacement) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(f.searchField, "Groe");
  f.searchField->setCursorPosition(3);
  Type(f.searchField, QStringLiteral("\u00DF"));
  EXPECT_EQ(f.searchField->text(), "Grosse");
  EXPECT_EQ(f.searchField->cursorPosition(), 5);
  QTest::keyClicks(f.searchField, "X");
  EXPECT_EQ(f.searchField->text(), "GrossXe");
}

TEST(SearchField, PastedTextWithTwoUmlautsAtItsEnd) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(f.searchField, "E1 ");
  f.searchField->insert(QStringLiteral("Kaese\u00F6\u00FC")); // one change, like a paste
  EXPECT_EQ(f.searchField->text(), "E1 Kaeseoeue");
  // The caret the paste left (10) plus one: one character before the new end.
  EXPECT_EQ(f.searchField->cursorPosition(), 11);
}

TEST(SearchField, OtherChangesKeepTextAndCaretButRestartTheSearch) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  QTest::keyClicks(f.searchField, "sorbat");
  ClickSearch(f);
  ASSERT_EQ(f.numberField->text(), "E7");
  ASSERT_EQ(f.browser().searchRestart(), 7);

  f.searchField->setCursorPosition(2);
  QTest::keyClicks(f.searchField, "x");
  EXPECT_EQ(f.searchField->text(), "soxrbat");
  EXPECT_EQ(f.searchField->cursorPosition(), 3);
  EXPECT_FALSE(f.searchField->hasSelectedText());
  EXPECT_EQ(f.browser().searchRestart(), 1);
  EXPECT_EQ(f.browser().searchPosition(), 0);
  QTest::keyClick(f.searchField, Qt::Key_Backspace);
  EXPECT_EQ(f.searchField->text(), "sorbat");
  EXPECT_EQ(f.searchField->cursorPosition(), 2);
  ClickSearch(f);
  EXPECT_EQ(f.numberField->text(), "E7") << "the same text again, but the search starts at entry 1";

  // Deleting alone restarts it too.
  ASSERT_EQ(f.browser().searchRestart(), 7);
  f.searchField->setSelection(3, 3);
  QTest::keyClick(f.searchField, Qt::Key_Delete);
  EXPECT_EQ(f.searchField->text(), "sor");
  EXPECT_EQ(f.searchField->cursorPosition(), 3);
  EXPECT_EQ(f.browser().searchRestart(), 1);
  EXPECT_EQ(f.browser().searchPosition(), 0);
}

TEST(SearchField, TabbingIntoTheFieldSelectsItsWholeText) {
  auto db = Sorbates();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  QTest::keyClicks(f.searchField, "sorbat");
  f.effectsField->setFocus();
  ASSERT_EQ(f.focusWidget(), f.effectsField);
  EXPECT_FALSE(f.searchField->hasSelectedText());
  QTest::keyClick(f.effectsField, Qt::Key_Tab);
  EXPECT_EQ(f.focusWidget(), f.searchField);
  EXPECT_EQ(f.searchField->selectedText(), "sorbat");

  f.searchField->deselect();
  QTest::keyClick(f.searchField, Qt::Key_Tab);
  EXPECT_EQ(f.focusWidget(), f.searchButton);
  QTest::keyClick(f.searchButton, Qt::Key_Backtab);
  EXPECT_EQ(f.focusWidget(), f.searchField);
  EXPECT_EQ(f.searchField->selectedText(), "sorbat");
}

TEST(SearchField, UmlautsInTheDataAndInTheFieldFindEachOther) {
  struct Case {
    const char* stored; // Windows-1252
    const char* typed;  // UTF-8
  };
  const Case cases[] = {
      {"E330  Citronens\xE4ure", "citronens\u00E4ure"}, {"E330  Citronens\xE4ure", "citronensaeure"},
      {"E330  Citronensaeure", "citronens\u00E4ure"},   {"E330  Citronensaeure", "citronensaeure"},
      {"E330  Citronens\xE4ure", "CITRONENS\u00C4URE"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 3; ++k) {
      const auto entry = SampleEntry(k);
      lines.insert(lines.end(), entry.begin(), entry.end());
    }
    lines.insert(lines.end(), {c.stored, "Herkunft", "Verwendung", "Produkte", "Auswirkung"});
    const TestDatabase db(lines);
    WindowFixture w(db);
    ui::MainWindow& f = w.Start();
    Type(f.searchField, QString::fromUtf8(c.typed));
    EXPECT_EQ(f.searchField->text().toLower(), "citronensaeure") << c.typed;
    ClickSearch(f);
    EXPECT_EQ(f.numberField->text(), "E330") << c.stored << " / " << c.typed;
    EXPECT_TRUE(w.platform.boxes.empty()) << c.stored << " / " << c.typed;
  }
}
