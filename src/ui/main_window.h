#pragma once
// The main window: one additive in six display fields, the search field, stepping buttons,
// a scroll bar, and the buttons for export, About and exit. Its Start() is the program's
// start-up; closing it saves the window position and the entry on display.

#include "browse/browser.h"
#include "browse/export_report.h"
#include "db/database_opening.h"
#include "settings/settings_store.h"
#include "settings/window_settings.h"
#include "ui/control_table.h"
#include "ui/look.h"
#include "ui/startup_environment.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
class OverviewWindow;
class Platform;

class MainWindow : public QWidget, private EntryView {
  Q_OBJECT

public:
  MainWindow(Platform& platform, SettingsStore& settings, StartupEnvironment environment);
  ~MainWindow() override;

  // The start-up: identity, settings, window effects and place, then the database.
  void Start();

  // Stepping, for the keys and the buttons.
  void Back1();
  void Back10();
  void Next1();
  void Next10();
  void Home();
  void End();
  // The About window, modal; afterwards the search field has the focus.
  void Info();
  // Builds the index as `plan` says through the progress window while this window waits,
  // disabled, and returns the path written. A failed build raises its failure once this window
  // takes input again.
  std::string MakeIndex(const IndexBuild& plan);
  // The window "Zutatenliste prüfen" (F2), not modal; opened again, it comes to the front.
  void OpenLabelWindow();
  // The window "Übersicht" (F3), not modal, made at its first opening.
  void OpenOverviewWindow();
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
  // What the export window reports: the title, the frame captions and the fields as shown.
  ReportSource ShownReport() const;
  ProgressWindow* progressWindow() const { return progress_; }
  AboutWindow* aboutWindow() const { return about_; }
  LabelWindow* labelWindow() const { return label_.get(); }
  OverviewWindow* overviewWindow() const { return overview_.get(); }

protected:
  void closeEvent(QCloseEvent* event) override;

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
  QGroupBox* FieldFrame(Field field) const;
  QWidget* FieldBox(Field field) const;
  void BuildWindow();
  void TakeControls(const BuiltControls& made);
  void AddKeys();
  void PressEnter();
  void Exit();
  void Search();
  void SearchTextChanged();
  void ScrollBarChanged(int value);
  void Export();
  void OpenTheDatabase(std::string& context);
  // Opens the database for the browser and the label window, the entry on display kept.
  void UseDatabase(const OpenedDatabase& opened, double entry);
  // A read found the index not to be the data file's: it is built anew, once in a run, and the
  // entry on display shown from the new one. False when it was built anew already.
  bool RebuildIndex();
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

  // The controls the window works with, taken from the built table by their rows' names.
  std::array<QGroupBox*, kFieldCount> fieldFrames_{};
  std::array<QWidget*, kFieldCount> fieldBoxes_{}; // a QLineEdit or a QPlainTextEdit
  QGroupBox* entryFrame_ = nullptr;
  QLabel* counter_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  Platform& platform_;
  SettingsStore& settings_;
  StartupEnvironment env_;
  Browser browser_;
  Twips twips_;
  ProgressWindow* progress_ = nullptr;
  AboutWindow* about_ = nullptr;
  std::unique_ptr<LabelWindow> label_;               // made at its first opening
  std::unique_ptr<OverviewWindow> overview_;         // made at its first opening
  std::shared_ptr<PrivateIndexFolder> privateIndex_; // where the index was made for this run alone
  bool indexRebuilt_ = false;

  double restoredEntry_ = 0;
  bool positionApplied_ = false;
  bool unloaded_ = false;
  std::int64_t counterN_ = -1;
  std::int64_t counterMax_ = 0;
  bool counterDirty_ = false;
};

} // namespace enummern::ui
