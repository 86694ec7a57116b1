#pragma once
// The About window: title, version and date, copyright, and two links that open the
// homepage and a prefilled e-mail through the desktop and close the window; below them the
// data's date and a link to the notes on their sources.

#include "program/identity.h"
#include "ui/control_table.h"

#include <QDialog>
#include <QLabel>

#include <string>

namespace enummern::ui {

class Platform;

// A label that reacts to a click like a link.
class LinkLabel : public QLabel {
  Q_OBJECT

public:
  explicit LinkLabel(QWidget* parent);
  std::string link; // the address the label opens, without its scheme

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class AboutWindow : public QDialog {
  Q_OBJECT

public:
  // `caption` is the main window's title with its outer blanks; `sourcesNotes` the path of the
  // notes on the data's sources (UTF-8), empty where there are none.
  AboutWindow(QWidget& owner, Platform& platform, QString caption, ProgramIdentity identity,
              std::string sourcesNotes = {});
  // Fills the labels from the caption and the identity.
  void Fill();
  // Centres the window over the main window as it is shown.
  void setVisible(bool visible) override;

private:
  void Open(const std::string& link);

  QLabel* titleLabel_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* copyrightLabel_ = nullptr;
  LinkLabel* pageLink_ = nullptr;
  LinkLabel* mailLink_ = nullptr;
  QLabel* standLabel_ = nullptr;     // "Datenstand: Dezember 2026"
  LinkLabel* sourcesLink_ = nullptr; // opens the notes on the data's sources

  QWidget& owner_;
  Platform& platform_;
  QString caption_;
  ProgramIdentity identity_;
  std::string sourcesNotes_;
};

} // namespace enummern::ui
