#include "ui/platform.h"

#include "db/app_error.h"
#include "db/cp1252.h"
#include "program/open_url.h"
#include "ui/look.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace enummern::ui {

QtPlatform::QtPlatform(QString launcher) : launcher_(std::move(launcher)) {}

void QtPlatform::Beep() {
  QApplication::beep();
}

void QtPlatform::MessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) {
  QMessageBox box(icon == BoxIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                  parent);
  box.setPalette(ClassicPalette()); // a box is a window of its own: it takes no colours from its owner
  // The box asks for the keyboard as it opens: without a window manager nobody gives it one,
  // and Enter would not reach its button.
  QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
  box.exec();
  // Without a window manager nobody gives the keyboard back when the box is gone: the X focus
  // falls to the root window and the next keys are lost. The owner asks for it itself, and
  // the control that had the focus there has it again.
  if (parent && parent->isVisible()) {
    parent->window()->activateWindow();
  }
}

void QtPlatform::ProcessEvents() {
  QApplication::processEvents();
}

void QtPlatform::EndProgram(int exitCode) {
  std::fflush(nullptr);
  ::_exit(exitCode);
}

void QtPlatform::OpenLink(const std::string& link) {
  if (QStandardPaths::findExecutable(launcher_).isEmpty()) {
    throw AppError(ErrorKind::FileNotFound);
  }
  // The links are Windows-1252 texts; the desktop takes UTF-8. A detached process is not our
  // child: nobody has to collect its exit status.
  const QString argument = QString::fromStdString(links::EncodeLink(cp1252::ToUtf8(link)));
  if (!QProcess::startDetached(launcher_, {argument})) {
    throw AppError(ErrorKind::PathAccess);
  }
}

} // namespace enummern::ui
