#include "ui/export_window.h"

#include "browse/export_report.h"
#include "ui/look.h"
#include "ui/system_keys.h"
#include "ui/text_edge.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace enummern::ui {

ExportWindow::ExportWindow(QWidget& owner, ReportSource shown)
    : QDialog(&owner), owner_(owner), shown_(std::move(shown)) {
  const Twips t = TwipsOf(owner);
  SetUpToolWindow(*this, t, QStringLiteral(" Export ..."), 9645, 5760);

  textFrame = new QGroupBox(this);
  textFrame->setGeometry(t.Rect(120, 60, 9405, 4770));
  reportEdit = new QPlainTextEdit(textFrame);
  reportEdit->setGeometry(t.Rect(120, 210, 9165, 4425));
  reportEdit->setFont(LucidaConsole(9));
  reportEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  reportEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  reportEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  reportEdit->viewport()->setCursor(Qt::ArrowCursor);
  reportEdit->setTabChangesFocus(true); // as in the main window's fields: Tab goes on
  new SystemKeysTypeNothing(*reportEdit);

  buttonFrame = new QGroupBox(this);
  buttonFrame->setGeometry(t.Rect(120, 4905, 9405, 735));
  copyButton = new QPushButton(QStringLiteral("&Kopieren"), buttonFrame);
  copyButton->setGeometry(t.Rect(7500, 240, 810, 330));
  StyleButton(*copyButton, Tahoma(8.25));
  copyButton->setAutoDefault(false);
  closeButton = new QPushButton(QStringLiteral("E&xit"), buttonFrame);
  closeButton->setGeometry(t.Rect(8430, 240, 810, 330));
  StyleButton(*closeButton, Tahoma(8.25));
  closeButton->setAutoDefault(false);

  textFrame->setAccessibleName(QStringLiteral("Bericht"));
  reportEdit->setAccessibleName(QStringLiteral("Bericht"));
  buttonFrame->setAccessibleName(QStringLiteral("Schaltflächen"));
  copyButton->setToolTip(QStringLiteral("Kopieren (Alt+K)"));
  closeButton->setToolTip(QStringLiteral("Exit (Alt+X, Esc)"));

  NameControls({{textFrame, "Frame1"},
                {reportEdit, "T"},
                {buttonFrame, "Frame2"},
                {copyButton, "cCopy"},
                {closeButton, "CExit"}});

  connect(copyButton, &QPushButton::clicked, this, &ExportWindow::Copy);
  // Escape rejects the dialog, which is the cancel button's job.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportWindow::Build() {
  // The box breaks lines with LF; the report's CR LF comes back in ReportText.
  QString report = FromCp1252(ExportReport(shown_)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  reportEdit->moveCursor(QTextCursor::End);
  reportEdit->insertPlainText(report);
  reportEdit->moveCursor(QTextCursor::Start);
}

QString ExportWindow::ReportText() const {
  return reportEdit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void ExportWindow::Copy() {
  // A clipboard that cannot be written loses the copy silently; nothing else depends on it.
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard) {
    return;
  }
  clipboard->clear();
  clipboard->setText(ReportText());
}

void ExportWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOver(*this, owner_);
}

} // namespace enummern::ui
