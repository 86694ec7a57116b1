#pragma once
// Keys pressed with Alt are system keys on the classic platform: they work the access keys
// and the windows' key tables, and no control takes them as input.

#include <QObject>

class QAbstractButton;
class QKeyEvent;

namespace enummern::ui {

// Alt without Ctrl. Ctrl+Alt stays ordinary input: some keyboards type "@", "€" or "{"
// with it.
bool IsSystemKey(const QKeyEvent& key);

// Watches a text box so that a system key types nothing into it.
class SystemKeysTypeNothing : public QObject {
public:
  // Installs itself on box and belongs to it.
  explicit SystemKeysTypeNothing(QObject& box);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Watches a button so that Enter (or the keypad's Enter) clicks it while it has the focus, as
// Space does: on the classic platform Enter works the focused button in every window, not
// only the default one.
class EnterClicks : public QObject {
public:
  // Installs itself on button and belongs to it.
  explicit EnterClicks(QAbstractButton& button);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace enummern::ui
