#pragma once
// The window "Übersicht": every entry in one list with its number, name and diet, narrowed by
// class, diet, azo dye, allergen group, EU status and a word from any of its six texts, with
// the count of what is shown ("27 von 345"). A row leads to its entry in the main window, as
// the label window's rows do; the window remembers its size and its filters.

#include "browse/lookup.h"
#include "label/overview_list.h"
#include "settings/window_settings.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace enummern {
class SettingsStore;
}

namespace enummern::ui {

class OverviewWindow : public QDialog {
  Q_OBJECT

public:
  // Reads every entry of `database` (failures raise AppError). Not modal and a window of its
  // own, like the label window.
  OverviewWindow(const LookupSource& database, SettingsStore& settings, SettingsNames names);

  // Shows the window, the first time at its remembered size, over `owner` and on its screen.
  void Open(const QWidget& owner);
  // Applies the filters and the search word to the list.
  void Refilter();

signals:
  // A row was chosen: n is its entry number, 1..count.
  void entryChosen(qint64 n);

protected:
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;

private:
  AdditiveFilter Filter() const;
  void Choose(QTreeWidgetItem* row);
  void RestoreSettings();
  void SaveSettings();
  void Place(const QWidget& owner);

  OverviewList list_;
  SettingsStore& settings_;
  SettingsNames names_;
  bool placed_ = false;
  QLineEdit* searchEdit_ = nullptr;
  QComboBox* classBox_ = nullptr;
  QComboBox* dietBox_ = nullptr;
  QComboBox* allergenBox_ = nullptr;
  QComboBox* statusBox_ = nullptr;
  QCheckBox* azoBox_ = nullptr;
  QTreeWidget* entryList_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

} // namespace enummern::ui
