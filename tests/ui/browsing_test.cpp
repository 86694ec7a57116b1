// Browsing from the keyboard and the buttons: the window's key table (the wrap at both ends is
// the browser's, tested there), the scroll bar that steps from its own thumb, Enter, Esc and
// the access keys.

#include "ui/about_window.h"
#include "ui/label_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

// One database for all cases: the window only reads it.
const TestDatabase& Database350() {
  static const TestDatabase db = TestDatabase::WithEntries(350);
  return db;
}

struct Window {
  explicit Window(int startEntry) : w(Database350()) {
    w.SetSetting("Data", std::to_string(startEntry));
    f = &w.Start();
    // Keys reach the active window.
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
  }
  int Shown() const { return NumberField(*f)->text().mid(1).toInt(); }
  WindowFixture w;
  ui::MainWindow* f;
};

} // namespace

TEST(Browsing, KeyTableStepsFromAnyControlOnlyWithAltAlone) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int shown; // starting from 100 of 350
    const char* target;
  };
  const Qt::KeyboardModifiers alt = Qt::AltModifier;
  const Case cases[] = {
      {Qt::Key_Left, alt, 99, "search field"},
      {Qt::Key_Right, alt, 101, "button"},
      {Qt::Key_Up, alt, 110, "text box"},
      {Qt::Key_Down, alt, 90, "search field"},
      {Qt::Key_Home, alt, 1, "button"},
      {Qt::Key_End, alt, 350, "search field"},
      {Qt::Key_Right, alt | Qt::ShiftModifier, 100, "search field"},
      {Qt::Key_Right, alt | Qt::ControlModifier, 100, "search field"},
      {Qt::Key_Up, Qt::ControlModifier, 100, "button"},
      {Qt::Key_Left, Qt::NoModifier, 100, "search field"},
      {Qt::Key_Right, alt | Qt::ShiftModifier | Qt::ControlModifier, 100, "button"},
      {Qt::Key_Home, Qt::ShiftModifier, 100, "search field"},
      // Super counts in none of Shift, Ctrl and Alt.
      {Qt::Key_Left, alt | Qt::MetaModifier, 99, "search field"},
      {Qt::Key_Left, Qt::MetaModifier, 100, "button"},
  };
  for (const Case& c : cases) {
    Window win(100);
    ui::MainWindow& f = *win.f;
    const std::string target = c.target;
    QWidget* to = target == "button"     ? static_cast<QWidget*>(NextButton(f))
                  : target == "text box" ? static_cast<QWidget*>(OriginField(f))
                                         : static_cast<QWidget*>(SearchField(f));
    QTest::keyClick(to, c.key, c.modifiers);
    EXPECT_EQ(win.Shown(), c.shown) << "key " << c.key << " modifiers " << c.modifiers.toInt() << " on " << c.target;
    EXPECT_TRUE(win.w.platform.log.empty()) << c.key;
  }
}

TEST(Browsing, PlainArrowKeyGoesToTheControlAlone) {
  Window win(100);
  ui::MainWindow& f = *win.f;
  SearchField(f)->setText("abc");
  SearchField(f)->setCursorPosition(3);
  QTest::keyClick(SearchField(f), Qt::Key_Left);
  EXPECT_EQ(SearchField(f)->cursorPosition(), 2);
  EXPECT_EQ(win.Shown(), 100);
}

namespace {

// Every combination of Shift, Ctrl and Alt, and each of them with Super: F1 and F2 hold for all.
std::vector<Qt::KeyboardModifiers> AnyModifiers() {
  std::vector<Qt::KeyboardModifiers> all;
  for (int bits = 0; bits < 16; ++bits) {
    Qt::KeyboardModifiers m;
    m.setFlag(Qt::ShiftModifier, (bits & 1) != 0);
    m.setFlag(Qt::ControlModifier, (bits & 2) != 0);
    m.setFlag(Qt::AltModifier, (bits & 4) != 0);
    m.setFlag(Qt::MetaModifier, (bits & 8) != 0);
    all.push_back(m);
  }
  return all;
}

} // namespace

TEST(Browsing, F1WithAnyModifiersOpensTheAboutWindow) {
  Window win(100);
  ui::MainWindow& f = *win.f;
  for (const Qt::KeyboardModifiers modifiers : AnyModifiers()) {
    // From a button and from the search field alike: the window sees the key first.
    for (QWidget* target : {static_cast<QWidget*>(NextButton(f)), static_cast<QWidget*>(SearchField(f))}) {
      ASSERT_NO_FATAL_FAILURE(Activate(f)); // again after the last modal window
      bool opened = false;
      auto modal = WhenOpen<ui::AboutWindow>(f, [&](ui::AboutWindow& d) {
        opened = QApplication::activeModalWidget() == &d && &d == f.aboutWindow();
        d.reject();
      });
      QTest::keyClick(target, Qt::Key_F1, modifiers);
      EXPECT_TRUE(opened) << modifiers.toInt();
      EXPECT_TRUE(modal->opened) << modifiers.toInt();
      EXPECT_EQ(f.aboutWindow(), nullptr);
      EXPECT_EQ(f.focusWidget(), SearchField(f)) << "afterwards the search field has the focus";
    }
  }
  EXPECT_EQ(win.Shown(), 100);
}

TEST(Browsing, F2WithAnyModifiersOpensTheLabelWindow) {
  Window win(100);
  ui::MainWindow& f = *win.f;
  for (const Qt::KeyboardModifiers modifiers : AnyModifiers()) {
    for (QWidget* target : {static_cast<QWidget*>(NextButton(f)), static_cast<QWidget*>(SearchField(f))}) {
      if (f.labelWindow()) {
        f.labelWindow()->hide();
      }
      ASSERT_NO_FATAL_FAILURE(Activate(f));
      QTest::keyClick(target, Qt::Key_F2, modifiers);
      ASSERT_NE(f.labelWindow(), nullptr) << modifiers.toInt();
      EXPECT_TRUE(f.labelWindow()->isVisible()) << modifiers.toInt();
    }
  }
  EXPECT_EQ(win.Shown(), 100);
}

TEST(Browsing, ScrollBarStepsFromItsOwnThumb) {
  Window win(5);
  ui::MainWindow& f = *win.f;
  for (int k = 0; k < 3; ++k) {
    QTest::mouseClick(NextButton(f), Qt::LeftButton);
  }
  EXPECT_EQ(win.Shown(), 8);
  EXPECT_EQ(ScrollBar(f)->value(), 5) << "the buttons leave the thumb where it is";
  ScrollBar(f)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(ScrollBar(f)->value(), 6);
  EXPECT_EQ(win.Shown(), 6);
  EXPECT_EQ(f.browser().current(), 6);
}

TEST(Browsing, EnterClicksTheFocusedButtonElseSearch) {
  {
    Window win(1);
    ui::MainWindow& f = *win.f;
    QTest::keyClick(SearchField(f), Qt::Key_Return);
    EXPECT_EQ(win.w.platform.log,
              (std::vector<std::string>{"beep", "box:HINWEIS:  Bitte E-Nummer oder Such-Begriff eingeben!  "}));
    ASSERT_EQ(win.w.platform.boxes.size(), 1u);
    EXPECT_EQ(win.w.platform.boxes[0].icon, ui::BoxIcon::None);
  }
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    Window win(1);
    ui::MainWindow& f = *win.f;
    NextButton(f)->setFocus();
    QTest::keyClick(NextButton(f), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(win.Shown(), 2) << "one click, no search";
    EXPECT_TRUE(win.w.platform.log.empty());
  }
}

TEST(Browsing, EscapeAnywhereClosesAndSavesTheEntry) {
  for (const char* target : {"search field", "button", "scroll bar", "text box", "number"}) {
    Window win(3);
    ui::MainWindow& f = *win.f;
    QTest::mouseClick(NextButton(f), Qt::LeftButton);
    const std::string t = target;
    QWidget* to = t == "button"       ? static_cast<QWidget*>(BackButton(f))
                  : t == "scroll bar" ? static_cast<QWidget*>(ScrollBar(f))
                  : t == "text box"   ? static_cast<QWidget*>(EffectsField(f))
                  : t == "number"     ? static_cast<QWidget*>(NumberField(f))
                                      : static_cast<QWidget*>(SearchField(f));
    QTest::keyClick(to, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible()) << target;
    EXPECT_EQ(win.w.Setting("Data"), "4") << target;
    EXPECT_FALSE(win.w.platform.ended) << target << ": a close is no end of the program";
  }
}

TEST(Browsing, AccessKeysClickTheStepButtonsOnce) {
  Window win(10);
  ui::MainWindow& f = *win.f;
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  // An access key presses its button at once and releases it, clicking, a moment later.
  auto press = [&](QWidget* to, Qt::Key key, QPushButton* button) {
    QTest::keyClick(to, key, Qt::AltModifier);
    EXPECT_TRUE(button->isDown()) << key;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }, 2000)) << key;
    return win.Shown();
  };
  EXPECT_EQ(press(&f, Qt::Key_W, NextButton(f)), 11);
  EXPECT_EQ(press(SearchField(f), Qt::Key_W, NextButton(f)), 12);
  EXPECT_EQ(press(&f, Qt::Key_Z, BackButton(f)), 11);
  EXPECT_EQ(SearchField(f)->text(), "") << "the access key types nothing";
  EXPECT_TRUE(win.w.platform.log.empty());
}

TEST(Browsing, AltKeysOnTheFocusedScrollBarOnlyStepByTheKeyTable) {
  struct Case {
    Qt::Key key;
    int shown; // starting from 100 of 350, thumb at 100
  };
  const Case cases[] = {{Qt::Key_Down, 90},   {Qt::Key_Up, 110}, {Qt::Key_Left, 99},
                        {Qt::Key_Right, 101}, {Qt::Key_Home, 1}, {Qt::Key_End, 350}};
  for (const Case& c : cases) {
    Window win(100);
    ui::MainWindow& f = *win.f;
    ScrollBar(f)->setFocus();
    QTest::keyClick(ScrollBar(f), c.key, Qt::AltModifier);
    EXPECT_EQ(win.Shown(), c.shown) << c.key;
    EXPECT_EQ(ScrollBar(f)->value(), 100) << c.key << ": the scroll bar must not move as well";
  }
}

TEST(Browsing, AltWithALetterThatIsNoAccessKeyTypesNothing) {
  Window win(100);
  ui::MainWindow& f = *win.f;
  ASSERT_NO_FATAL_FAILURE(Activate(f));
  SearchField(f)->setText("E1");
  QTest::mouseClick(SearchButton(f), Qt::LeftButton);
  ASSERT_EQ(win.Shown(), 1);
  const auto position = f.browser().searchPosition();
  for (QWidget* box : std::initializer_list<QWidget*>{SearchField(f), NameField(f), OriginField(f)}) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
  }
  EXPECT_EQ(SearchField(f)->text(), "E1");
  EXPECT_EQ(NameField(f)->text(), "Name 1");
  EXPECT_EQ(OriginField(f)->toPlainText(), "Herkunft 1");
  EXPECT_EQ(f.browser().searchPosition(), position) << "the search goes on where it stood";
  // Ctrl+Alt types what the keyboard gives, as AltGr does on some keyboards.
  SearchField(f)->setFocus();
  SearchField(f)->setCursorPosition(2); // the focus selected the whole text
  QTest::sendKeyEvent(QTest::Click, SearchField(f), Qt::Key_Q, QStringLiteral("@"),
                      Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(SearchField(f)->text(), "E1@");
}
