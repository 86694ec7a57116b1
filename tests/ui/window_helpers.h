#pragma once
// Helpers shared by the window tests: readable Qt strings in failures, the fatal-error report,
// bringing a window to the front, and acting inside a modal window while its exec() loop runs.

#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

// Readable failures for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace enummern::testing {

// A control of a window, found by its object name (its classic name); nothing when the window
// has no such control of that type.
template <typename W = QWidget> W* Control(const QWidget& window, const char* name) {
  return window.findChild<W*>(QLatin1String(name));
}

// The main window's controls, by their roles.
inline QGroupBox* NumberFrame(const QWidget& f) {
  return Control<QGroupBox>(f, "FrENr");
}
inline QLineEdit* NumberField(const QWidget& f) {
  return Control<QLineEdit>(f, "TxtENr");
}
inline QLineEdit* NameField(const QWidget& f) {
  return Control<QLineEdit>(f, "TxtName");
}
inline QGroupBox* EntryFrame(const QWidget& f) {
  return Control<QGroupBox>(f, "FrData");
}
inline QLabel* CounterLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezBut2");
}
inline QPlainTextEdit* OriginField(const QWidget& f) {
  return Control<QPlainTextEdit>(f, "TxtHerk");
}
inline QPlainTextEdit* UseField(const QWidget& f) {
  return Control<QPlainTextEdit>(f, "TxtVerw");
}
inline QPlainTextEdit* ProductsField(const QWidget& f) {
  return Control<QPlainTextEdit>(f, "TxtProd");
}
inline QGroupBox* EffectsFrame(const QWidget& f) {
  return Control<QGroupBox>(f, "FrAusw");
}
inline QPlainTextEdit* EffectsField(const QWidget& f) {
  return Control<QPlainTextEdit>(f, "TxtAusw");
}
inline QLineEdit* SearchField(const QWidget& f) {
  return Control<QLineEdit>(f, "TxtEing");
}
inline QPushButton* SearchButton(const QWidget& f) {
  return Control<QPushButton>(f, "CSuch");
}
inline QPushButton* BackButton(const QWidget& f) {
  return Control<QPushButton>(f, "CBack");
}
inline QPushButton* NextButton(const QWidget& f) {
  return Control<QPushButton>(f, "CNext");
}
inline QPushButton* ExportButton(const QWidget& f) {
  return Control<QPushButton>(f, "cExp");
}
inline QPushButton* InfoButton(const QWidget& f) {
  return Control<QPushButton>(f, "cInfo");
}
inline QPushButton* ExitButton(const QWidget& f) {
  return Control<QPushButton>(f, "CExit");
}
inline QScrollBar* ScrollBar(const QWidget& f) {
  return Control<QScrollBar>(f, "vs");
}

// The other windows' controls, by their roles. The export and label windows' "Exit" is
// ExitButton, as in the main window.
inline QLabel* TitleLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezProg");
}
inline QLabel* VersionLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezVers");
}
inline QLabel* CopyrightLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezCpyR");
}
inline ui::LinkLabel* PageLink(const QWidget& f) {
  return Control<ui::LinkLabel>(f, "BezPage");
}
inline ui::LinkLabel* MailLink(const QWidget& f) {
  return Control<ui::LinkLabel>(f, "BezMail");
}
inline QLabel* StandLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezStand");
}
inline ui::LinkLabel* SourcesLink(const QWidget& f) {
  return Control<ui::LinkLabel>(f, "BezQuell");
}
inline QPushButton* OkButton(const QWidget& f) {
  return Control<QPushButton>(f, "COk");
}
inline QPlainTextEdit* ReportBox(const QWidget& f) {
  return Control<QPlainTextEdit>(f, "T");
}
inline QPushButton* CopyButton(const QWidget& f) {
  return Control<QPushButton>(f, "cCopy");
}
inline QPlainTextEdit* ListEdit(const QWidget& f) {
  return Control<QPlainTextEdit>(f, "TxtListe");
}
inline QPushButton* CheckButton(const QWidget& f) {
  return Control<QPushButton>(f, "CPruef");
}
inline QPushButton* PictureButton(const QWidget& f) {
  return Control<QPushButton>(f, "CBild");
}
inline QLabel* BusyLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezLesen");
}
inline QTreeWidget* ResultList(const QWidget& f) {
  return Control<QTreeWidget>(f, "LstErgebnis");
}
inline QLabel* Legend(const QWidget& f) {
  return Control<QLabel>(f, "BezLegende");
}
inline QLineEdit* OverviewSearch(const QWidget& f) {
  return Control<QLineEdit>(f, "TxtSuche");
}
inline QComboBox* ClassBox(const QWidget& f) {
  return Control<QComboBox>(f, "CboKlasse");
}
inline QComboBox* DietBox(const QWidget& f) {
  return Control<QComboBox>(f, "CboErnaehrung");
}
inline QComboBox* AllergenBox(const QWidget& f) {
  return Control<QComboBox>(f, "CboAllergen");
}
inline QComboBox* StatusBox(const QWidget& f) {
  return Control<QComboBox>(f, "CboStatus");
}
inline QCheckBox* AzoBox(const QWidget& f) {
  return Control<QCheckBox>(f, "ChkAzo");
}
inline QTreeWidget* EntryList(const QWidget& f) {
  return Control<QTreeWidget>(f, "LstEintraege");
}
inline QLabel* CountLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezAnzahl");
}
inline QLabel* InfoLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezInfo");
}
inline QLabel* PercentLabel(const QWidget& f) {
  return Control<QLabel>(f, "BezProz");
}
inline ui::BlockBar* ProgressBar(const QWidget& f) {
  return Control<ui::BlockBar>(f, "BezPBar");
}

// What the platform records for a fatal error: beep, the "FEHLER:" box with the padded text,
// the end of the program, in this order.
inline std::vector<std::string> FatalLog(const std::string& utf8Text) {
  return {"beep", "box:FEHLER:" + utf8Text, "end"};
}
inline std::vector<std::string> FatalLog(const QString& text) {
  return FatalLog(text.toStdString());
}
// A literal would fit both of the above.
inline std::vector<std::string> FatalLog(const char* utf8Text) {
  return FatalLog(std::string(utf8Text));
}

// Makes f the active window, as focus and access keys need. Call it through
// ASSERT_NO_FATAL_FAILURE: a failed assertion here only leaves this function.
inline void Activate(ui::MainWindow& f) {
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
}

// What became of a modal window that WhenOpen waits for. While the test holds this, the wait
// stands; when the test lets it go before the window opened, the wait ends with it, so nothing
// fires later in another test's windows.
struct Modal {
  bool opened = false;
  bool leftOpen = false;
  QPointer<QTimer> wait;
  ~Modal() { delete wait.data(); }
};

// Runs `inside` on the owner's modal window of type Dialog once its modal loop runs (exec()
// returns only when it closes). A window that `inside` leaves open is closed afterwards so
// the test goes on. The wait belongs to the owner and to the returned Modal: whichever goes
// first takes it along, so `inside` never runs on a test's freed locals.
template <typename Dialog>
[[nodiscard]] std::shared_ptr<Modal> WhenOpen(ui::MainWindow& owner, std::function<void(Dialog&)> inside) {
  auto modal = std::make_shared<Modal>();
  auto* wait = new QTimer(&owner);
  wait->setSingleShot(true);
  modal->wait = wait;
  // The Modal outlives every run of this: letting it go deletes the wait.
  QObject::connect(wait, &QTimer::timeout, &owner, [watched = modal.get(), inside, &owner, wait] {
    wait->deleteLater();
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      dialog = owner.findChild<Dialog*>();
    }
    if (!dialog) {
      return;
    }
    watched->opened = dialog->isVisible();
    inside(*dialog);
    if (dialog->isVisible()) {
      watched->leftOpen = true;
      dialog->reject();
    }
  });
  wait->start(0);
  return modal;
}

} // namespace enummern::testing
