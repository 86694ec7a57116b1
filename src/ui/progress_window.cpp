#include "ui/progress_window.h"

#include "ui/control_table.h"
#include "ui/look.h"
#include "ui/platform.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPainter>

namespace enummern::ui {
namespace {

using Kind = ControlKind;

// Twips, relative to the frame; the two labels then size themselves to their texts.
// clang-format off
constexpr ControlRow kLayout[] = {
    // name     kind            frame      left  top  width height caption                                    tab     tooltip  spoken
    {"Rahmen1", Kind::Frame,    nullptr,    120,  30, 5190, 1050, nullptr,                                   kNoTab, nullptr, "Index"},
    {"BezInfo", Kind::Label,    "Rahmen1",  210, 240, 3345,  210, "Bitte warten, Index wird erstellt .....", kNoTab, nullptr, nullptr},
    {"BezProz", Kind::Label,    "Rahmen1", 4650, 270,  330,  210, "0%",                                      kNoTab, nullptr, nullptr},
    {"BezPBar", Kind::BlockBar, "Rahmen1",  210, 600, 4770,  240, nullptr,                                   kNoTab, nullptr, "Fortschritt"},
};
// clang-format on

} // namespace

void BlockBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  const QStringList rows = text().split(QLatin1Char('\n'));
  const int rowCount = 2;
  for (int row = 0; row < rowCount && row < rows.size(); ++row) {
    const int blocks = static_cast<int>(rows[row].count(QChar(0x2588)));
    const int top = height() * row / rowCount;
    const int bottom = height() * (row + 1) / rowCount;
    const int right = width() * std::min(blocks, kCells) / kCells;
    painter.fillRect(QRect(0, top, right, bottom - top), palette().color(QPalette::Text));
  }
}

ProgressWindow::ProgressWindow(QWidget& owner, Platform& platform, IndexBuild plan)
    : QWidget(&owner, Qt::Tool), owner_(owner), plan_(std::move(plan)), platform_(platform) {
  const Twips t = TwipsOf(owner);
  // No caption. The window system puts the program's name in place of an empty title, so the
  // title is one blank, which shows as nothing.
  SetUpToolWindow(*this, t, QStringLiteral(" "), 5415, 1185);
  setWindowModality(Qt::ApplicationModal);

  const BuiltControls made =
      BuildControls(*this, t, kLayout, [this](const ControlRow& row, QWidget& parent) -> QWidget* {
        if (row.kind == ControlKind::Frame) {
          return new QGroupBox(&parent);
        }
        if (row.kind == ControlKind::BlockBar) {
          auto* bar = new BlockBar(&parent);
          QPalette p = bar->palette();
          p.setColor(QPalette::Base, palette().color(QPalette::Base));
          p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
          bar->setPalette(p);
          return bar;
        }
        auto* label = new QLabel(&parent);
        label->setFont(Tahoma(9, true));
        return label;
      });
  percentLabel_ = &made.Get<QLabel>("BezProz");
  progressBar_ = &made.Get<BlockBar>("BezPBar");
  // Both labels size themselves to their texts; the percentage stays flush right.
  infoLabel_ = &made.Get<QLabel>("BezInfo");
  infoLabel_->adjustSize();
  percentLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  percentRight_ = percentLabel_->geometry().right();
  FitPercentLabel();
}

void ProgressWindow::FitPercentLabel() {
  // The label sizes itself to its text; it grows to the left so that its right edge stays
  // flush with the end of the bar whatever the font's width.
  percentLabel_->adjustSize();
  percentLabel_->move(percentRight_ - percentLabel_->width() + 1, percentLabel_->y());
}

void ProgressWindow::BuildIndex() {
  progressBar_->setText(QString());
  progressBar_->repaint();
  CentreOver(*this, owner_);
  show();
  repaint();
  platform_.ProcessEvents();
  MakeIndex();
  repaint();
  platform_.ProcessEvents();
  hide();
  CloseByProgram();
}

namespace {
// Thrown out of the build when the user closed the window during it.
struct BuildCancelled {};
} // namespace

void ProgressWindow::MakeIndex() {
  building_ = true;
  try {
    written_ = BuildIndexFile(plan_, this);
  } catch (const BuildCancelled&) {
    // The build has unwound, and its temporary index file is gone with it: ending the program
    // inside the build would leave the file behind.
    building_ = false;
    platform_.EndProgram(1);
    return;
  } catch (...) {
    building_ = false;
    throw;
  }
  building_ = false;
}

void ProgressWindow::ShowProgress(int percent, int bar) {
  percentLabel_->setText(QStringLiteral(" %1%").arg(percent));
  FitPercentLabel();
  const QString row(bar, QChar(0x2588));
  progressBar_->setText(row + QLatin1Char('\n') + row);
  percentLabel_->repaint();
  progressBar_->repaint();
  platform_.ProcessEvents();
  if (closedByUser_) {
    throw BuildCancelled{};
  }
}

void ProgressWindow::ShowWaiting(const std::string& /*indexPath*/) {
  const QString waiting = QStringLiteral("Warte auf ein anderes Programm .....");
  if (infoLabel_->text() != waiting) {
    infoLabel_->setText(waiting);
    infoLabel_->adjustSize();
    infoLabel_->repaint();
  }
  platform_.ProcessEvents();
  if (closedByUser_) {
    throw BuildCancelled{};
  }
}

void ProgressWindow::CloseByProgram() {
  programClose_ = true;
  close();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  if (programClose_) {
    event->accept();
    return;
  }
  // The index cannot be left half built under a running program: the close ends it all,
  // without the main window's closing steps (what the start wrote back is on disk already).
  // The half-written index never replaces the old.
  event->ignore();
  platform_.Beep();
  if (building_) {
    closedByUser_ = true; // the build stops at its next report and the program ends then
    return;
  }
  platform_.EndProgram(1);
}

} // namespace enummern::ui
