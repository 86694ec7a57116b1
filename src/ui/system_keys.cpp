#include "ui/system_keys.h"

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

} // namespace enummern::ui
