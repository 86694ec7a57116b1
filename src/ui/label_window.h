#pragma once
// The window "Zutatenliste prüfen": an ingredient list pasted from a label or a web shop,
// checked by the same reader as `enummern --ingredients`, one row per additive in the order
// of the list. A row leads to its entry in the main window; "Kopieren" puts the answer on the
// clipboard as the terminal prints it.
//
// The window knows the database, not the main window: choosing a row only says which entry
// was chosen (entryChosen), and the owner decides what to show.

#include "browse/lookup.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <string>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace enummern::ui {

class LabelWindow : public QDialog {
  Q_OBJECT

public:
  // Not modal and a window of its own (no owner), so that the main window can come to the
  // front over it when a row is chosen.
  explicit LabelWindow(LookupSource database);

  // Reads the list in the text box and fills the result list; the first row gets the focus.
  void Check();
  // The answer as the terminal gives it for the same list: its standard output, then the
  // lines it writes to standard error. Empty before the first check.
  QString AnswerText() const;
  void Copy();
  // Shows the window with the focus in the text box, its text selected so that a new list
  // pasted replaces the old one. The first time it is placed beside `owner` where the screen
  // has room, else over it.
  void Open(QWidget& owner);

signals:
  // A row of an additive was chosen: n is its entry number, 1..count.
  void entryChosen(qint64 n);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

private:
  void FitRows();
  void Choose(QTreeWidgetItem* row);
  void AddRow(const QString& text, qint64 entry, bool marked);
  void Place(const QWidget& owner);
  void PlaceAgainWhenFramed();
  // Whether the window manager has framed the window: the frame's rectangle is then larger.
  static bool FrameKnown(const QWidget& window);

  LookupSource database_;
  QString answer_;
  bool placed_ = false;
  QPointer<QWidget> framing_; // the owner, until both frames are known after the first place
  QPoint placedAt_;
  QGroupBox* listFrame_ = nullptr;
  QPlainTextEdit* listEdit_ = nullptr;
  QPushButton* checkButton_ = nullptr;
  QGroupBox* resultFrame_ = nullptr;
  QTreeWidget* resultList_ = nullptr;
  QLabel* legend_ = nullptr; // what the red rows mean
  QPushButton* copyButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

} // namespace enummern::ui
