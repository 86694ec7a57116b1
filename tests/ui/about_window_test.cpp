// The About window: its texts, its two links, and every way of closing it.

#include "ui/about_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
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
  QString title, prog, vers, cpyr, page, mail, stand, sources;
  std::string link;
  bool operator==(const Texts&) const = default;
};

Texts Read(const ui::AboutWindow& d) {
  return {d.windowTitle(),           TitleLabel(d)->text(),  VersionLabel(d)->text(),
          CopyrightLabel(d)->text(), PageLink(d)->text(),    MailLink(d)->text(),
          StandLabel(d)->text(),     SourcesLink(d)->text(), MailLink(d)->link};
}

} // namespace

TEST(AboutWindow, ShowsTitleVersionCopyrightAndLinks) {
  auto db = TestDatabase::WithEntries(5);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_NO_FATAL_FAILURE(Activate(f)); // keys reach the active window
  Texts first, second;
  auto opened = WhenOpen<ui::AboutWindow>(f, [&](ui::AboutWindow& d) {
    first = Read(d);
    EXPECT_EQ(f.aboutWindow(), &d);
    QTest::mouseClick(OkButton(d), Qt::LeftButton);
  });
  QTest::mouseClick(InfoButton(f), Qt::LeftButton);
  ASSERT_TRUE(opened->opened);
  EXPECT_FALSE(opened->leftOpen);
  EXPECT_EQ(f.aboutWindow(), nullptr);

  EXPECT_EQ(first.title, QString::fromUtf8(" Über ..."));
  EXPECT_EQ(first.prog, " RM  Korvella Datenbank  (E-Nummern) ") << "the caption as it is, blanks and all";
  EXPECT_EQ(first.prog, f.windowTitle());
  EXPECT_EQ(first.vers, "Version 2.10 - 10.10.2008");
  EXPECT_EQ(first.cpyr, QString::fromStdString(w.env.identity.copyright));
  EXPECT_EQ(first.page, QString::fromStdString(w.env.identity.page));
  EXPECT_EQ(first.mail, "eMail:  info@ravemark.example");
  EXPECT_EQ(first.link, std::string("info@ravemark.example?subject=") + kSubject);
  // The data's own date, from the notes on their sources, as `enummern --version` gives it.
  EXPECT_EQ(first.stand, QString::fromUtf8("Datenstand: ") + QString::fromUtf8(std::string(DataStand())));
  EXPECT_TRUE(first.stand.contains(QRegularExpression("20[0-9][0-9]$"))) << first.stand.toStdString();
  EXPECT_EQ(first.sources, "") << "no notes in this environment: no link";

  ASSERT_NO_FATAL_FAILURE(Activate(f)); // again after the modal window
  auto again = WhenOpen<ui::AboutWindow>(f, [&](ui::AboutWindow& d) {
    second = Read(d);
    d.close();
  });
  QTest::keyClick(SearchField(f), Qt::Key_F1);
  ASSERT_TRUE(again->opened);
  EXPECT_EQ(second, first) << "opening twice shows the same texts";
  EXPECT_TRUE(w.platform.links.empty());
  EXPECT_TRUE(w.platform.boxes.empty());
}

TEST(AboutWindow, LinksGoToTheDesktopAndCloseTheWindowEvenWhenTheLaunchFails) {
  struct Case {
    const char* what;
    ui::LinkLabel* (*label)(const QWidget&);
    bool failLaunch;
    std::string link;
  };
  const Case cases[] = {
      {"homepage", &PageLink, false, "https://ravemark.example/"},
      {"mail", &MailLink, false, std::string("mailto:info@ravemark.example?subject=") + kSubject},
      {"sources", &SourcesLink, false, "file:///usr/share/doc/enummern/QUELLEN.md"},
      {"homepage, launch fails", &PageLink, true, "https://ravemark.example/"},
      {"mail, launch fails", &MailLink, true, std::string("mailto:info@ravemark.example?subject=") + kSubject},
  };
  auto db = TestDatabase::WithEntries(5);
  for (const Case& c : cases) {
    WindowFixture w(db);
    w.env.sourcesNotes = "/usr/share/doc/enummern/QUELLEN.md";
    ui::MainWindow& f = w.Start();
    w.platform.failLaunch = c.failLaunch;
    ScrollBar(f)->setFocus();
    auto modal =
        WhenOpen<ui::AboutWindow>(f, [&](ui::AboutWindow& d) { QTest::mouseClick(c.label(d), Qt::LeftButton); });
    QTest::mouseClick(InfoButton(f), Qt::LeftButton);
    ASSERT_TRUE(modal->opened) << c.what;
    EXPECT_FALSE(modal->leftOpen) << c.what;
    EXPECT_EQ(w.platform.links, std::vector<std::string>{c.link}) << c.what;
    EXPECT_TRUE(w.platform.boxes.empty()) << c.what;
    EXPECT_FALSE(w.platform.ended) << c.what;
    EXPECT_EQ(f.focusWidget(), SearchField(f)) << c.what;
  }
}

TEST(AboutWindow, EnterEscapeOkAndTheCloseBoxCloseItAndTheSearchFieldGetsTheFocus) {
  struct Case {
    const char* what;
    std::function<void(ui::AboutWindow&)> close;
  };
  auto key = [](Qt::Key k) {
    return [k](ui::AboutWindow& d) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, k); };
  };
  const Case cases[] = {
      {"Enter", key(Qt::Key_Return)},
      {"keypad Enter", key(Qt::Key_Enter)},
      {"Escape", key(Qt::Key_Escape)},
      {"OK", [](ui::AboutWindow& d) { QTest::mouseClick(OkButton(d), Qt::LeftButton); }},
      {"close box", [](ui::AboutWindow& d) { d.close(); }},
  };
  auto db = TestDatabase::WithEntries(5);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Activate(f)); // keys reach the active window, after a modal one too
    ScrollBar(f)->setFocus();
    ASSERT_EQ(f.focusWidget(), ScrollBar(f));
    auto modal = WhenOpen<ui::AboutWindow>(f, c.close);
    QTest::keyClick(ScrollBar(f), Qt::Key_F1);
    ASSERT_TRUE(modal->opened) << c.what;
    EXPECT_FALSE(modal->leftOpen) << c.what;
    EXPECT_EQ(f.focusWidget(), SearchField(f)) << c.what;
    EXPECT_EQ(f.aboutWindow(), nullptr) << c.what;
  }
  EXPECT_TRUE(w.platform.links.empty());
  EXPECT_EQ(NumberField(f)->text(), "E1") << "no key reached the main window's stepping";
}
