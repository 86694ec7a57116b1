#pragma once
// The window "Zutatenliste prüfen": an ingredient list pasted from a label or a web shop,
// checked by the same reader as `enummern --ingredients`, one row per additive in the order
// of the list. A row leads to its entry in the main window; "Kopieren" puts the answer on the
// clipboard as the terminal prints it.
//
// The window knows the database, not the main window: choosing a row only says which entry
// was chosen (entryChosen), and the owner decides what to show.

#include "browse/lookup.h"
#include "settings/settings_store.h"
#include "settings/window_settings.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <functional>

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
  // front over it when a row is chosen. With `settings` it keeps its place and size there
  // from run to run ("LabelLeft", "LabelTop", "LabelWidth", "LabelHeight").
  explicit LabelWindow(LookupSource database, SettingsStore* settings = nullptr, SettingsNames names = {});

  // Reads the list in the text box and fills the result list; the first row gets the focus.
  // An empty box (blanks alone) gets one row that asks for a list, the focus stays in it.
  void Check();
  // The answer as the terminal gives it for the same list: its standard output, then the
  // lines it writes to standard error. Empty before the first check.
  QString AnswerText() const;
  void Copy();
  // Shows the window with the focus in the text box, its text selected so that a new list
  // pasted replaces the old one. The first time it takes the place and size it had when last
  // closed, or else stands beside `owner` where the screen has room, else over it; either way
  // all of it on the screen it opens on, made smaller where the screen is small. Opened
  // before the window manager has framed `owner`, it is placed again once both frames are known.
  void Open(QWidget& owner);
  // The database from now on: the main window built the index anew.
  void UseDatabase(LookupSource database) { database_ = std::move(database); }
  // How a check that finds the index not to be the data file's has it built anew (the main
  // window's progress window); true when it was, and the check then runs again once.
  void SetIndexRebuild(std::function<bool()> rebuild) { rebuildIndex_ = std::move(rebuild); }

signals:
  // A row of an additive was chosen: n is its entry number, 1..count.
  void entryChosen(qint64 n);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // Closing (Exit, Esc, the close box, the main window's end) remembers place and size.
  void hideEvent(QHideEvent* event) override;

private:
  void FitRows();
  void Choose(QTreeWidgetItem* row);
  void AddRow(const QString& text, qint64 entry, bool marked);
  void Place(const QWidget& owner);
  QPoint Beside(const QWidget& owner, QSize own) const;
  QSize FrameEstimate(const QWidget& owner) const;
  void PlaceAgainWhenFramed();
  // Whether the window manager has framed the window: the frame's rectangle is then larger.
  static bool FrameKnown(const QWidget& window);

  LookupSource database_;
  SettingsStore* settings_;
  SettingsNames names_;
  QSize minimum_; // the smallest size that shows every part, where the screen allows it
  std::function<bool()> rebuildIndex_;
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
