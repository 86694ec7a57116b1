#include "ui/main_window.h"

#include "browse/counter_text.h"
#include "browse/entry_fields.h"
#include "browse/export_report.h"
#include "browse/search_field.h"
#include "db/app_error.h"
#include "db/cp1252.h"
#include "db/database_opening.h"
#include "ui/about_window.h"
#include "ui/export_window.h"
#include "ui/label_window.h"
#include "ui/overview_window.h"
#include "ui/platform.h"
#include "ui/progress_window.h"
#include "ui/system_keys.h"
#include "ui/text_edge.h"

#include <QAction>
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

// The multi-line display fields leave Enter and Esc to the window: Enter presses a button,
// it starts no new line.
class DisplayText : public QPlainTextEdit {
public:
  using QPlainTextEdit::QPlainTextEdit;

protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        return false; // not taken: the window's key for it runs
      }
    }
    return QPlainTextEdit::event(event);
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

namespace {

using Kind = ControlKind;

constexpr const char* kSearchCaption = "Suche nach Nummer / Beschreibung:";
constexpr const char* kSearchName = "Suche nach Nummer / Beschreibung";
// The label check has no button of its own in the fixed layout: the tooltip of the field where
// a search begins tells its key.
constexpr const char* kSearchTip =
    "Nummer oder Wort der Bezeichnung, dann Enter. Zutatenliste prüfen: F2, Übersicht: F3";

// Twips, relative to the frame. The field frames take their captions and spoken names from the
// entry's field captions; the buttons their tooltips from their keys (AddKeys); the counter
// speaks in words (SetCounter).
// clang-format off
constexpr ControlRow kLayout[] = {
    // name     kind               frame     left  top   width height caption         tab     tooltip  spoken
    {"FrENr",   Kind::Frame,       nullptr,   120,   60, 1125,  615, nullptr,        kNoTab, nullptr, nullptr},
    {"TxtENr",  Kind::LineField,   "FrENr",   135,  240,  840,  270, nullptr,        8,      nullptr, nullptr},
    {"FrName",  Kind::Frame,       nullptr,  1350,   60, 6645,  615, nullptr,        kNoTab, nullptr, nullptr},
    {"TxtName", Kind::LineField,   "FrName",  120,  240, 6450,  270, nullptr,        9,      nullptr, nullptr},
    {"FrData",  Kind::Frame,       nullptr,  8100,   60, 1425,  615, "Eintrag:",     kNoTab, nullptr, "Eintrag"},
    {"BezBut2", Kind::Label,       "FrData",  135,  240, 1185,  270, nullptr,        kNoTab, nullptr, nullptr},
    {"FrHerk",  Kind::Frame,       nullptr,   120,  750, 9405,  855, nullptr,        kNoTab, nullptr, nullptr},
    {"TxtHerk", Kind::TextField,   "FrHerk",  135,  270, 9150,  465, nullptr,        10,     nullptr, nullptr},
    {"FrVerw",  Kind::Frame,       nullptr,   120, 1680, 9405,  855, nullptr,        kNoTab, nullptr, nullptr},
    {"TxtVerw", Kind::TextField,   "FrVerw",  135,  270, 9150,  465, nullptr,        11,     nullptr, nullptr},
    {"FrProd",  Kind::Frame,       nullptr,   120, 2610, 9405,  855, nullptr,        kNoTab, nullptr, nullptr},
    {"TxtProd", Kind::TextField,   "FrProd",  135,  270, 9150,  465, nullptr,        12,     nullptr, nullptr},
    {"FrAusw",  Kind::Frame,       nullptr,   120, 3540, 9405, 1275, nullptr,        kNoTab, nullptr, nullptr},
    {"TxtAusw", Kind::TextField,   "FrAusw",  135,  270, 9150,  915, nullptr,        13,     nullptr, nullptr},
    {"FrSuch",  Kind::Frame,       nullptr,   120, 4890, 4185,  735, kSearchCaption, kNoTab, nullptr, kSearchName},
    {"TxtEing", Kind::SearchField, "FrSuch",  120,  270, 3060,  330, nullptr,        0,      kSearchTip, kSearchName},
    {"CSuch",   Kind::Button,      "FrSuch", 3270,  270,  750,  330, "&Suchen",      1,      nullptr, nullptr},
    {"FrNavi",  Kind::Frame,       nullptr,  4410, 4890, 2055,  735, "Navigation:",  kNoTab, nullptr, "Navigation"},
    {"CBack",   Kind::Button,      "FrNavi",  150,  270,  810,  330, "&Zurück",      2,      nullptr, nullptr},
    {"CNext",   Kind::Button,      "FrNavi", 1050,  270,  840,  330, "&Weiter",      3,      nullptr, nullptr},
    {"FrMehr",  Kind::Frame,       nullptr,  6540, 4890, 2985,  735, "",             kNoTab, nullptr, "Weiteres"},
    {"cExp",    Kind::Button,      "FrMehr",  150,  240,  810,  330, "&Export",      4,      nullptr, nullptr},
    {"cInfo",   Kind::Button,      "FrMehr", 1050,  240,  840,  330, "&Info",        5,      nullptr, nullptr},
    {"CExit",   Kind::Button,      "FrMehr", 2010,  240,  810,  330, "E&xit",        6,      nullptr, nullptr},
    {"vs",      Kind::ScrollBar,   nullptr,  9630,  135,  255, 5475, nullptr,        7,      nullptr, "Eintrag"},
};
// clang-format on

} // namespace

MainWindow::MainWindow(Platform& platform, SettingsStore& settings, StartupEnvironment environment)
    : platform_(platform), settings_(settings), env_(std::move(environment)), browser_(*this) {
  twips_ = TwipsOf(*this);
  BuildWindow();
  AddKeys();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildWindow() {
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
  // The display fields: no border, dark blue on the button face, the I-beam.
  auto display = [&](QWidget& field) {
    QPalette p = field.palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    p.setColor(QPalette::Text, DarkBlue());
    field.setPalette(p);
    field.setFont(fieldFont);
    field.setCursor(Qt::IBeamCursor);
  };
  const BuiltControls made = BuildControls(*this, t, kLayout, [&](const ControlRow& row, QWidget& parent) -> QWidget* {
    switch (row.kind) {
    case Kind::Frame: {
      auto* box = new QGroupBox(&parent);
      box->setFont(frameFont);
      return box;
    }
    case Kind::LineField: {
      auto* edit = new QLineEdit(&parent);
      edit->setFrame(false);
      edit->setTextMargins(0, 0, 0, 0);
      display(*edit);
      return edit;
    }
    case Kind::TextField: {
      auto* edit = new DisplayText(&parent);
      edit->setFrameShape(QFrame::NoFrame);
      // The boxes are sized for the classic font; with another font, or a longer text, lines
      // would hide below the edge. A scroll bar inside the box shows that more is there, and
      // only then: a text that fits is drawn exactly as without it.
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      edit->setTabChangesFocus(true);
      edit->document()->setDocumentMargin(0);
      display(*edit);
      edit->viewport()->setCursor(Qt::IBeamCursor);
      return edit;
    }
    case Kind::Label: { // the counter
      auto* label = new QLabel(&parent);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      label->setFont(fieldFont);
      QPalette p = label->palette();
      p.setColor(QPalette::WindowText, DarkBlue());
      label->setPalette(p);
      return label;
    }
    case Kind::SearchField: {
      auto* edit = new SearchField(&parent);
      edit->setFont(fieldFont);
      return edit;
    }
    case Kind::Button: {
      auto* button = new QPushButton(&parent);
      button->setAutoDefault(false);
      StyleButton(*button, buttonFont);
      return button;
    }
    case Kind::ScrollBar: {
      auto* bar = new QScrollBar(Qt::Vertical, &parent);
      bar->setRange(1, 1);
      bar->setSingleStep(1);
      bar->setPageStep(10);
      bar->setValue(1);
      bar->setFocusPolicy(Qt::StrongFocus);
      return bar;
    }
    default:
      return new QWidget(&parent);
    }
  });

  TakeControls(made);
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    const auto field = static_cast<Field>(k);
    QGroupBox* frame = FieldFrame(field);
    frame->setTitle(FromCp1252(std::string(FieldCaption(field))));
    // What a screen reader announces: the caption without its colon names the frame and the
    // field in it.
    frame->setAccessibleName(AccessibleCaption(frame->title()));
    FieldBox(field)->setAccessibleName(frame->accessibleName());
  }
  FieldFrame(Field::Number)->setCursor(Qt::IBeamCursor);
  FieldFrame(Field::Use)->setCursor(Qt::IBeamCursor);
  searchButton_->setDefault(true);

  connect(scrollBar_, &QScrollBar::valueChanged, this, &MainWindow::ScrollBarChanged);
  connect(searchField_, &QLineEdit::textChanged, this, &MainWindow::SearchTextChanged);
  // Alt with a key reaches no control (IsSystemKey): so the scroll bar does not move on
  // Alt+Down as well, and Alt with a letter that is no access key types nothing.
  for (QWidget* w : made.all()) {
    if (w->focusPolicy() != Qt::NoFocus) {
      new SystemKeysTypeNothing(*w);
    }
  }
}

namespace {

// The rows of each field's frame and box, in the order of Field.
constexpr std::array<std::pair<const char*, const char*>, kFieldCount> kFieldRows = {{
    {"FrENr", "TxtENr"},
    {"FrName", "TxtName"},
    {"FrHerk", "TxtHerk"},
    {"FrVerw", "TxtVerw"},
    {"FrProd", "TxtProd"},
    {"FrAusw", "TxtAusw"},
}};

} // namespace

void MainWindow::TakeControls(const BuiltControls& made) {
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    fieldFrames_[k] = &made.Get<QGroupBox>(kFieldRows[k].first);
    fieldBoxes_[k] = &made.Get<QWidget>(kFieldRows[k].second);
  }
  entryFrame_ = &made.Get<QGroupBox>("FrData");
  counter_ = &made.Get<QLabel>("BezBut2");
  searchField_ = &made.Get<QLineEdit>("TxtEing");
  searchButton_ = &made.Get<QPushButton>("CSuch");
  scrollBar_ = &made.Get<QScrollBar>("vs");
}

// ---- keys -----------------------------------------------------------------------------------

namespace {

// Which modifiers a command's keys hold for. The classic window judged a key by the sum of
// Shift, Ctrl and Alt, in which the Super key had no part.
enum class Held {
  Nothing, // the key alone: Enter and Esc, the default and cancel buttons' keys
  Alt,     // Alt alone, with or without Super: Alt with Shift or Ctrl does nothing
  Any,     // any of Shift, Ctrl, Alt and Super, or none
};

// A command of the window: its keys, the button that runs it as well, and the button's tooltip,
// which names the button's access key and the keys.
struct Command {
  const char* button; // object name; nullptr: keys only
  const char* tooltip;
  std::array<QKeyCombination, 3> keys; // with no modifiers but the keypad's
  Held held;
  void (MainWindow::*run)();
};

// Every key sequence of a command, from its keys and the one rule of its modifiers.
QList<QKeySequence> Shortcuts(const Command& command) {
  QList<Qt::KeyboardModifiers> modifiers;
  switch (command.held) {
  case Held::Nothing:
    modifiers = {Qt::NoModifier};
    break;
  case Held::Alt:
    modifiers = {Qt::AltModifier, Qt::AltModifier | Qt::MetaModifier};
    break;
  case Held::Any:
    for (int bits = 0; bits < 16; ++bits) {
      Qt::KeyboardModifiers m;
      m.setFlag(Qt::ShiftModifier, (bits & 1) != 0);
      m.setFlag(Qt::ControlModifier, (bits & 2) != 0);
      m.setFlag(Qt::AltModifier, (bits & 4) != 0);
      m.setFlag(Qt::MetaModifier, (bits & 8) != 0);
      modifiers.append(m);
    }
    break;
  }
  QList<QKeySequence> sequences;
  for (const QKeyCombination key : command.keys) {
    if (key.key() == Qt::Key_unknown || key.toCombined() == 0) {
      continue;
    }
    for (const Qt::KeyboardModifiers m : modifiers) {
      sequences.append(QKeySequence(QKeyCombination(key.keyboardModifiers() | m, key.key())));
    }
  }
  return sequences;
}

} // namespace

void MainWindow::AddKeys() {
  const Command commands[] = {
      // Enter clicks the focused button, anywhere else the default button "&Suchen".
      {"CSuch", "Suchen (Alt+S, Enter)", {}, Held::Nothing, &MainWindow::Search},
      {nullptr,
       nullptr,
       {Qt::Key_Return, Qt::Key_Enter, Qt::KeypadModifier | Qt::Key_Enter},
       Held::Nothing,
       &MainWindow::PressEnter},
      {"CBack", "Zurück (Alt+Z, Alt+←)", {Qt::Key_Left}, Held::Alt, &MainWindow::Back1},
      {"CNext", "Weiter (Alt+W, Alt+→)", {Qt::Key_Right}, Held::Alt, &MainWindow::Next1},
      {nullptr, nullptr, {Qt::Key_Down}, Held::Alt, &MainWindow::Back10},
      {nullptr, nullptr, {Qt::Key_Up}, Held::Alt, &MainWindow::Next10},
      {nullptr, nullptr, {Qt::Key_Home}, Held::Alt, &MainWindow::Home},
      {nullptr, nullptr, {Qt::Key_End}, Held::Alt, &MainWindow::End},
      {"cExp", "Export (Alt+E)", {}, Held::Nothing, &MainWindow::Export},
      {"cInfo", "Info (Alt+I, F1)", {Qt::Key_F1}, Held::Any, &MainWindow::Info},
      // Esc is the cancel button's key.
      {"CExit", "Exit (Alt+X, Esc)", {Qt::Key_Escape}, Held::Nothing, &MainWindow::Exit},
      {nullptr, nullptr, {Qt::Key_F2}, Held::Any, &MainWindow::OpenLabelWindow},
      {nullptr, nullptr, {Qt::Key_F3}, Held::Any, &MainWindow::OpenOverviewWindow},
  };
  for (const Command& command : commands) {
    auto* action = new QAction(this);
    action->setShortcuts(Shortcuts(command));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    const auto run = command.run;
    connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    if (command.button) {
      auto* button = findChild<QPushButton*>(QLatin1String(command.button));
      button->setToolTip(QString::fromUtf8(command.tooltip));
      connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
  }
}

void MainWindow::PressEnter() {
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  (focused ? focused : searchButton_)->click();
}

void MainWindow::Exit() {
  close();
}

// ---- start-up ---------------------------------------------------------------------------

void MainWindow::Start() {
  hide();
  std::string context; // names the step under way; empty: the error's own description
  try {
    setWindowTitle(FromCp1252(env_.identity.title));
    twips_ = TwipsOf(*this);
    if (env_.translucentWindows) {
      ApplyEffects();
    }
    // Placed before it is first shown, and so first seen at its place and painted once.
    ApplyStoredPlace();
    show();
    repaint();
    platform_.ProcessEvents();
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
  // The stored values are the frame's corner, as the closing steps read it. A window that
  // does not exist on screen yet is moved by its frame: the window manager puts the frame's
  // corner there once it has framed the window. Moved later, Qt would place the inside there
  // while the frame's size is still unknown, and every start would creep by the title bar.
  const QPoint stored(static_cast<int>(std::lround(place.leftTwips / twips_.x)),
                      static_cast<int>(std::lround(place.topTwips / twips_.y)));
  move(WithTitleBarOnScreen(*this, stored));
  positionApplied_ = true;
  restoredEntry_ = place.restoredEntry;
}

void MainWindow::OpenTheDatabase(std::string& context) {
  const OpenedDatabase opened = OpenDatabase(env_.database, [this](const IndexBuild& plan) { return MakeIndex(plan); });
  if (opened.dataMissing) {
    ReportDataMissing(platform_, this, env_.database.data);
    return;
  }
  context = MsgCannotSetEntry();
  UseDatabase(opened, restoredEntry_);
  if (unloaded_) {
    return;
  }
  Guarded([&] { browser_.ShowEntry(browser_.current()); });
  if (unloaded_) {
    return;
  }
  // The keys come here at once, with a window manager or without one (then nobody else gives
  // a window the keyboard).
  activateWindow();
  searchField_->setFocus();
}

void MainWindow::UseDatabase(const OpenedDatabase& opened, double entry) {
  privateIndex_ = opened.privateFolder;
  DatabasePaths used = env_.database;
  used.index = opened.index; // the user's own copy where the install's folder took none
  browser_.Open(used, opened.count, entry, opened.dataFile);
  if (label_) {
    label_->UseDatabase(LookupSource{used.data, used.index, browser_.count(), browser_.dataFile()});
  }
  if (browser_.count() >= 1) {
    scrollBar_->setMaximum(static_cast<int>(browser_.count()));
    scrollBar_->setValue(static_cast<int>(browser_.current())); // a change shows the entry already
  }
}

bool MainWindow::RebuildIndex() {
  if (indexRebuilt_) {
    return false;
  }
  indexRebuilt_ = true;
  try {
    const OpenedDatabase opened = OpenDatabase(
        env_.database, [this](const IndexBuild& plan) { return MakeIndex(plan); }, true);
    UseDatabase(opened, static_cast<double>(browser_.current()));
    if (!unloaded_) {
      Guarded([&] { browser_.ShowEntry(browser_.current()); });
    }
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  return true;
}

std::string MainWindow::MakeIndex(const IndexBuild& plan) {
  // Every step runs whatever failed before it; the opening judges the index afterwards and
  // gives the build's failure as the cause when the index cannot be used.
  if (!isVisible()) {
    show();
    repaint();
  }
  setEnabled(false);
  repaint();
  std::exception_ptr buildFailure;
  std::string written;
  try {
    ProgressWindow progress(*this, platform_, plan);
    progress_ = &progress;
    progress.BuildIndex();
    written = progress.written();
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
  return written;
}

// ---- display, stepping, search ------------------------------------------------------------

template <typename F> void MainWindow::Guarded(F step) {
  try {
    step();
  } catch (const AppError& e) {
    if (e.kind() != ErrorKind::IndexFaulty) {
      ShowError(e.what());
    } else if (indexRebuilt_) {
      // Its own fresh index does not fit it: the data file breaks the rules.
      ShowError(MsgDataFaulty(env_.database.data));
    } else {
      RebuildIndex();
    }
    return;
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
  const std::string text = ToCp1252(searchField_->text(), &representable);
  Guarded([&] { browser_.Search(text, representable); });
}

void MainWindow::SearchTextChanged() {
  browser_.ResetSearch();
  const int caret = searchField_->cursorPosition();
  const auto replaced = TransliterateField(searchField_->text().toStdU16String());
  if (!replaced) {
    return;
  }
  // Setting the text raises this handler once more; that run resets the search again, finds
  // nothing to replace (no replacement holds an umlaut) and ends there.
  searchField_->setText(QString::fromStdU16String(*replaced));
  searchField_->setCursorPosition(CaretAfterReplacement(caret));
}

void MainWindow::Export() {
  ExportWindow report(*this, ShownReport());
  report.Build();
  report.exec();
  activateWindow(); // the keys come here again
}

void MainWindow::OpenLabelWindow() {
  if (!label_) {
    // The index the opening chose: the user's own copy where the install's folder took none.
    label_ = std::make_unique<LabelWindow>(
        LookupSource{env_.database.data, browser_.paths().index, browser_.count(), browser_.dataFile()}, &settings_,
        StoreNames());
    connect(label_.get(), &LabelWindow::entryChosen, this, &MainWindow::ShowChosenEntry);
    // A check that finds the index not to be the data file's has it built anew, here.
    label_->SetIndexRebuild([this] { return RebuildIndex(); });
  }
  label_->Open(*this);
}

void MainWindow::OpenOverviewWindow() {
  if (!overview_) {
    // Reading every entry can fail like any display: the error report ends the program.
    Guarded([this] {
      overview_ = std::make_unique<OverviewWindow>(
          LookupSource{env_.database.data, browser_.paths().index, browser_.count(), browser_.dataFile()}, settings_,
          StoreNames());
    });
    if (!overview_) {
      return;
    }
    connect(overview_.get(), &OverviewWindow::entryChosen, this, &MainWindow::ShowChosenEntry);
  }
  overview_->Open(*this);
}

void MainWindow::ShowChosenEntry(std::int64_t n) {
  if (!isEnabled() || n < 1 || n > browser_.count()) {
    return;
  }
  browser_.ResetSearch();
  // The scroll bar's change shows the entry; where the thumb stands on it already, there is
  // no change, and the entry is shown all the same.
  if (scrollBar_->value() != n) {
    scrollBar_->setValue(static_cast<int>(n));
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
  AboutWindow about(*this, platform_, Caption(), env_.identity, env_.sourcesNotes);
  about_ = &about;
  about.Fill();
  about.exec();
  about_ = nullptr;
  activateWindow(); // the keys come here again
  searchField_->setFocus();
}

// ---- the window as EntryView ----------------------------------------------------------------

void MainWindow::SetDataCaption(const std::string& caption) {
  entryFrame_->setTitle(FromCp1252(caption));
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
    counter_->setText(FromCp1252(CounterText(counterN_, counterMax_)));
    counter_->setAccessibleName(QStringLiteral("Eintrag %1 von %2").arg(counterN_).arg(counterMax_));
    counterDirty_ = false;
  }
}

// E-number and name are one-line boxes; origin, use, products and effects multi-line ones.
QLineEdit* MainWindow::LineField(Field field) const {
  return qobject_cast<QLineEdit*>(FieldBox(field));
}

QPlainTextEdit* MainWindow::TextField(Field field) const {
  return qobject_cast<QPlainTextEdit*>(FieldBox(field));
}

QGroupBox* MainWindow::FieldFrame(Field field) const {
  return fieldFrames_[static_cast<std::size_t>(field)];
}

QWidget* MainWindow::FieldBox(Field field) const {
  return fieldBoxes_[static_cast<std::size_t>(field)];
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
  searchField_->setFocus();
}

QString MainWindow::Caption() const {
  return windowTitle();
}

ReportSource MainWindow::ShownReport() const {
  ReportSource s;
  s.title = ToCp1252(Caption());
  for (std::size_t k = 0; k < kFieldCount; ++k) {
    const auto field = static_cast<Field>(k);
    s.caption(field) = ToCp1252(FrameCaption(field));
    s.entry[field] = ToCp1252(FieldText(field));
  }
  return s;
}

QString MainWindow::FrameCaption(Field field) const {
  return FieldFrame(field)->title();
}

QString MainWindow::FieldText(Field field) const {
  if (const QLineEdit* line = LineField(field)) {
    return line->text();
  }
  return TextField(field)->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
  if (overview_) {
    overview_->close(); // as the label window below
  }
  if (label_) {
    label_->close(); // a window of its own: it would keep the program running
  }
  setWindowState(windowState() & ~Qt::WindowMinimized);
  ClosingWindow window;
  window.stateNormal = (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
  window.positionApplied = positionApplied_;
  window.topTwips = y() * twips_.y;
  window.leftTwips = x() * twips_.x;
  const std::optional<double> shown =
      browser_.current() >= 1 ? std::optional<double>(static_cast<double>(browser_.current())) : std::nullopt;
  SaveClosingSettings(settings_, StoreNames(), env_.numbers, window, twips_.x, twips_.y, shown);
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
