#include "ui/system_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace enummern::ui {

bool IsSystemKey(const QKeyEvent& key) {
  return (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) == Qt::AltModifier;
}

SystemKeysTypeNothing::SystemKeysTypeNothing(QObject& box) : QObject(&box) {
  box.installEventFilter(this);
}

bool SystemKeysTypeNothing::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsSystemKey(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QObject::eventFilter(watched, event);
}

EnterClicks::EnterClicks(QAbstractButton& button) : QObject(&button) {
  button.installEventFilter(this);
}

bool EnterClicks::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      // A held key clicks once: its repeats would reach the window below a button that
      // closed its own.
      if (!key.isAutoRepeat()) {
        static_cast<QAbstractButton*>(watched)->click();
      }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

} // namespace enummern::ui
