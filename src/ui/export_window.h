#pragma once
// The export window: the entry on display as a plain-text report, editable, and a button
// that puts the text on the clipboard.

#include "browse/export_report.h"
#include "ui/control_table.h"

#include <QDialog>

class QPlainTextEdit;

namespace enummern::ui {

class ExportWindow : public QDialog {
  Q_OBJECT

public:
  // The report of `shown`: the main window's title, frame captions and field texts as it
  // shows them (Windows-1252, breaks as CR LF).
  ExportWindow(QWidget& owner, ReportSource shown);
  // Appends the report; the window's load step.
  void Build();
  // The text of the report box as plain text, lines ending in CR LF.
  QString ReportText() const;
  // Puts the text of the report box on the clipboard, lines ending in LF.
  void Copy();
  // Centres the window over the main window as it is shown.
  void setVisible(bool visible) override;

private:
  QWidget& owner_;
  ReportSource shown_;
  QPlainTextEdit* reportEdit_ = nullptr;
};

} // namespace enummern::ui
