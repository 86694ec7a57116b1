#pragma once
// The About window: title, version and date, copyright, and two links that open the
// homepage and a prefilled e-mail through the desktop and close the window.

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
  // `caption` is the main window's title with its outer blanks.
  AboutWindow(QWidget& owner, Platform& platform, QString caption, ProgramIdentity identity);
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

  QWidget& owner_;
  Platform& platform_;
  QString caption_;
  ProgramIdentity identity_;
};

} // namespace enummern::ui
