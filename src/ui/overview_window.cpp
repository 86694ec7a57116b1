#include "ui/overview_window.h"

#include "db/cp1252.h"
#include "label/properties.h"
#include "settings/settings_store.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace enummern::ui {
namespace {

// Sizes in twips, as the other windows: wide enough for a long name beside its number and diet.
constexpr double kWidth = 8400;
constexpr double kHeight = 8400;
constexpr double kMinWidth = 5400;
constexpr double kMinHeight = 4200;

constexpr int kEntryRole = Qt::UserRole;

// The keys the window keeps its state under, beside the main window's.
constexpr const char* kWidthKey = "OverviewWidth";
constexpr const char* kHeightKey = "OverviewHeight";
constexpr const char* kClassKey = "OverviewClass";
constexpr const char* kDietKey = "OverviewDiet";
constexpr const char* kAllergenKey = "OverviewAllergen";
constexpr const char* kStatusKey = "OverviewStatus";
constexpr const char* kAzoKey = "OverviewAzo";
constexpr const char* kWordKey = "OverviewWord";

QString Text(std::string_view bytes) {
  return QString::fromStdString(cp1252::ToUtf8(bytes));
}

struct DietChoice {
  const char* caption;
  std::optional<DietFilter> filter;
};
const DietChoice kDietChoices[] = {
    {"alle", std::nullopt},
    {"vegan", DietFilter::Vegan},
    {"vegetarisch, nicht vegan", DietFilter::Vegetarian},
    {"nicht vegan", DietFilter::NotVegan},
    {"nicht vegetarisch", DietFilter::NotVegetarian},
    {"je nach Herstellung", DietFilter::Unclear},
};
const char* const kStatusChoices[] = {"alle", "zugelassen", "in der EU nicht mehr zugelassen"};

// A combo box's choice by its stored text; the first ("alle") where the text is none of them.
void SelectStored(QComboBox& box, const std::optional<std::string>& stored) {
  const int at = stored ? box.findText(QString::fromStdString(*stored)) : -1;
  box.setCurrentIndex(std::max(at, 0));
}

} // namespace

OverviewWindow::OverviewWindow(const LookupSource& database, SettingsStore& settings, SettingsNames names)
    : list_(database, BuiltInProperties()), settings_(settings), names_(std::move(names)) {
  const Twips t = TwipsOf(*this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8("Übersicht"));
  setPalette(ClassicPalette());
  setMinimumSize(t.X(kMinWidth), t.Y(kMinHeight));
  resize(t.X(kWidth), t.Y(kHeight));
  setSizeGripEnabled(true);

  const QFont font = Tahoma(8.25);
  const Properties& properties = BuiltInProperties();
  auto combo = [&](const QString& accessible) {
    auto* box = new QComboBox(this);
    box->setFont(font);
    box->setAccessibleName(accessible);
    box->addItem(QStringLiteral("alle"));
    return box;
  };
  auto label = [&](const char* caption, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setFont(font);
    l->setBuddy(buddy);
    return l;
  };

  searchEdit_ = new QLineEdit(this);
  searchEdit_->setFont(Tahoma(9));
  searchEdit_->setClearButtonEnabled(true);
  searchEdit_->setPlaceholderText(QString::fromUtf8("Wort in Nummer, Bezeichnung oder einem der Texte"));
  searchEdit_->setAccessibleName(QStringLiteral("Suche"));
  classBox_ = combo(QStringLiteral("Klasse"));
  for (const std::string& c : properties.classes()) {
    classBox_->addItem(Text(c));
  }
  dietBox_ = combo(QString::fromUtf8("Ernährung"));
  dietBox_->clear();
  for (const DietChoice& d : kDietChoices) {
    dietBox_->addItem(QString::fromUtf8(d.caption));
  }
  allergenBox_ = combo(QStringLiteral("Allergen"));
  for (const AllergenGroup& g : properties.allergenGroups()) {
    allergenBox_->addItem(Text(g.name));
  }
  statusBox_ = combo(QStringLiteral("Status"));
  statusBox_->clear();
  for (const char* s : kStatusChoices) {
    statusBox_->addItem(QString::fromUtf8(s));
  }
  azoBox_ = new QCheckBox(QStringLiteral("nur &Azofarbstoffe"), this);
  azoBox_->setFont(font);

  entryList_ = new QTreeWidget(this);
  entryList_->setFont(Tahoma(9));
  entryList_->setColumnCount(3);
  entryList_->setHeaderLabels(
      {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QString::fromUtf8("Ernährung")});
  entryList_->setRootIsDecorated(false);
  entryList_->setUniformRowHeights(true);
  entryList_->setSelectionMode(QAbstractItemView::SingleSelection);
  entryList_->setAccessibleName(QStringLiteral("Einträge"));
  entryList_->setToolTip(QString::fromUtf8("Enter oder Doppelklick: den Eintrag im Hauptfenster zeigen"));
  entryList_->header()->setStretchLastSection(false);
  entryList_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  entryList_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  entryList_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  for (const OverviewRow& row : list_.rows()) {
    auto* item = new QTreeWidgetItem(entryList_, {Text(row.number), Text(row.name), Text(row.diet)});
    item->setData(0, kEntryRole, static_cast<qint64>(row.n));
  }

  countLabel_ = new QLabel(this);
  countLabel_->setFont(font);
  countLabel_->setAccessibleName(QStringLiteral("Anzahl"));
  closeButton_ = new QPushButton(QStringLiteral("E&xit"), this);
  StyleButton(*closeButton_, font);
  closeButton_->setAutoDefault(false); // Enter on a row chooses it
  closeButton_->setMinimumWidth(t.X(1100));
  closeButton_->setToolTip(QStringLiteral("Exit (Alt+X, Esc)"));

  auto* filters = new QGridLayout;
  filters->addWidget(label("&Suche:", searchEdit_), 0, 0);
  filters->addWidget(searchEdit_, 0, 1, 1, 3);
  filters->addWidget(label("&Klasse:", classBox_), 1, 0);
  filters->addWidget(classBox_, 1, 1);
  filters->addWidget(label("&Ernährung:", dietBox_), 1, 2);
  filters->addWidget(dietBox_, 1, 3);
  filters->addWidget(label("A&llergen:", allergenBox_), 2, 0);
  filters->addWidget(allergenBox_, 2, 1);
  filters->addWidget(label("S&tatus:", statusBox_), 2, 2);
  filters->addWidget(statusBox_, 2, 3);
  filters->addWidget(azoBox_, 3, 1);
  filters->setColumnStretch(1, 1);
  filters->setColumnStretch(3, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(countLabel_);
  bottom->addStretch();
  bottom->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(entryList_, 1);
  layout->addLayout(bottom);

  NameControls({{searchEdit_, "TxtSuche"},
                {classBox_, "CboKlasse"},
                {dietBox_, "CboErnaehrung"},
                {allergenBox_, "CboAllergen"},
                {statusBox_, "CboStatus"},
                {azoBox_, "ChkAzo"},
                {entryList_, "LstEintraege"},
                {countLabel_, "BezAnzahl"},
                {closeButton_, "CExit"}});

  RestoreSettings();
  Refilter();
  connect(searchEdit_, &QLineEdit::textChanged, this, &OverviewWindow::Refilter);
  for (QComboBox* box : {classBox_, dietBox_, allergenBox_, statusBox_}) {
    connect(box, &QComboBox::currentIndexChanged, this, &OverviewWindow::Refilter);
  }
  connect(azoBox_, &QCheckBox::toggled, this, &OverviewWindow::Refilter);
  connect(entryList_, &QTreeWidget::itemActivated, this, &OverviewWindow::Choose);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
  // Enter in the search field goes to the list, where Enter chooses a row.
  connect(searchEdit_, &QLineEdit::returnPressed, this, [this] {
    for (int k = 0; k < entryList_->topLevelItemCount(); ++k) {
      if (!entryList_->topLevelItem(k)->isHidden()) {
        entryList_->setCurrentItem(entryList_->topLevelItem(k));
        break;
      }
    }
    entryList_->setFocus();
  });
}

AdditiveFilter OverviewWindow::Filter() const {
  AdditiveFilter filter;
  const Properties& properties = BuiltInProperties();
  if (classBox_->currentIndex() > 0) {
    filter.className = properties.classes()[static_cast<std::size_t>(classBox_->currentIndex() - 1)];
  }
  filter.diet = kDietChoices[dietBox_->currentIndex()].filter;
  if (allergenBox_->currentIndex() > 0) {
    filter.allergen = properties.allergenGroups()[static_cast<std::size_t>(allergenBox_->currentIndex() - 1)].name;
  }
  filter.status = statusBox_->currentIndex() == 1   ? StatusFilter::Authorised
                  : statusBox_->currentIndex() == 2 ? StatusFilter::Withdrawn
                                                    : StatusFilter::Any;
  filter.azoOnly = azoBox_->isChecked();
  return filter;
}

void OverviewWindow::Refilter() {
  const std::vector<std::size_t> shown = list_.Matching(Filter(), searchEdit_->text().toStdString());
  std::vector<bool> visible(list_.rows().size(), false);
  for (const std::size_t k : shown) {
    visible[k] = true;
  }
  for (int k = 0; k < entryList_->topLevelItemCount(); ++k) {
    entryList_->topLevelItem(k)->setHidden(!visible[static_cast<std::size_t>(k)]);
  }
  countLabel_->setText(QString::fromStdString(CountText(shown.size(), list_.rows().size())));
  // The current row stays one that can be seen.
  QTreeWidgetItem* current = entryList_->currentItem();
  if ((!current || current->isHidden()) && !shown.empty()) {
    entryList_->setCurrentItem(entryList_->topLevelItem(static_cast<int>(shown.front())));
  }
}

void OverviewWindow::Choose(QTreeWidgetItem* row) {
  const qint64 n = row ? row->data(0, kEntryRole).toLongLong() : 0;
  if (n >= 1) {
    emit entryChosen(n);
  }
}

void OverviewWindow::RestoreSettings() {
  auto get = [&](const char* key) { return settings_.Get(names_.app, names_.section, key); };
  SelectStored(*classBox_, get(kClassKey));
  SelectStored(*dietBox_, get(kDietKey));
  SelectStored(*allergenBox_, get(kAllergenKey));
  SelectStored(*statusBox_, get(kStatusKey));
  azoBox_->setChecked(get(kAzoKey) == std::optional<std::string>("1"));
  if (const std::optional<std::string> word = get(kWordKey)) {
    searchEdit_->setText(QString::fromStdString(*word));
  }
  // A stored size that is no number, or absurd, leaves the window at its own size.
  const auto number = [&](const char* key) {
    const std::optional<std::string> text = get(key);
    bool ok = false;
    const int value = text ? QString::fromStdString(*text).toInt(&ok) : 0;
    return ok && value > 0 && value < 100000 ? value : 0;
  };
  if (const int w = number(kWidthKey), h = number(kHeightKey); w > 0 && h > 0) {
    resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
  }
}

void OverviewWindow::SaveSettings() {
  auto set = [&](const char* key, const QString& value) {
    settings_.Set(names_.app, names_.section, key, value.toStdString());
  };
  set(kClassKey, classBox_->currentText());
  set(kDietKey, dietBox_->currentText());
  set(kAllergenKey, allergenBox_->currentText());
  set(kStatusKey, statusBox_->currentText());
  set(kAzoKey, azoBox_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  set(kWordKey, searchEdit_->text());
  set(kWidthKey, QString::number(width()));
  set(kHeightKey, QString::number(height()));
  settings_.Flush();
}

void OverviewWindow::done(int result) {
  SaveSettings();
  QDialog::done(result);
}

void OverviewWindow::closeEvent(QCloseEvent* event) {
  SaveSettings();
  QDialog::closeEvent(event);
}

void OverviewWindow::Open(const QWidget& owner) {
  if (!placed_) {
    Place(owner);
    placed_ = true;
  }
  show();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  searchEdit_->setFocus();
  searchEdit_->selectAll();
}

void OverviewWindow::Place(const QWidget& owner) {
  const QScreen* screen = owner.screen();
  if (!screen) {
    return;
  }
  // Never larger than the screen's free room, and wholly on it.
  const QRect room = screen->availableGeometry();
  const QSize frame = owner.frameGeometry().size() - owner.size();
  resize(std::min(width(), room.width() - frame.width()), std::min(height(), room.height() - frame.height()));
  CentreOver(*this, owner);
  const QSize own = size() + frame;
  move(std::clamp(x(), room.left(), std::max(room.left(), room.right() + 1 - own.width())),
       std::clamp(y(), room.top(), std::max(room.top(), room.bottom() + 1 - own.height())));
}

} // namespace enummern::ui
