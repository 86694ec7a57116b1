#include "app/command_line.h"

#include "browse/lookup.h"
#include "db/app_error.h"
#include "db/cp1252.h"
#include "db/database_opening.h"
#include "db/index_builder.h"
#include "services/identity.h"
#include "services/program_paths.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <streambuf>
#include <unistd.h>

namespace enummern::app {
namespace {

constexpr const char* kShortUsage =
    "Aufruf: enummern [E-NUMMER | --show E-NUMMER | --search WORT | --list | --help | --version]\n";

constexpr const char* kHelp =
    "Aufruf: enummern [E-NUMMER | OPTION]\n"
    "\n"
    "Ohne Argumente öffnet das Programm sein Fenster. Mit Argumenten antwortet es im Terminal\n"
    "aus derselben Datenbank:\n"
    "\n"
    "  E-NUMMER, --show E-NUMMER  den Eintrag mit dieser E-Nummer als Bericht ausgeben,\n"
    "                             wie ihn das Export-Fenster zeigt (z. B. enummern e330)\n"
    "  --search WORT              jeden Eintrag, dessen Nummer oder Bezeichnung WORT\n"
    "                             enthält, mit E-Nummer und Bezeichnung ausgeben\n"
    "  --list                     alle Einträge in der Reihenfolge der Datenbank ausgeben\n"
    "  -h, --help                 diese Hilfe\n"
    "  --version                  die Version\n"
    "\n"
    "Groß- und Kleinschreibung zählen nicht. Bei der Suche dürfen Ä, Ö, Ü und ß auch als\n"
    "AE, OE, UE und SS geschrieben werden, und umgekehrt.\n"
    "\n"
    "Rückgabewert: 0 gefunden, 1 nichts gefunden oder Fehler der Datenbank, 2 falscher Aufruf.\n";

// An output stream onto a C stream. The terminal output does not use std::cout and std::cerr:
// <iostream> makes every start of the program, the window's too, set up the eight standard
// streams and their locales, and those pages of the C++ library stayed in the window's memory.
class StdioBuffer final : public std::streambuf {
public:
  explicit StdioBuffer(std::FILE* file) : file_(file) {}

protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
      return traits_type::not_eof(ch);
    }
    return std::fputc(ch, file_) == EOF ? traits_type::eof() : ch;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

private:
  std::FILE* file_;
};

Command Bad(std::string complaint) {
  return Command{Action::BadArguments, std::move(complaint)};
}

// "--show=E330" carries its value; "--show E330" takes the next argument, whatever it is.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& k, const std::string& name) {
  const std::string& a = args[k];
  if (a.rfind(name + "=", 0) == 0) {
    return a.substr(name.size() + 1);
  }
  if (a == name && k + 1 < args.size()) {
    return args[++k];
  }
  return std::nullopt;
}

bool IsOption(const std::string& a, const std::string& name) {
  return a == name || a.rfind(name + "=", 0) == 0;
}

std::string TerminalText(std::string_view message) {
  return cp1252::MessageToUtf8(message);
}

void PrintHeads(const std::vector<EntryHead>& heads, std::ostream& out) {
  for (const EntryHead& h : heads) {
    out << cp1252::ToUtf8Lf(h.Name.empty() ? h.ENr : h.ENr + "  " + h.Name) << '\n';
  }
}

// The index build's percentage on one terminal line that overwrites itself.
class TerminalProgress : public ProgressSink {
public:
  explicit TerminalProgress(std::ostream& err) : err_(err) {}
  ~TerminalProgress() override { Close(); }
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  void ShowProgress(int percent, int /*bar*/) override {
    err_ << "\rIndex wird erstellt: " << percent << '%' << std::flush;
    shown_ = true;
  }
  void Close() {
    if (shown_) {
      err_ << '\n' << std::flush;
      shown_ = false;
    }
  }

private:
  std::ostream& err_;
  bool shown_ = false;
};

int RunLookup(const Command& command, const DatabasePaths& files, bool showProgress, std::ostream& out,
              std::ostream& err) {
  TerminalProgress progress(err);
  const OpenedDatabase opened = OpenDatabase(files.data, files.index, [&] {
    BuildIndexFile(files.data, files.index, showProgress ? &progress : nullptr);
    progress.Close();
  });
  progress.Close();
  if (opened.dataMissing) {
    err << "enummern: Datenbank '" << TerminalText(files.data) << "' nicht gefunden\n";
    return 1;
  }
  const LookupSource db{files.data, files.index, opened.count};
  // A word with a character the code page lacks can be in no entry.
  const std::optional<std::string> word = cp1252::FromUtf8(command.value);
  switch (command.action) {
  case Action::Show: {
    const std::optional<Entry> entry = word ? FindByNumber(db, *word) : std::nullopt;
    if (!entry) {
      err << "enummern: E-Nummer '" << command.value << "' nicht gefunden\n";
      return 1;
    }
    out << cp1252::ToUtf8Lf(EntryReport(*entry, Identity().title));
    return 0;
  }
  case Action::Search: {
    const std::vector<EntryHead> hits = word ? SearchEntries(db, *word) : std::vector<EntryHead>{};
    if (hits.empty()) {
      err << "enummern: Keinen Eintrag gefunden für '" << command.value << "'\n";
      return 1;
    }
    PrintHeads(hits, out);
    return 0;
  }
  default:
    PrintHeads(ListEntries(db), out);
    return 0;
  }
}

} // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) {
    return Bad("Argument fehlt");
  }
  const std::string& first = args[0];
  Command command;
  std::size_t k = 0;
  if (first == "-h" || first == "--help") {
    command.action = Action::Help;
  } else if (first == "--version") {
    command.action = Action::Version;
  } else if (first == "--list") {
    command.action = Action::List;
  } else if (IsOption(first, "--show") || IsOption(first, "--search")) {
    const bool show = IsOption(first, "--show");
    const std::optional<std::string> value = OptionValue(args, k, show ? "--show" : "--search");
    if (!value || value->empty()) {
      return Bad(show ? "--show braucht eine E-Nummer" : "--search braucht ein Wort");
    }
    command.action = show ? Action::Show : Action::Search;
    command.value = *value;
  } else if (first == "--" && args.size() > 1 && !args[1].empty()) {
    k = 1;
    command = Command{Action::Show, args[1]};
  } else if (!first.empty() && first[0] != '-') {
    command = Command{Action::Show, first};
  } else if (first.empty()) {
    return Bad("leeres Argument");
  } else {
    return Bad("unbekannte Option '" + first + "'");
  }
  if (k + 1 < args.size()) {
    return Bad("überzähliges Argument '" + args[k + 1] + "'");
  }
  return command;
}

int RunCommand(const Command& command, const DatabasePaths& files, bool showProgress, std::ostream& out,
               std::ostream& err) {
  int code = 0;
  try {
    switch (command.action) {
    case Action::BadArguments:
      err << "enummern: " << command.value << '\n' << kShortUsage << "Mehr mit: enummern --help\n";
      return 2;
    case Action::Help:
      out << kHelp;
      break;
    case Action::Version:
      out << "enummern " << cp1252::ToUtf8(Identity().version) << '\n';
      break;
    default:
      code = RunLookup(command, files, showProgress, out, err);
    }
  } catch (const AppError& e) {
    err << "enummern: " << TerminalText(e.what()) << '\n';
    return 1;
  } catch (const std::exception& e) {
    err << "enummern: " << TerminalText(e.what()) << '\n';
    return 1;
  }
  out.flush();
  if (!out) {
    err << "enummern: Ausgabe fehlgeschlagen\n";
    return 1;
  }
  return code;
}

int RunTerminal(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Command command = ParseCommandLine(args);
  StdioBuffer outBuffer(stdout);
  StdioBuffer errBuffer(stderr);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  DatabasePaths files;
  if (command.action == Action::Show || command.action == Action::Search || command.action == Action::List) {
    try {
      files = paths::ProgramDatabase();
    } catch (const AppError& e) {
      err << "enummern: " << TerminalText(e.what()) << '\n';
      return 1;
    }
  }
  return RunCommand(command, files, ::isatty(STDERR_FILENO) == 1, out, err);
}

} // namespace enummern::app
