// The About window: its texts, its two links, and every way of closing it.

#include "ui/form3.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

const char* const kSubject = "RM  Korvella Datenbank  (E-Nummern)  Version 2.10";

struct Texts {
  QString title, prog, vers, cpyr, page, mail;
  std::string tag;
  bool operator==(const Texts&) const = default;
};

Texts Read(const ui::Form3& d) {
  return {d.windowTitle(),   d.BezProg->text(), d.BezVers->text(), d.BezCpyR->text(),
          d.BezPage->text(), d.BezMail->text(), d.BezMail->tag};
}

} // namespace

TEST(AboutWindow, ShowsTitleVersionCopyrightAndLinks) {
  auto db = TestDatabase::WithEntries(5);
  WindowFixture w(db);
  ui::Form1& f = w.Start();
  Texts first, second;
  auto opened = WhenOpen<ui::Form3>(f, [&](ui::Form3& d) {
    first = Read(d);
    EXPECT_EQ(f.aboutWindow(), &d);
    QTest::mouseClick(d.COk, Qt::LeftButton);
  });
  QTest::mouseClick(f.cInfo, Qt::LeftButton);
  ASSERT_TRUE(opened->opened);
  EXPECT_FALSE(opened->leftOpen);
  EXPECT_EQ(f.aboutWindow(), nullptr);

  EXPECT_EQ(first.title, QString::fromUtf8(" \u00DCber ..."));
  EXPECT_EQ(first.prog, " RM  Korvella Datenbank  (E-Nummern) ") << "the caption as it is, blanks and all";
  EXPECT_EQ(first.prog, f.windowTitle());
  EXPECT_EQ(first.vers, "Version 2.10 - 10.10.2008");
  EXPECT_EQ(first.cpyr, QString::fromStdString(w.env.copyright));
  EXPECT_EQ(first.page, QString::fromStdString(w.env.page));
  EXPECT_EQ(first.mail, "eMail:  info@ravemark.example");
  EXPECT_EQ(first.tag, std::string("info@ravemark.example?subject=") + kSubject);

  auto again = WhenOpen<ui::Form3>(f, [&](ui::Form3& d) {
    second = Read(d);
    d.close();
  });
  QTest::keyClick(f.TxtEing, Qt::Key_F1);
  ASSERT_TRUE(again->opened);
  EXPECT_EQ(second, first) << "opening twice shows the same texts";
  EXPECT_TRUE(w.platform.links.empty());
  EXPECT_TRUE(w.platform.boxes.empty());
}

TEST(AboutWindow, LinksGoToTheDesktopAndCloseTheWindowEvenWhenTheLaunchFails) {
  struct Case {
    const char* what;
    bool mail;
    bool failLaunch;
    std::string link;
  };
  const Case cases[] = {
      {"homepage", false, false, "https://ravemark.example/"},
      {"mail", true, false, std::string("mailto:info@ravemark.example?subject=") + kSubject},
      {"homepage, launch fails", false, true, "https://ravemark.example/"},
      {"mail, launch fails", true, true, std::string("mailto:info@ravemark.example?subject=") + kSubject},
  };
  auto db = TestDatabase::WithEntries(5);
  for (const Case& c : cases) {
    WindowFixture w(db);
    ui::Form1& f = w.Start();
    w.platform.failLaunch = c.failLaunch;
    f.vs->setFocus();
    auto modal = WhenOpen<ui::Form3>(
        f, [&](ui::Form3& d) { QTest::mouseClick(c.mail ? d.BezMail : d.BezPage, Qt::LeftButton); });
    QTest::mouseClick(f.cInfo, Qt::LeftButton);
    ASSERT_TRUE(modal->opened) << c.what;
    EXPECT_FALSE(modal->leftOpen) << c.what;
    EXPECT_EQ(w.platform.links, std::vector<std::string>{c.link}) << c.what;
    EXPECT_EQ(w.platform.styles, std::vector<std::int32_t>{0}) << c.what;
    EXPECT_TRUE(w.platform.boxes.empty()) << c.what;
    EXPECT_FALSE(w.platform.ended) << c.what;
    EXPECT_EQ(f.focusWidget(), f.TxtEing) << c.what;
  }
}

TEST(AboutWindow, EnterEscapeOkAndTheCloseBoxCloseItAndTheSearchFieldGetsTheFocus) {
  struct Case {
    const char* what;
    std::function<void(ui::Form3&)> close;
  };
  auto key = [](Qt::Key k) {
    return [k](ui::Form3& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, k); };
  };
  const Case cases[] = {
      {"Enter", key(Qt::Key_Return)},
      {"keypad Enter", key(Qt::Key_Enter)},
      {"Escape", key(Qt::Key_Escape)},
      {"OK", [](ui::Form3& d) { QTest::mouseClick(d.COk, Qt::LeftButton); }},
      {"close box", [](ui::Form3& d) { d.close(); }},
  };
  auto db = TestDatabase::WithEntries(5);
  WindowFixture w(db);
  ui::Form1& f = w.Start();
  for (const Case& c : cases) {
    f.vs->setFocus();
    ASSERT_EQ(f.focusWidget(), f.vs);
    auto modal = WhenOpen<ui::Form3>(f, c.close);
    QTest::keyClick(f.vs, Qt::Key_F1);
    ASSERT_TRUE(modal->opened) << c.what;
    EXPECT_FALSE(modal->leftOpen) << c.what;
    EXPECT_EQ(f.focusWidget(), f.TxtEing) << c.what;
    EXPECT_EQ(f.aboutWindow(), nullptr) << c.what;
  }
  EXPECT_TRUE(w.platform.links.empty());
  EXPECT_EQ(f.TxtENr->text(), "E1") << "no key reached the main window's stepping";
}
