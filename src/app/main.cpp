// The E-Nummern viewer. Without arguments it opens its window; with arguments it answers
// in the terminal and never touches the window system.

#include "cli/command_line.h"
#include "services/program_paths.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/platform.h"
#include "ui/qt_settings_store.h"
#include "ui/startup_environment.h"

#include <QApplication>
#if ENUMMERN_EXIT_AFTER_START
#include <QTimer>

#include <cstdlib>
#endif

#include <cstdio>
#include <unistd.h>

namespace {

bool WriteAll(std::FILE* file, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

std::optional<std::string> ReadStandardInput() {
  if (::isatty(STDIN_FILENO) == 1) {
    WriteAll(stderr, "Zutatenliste eingeben, Ende mit Strg+D:\n");
  }
  std::string text;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    text.append(buffer, n);
  }
  if (std::ferror(stdin) != 0) {
    return std::nullopt;
  }
  return text;
}

// The terminal mode on the real streams: the answer is written once it is complete.
int AnswerInTerminal(int argc, char** argv) {
  enummern::cli::TerminalContext context;
  context.database = [] { return enummern::paths::ProgramDatabase(); };
  context.readInput = ReadStandardInput;
  if (::isatty(STDERR_FILENO) == 1) {
    context.progress = [](std::string_view text) { WriteAll(stderr, text); };
  }
  const enummern::cli::TerminalResult result =
      enummern::cli::RunTerminal(std::vector<std::string>(argv + 1, argv + argc), context);
  // A full disk or a closed pipe must not pass for success.
  const bool written = WriteAll(stdout, result.out);
  WriteAll(stderr, result.err);
  if (!written) {
    WriteAll(stderr, "enummern: Ausgabe fehlgeschlagen\n");
    return 1;
  }
  return result.code;
}

} // namespace

int main(int argc, char** argv) {
  // Decided before QApplication exists: a look-up must work where no display is.
  if (argc > 1) {
    return AnswerInTerminal(argc, argv);
  }
  QApplication app(argc, argv);
  enummern::ui::UseClassicLook();
  enummern::ui::QtPlatform platform;
  enummern::ui::QtSettingsStore settings;
  enummern::ui::MainWindow window(platform, settings, enummern::ui::ProgramEnvironment());
  window.Load();
#if ENUMMERN_EXIT_AFTER_START
  // Measuring builds only: once the first entry has been painted the run ends on the spot, so
  // the measure is the start and not the tear-down.
  if (qEnvironmentVariableIsSet("ENUMMERN_EXIT_AFTER_START")) {
    QTimer::singleShot(0, &app, [] {
      QApplication::processEvents();
      std::_Exit(0);
    });
  }
#endif
  return app.exec();
}
