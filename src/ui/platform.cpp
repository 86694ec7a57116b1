#include "ui/platform.h"

#include "db/cp1252.h"
#include "services/open_url.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <unistd.h>

namespace enummern::ui {

void QtPlatform::Beep() {
  QApplication::beep();
}

void QtPlatform::MessageBox(QWidget* parent, const QString& text, const QString& title, BoxIcon icon) {
  QMessageBox box(icon == BoxIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, title, text, QMessageBox::Ok,
                  parent);
  box.exec();
}

void QtPlatform::ProcessEvents() {
  QApplication::processEvents();
}

void QtPlatform::EndProgram(int exitCode) {
  std::fflush(nullptr);
  ::_exit(exitCode);
}

std::int32_t QtPlatform::OpenURL(const std::string& link, std::int32_t windowStyle) {
  // The links are Windows-1252 texts; the desktop takes UTF-8.
  return links::OpenURL(cp1252::ToUtf8(link), windowStyle);
}

} // namespace enummern::ui
