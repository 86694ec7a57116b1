#include "ui/progress_window.h"

#include "ui/look.h"
#include "ui/platform.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPainter>

namespace enummern::ui {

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

ProgressWindow::ProgressWindow(QWidget& owner, Platform& platform, DatabasePaths database)
    : QWidget(&owner, Qt::Tool), owner_(owner), database_(std::move(database)), platform_(platform) {
  const Twips t = TwipsOf(owner);
  // No caption. The window system puts the program's name in place of an empty title, so the
  // title is one blank, which shows as nothing.
  SetUpToolWindow(*this, t, QStringLiteral(" "), 5415, 1185);
  setWindowModality(Qt::ApplicationModal);

  frame = new QGroupBox(this);
  frame->setGeometry(t.Rect(120, 30, 5190, 1050));
  infoLabel = new QLabel(QStringLiteral("Bitte warten, Index wird erstellt ....."), frame);
  infoLabel->setFont(Tahoma(9, true));
  infoLabel->move(t.X(210), t.Y(240));
  infoLabel->adjustSize();
  percentLabel = new QLabel(QStringLiteral("0%"), frame);
  percentLabel->setFont(Tahoma(9, true));
  percentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  percentLabel->setGeometry(t.Rect(4650, 270, 330, 210));
  percentRight_ = percentLabel->geometry().right();
  FitPercentLabel();
  progressBar = new BlockBar(frame);
  progressBar->setGeometry(t.Rect(210, 600, 4770, 240));
  QPalette p = progressBar->palette();
  p.setColor(QPalette::Base, palette().color(QPalette::Base));
  p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
  progressBar->setPalette(p);
  NameControls({{frame, "Rahmen1"}, {infoLabel, "BezInfo"}, {percentLabel, "BezProz"}, {progressBar, "BezPBar"}});
  frame->setAccessibleName(QStringLiteral("Index"));
  progressBar->setAccessibleName(QStringLiteral("Fortschritt"));
}

void ProgressWindow::FitPercentLabel() {
  // The label sizes itself to its text; it grows to the left so that its right edge stays
  // flush with the end of the bar whatever the font's width.
  percentLabel->adjustSize();
  percentLabel->move(percentRight_ - percentLabel->width() + 1, percentLabel->y());
}

void ProgressWindow::BuildIndex() {
  progressBar->setText(QString());
  progressBar->repaint();
  CentreOver(*this, owner_);
  show();
  CentreOver(*this, owner_); // again, now that the frame is known
  repaint();
  platform_.ProcessEvents();
  MakeIndex();
  repaint();
  platform_.ProcessEvents();
  hide();
  CloseByProgram();
}

void ProgressWindow::MakeIndex() {
  BuildIndexFile(database_.data, database_.index, this);
}

void ProgressWindow::ShowProgress(int percent, int bar) {
  percentLabel->setText(QStringLiteral(" %1%").arg(percent));
  FitPercentLabel();
  const QString row(bar, QChar(0x2588));
  progressBar->setText(row + QLatin1Char('\n') + row);
  percentLabel->repaint();
  progressBar->repaint();
  platform_.ProcessEvents();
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
  platform_.EndProgram(1);
}

} // namespace enummern::ui
