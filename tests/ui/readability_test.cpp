// Everything the windows show stays readable: a display field whose text does not fit gets a
// scroll bar, a cut name its whole text as tooltip, and the desktop's colours never reach the
// windows, so every text keeps its contrast on a dark desktop too.

#include "ui/about_window.h"
#include "ui/export_window.h"
#include "ui/label_window.h"
#include "ui/look.h"
#include "ui/platform.h"
#include "ui/progress_window.h"
#include "window_fixture.h"
#include "window_helpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace enummern;
using namespace enummern::testing;

namespace {

// Entry 1 fits every box; entry 2 overflows the name, origin (a third line) and health effects
// (three lines and a fourth that wraps, in a box of four); its use has exactly the two lines
// its box holds. (Only an entry's first line begins with "E".)
TestDatabase Overflowing() {
  std::vector<std::string> lines = SampleEntry(1);
  std::string longText = "Zeile eins|Zeile zwei|Zeile drei|";
  for (int k = 0; k < 15; ++k) {
    longText += "Zusatzstoff ";
  }
  lines.insert(lines.end(), {"E2    Ein sehr langer Name, der nicht in das Feld der Bezeichnung passt, weil er "
                             "immer weiter geht und noch weiter",
                             "Zeile eins|Zeile zwei|Zeile drei", "Zeile eins|Zeile zwei", "Produkte", longText});
  return TestDatabase(lines);
}

// A text box lays its text out when the window system lets it, as the event loop does.
bool HasBar(const QPlainTextEdit* field) {
  QApplication::processEvents();
  return field->verticalScrollBar()->isVisibleTo(field);
}

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
// A translucent text colour is seen blended into its ground.
double Contrast(const QColor& text, const QColor& b) {
  const double t = text.alphaF();
  const auto mix = [t](int top, int ground) { return static_cast<int>(std::lround(t * top + (1 - t) * ground)); };
  const QColor a(mix(text.red(), b.red()), mix(text.green(), b.green()), mix(text.blue(), b.blue()));
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark scheme as a desktop sets it: light text on dark grounds, in colours the program's own
// palette has nowhere.
QPalette DarkDesktop() {
  QPalette p(QColor(239, 240, 241), QColor(49, 54, 59), QColor(71, 76, 81), QColor(29, 31, 33), QColor(41, 44, 47),
             QColor(252, 252, 251), QColor(255, 253, 255), QColor(35, 38, 41), QColor(43, 48, 53));
  p.setColor(QPalette::ButtonText, QColor(238, 239, 240));
  p.setColor(QPalette::Highlight, QColor(61, 174, 233));
  p.setColor(QPalette::HighlightedText, QColor(250, 251, 252));
  p.setColor(QPalette::ToolTipBase, QColor(33, 37, 41));
  p.setColor(QPalette::ToolTipText, QColor(236, 237, 238));
  return p;
}

class DesktopPalette {
public:
  explicit DesktopPalette(const QPalette& p) : saved_(QApplication::palette()) { QApplication::setPalette(p); }
  ~DesktopPalette() { QApplication::setPalette(saved_); }

private:
  QPalette saved_;
};

// The colour behind a widget that does not paint its own ground: its nearest ancestor's that
// does, or the window's.
QColor Ground(const QWidget* w, QPalette::ColorGroup group) {
  while (!w->isWindow() && !w->autoFillBackground()) {
    w = w->parentWidget();
  }
  return w->palette().color(group, w->backgroundRole());
}

struct Pair {
  QColor text, ground;
};

// The colour pairs a widget draws its text with: the foreground on the ground it paints or
// stands on, and a text box's selection too.
std::vector<Pair> TextPairs(const QWidget* w, QPalette::ColorGroup g) {
  const QPalette& p = w->palette();
  if (const auto* box = qobject_cast<const QPlainTextEdit*>(w); box && !box->placeholderText().isEmpty()) {
    // The hint an empty box shows, drawn in a colour of its own.
    return {{p.color(g, QPalette::Text), p.color(g, QPalette::Base)},
            {p.color(g, QPalette::HighlightedText), p.color(g, QPalette::Highlight)},
            {p.color(g, QPalette::PlaceholderText), p.color(g, QPalette::Base)}};
  }
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)) {
    return {{p.color(g, QPalette::Text), p.color(g, QPalette::Base)},
            {p.color(g, QPalette::HighlightedText), p.color(g, QPalette::Highlight)}};
  }
  if (const auto* list = qobject_cast<const QTreeWidget*>(w)) {
    // Rows in their own colour stand on the list's ground; a chosen row is drawn in the
    // selection's colours whatever its own.
    std::vector<Pair> pairs{{p.color(g, QPalette::Text), p.color(g, QPalette::Base)},
                            {p.color(g, QPalette::HighlightedText), p.color(g, QPalette::Highlight)}};
    for (int k = 0; k < list->topLevelItemCount(); ++k) {
      const QBrush own = list->topLevelItem(k)->foreground(0);
      if (own.style() != Qt::NoBrush) {
        pairs.push_back({own.color(), p.color(g, QPalette::Base)});
        pairs.push_back({own.color(), p.color(g, QPalette::AlternateBase)});
      }
    }
    return pairs;
  }
  if (dynamic_cast<const ui::BlockBar*>(w)) {
    return {{p.color(g, QPalette::Text), p.color(g, QPalette::Base)}};
  }
  if (qobject_cast<const QPushButton*>(w)) {
    return {{p.color(g, QPalette::ButtonText), p.color(g, QPalette::Button)}};
  }
  if (qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w)) {
    return {{p.color(g, w->foregroundRole()), Ground(w, g)}};
  }
  return {};
}

// Every text of the window and its controls keeps 4.5:1, and no colour of the desktop's
// scheme is in any palette of them.
void ExpectReadable(QWidget& window, const std::set<QRgb>& desktopColours) {
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.push_back(&window);
  int texts = 0;
  for (const QWidget* w : widgets) {
    if (w->isWindow() && w != &window) {
      continue; // a window of its own is checked on its own
    }
    const std::string name = w->metaObject()->className() + std::string(" ") + w->objectName().toStdString() + " in " +
                             window.metaObject()->className();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      for (const Pair& pair : TextPairs(w, group)) {
        ++texts;
        EXPECT_GE(Contrast(pair.text, pair.ground), 4.5)
            << name << ": " << pair.text.name().toStdString() << " on " << pair.ground.name().toStdString();
      }
    }
    std::string leaks;
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const QColor c = w->palette().color(QPalette::ColorGroup(g), QPalette::ColorRole(r));
        if (desktopColours.count(c.rgba())) {
          leaks += " " + c.name().toStdString() + " (group " + std::to_string(g) + ", role " + std::to_string(r) + ")";
        }
      }
    }
    EXPECT_EQ(leaks, "") << name << " has the desktop's colours";
  }
  EXPECT_GT(texts, 0);
}

} // namespace

TEST(Readability, ScrollBarExactlyWhenTheTextOverflowsAndTheCutNameAsTooltip) {
  auto db = Overflowing();
  WindowFixture w(db);
  w.SetSetting("Data", "2");
  ui::MainWindow& f = w.Start();
  ASSERT_EQ(NumberField(f)->text(), "E2");
  EXPECT_TRUE(HasBar(OriginField(f))) << "three lines in a box of two";
  EXPECT_FALSE(HasBar(UseField(f))) << "two lines in a box of two";
  EXPECT_FALSE(HasBar(ProductsField(f)));
  EXPECT_TRUE(HasBar(EffectsField(f))) << "the fourth line wraps into a fifth";
  EXPECT_EQ(NameField(f)->toolTip(), NameField(f)->text());
  EXPECT_TRUE(NumberField(f)->toolTip().isEmpty());

  f.Next1();
  ASSERT_EQ(NumberField(f)->text(), "E1");
  for (const QPlainTextEdit* field : {OriginField(f), UseField(f), ProductsField(f), EffectsField(f)}) {
    EXPECT_FALSE(HasBar(field)) << field->objectName().toStdString();
  }
  EXPECT_TRUE(NameField(f)->toolTip().isEmpty()) << "the tooltip goes once the name fits";

  // A text that fits is drawn exactly as in a box that never shows a scroll bar.
  const QPixmap shown = OriginField(f)->grab();
  OriginField(f)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(OriginField(f)->grab().toImage(), shown.toImage());
}

TEST(Readability, DarkDesktopColoursReachNoWindowAndEveryTextKeepsItsContrast) {
  const QPalette dark = DarkDesktop();
  std::set<QRgb> desktopColours;
  for (int g = 0; g < QPalette::NColorGroups; ++g) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      desktopColours.insert(dark.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)).rgba());
    }
  }
  // Only the colours that are the desktop's alone tell a leak.
  const QPalette classic = ui::ClassicPalette();
  for (int g = 0; g < QPalette::NColorGroups; ++g) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      desktopColours.erase(classic.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)).rgba());
    }
  }
  ASSERT_GE(desktopColours.size(), 10u);
  const DesktopPalette desktop(dark); // set before any window is made

  auto db = Overflowing();
  WindowFixture w(db);
  ui::MainWindow& f = w.Start();
  ASSERT_FALSE(w.platform.ended);
  ExpectReadable(f, desktopColours);

  ui::ExportWindow report(f, f.ShownReport());
  report.Build();
  report.show();
  ExpectReadable(report, desktopColours);

  ui::AboutWindow about(f, w.platform, f.Caption(), f.identity());
  about.Fill();
  about.show();
  ExpectReadable(about, desktopColours);

  // The label window with a row in the colour of a warning a label must print.
  TestDatabase warning({"E102  Tartrazin", "Vegan.", "Farbstoff", "-", "Pflichthinweis: \x84Kann ...\x93"});
  ui::LabelWindow label(LookupSource{warning.dat(), warning.idx(), 1, {}});
  label.show();
  ListEdit(label)->setPlainText(QStringLiteral("Zucker, Tartrazin"));
  label.Check();
  ASSERT_EQ(ResultList(label)->topLevelItem(0)->foreground(0).color(), ui::WarningRed());
  ExpectReadable(label, desktopColours);

  ui::ProgressWindow progress(f, w.platform, IndexBuild{f.database().data, {}, {f.database().index}});
  progress.show();
  progress.ShowProgress(50, 26);
  ExpectReadable(progress, desktopColours);

  // The program's own message box, as a notice or an error shows it.
  bool checked = false;
  QTimer::singleShot(0, &f, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ExpectReadable(*box, desktopColours);
      checked = true;
      box->accept();
    }
  });
  ui::QtPlatform().MessageBox(&f, QStringLiteral("  Keinen Eintrag gefunden.  "), QStringLiteral("HINWEIS:"),
                              ui::BoxIcon::None);
  EXPECT_TRUE(checked);
}
