#pragma once
// The export window: the entry on display as a plain-text report, editable, and a button
// that puts the text on the clipboard.

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace enummern::ui {

class MainWindow;

class ExportWindow : public QDialog {
  Q_OBJECT

public:
  explicit ExportWindow(MainWindow& owner);
  // Appends the report of the entry the main window shows.
  void Build();
  // The text of the report box as plain text, lines ending in CR LF.
  QString ReportText() const;
  void Copy();

  QGroupBox* textFrame;
  QPlainTextEdit* reportEdit;
  QGroupBox* buttonFrame;
  QPushButton* copyButton;
  QPushButton* closeButton;

protected:
  void showEvent(QShowEvent* event) override;

private:
  MainWindow& owner_;
};

} // namespace enummern::ui
