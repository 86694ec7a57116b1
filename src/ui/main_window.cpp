#include "ui/main_window.h"

#include "browse/counter_text.h"
#include "browse/export_report.h"
#include "browse/search_field.h"
#include "db/app_error.h"
#include "db/cp1252.h"
#include "db/database_opening.h"
#include "ui/about_window.h"
#include "ui/export_window.h"
#include "ui/label_window.h"
#include "ui/platform.h"
#include "ui/progress_window.h"
#include "ui/system_keys.h"
#include "ui/text_edge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <array>
#include <exception>

namespace enummern::ui {
namespace {

// The window's design position lies far outside every screen, so it is never seen before
// the start-up has moved it to its stored place.
constexpr double kDesignLeft = -245700;
constexpr double kDesignTop = -245430;
constexpr double kClientWidth = 10005;
constexpr double kClientHeight = 5745;

// The search field selects its whole text whenever it receives the focus.
class SearchField : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    selectAll();
  }
};

// Error descriptions and the paths in them, by the core's rule for messages.
QString ErrorText(const std::string& bytes) {
  return QString::fromStdString(cp1252::MessageToUtf8(bytes));
}

void ReportDataMissing(Platform& platform, QWidget* parent, const std::string& dataPath) {
  // No ShowError: nothing is closed, and the closing steps that save the position and the
  // entry do not run; the effect values written back at this start are on disk already.
  platform.MessageBox(parent, ErrorText(MsgDataMissing(dataPath)), QStringLiteral(" FEHLER:"), BoxIcon::Critical);
  platform.EndProgram(1);
}

// "Herkunft:" -> "Herkunft": a caption read aloud needs no colon.
QString AccessibleCaption(QString caption) {
  if (caption.endsWith(QLatin1Char(':'))) {
    caption.chop(1);
  }
  return caption;
}

// Whether a one-line box shows all of its text: the box leaves a margin of two pixels on
// either side of it.
bool FitsInto(const QLineEdit& line, const QString& text) {
  constexpr int kLineEditMargin = 2;
  return line.fontMetrics().horizontalAdvance(text) <= line.contentsRect().width() - 2 * kLineEditMargin;
}

QString ShownText(const std::string& bytes) {
  // The core breaks lines with CR LF; the text boxes break with LF.
  return FromCp1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

MainWindow::MainWindow(Platform& platform, SettingsStore& settings, StartupEnvironment environment)
    : platform_(platform), settings_(settings), env_(std::move(environment)), browser_(*this) {
  twips_ = TwipsOf(*this);
  BuildControls();
  SetTabOrder();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
  const Twips& t = twips_;
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(t.X(kClientWidth), t.Y(kClientHeight));
  setPalette(ClassicPalette());
  setFont(SansSerif(8.25, true));
  setCursor(Qt::ArrowCursor);

  const QFont frameFont = Tahoma(8.25);
  const QFont fieldFont = Tahoma(9, true);
  const QFont buttonFont = Tahoma(8.25);
  auto frame = [&](const char* caption, double l, double tp, double w, double h) {
    // The caption is set once the font is: a caption measures itself in the font it has.
    auto* box = new QGroupBox(this);
    box->setFont(frameFont);
    box->setTitle(QString::fromUtf8(caption));
    box->setGeometry(t.Rect(l, tp, w, h));
    // What a screen reader announces: the caption without its colon names the frame and the
    // field in it.
    box->setAccessibleName(AccessibleCaption(box->title()));
    return box;
  };
  auto displayPalette = [&](QWidget& field) {
    QPalette p = field.palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    p.setColor(QPalette::Text, DarkBlue());
    field.setPalette(p);
    field.setFont(fieldFont);
    field.setCursor(Qt::IBeamCursor);
  };
  auto line = [&](QGroupBox* box, double l, double tp, double w, double h) {
    auto* edit = new QLineEdit(box);
    edit->setFrame(false);
    edit->setGeometry(t.Rect(l, tp, w, h));
    edit->setTextMargins(0, 0, 0, 0);
    edit->setAccessibleName(box->accessibleName());
    displayPalette(*edit);
    return edit;
  };
  auto multi = [&](QGroupBox* box) {
    auto* edit = new QPlainTextEdit(box);
    edit->setFrameShape(QFrame::NoFrame);
    // The boxes are sized for the classic font; with another font, or a longer text, lines
    // would hide below the edge. A scroll bar inside the box shows that more is there, and
    // only then: a text that fits is drawn exactly as without it.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    edit->document()->setDocumentMargin(0);
    edit->setAccessibleName(box->accessibleName());
    displayPalette(*edit);
    edit->viewport()->setCursor(Qt::IBeamCursor);
    return edit;
  };
  auto button = [&](QGroupBox* box, const char* caption, double l, double tp, double w, double h) {
    auto* b = new QPushButton(QString::fromUtf8(caption), box);
    b->setGeometry(t.Rect(l, tp, w, h));
    b->setAutoDefault(false);
    StyleButton(*b, buttonFont);
    return b;
  };

  numberFrame = frame("E-Nr:", 120, 60, 1125, 615);
  numberFrame->setCursor(Qt::IBeamCursor);
  numberField = line(numberFrame, 135, 240, 840, 270);
  nameFrame = frame("Bezeichnung:", 1350, 60, 6645, 615);
  nameField = line(nameFrame, 120, 240, 6450, 270);
  entryFrame = frame("Eintrag:", 8100, 60, 1425, 615);
  counterLabel = new QLabel(entryFrame);
  counterLabel->setGeometry(t.Rect(135, 240, 1185, 270));
  counterLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  counterLabel->setFont(fieldFont);
  {
    QPalette p = counterLabel->palette();
    p.setColor(QPalette::WindowText, DarkBlue());
    counterLabel->setPalette(p);
  }
  originFrame = frame("Herkunft:", 120, 750, 9405, 855);
  originField = multi(originFrame);
  originField->setGeometry(t.Rect(135, 270, 9150, 465));
  useFrame = frame("Verwendung:", 120, 1680, 9405, 855);
  useFrame->setCursor(Qt::IBeamCursor);
  useField = multi(useFrame);
  useField->setGeometry(t.Rect(135, 270, 9150, 465));
  productsFrame = frame("Hauptsächliche Produkte:", 120, 2610, 9405, 855);
  productsField = multi(productsFrame);
  productsField->setGeometry(t.Rect(135, 270, 9150, 465));
  effectsFrame = frame("Gesundheitliche Auswirkungen:", 120, 3540, 9405, 1275);
  effectsField = multi(effectsFrame);
  effectsField->setGeometry(t.Rect(135, 270, 9150, 915));

  searchFrame = frame("Suche nach Nummer / Beschreibung:", 120, 4890, 4185, 735);
  searchField = new SearchField(searchFrame);
  searchField->setGeometry(t.Rect(120, 270, 3060, 330));
  searchField->setFont(fieldFont);
  searchField->setAccessibleName(searchFrame->accessibleName());
  searchButton = button(searchFrame, "&Suchen", 3270, 270, 750, 330);
  searchButton->setDefault(true);
  navigationFrame = frame("Navigation:", 4410, 4890, 2055, 735);
  backButton = button(navigationFrame, "&Zurück", 150, 270, 810, 330);
  nextButton = button(navigationFrame, "&Weiter", 1050, 270, 840, 330);
  moreFrame = frame("", 6540, 4890, 2985, 735);
  exportButton = button(moreFrame, "&Export", 150, 240, 810, 330);
  infoButton = button(moreFrame, "&Info", 1050, 240, 840, 330);
  exitButton = button(moreFrame, "E&xit", 2010, 240, 810, 330);

  scrollBar = new QScrollBar(Qt::Vertical, this);
  scrollBar->setGeometry(t.Rect(9630, 135, 255, 5475));
  scrollBar->setRange(1, 1);
  scrollBar->setSingleStep(1);
  scrollBar->setPageStep(10);
  scrollBar->setValue(1);

  // The frame without a caption and the scroll bar get spoken names of their own; the counter
  // speaks in words (SetCounter).
  moreFrame->setAccessibleName(QStringLiteral("Weiteres"));
  scrollBar->setAccessibleName(QStringLiteral("Eintrag"));
  const std::pair<QPushButton*, const char*> keys[] = {
      {searchButton, "Suchen (Alt+S, Enter)"}, {backButton, "Zurück (Alt+Z, Alt+←)"},
      {nextButton, "Weiter (Alt+W, Alt+→)"},   {exportButton, "Export (Alt+E)"},
      {infoButton, "Info (Alt+I, F1)"},        {exitButton, "Exit (Alt+X, Esc)"}};
  for (const auto& [b, tip] : keys) {
    b->setToolTip(QString::fromUtf8(tip));
  }
  // The label check has no button of its own in the fixed layout: the tooltip of the field
  // where a search begins tells its key.
  searchField->setToolTip(QString::fromUtf8("Nummer oder Wort der Bezeichnung, dann Enter. "
                                            "Zutatenliste prüfen: F2"));

  NameControls(
      {{numberFrame, "FrENr"},   {numberField, "TxtENr"},     {nameFrame, "FrName"},     {nameField, "TxtName"},
       {entryFrame, "FrData"},   {counterLabel, "BezBut2"},   {originFrame, "FrHerk"},   {originField, "TxtHerk"},
       {useFrame, "FrVerw"},     {useField, "TxtVerw"},       {productsFrame, "FrProd"}, {productsField, "TxtProd"},
       {effectsFrame, "FrAusw"}, {effectsField, "TxtAusw"},   {searchFrame, "FrSuch"},   {searchField, "TxtEing"},
       {searchButton, "CSuch"},  {navigationFrame, "FrNavi"}, {backButton, "CBack"},     {nextButton, "CNext"},
       {moreFrame, "FrMehr"},    {exportButton, "cExp"},      {infoButton, "cInfo"},     {exitButton, "CExit"},
       {scrollBar, "vs"}});

  connect(backButton, &QPushButton::clicked, this, &MainWindow::Back1);
  connect(nextButton, &QPushButton::clicked, this, &MainWindow::Next1);
  connect(searchButton, &QPushButton::clicked, this, &MainWindow::Search);
  connect(exportButton, &QPushButton::clicked, this, &MainWindow::Export);
  connect(infoButton, &QPushButton::clicked, this, &MainWindow::Info);
  connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
  connect(scrollBar, &QScrollBar::valueChanged, this, &MainWindow::ScrollBarChanged);
  connect(searchField, &QLineEdit::textChanged, this, &MainWindow::SearchTextChanged);

  scrollBar->setFocusPolicy(Qt::StrongFocus);
  // Key preview: the window sees every key before the control that has the focus. Only the
  // controls that can hold the focus are watched, so a key a control passes on to its frame
  // is not seen twice.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->focusPolicy() != Qt::NoFocus) {
      w->installEventFilter(this);
    }
  }
}

void MainWindow::SetTabOrder() {
  QWidget* order[] = {searchField, searchButton, backButton, nextButton,  exportButton, infoButton,    exitButton,
                      scrollBar,   numberField,  nameField,  originField, useField,     productsField, effectsField};
  for (std::size_t k = 0; k + 1 < std::size(order); ++k) {
    setTabOrder(order[k], order[k + 1]);
  }
}

// ---- start-up ---------------------------------------------------------------------------

void MainWindow::Load() {
  hide();
  std::string context; // names the step under way; empty: the error's own description
  try {
    setWindowTitle(FromCp1252(env_.identity.title));
    twips_ = TwipsOf(*this);
    move(twips_.X(kDesignLeft), twips_.Y(kDesignTop));
    // Nobody can see the window at its design position, so nothing is drawn there: the
    // window is painted once, at its place.
    setUpdatesEnabled(false);
    show();
    if (env_.translucentWindows) {
      ApplyEffects();
    }
    repaint();
    platform_.ProcessEvents();
    ApplyStoredPlace();
    setUpdatesEnabled(true);
    show();
    OpenTheDatabase(context);
  } catch (const AppError& e) {
    ShowError(context.empty() ? e.what() : context);
  } catch (const std::exception& e) {
    ShowError(context.empty() ? e.what() : context);
  }
}

SettingsNames MainWindow::StoreNames() const {
  return {env_.identity.vendor, env_.identity.settingsSection};
}

void MainWindow::ApplyEffects() {
  const EffectSettings effects = LoadEffectSettings(settings_, StoreNames(), env_.numbers);
  // The two values written back are lasting before the start goes on; a store that already
  // holds them as written does not touch the disk.
  settings_.Flush();
  if (effects.alpha) {
    // Qt's window opacity is the translucency of layered windows on X11 with a compositor.
    setWindowOpacity(*effects.alpha / 255.0);
  }
  // X11 has no drop shadow a program can ask for: the window manager or compositor draws
  // (or omits) shadows for all windows alike, so the shadow setting is read and written back
  // but changes nothing here.
  (void)effects.shadow;
}

void MainWindow::ApplyStoredPlace() {
  const PlacementSettings place = LoadPlacementSettings(settings_, StoreNames(), env_.numbers, twips_.x, twips_.y);
  move(x(), static_cast<int>(std::lround(place.topTwips / twips_.y)));
  move(static_cast<int>(std::lround(place.leftTwips / twips_.x)), y());
  positionApplied_ = true;
  restoredEntry_ = place.restoredEntry;
}

void MainWindow::OpenTheDatabase(std::string& context) {
  const DatabasePaths& files = env_.database;
  const OpenedDatabase opened = OpenDatabase(files.data, files.index, [this] { MakeIndex(); });
  if (opened.dataMissing) {
    ReportDataMissing(platform_, this, files.data);
    return;
  }
  context = MsgCannotSetEntry();
  browser_.Open(files, opened.count, restoredEntry_, opened.dataFile);
  if (browser_.count() >= 1) {
    scrollBar->setMaximum(static_cast<int>(browser_.count()));
    scrollBar->setValue(static_cast<int>(browser_.current())); // a change shows the entry already
  }
  if (unloaded_) {
    return;
  }
  Guarded([&] { browser_.ShowEntry(browser_.current()); });
  if (unloaded_) {
    return;
  }
  searchField->setFocus();
}

void MainWindow::MakeIndex() {
  // Every step runs whatever failed before it; the opening judges the index afterwards and
  // gives the build's failure as the cause when the index cannot be used.
  if (!isVisible()) {
    show();
    repaint();
  }
  setEnabled(false);
  repaint();
  std::exception_ptr buildFailure;
  try {
    ProgressWindow progress(*this, platform_);
    progress_ = &progress;
    progress.Load();
  } catch (...) {
    buildFailure = std::current_exception();
  }
  progress_ = nullptr;
  setEnabled(true);
  show();
  activateWindow();
  setFocus();
  if (buildFailure) {
    std::rethrow_exception(buildFailure);
  }
}

// ---- display, stepping, search ------------------------------------------------------------

template <typename F> void MainWindow::Guarded(F step) {
  try {
    step();
  } catch (const std::exception& e) {
    ShowError(e.what());
    return;
  }
  FlushCounter();
}

void MainWindow::Back1() {
  Guarded([this] { browser_.Back1(); });
}
void MainWindow::Back10() {
  Guarded([this] { browser_.Back10(); });
}
void MainWindow::Next1() {
  Guarded([this] { browser_.Next1(); });
}
void MainWindow::Next10() {
  Guarded([this] { browser_.Next10(); });
}
void MainWindow::Home() {
  Guarded([this] { browser_.Home(); });
}
void MainWindow::End() {
  Guarded([this] { browser_.End(); });
}

void MainWindow::ScrollBarChanged(int value) {
  Guarded([&] { browser_.ScrollTo(value); });
}

void MainWindow::Search() {
  bool representable = true;
  const std::string text = ToCp1252(searchField->text(), &representable);
  Guarded([&] { browser_.Search(text, representable); });
}

void MainWindow::SearchTextChanged() {
  browser_.ResetSearch();
  const int caret = searchField->cursorPosition();
  const auto replaced = TransliterateField(searchField->text().toStdU16String());
  if (!replaced) {
    return;
  }
  // Setting the text raises this handler once more; that run resets the search again, finds
  // nothing to replace (no replacement holds an umlaut) and ends there.
  searchField->setText(QString::fromStdU16String(*replaced));
  searchField->setCursorPosition(CaretAfterReplacement(caret));
}

void MainWindow::Export() {
  ExportWindow report(*this);
  report.Load();
  report.exec();
}

void MainWindow::OpenLabelWindow() {
  if (!label_) {
    label_ = std::make_unique<LabelWindow>(
        LookupSource{env_.database.data, env_.database.index, browser_.count(), browser_.dataFile()});
    connect(label_.get(), &LabelWindow::entryChosen, this, &MainWindow::ShowChosenEntry);
  }
  label_->Open(*this);
}

void MainWindow::ShowChosenEntry(std::int64_t n) {
  if (!isEnabled() || n < 1 || n > browser_.count()) {
    return;
  }
  browser_.ResetSearch();
  // The scroll bar's change shows the entry; where the thumb stands on it already, there is
  // no change, and the entry is shown all the same.
  if (scrollBar->value() != n) {
    scrollBar->setValue(static_cast<int>(n));
  } else {
    ScrollBarChanged(static_cast<int>(n));
  }
  if (unloaded_) {
    return;
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

void MainWindow::Info() {
  AboutWindow about(*this, platform_);
  about_ = &about;
  about.Fill();
  about.exec();
  about_ = nullptr;
  searchField->setFocus();
}

// ---- the window as EntryView ----------------------------------------------------------------

void MainWindow::SetDataCaption(const std::string& caption) {
  entryFrame->setTitle(FromCp1252(caption));
}

void MainWindow::SetCounter(std::int64_t n, std::int64_t maxnr) {
  // A search sets the counter for every entry it examines, without the window repainting in
  // between: the label takes the last value when the handler ends or a box opens.
  counterN_ = n;
  counterMax_ = maxnr;
  counterDirty_ = true;
}

void MainWindow::FlushCounter() {
  if (counterDirty_) {
    counterLabel->setText(FromCp1252(CounterText(counterN_, counterMax_)));
    counterLabel->setAccessibleName(QStringLiteral("Eintrag %1 von %2").arg(counterN_).arg(counterMax_));
    counterDirty_ = false;
  }
}

// E-number and name are one-line boxes; origin, use, products and effects multi-line ones.
QLineEdit* MainWindow::LineField(Field field) const {
  return field == Field::Number ? numberField : field == Field::Name ? nameField : nullptr;
}

QPlainTextEdit* MainWindow::TextField(Field field) const {
  const std::array<QPlainTextEdit*, 4> boxes{originField, useField, productsField, effectsField};
  return boxes[static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::Origin)];
}

void MainWindow::SetField(Field field, const std::string& text) {
  const QString shown = ShownText(text);
  if (QLineEdit* line = LineField(field)) {
    line->setText(shown);
    line->setCursorPosition(0);
    // A text wider than its box is there in whole as the box's tooltip.
    line->setToolTip(FitsInto(*line, shown) ? QString() : shown);
  } else {
    TextField(field)->setPlainText(shown);
  }
}

void MainWindow::Beep() {
  platform_.Beep();
}

void MainWindow::Notice(const std::string& text) {
  FlushCounter();
  platform_.MessageBox(this, FromCp1252(text), QStringLiteral("HINWEIS:"), BoxIcon::None);
}

void MainWindow::FocusSearchField() {
  searchField->setFocus();
}

QString MainWindow::Caption() const {
  return windowTitle();
}

QString MainWindow::FrameCaption(Field field) const {
  const std::array<QGroupBox*, 6> frames{numberFrame, nameFrame, originFrame, useFrame, productsFrame, effectsFrame};
  return frames[static_cast<std::size_t>(field)]->title();
}

QString MainWindow::FieldText(Field field) const {
  if (const QLineEdit* line = LineField(field)) {
    return line->text();
  }
  return TextField(field)->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// ---- keys ----------------------------------------------------------------------------------

void MainWindow::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_F1) {
    Info();
    return;
  }
  if (key == Qt::Key_F2) {
    OpenLabelWindow();
    return;
  }
  if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::AltModifier) {
    return;
  }
  switch (key) {
  case Qt::Key_Left:
    Back1();
    break;
  case Qt::Key_Right:
    Next1();
    break;
  case Qt::Key_Up:
    Next10();
    break;
  case Qt::Key_Down:
    Back10();
    break;
  case Qt::Key_Home:
    Home();
    break;
  case Qt::Key_End:
    End();
    break;
  default:
    break;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !isEnabled()) {
    return QWidget::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  HandleKey(key->key(), key->modifiers());
  if (unloaded_) {
    return true;
  }
  if (IsSystemKey(*key)) {
    // Alt with a key is a system key on the classic platform: it reaches no control. So the
    // scroll bar does not move on Alt+Down as well, and Alt with a letter that is no access
    // key types nothing (access keys never get here: they are taken before the key is sent).
    return true;
  }
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && key->key() == Qt::Key_Escape) {
    exitButton->click(); // the cancel button
    return true;
  }
  if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    // Enter clicks the focused button, anywhere else the default button.
    auto* button = qobject_cast<QPushButton*>(watched);
    (button ? button : searchButton)->click();
    return true;
  }
  return QWidget::eventFilter(watched, event); // the key goes on to the focused control
}

// ---- closing ---------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    SaveOnClose();
  }
  event->accept();
}

void MainWindow::SaveOnClose() {
  unloaded_ = true;
  hide();
  if (label_) {
    label_->close(); // a window of its own: it would keep the program running
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  ClosingWindow window;
  window.stateNormal = (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
  window.positionApplied = positionApplied_;
  window.topTwips = y() * twips_.y;
  window.leftTwips = x() * twips_.x;
  SaveClosingSettings(settings_, StoreNames(), env_.numbers, window, twips_.x, twips_.y,
                      static_cast<double>(browser_.current()));
  settings_.Flush();
}

void MainWindow::ShowError(const std::string& message) {
  platform_.Beep();
  FlushCounter();
  platform_.MessageBox(this, ErrorText("  " + message + "  "), QStringLiteral("FEHLER:"), BoxIcon::Critical);
  if (about_) {
    about_->close();
  }
  if (progress_) {
    progress_->CloseByProgram();
  }
  close();
  platform_.EndProgram(1);
}

} // namespace enummern::ui
