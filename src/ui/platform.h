#pragma once
// Everything the windows ask of the desktop that a test must see or stop: message boxes,
// the beep, one round of event processing, ending the program at once, launching a link.
// The program uses QtPlatform; tests use a recording double.

#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace enummern::ui {

enum class BoxIcon { None, Critical };

class Platform {
public:
  virtual ~Platform() = default;
  virtual void Beep() = 0;
  // A modal box with one OK button; returns when the user has closed it.
  virtual void MessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) = 0;
  // Lets the window system deliver what is pending, once.
  virtual void ProcessEvents() = 0;
  // Ends the program at once: no window closes, no handler runs. The program's own
  // implementation never returns; a test double records the call and returns.
  virtual void EndProgram(int exitCode) = 0;
  // Hands a link to the desktop; raises AppError when the launcher cannot start.
  virtual void OpenLink(const std::string& link) = 0;
};

class QtPlatform : public Platform {
public:
  // launcher: the program that opens links (xdg-open); tests name another.
  explicit QtPlatform(QString launcher = QStringLiteral("xdg-open"));
  void Beep() override;
  void MessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) override;
  void ProcessEvents() override;
  [[noreturn]] void EndProgram(int exitCode) override;
  // Starts the launcher detached, with the encoded link as its one argument: no shell and no
  // command line, so nothing in a link can change what runs. Raises
  // AppError when it cannot start (FileNotFound when there is no such program).
  void OpenLink(const std::string& link) override;

private:
  QString launcher_;
};

} // namespace enummern::ui
