// The windows as built against the classic layout: every control in its frame where it must
// sit, with its caption and its place in the tab order; and the typed look-up that the windows
// take their controls from names the row that does not fit.

#include "ui/about_window.h"
#include "ui/export_window.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <stdexcept>
#include <string>

using namespace enummern;
using namespace enummern::testing;

namespace {

// How much of a control's rectangle is fixed: a label that sizes itself to its text keeps one
// corner of its place.
enum class Fixed { Rect, TopLeft, TopRight };

// One control of the classic layout: left, top, width and height in twips, relative to the
// frame it sits in (none: the window); tab -1 for none.
struct Required {
  const char* name;
  const char* container;
  double left, top, width, height;
  const char* caption; // UTF-8; nullptr: none to check
  int tab;
  Fixed fixed = Fixed::Rect;
};

// The main window: 10005 x 5745 twips inside.
const Required kMainWindow[] = {
    {"FrENr", nullptr, 120, 60, 1125, 615, "E-Nr:", -1},
    {"TxtENr", "FrENr", 135, 240, 840, 270, nullptr, 8},
    {"FrName", nullptr, 1350, 60, 6645, 615, "Bezeichnung:", -1},
    {"TxtName", "FrName", 120, 240, 6450, 270, nullptr, 9},
    {"FrData", nullptr, 8100, 60, 1425, 615, "Eintrag:", -1},
    {"BezBut2", "FrData", 135, 240, 1185, 270, nullptr, -1},
    {"FrHerk", nullptr, 120, 750, 9405, 855, "Herkunft:", -1},
    {"TxtHerk", "FrHerk", 135, 270, 9150, 465, nullptr, 10},
    {"FrVerw", nullptr, 120, 1680, 9405, 855, "Verwendung:", -1},
    {"TxtVerw", "FrVerw", 135, 270, 9150, 465, nullptr, 11},
    {"FrProd", nullptr, 120, 2610, 9405, 855, "Hauptsächliche Produkte:", -1},
    {"TxtProd", "FrProd", 135, 270, 9150, 465, nullptr, 12},
    {"FrAusw", nullptr, 120, 3540, 9405, 1275, "Gesundheitliche Auswirkungen:", -1},
    {"TxtAusw", "FrAusw", 135, 270, 9150, 915, nullptr, 13},
    {"FrSuch", nullptr, 120, 4890, 4185, 735, "Suche nach Nummer / Beschreibung:", -1},
    {"TxtEing", "FrSuch", 120, 270, 3060, 330, nullptr, 0},
    {"CSuch", "FrSuch", 3270, 270, 750, 330, "&Suchen", 1},
    {"FrNavi", nullptr, 4410, 4890, 2055, 735, "Navigation:", -1},
    {"CBack", "FrNavi", 150, 270, 810, 330, "&Zurück", 2},
    {"CNext", "FrNavi", 1050, 270, 840, 330, "&Weiter", 3},
    {"FrMehr", nullptr, 6540, 4890, 2985, 735, "", -1},
    {"cExp", "FrMehr", 150, 240, 810, 330, "&Export", 4},
    {"cInfo", "FrMehr", 1050, 240, 840, 330, "&Info", 5},
    {"CExit", "FrMehr", 2010, 240, 810, 330, "E&xit", 6},
    {"vs", nullptr, 9630, 135, 255, 5475, nullptr, 7},
};

// The About window: 4545 x 3375 twips, the classic rows and below them the data's date and
// sources.
const Required kAboutWindow[] = {
    {"Frame1", nullptr, 120, 30, 4305, 2625, "", -1},         {"BezProg", "Frame1", 60, 240, 4200, 240, nullptr, -1},
    {"BezVers", "Frame1", 60, 510, 4200, 240, nullptr, -1},   {"BezCpyR", "Frame1", 60, 930, 4200, 240, nullptr, -1},
    {"BezPage", "Frame1", 60, 1350, 4200, 240, nullptr, -1},  {"BezMail", "Frame1", 60, 1620, 4200, 240, nullptr, -1},
    {"BezStand", "Frame1", 60, 2010, 4200, 240, nullptr, -1}, {"BezQuell", "Frame1", 60, 2280, 4200, 240, nullptr, -1},
    {"COk", nullptr, 120, 2790, 4320, 450, "&OK", 0},
};

// The export window: 9645 x 5760 twips.
const Required kExportWindow[] = {
    {"Frame1", nullptr, 120, 60, 9405, 4770, "", -1},     {"T", "Frame1", 120, 210, 9165, 4425, nullptr, 0},
    {"Frame2", nullptr, 120, 4905, 9405, 735, "", -1},    {"cCopy", "Frame2", 7500, 240, 810, 330, "&Kopieren", 1},
    {"CExit", "Frame2", 8430, 240, 810, 330, "E&xit", 2},
};

// The progress window: 5415 x 1185 twips; its two labels size themselves to their texts.
const Required kProgressWindow[] = {
    {"Rahmen1", nullptr, 120, 30, 5190, 1050, "", -1},
    {"BezInfo", "Rahmen1", 210, 240, 3345, 210, nullptr, -1, Fixed::TopLeft},
    {"BezProz", "Rahmen1", 4650, 270, 330, 210, nullptr, -1, Fixed::TopRight},
    {"BezPBar", "Rahmen1", 210, 600, 4770, 240, nullptr, -1},
};

QString Caption(const QWidget& w) {
  if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
    return frame->title();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
    return button->text();
  }
  return {};
}

// Each control in its frame, at its place (15 twips to the pixel on the test screen), with its
// caption; the tab order runs through the controls by their numbers.
void ExpectBuilt(const QWidget& window, std::span<const Required> required) {
  const ui::Twips t = ui::TwipsOf(window);
  std::vector<std::pair<int, QWidget*>> order;
  for (const Required& r : required) {
    auto* w = Control(window, r.name);
    ASSERT_NE(w, nullptr) << r.name;
    EXPECT_EQ(w->parentWidget()->objectName(), r.container ? QString(r.container) : window.objectName()) << r.name;
    EXPECT_EQ(w->parentWidget() == &window, r.container == nullptr) << r.name;
    const QRect place = t.Rect(r.left, r.top, r.width, r.height);
    switch (r.fixed) {
    case Fixed::Rect:
      EXPECT_EQ(w->geometry(), place) << r.name;
      break;
    case Fixed::TopLeft:
      EXPECT_EQ(w->geometry().topLeft(), place.topLeft()) << r.name;
      break;
    case Fixed::TopRight:
      EXPECT_EQ(w->geometry().top(), place.top()) << r.name;
      EXPECT_EQ(w->geometry().right(), place.right()) << r.name;
      break;
    }
    if (r.caption) {
      EXPECT_EQ(Caption(*w), QString::fromUtf8(r.caption)) << r.name;
    }
    if (r.tab >= 0) {
      order.emplace_back(r.tab, w);
    }
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The chain also runs through the parts of a control (a text box's viewport): the next
  // control of the table on it is the next in the tab order.
  auto nextControl = [&](QWidget* from) {
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
      for (const auto& [tab, control] : order) {
        if (control == w) {
          return w;
        }
      }
    }
    return static_cast<QWidget*>(nullptr);
  };
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    EXPECT_EQ(nextControl(order[k].second), order[k + 1].second) << order[k].second->objectName().toStdString();
  }
}

} // namespace

TEST(LayoutTable, SmallWindowsHoldTheClassicPlaces) {
  auto db = TestDatabase::WithEntries(3);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ui::AboutWindow about(f, w.platform, f.Caption(), f.identity());
  EXPECT_EQ(about.size(), ui::TwipsOf(f).Rect(0, 0, 4545, 3375).size());
  ExpectBuilt(about, kAboutWindow);
  ui::ExportWindow report(f, f.ShownReport());
  EXPECT_EQ(report.size(), ui::TwipsOf(f).Rect(0, 0, 9645, 5760).size());
  ExpectBuilt(report, kExportWindow);
  ui::ProgressWindow progress(f, w.platform, IndexBuild{db.dat(), {}, {db.idx()}});
  EXPECT_EQ(progress.size(), ui::TwipsOf(f).Rect(0, 0, 5415, 1185).size());
  ExpectBuilt(progress, kProgressWindow);
}

TEST(LayoutTable, MainWindowHoldsTheClassicPlaces) {
  auto db = TestDatabase::WithEntries(3);
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  EXPECT_EQ(f.size(), ui::TwipsOf(f).Rect(0, 0, 10005, 5745).size());
  ExpectBuilt(f, kMainWindow);
}

// A window takes its controls by row name and type: a row whose widget has another type, or a
// name no row has, stops the build with the row named instead of handing on a wrong pointer.
TEST(LayoutTable, LookUpNamesTheRowThatDoesNotFit) {
  constexpr ui::ControlRow kRows[] = {
      {"FrA", ui::ControlKind::Frame, nullptr, 0, 0, 600, 600, nullptr, ui::kNoTab, nullptr, nullptr},
      {"CButton", ui::ControlKind::Button, "FrA", 15, 15, 300, 300, "&Los", 0, nullptr, nullptr},
  };
  QWidget window;
  const ui::BuiltControls made =
      ui::BuildControls(window, ui::TwipsOf(window), kRows, [](const ui::ControlRow& row, QWidget& parent) -> QWidget* {
        if (row.kind == ui::ControlKind::Frame) {
          return new QGroupBox(&parent);
        }
        return new QPushButton(&parent);
      });
  EXPECT_EQ(made.Get<QPushButton>("CButton").text(), "&Los");
  EXPECT_EQ(made.Get<QWidget>("FrA").objectName(), "FrA");
  const struct {
    const char* name;
    std::function<void()> lookUp;
    const char* said;
  } kCases[] = {
      {"other type", [&] { made.Get<QScrollBar>("CButton"); }, "row \"CButton\" is a QPushButton, not a QScrollBar"},
      {"no such row", [&] { made.Get<QPushButton>("CWeg"); }, "no row \"CWeg\""},
  };
  for (const auto& c : kCases) {
    try {
      c.lookUp();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << c.name << ": " << e.what();
    }
  }
}
