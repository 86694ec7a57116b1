#pragma once
// The main window: one additive in six display fields, the search field, stepping buttons,
// a scroll bar, and the buttons for export, About and exit. Its Load() is the program's
// start-up; closing it saves the window position and the entry on display.

#include "browse/browser.h"
#include "services/identity.h"
#include "services/number_conversions.h"
#include "services/settings_store.h"
#include "services/window_settings.h"
#include "ui/look.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace enummern::ui {

class ProgressWindow;
class AboutWindow;
class LabelWindow;
class Platform;

// What the start-up needs to know about the program and its surroundings.
struct StartupEnvironment {
  DatabasePaths database;
  bool translucentWindows = false; // decides whether the effect settings are read and applied
  NumberLocale numbers;            // the user's number format
  ProgramIdentity identity;
};

class MainWindow : public QWidget, private EntryView {
  Q_OBJECT

public:
  MainWindow(Platform& platform, SettingsStore& settings, StartupEnvironment environment);
  ~MainWindow() override;

  // The start-up: identity, settings, window effects and place, then the database.
  void Load();

  // Stepping, for the key handler and the buttons.
  void Back1();
  void Back10();
  void Next1();
  void Next10();
  void Home();
  void End();
  // The About window, modal; afterwards the search field has the focus.
  void Info();
  // Rebuilds the index through the progress window while this window waits, disabled. A
  // failed build raises its failure once this window takes input again.
  void MakeIndex();
  // The window "Zutatenliste prüfen" (F2), not modal; opened again, it comes to the front.
  void OpenLabelWindow();
  // Shows entry n as the scroll bar moved there would, with the search starting afresh, and
  // brings this window to the front: a row chosen in the label window.
  void ShowChosenEntry(std::int64_t n);

  // For the other windows and for tests.
  const Browser& browser() const { return browser_; }
  const ProgramIdentity& identity() const { return env_.identity; }
  const DatabasePaths& database() const { return env_.database; }
  const Twips& twips() const { return twips_; }
  QString Caption() const;
  QString FrameCaption(Field field) const;
  QString FieldText(Field field) const; // line breaks as CR LF
  ProgressWindow* progressWindow() const { return progress_; }
  AboutWindow* aboutWindow() const { return about_; }
  LabelWindow* labelWindow() const { return label_.get(); }

  // The controls. Each widget's object name is its classic name: numberField is "TxtENr",
  // searchButton "CSuch".
  QGroupBox* numberFrame;
  QLineEdit* numberField;
  QGroupBox* nameFrame;
  QLineEdit* nameField;
  QGroupBox* entryFrame;
  QLabel* counterLabel;
  QGroupBox* originFrame;
  QPlainTextEdit* originField;
  QGroupBox* useFrame;
  QPlainTextEdit* useField;
  QGroupBox* productsFrame;
  QPlainTextEdit* productsField;
  QGroupBox* effectsFrame;
  QPlainTextEdit* effectsField;
  QGroupBox* searchFrame;
  QLineEdit* searchField;
  QPushButton* searchButton;
  QGroupBox* navigationFrame;
  QPushButton* backButton;
  QPushButton* nextButton;
  QGroupBox* moreFrame;
  QPushButton* exportButton;
  QPushButton* infoButton;
  QPushButton* exitButton;
  QScrollBar* scrollBar;

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // EntryView
  void SetDataCaption(const std::string& caption) override;
  void SetCounter(std::int64_t n, std::int64_t maxnr) override;
  void SetField(Field field, const std::string& text) override;
  void Beep() override;
  void Notice(const std::string& text) override;
  void FocusSearchField() override;

  QLineEdit* LineField(Field field) const;      // nothing for the multi-line fields
  QPlainTextEdit* TextField(Field field) const; // origin to effects only
  void BuildControls();
  void SetTabOrder();
  void Search();
  void SearchTextChanged();
  void ScrollBarChanged(int value);
  void Export();
  void HandleKey(int key, Qt::KeyboardModifiers modifiers);
  void OpenTheDatabase(std::string& context);
  SettingsNames StoreNames() const;
  void ApplyEffects();
  void ApplyStoredPlace();
  void FlushCounter();
  // Runs a display or search step; a failure ends the program through ShowError with the
  // error's own description.
  template <typename F> void Guarded(F step);
  // Beep, the "FEHLER:" box, the About, progress and main windows closed in this order
  // (so the settings are saved), then the end of the program.
  void ShowError(const std::string& message);
  void SaveOnClose();

  Platform& platform_;
  SettingsStore& settings_;
  StartupEnvironment env_;
  Browser browser_;
  Twips twips_;
  ProgressWindow* progress_ = nullptr;
  AboutWindow* about_ = nullptr;
  std::unique_ptr<LabelWindow> label_; // made at its first opening

  double restoredEntry_ = 0;
  bool positionApplied_ = false;
  bool unloaded_ = false;
  std::int64_t counterN_ = -1;
  std::int64_t counterMax_ = 0;
  bool counterDirty_ = false;
};

} // namespace enummern::ui
