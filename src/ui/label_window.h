#pragma once
// The window "Zutatenliste prüfen": an ingredient list pasted from a label or a web shop,
// checked by the same reader as `enummern --ingredients`, one row per additive in the order
// of the list. A row leads to its entry in the main window; "Kopieren" puts the answer on the
// clipboard as the terminal prints it.
//
// The window knows the database, not the main window: choosing a row only says which entry
// was chosen (entryChosen), and the owner decides what to show.
//
// A picture of the label (opened with "Bild…", dropped on the window or pasted with Ctrl+V) is
// read off the GUI thread; its text replaces the list and is checked as the terminal's
// --ingredients-image checks it. Esc ends a reading under way.

#include "browse/lookup.h"
#include "label/label_check.h"
#include "settings/settings_store.h"
#include "settings/window_settings.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

class QByteArray;
class QGroupBox;
class QLabel;
class QMimeData;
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

  ~LabelWindow() override;
  LabelWindow(const LabelWindow&) = delete;
  LabelWindow& operator=(const LabelWindow&) = delete;

  // The text in a picture's bytes (UTF-8; empty: no text; nothing: stopped); raises AppError.
  // Runs on a thread of its own.
  using PictureReader = std::function<std::optional<std::string>(const std::string& bytes, std::stop_token stop)>;
  // The text recognition beside the program unless a test sets another.
  void SetPictureReader(PictureReader reader);
  // Asks for a picture file and reads it.
  void OpenPicture();
  // Reads the picture file at `path`, or the picture's bytes (as the clipboard gives them), off
  // the GUI thread; a reading under way gives way to the new one.
  void ReadPictureFile(const QString& path);
  void ReadPicture(const QByteArray& bytes);
  // Ends a reading under way; the text box keeps what it had.
  void CancelReading();
  bool reading() const { return readingId_ != 0; }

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
  // A reading of a picture has ended, with text or without.
  void pictureRead();

public slots:
  // Esc ends a reading under way and leaves the window open; without one it closes the window.
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // Closing (Exit, Esc, the close box, the main window's end) remembers place and size.
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  QPoint Beside(const QWidget& owner, QSize own) const;
  QSize FrameEstimate(const QWidget& owner) const;
  void CheckAs(LabelSource source);
  void ShowMessage(const std::string& utf8);
  void SetBusy(bool busy);
  void TakePicture(const QMimeData& given);
  void StartReading(std::function<std::string()> bytes);
  void PictureDone(unsigned id, std::optional<std::string> text, const std::string& error);
  void FitRows();
  void Choose(QTreeWidgetItem* row);
  void AddRow(const QString& text, qint64 entry, bool marked);
  void Place(const QWidget& owner);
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
  PictureReader readPicture_;
  std::jthread reader_;    // the reading under way, if any; stopped and joined when replaced
  unsigned readingId_ = 0; // the reading whose answer is awaited; 0: none
  unsigned lastReadingId_ = 0;
  QString pictureText_;       // the text last read from a picture, while the text box holds it
  QPointer<QWidget> framing_; // the owner, until both frames are known after the first place
  QPoint placedAt_;
  QGroupBox* listFrame_ = nullptr;
  QPlainTextEdit* listEdit_ = nullptr;
  QPushButton* checkButton_ = nullptr;
  QPushButton* pictureButton_ = nullptr;
  QLabel* busyLabel_ = nullptr; // "Bild wird gelesen …" while a picture is read
  QGroupBox* resultFrame_ = nullptr;
  QTreeWidget* resultList_ = nullptr;
  QLabel* legend_ = nullptr; // what the red rows mean
  QPushButton* copyButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

} // namespace enummern::ui
