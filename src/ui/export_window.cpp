#include "ui/export_window.h"

#include "browse/export_report.h"
#include "ui/control_table.h"
#include "ui/look.h"
#include "ui/system_keys.h"
#include "ui/text_edge.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace enummern::ui {
namespace {

using Kind = ControlKind;

// Twips, relative to the frame; the report box is empty until Build.
// clang-format off
constexpr ControlRow kLayout[] = {
    // name    kind             frame     left  top   width height caption      tab     tooltip              spoken
    {"Frame1", Kind::Frame,     nullptr,  120,   60, 9405, 4770, nullptr,     kNoTab, nullptr,             "Bericht"},
    {"T",      Kind::ReportBox, "Frame1", 120,  210, 9165, 4425, nullptr,     0,      nullptr,             "Bericht"},
    {"Frame2", Kind::Frame,     nullptr,  120, 4905, 9405,  735, nullptr,     kNoTab, nullptr,             "Schaltflächen"},
    {"cCopy",  Kind::Button,    "Frame2", 7500, 240,  810,  330, "&Kopieren", 1,      "Kopieren (Alt+K)",  nullptr},
    {"CExit",  Kind::Button,    "Frame2", 8430, 240,  810,  330, "E&xit",     2,      "Exit (Alt+X, Esc)", nullptr},
};
// clang-format on

} // namespace

ExportWindow::ExportWindow(QWidget& owner, ReportSource shown)
    : QDialog(&owner), owner_(owner), shown_(std::move(shown)) {
  const Twips t = TwipsOf(owner);
  SetUpToolWindow(*this, t, QStringLiteral(" Export ..."), 9645, 5760);

  const BuiltControls made = BuildControls(*this, t, kLayout, [](const ControlRow& row, QWidget& parent) -> QWidget* {
    if (row.kind == ControlKind::Frame) {
      return new QGroupBox(&parent);
    }
    if (row.kind == ControlKind::Button) {
      auto* button = new QPushButton(&parent);
      StyleButton(*button, Tahoma(8.25));
      button->setAutoDefault(false);
      new EnterClicks(*button); // Enter clicks the focused button, and no other
      return button;
    }
    auto* edit = new QPlainTextEdit(&parent);
    edit->setFont(LucidaConsole(9));
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->viewport()->setCursor(Qt::ArrowCursor);
    edit->setTabChangesFocus(true); // as in the main window's fields: Tab goes on
    new SystemKeysTypeNothing(*edit);
    return edit;
  });
  reportEdit_ = &made.Get<QPlainTextEdit>("T");

  connect(&made.Get<QPushButton>("cCopy"), &QPushButton::clicked, this, &ExportWindow::Copy);
  // Escape rejects the dialog, which is the cancel button's job.
  connect(&made.Get<QPushButton>("CExit"), &QPushButton::clicked, this, &QDialog::reject);
}

void ExportWindow::Build() {
  // The box breaks lines with LF; the report's CR LF comes back in ReportText.
  QString report = FromCp1252(ExportReport(shown_)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  reportEdit_->moveCursor(QTextCursor::End);
  reportEdit_->insertPlainText(report);
  reportEdit_->moveCursor(QTextCursor::Start);
}

QString ExportWindow::ReportText() const {
  return reportEdit_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void ExportWindow::Copy() {
  // A clipboard that cannot be written loses the copy silently; nothing else depends on it.
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard) {
    return;
  }
  clipboard->clear();
  // The clipboard gets this platform's line ends, LF: a CR LF pasted into a terminal editor
  // doubles every line break. The report keeps its layout, line for line.
  clipboard->setText(reportEdit_->toPlainText());
}

void ExportWindow::setVisible(bool visible) {
  // Centred before it is shown, while a move still places the frame (see CentreOver).
  if (visible && !isVisible()) {
    CentreOver(*this, owner_);
  }
  QDialog::setVisible(visible);
}

} // namespace enummern::ui
