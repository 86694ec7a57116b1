#pragma once
// The progress window that stands over the main window while the index is built. Opening it
// is building the index; it closes itself when done. The user cannot close it: a close that
// the program did not ask for ends the program.

#include "db/index_builder.h"
#include "ui/control_table.h"

#include <QLabel>
#include <QWidget>

#include <string>

namespace enummern::ui {

class Platform;

// Two rows of full blocks (U+2588) drawn as cells that fill the label exactly: 53 cells per
// row across its width, two rows down its height. The text holds the blocks, so it reads as
// the bar.
class BlockBar : public QLabel {
  Q_OBJECT

public:
  using QLabel::QLabel;
  static constexpr int kCells = 53;

protected:
  void paintEvent(QPaintEvent* event) override;
};

class ProgressWindow : public QWidget, public ProgressSink {
  Q_OBJECT

public:
  // Builds the index as `plan` says, standing over `owner`.
  ProgressWindow(QWidget& owner, Platform& platform, IndexBuild plan);

  // Shows the window centred over the main window, builds the index and closes again.
  void BuildIndex();
  // The builder: the index of the data file written to the index file.
  void MakeIndex();
  void ShowProgress(int percent, int bar) override;
  // Another program writes the same index: the window says so at once and stays live (its
  // events processed, a close honoured) while the build waits.
  void ShowWaiting(const std::string& indexPath) override;
  // The path the build wrote, once it is done.
  const std::string& written() const { return written_; }
  // A close the program asks for (the end of the build, a fatal error report).
  void CloseByProgram();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void FitPercentLabel();

  QWidget& owner_;
  IndexBuild plan_;
  std::string written_;
  Platform& platform_;
  bool programClose_ = false;
  bool building_ = false;
  bool closedByUser_ = false; // during the build: it ends at its next report
  int percentRight_ = 0;
  QLabel* infoLabel_ = nullptr; // says what is being waited for
  QLabel* percentLabel_ = nullptr;
  BlockBar* progressBar_ = nullptr;
};

} // namespace enummern::ui
