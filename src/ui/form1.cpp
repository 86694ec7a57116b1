#include "ui/form1.h"

#include "browse/counter_text.h"
#include "browse/export_report.h"
#include "browse/search_field.h"
#include "db/app_error.h"
#include "db/cp1252.h"
#include "db/database_opening.h"
#include "services/identity.h"
#include "services/version_text.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/platform.h"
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

namespace enummern::ui {
namespace {

// The window's design position lies far outside every screen, so it is never seen before
// the start-up has moved it to its stored place.
constexpr double kDesignLeft = -245700;
constexpr double kDesignTop = -245430;
constexpr double kClientWidth = 10005;
constexpr double kClientHeight = 5745;

const char* const kDate = "10.10.2008";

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

void ReportDataMissing(Platform& platform, SettingsStore& settings, QWidget* parent, const std::string& dataPath) {
  // No ShowError: nothing is closed, and the closing steps that save the position and the
  // entry do not run.
  platform.MessageBox(parent, ErrorText(MsgDataMissing(dataPath)), QStringLiteral(" FEHLER:"), BoxIcon::Critical);
  settings.Flush(); // the effect values written back at this start
  platform.EndProgram(1);
}

QString ShownText(const std::string& bytes) {
  // The core breaks lines with CR LF; the text boxes break with LF.
  return FromCp1252(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

Form1::Form1(Platform& platform, SettingsStore& settings, StartupEnvironment environment)
    : platform_(platform), settings_(settings), env_(std::move(environment)), browser_(*this) {
  twips_ = TwipsOf(*this);
  BuildControls();
  SetTabOrder();
}

Form1::~Form1() = default;

void Form1::BuildControls() {
  const Twips& t = twips_;
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(t.X(kClientWidth), t.Y(kClientHeight));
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
    displayPalette(*edit);
    return edit;
  };
  auto multi = [&](QGroupBox* box) {
    auto* edit = new QPlainTextEdit(box);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setTabChangesFocus(true);
    edit->document()->setDocumentMargin(0);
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

  FrENr = frame("E-Nr:", 120, 60, 1125, 615);
  FrENr->setCursor(Qt::IBeamCursor);
  TxtENr = line(FrENr, 135, 240, 840, 270);
  FrName = frame("Bezeichnung:", 1350, 60, 6645, 615);
  TxtName = line(FrName, 120, 240, 6450, 270);
  FrData = frame("Eintrag:", 8100, 60, 1425, 615);
  BezBut2 = new QLabel(FrData);
  BezBut2->setGeometry(t.Rect(135, 240, 1185, 270));
  BezBut2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BezBut2->setFont(fieldFont);
  {
    QPalette p = BezBut2->palette();
    p.setColor(QPalette::WindowText, DarkBlue());
    BezBut2->setPalette(p);
  }
  FrHerk = frame("Herkunft:", 120, 750, 9405, 855);
  TxtHerk = multi(FrHerk);
  TxtHerk->setGeometry(t.Rect(135, 270, 9150, 465));
  FrVerw = frame("Verwendung:", 120, 1680, 9405, 855);
  FrVerw->setCursor(Qt::IBeamCursor);
  TxtVerw = multi(FrVerw);
  TxtVerw->setGeometry(t.Rect(135, 270, 9150, 465));
  FrProd = frame("Hauptsächliche Produkte:", 120, 2610, 9405, 855);
  TxtProd = multi(FrProd);
  TxtProd->setGeometry(t.Rect(135, 270, 9150, 465));
  FrAusw = frame("Gesundheitliche Auswirkungen:", 120, 3540, 9405, 1275);
  TxtAusw = multi(FrAusw);
  TxtAusw->setGeometry(t.Rect(135, 270, 9150, 915));

  FrSuch = frame("Suche nach Nummer / Beschreibung:", 120, 4890, 4185, 735);
  TxtEing = new SearchField(FrSuch);
  TxtEing->setGeometry(t.Rect(120, 270, 3060, 330));
  TxtEing->setFont(fieldFont);
  CSuch = button(FrSuch, "&Suchen", 3270, 270, 750, 330);
  CSuch->setDefault(true);
  FrNavi = frame("Navigation:", 4410, 4890, 2055, 735);
  CBack = button(FrNavi, "&Zurück", 150, 270, 810, 330);
  CNext = button(FrNavi, "&Weiter", 1050, 270, 840, 330);
  FrMehr = frame("", 6540, 4890, 2985, 735);
  cExp = button(FrMehr, "&Export", 150, 240, 810, 330);
  cInfo = button(FrMehr, "&Info", 1050, 240, 840, 330);
  CExit = button(FrMehr, "E&xit", 2010, 240, 810, 330);

  vs = new QScrollBar(Qt::Vertical, this);
  vs->setGeometry(t.Rect(9630, 135, 255, 5475));
  vs->setRange(1, 1);
  vs->setSingleStep(1);
  vs->setPageStep(10);
  vs->setValue(1);

  connect(CBack, &QPushButton::clicked, this, &Form1::Back1);
  connect(CNext, &QPushButton::clicked, this, &Form1::Next1);
  connect(CSuch, &QPushButton::clicked, this, &Form1::Search);
  connect(cExp, &QPushButton::clicked, this, &Form1::Export);
  connect(cInfo, &QPushButton::clicked, this, &Form1::Info);
  connect(CExit, &QPushButton::clicked, this, &QWidget::close);
  connect(vs, &QScrollBar::valueChanged, this, &Form1::ScrollBarChanged);
  connect(TxtEing, &QLineEdit::textChanged, this, &Form1::SearchTextChanged);

  vs->setFocusPolicy(Qt::StrongFocus);
  // Key preview: the window sees every key before the control that has the focus. Only the
  // controls that can hold the focus are watched, so a key a control passes on to its frame
  // is not seen twice.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->focusPolicy() != Qt::NoFocus) {
      w->installEventFilter(this);
    }
  }
}

void Form1::SetTabOrder() {
  QWidget* order[] = {TxtEing, CSuch,  CBack,   CNext,   cExp,    cInfo,   CExit,
                      vs,      TxtENr, TxtName, TxtHerk, TxtVerw, TxtProd, TxtAusw};
  for (std::size_t k = 0; k + 1 < std::size(order); ++k) {
    setTabOrder(order[k], order[k + 1]);
  }
}

// ---- start-up ---------------------------------------------------------------------------

void Form1::Load() {
  hide();
  std::string context; // names the step under way; empty: the error's own description
  try {
    DNA = env_.inIDE ? mVBIDEchk::kDevRunBase : env_.appBase;
    TITEL = kProgramTitle;
    CPYR = env_.copyright;
    VERS = Module4::VersionText();
    DATUM = kDate;
    MAIL = env_.mail;
    PAGE = env_.page;
    DAT = DNA + "dat";
    IDX = DNA + "idx";
    PN = "KX E-Nummern";
    RN = "Ravemark";
    setWindowTitle(FromCp1252(TITEL));
    twips_ = TwipsOf(*this);
    TWX = twips_.x;
    TWY = twips_.y;
    move(twips_.X(kDesignLeft), twips_.Y(kDesignTop));
    // Nobody can see the window at its design position, so nothing is drawn there: the
    // window is painted once, at its place. (Drawing it twice was a sixth of the start.)
    setUpdatesEnabled(false);
    show();
    if (Module7::CanLayer(env_.osVersion)) {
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

void Form1::ApplyEffects() {
  const EffectSettings effects = LoadEffectSettings(settings_, SettingsNames{RN, PN}, env_.numbers);
  if (effects.alpha) {
    // Qt's window opacity is the translucency of layered windows on X11 with a compositor.
    setWindowOpacity(*effects.alpha / 255.0);
  }
  // X11 has no drop shadow a program can ask for: the window manager or compositor draws
  // (or omits) shadows for all windows alike, so the shadow setting is read and written back
  // but changes nothing here.
  (void)effects.shadow;
}

void Form1::ApplyStoredPlace() {
  const PlacementSettings place = LoadPlacementSettings(settings_, SettingsNames{RN, PN}, env_.numbers, TWX, TWY);
  move(x(), static_cast<int>(std::lround(place.topTwips / TWY)));
  move(static_cast<int>(std::lround(place.leftTwips / TWX)), y());
  positionApplied_ = true;
  restoredEntry_ = place.restoredEntry;
}

void Form1::OpenTheDatabase(std::string& context) {
  const OpenedDatabase opened = OpenDatabase(DAT, IDX, [this] { MakeIndex(); });
  if (opened.dataMissing) {
    ReportDataMissing(platform_, settings_, this, DAT);
    return;
  }
  browser_.SetDatabase(DAT, IDX);
  context = MsgCannotSetEntry();
  browser_.MAXNR = opened.count;
  // A stored number that is no whole entry (the program writes none) counts as its whole part.
  double n = restoredEntry_;
  if (n < 1 || n > static_cast<double>(browser_.MAXNR)) {
    n = 1;
  }
  browser_.AKTNR = static_cast<std::int64_t>(n);
  if (browser_.MAXNR >= 1) {
    vs->setMaximum(static_cast<int>(browser_.MAXNR));
    vs->setValue(static_cast<int>(browser_.AKTNR)); // a change shows the entry already
  }
  if (unloaded_) {
    return;
  }
  Guarded([&] { browser_.ShowEntry(browser_.AKTNR); });
  if (unloaded_) {
    return;
  }
  browser_.FUNDNR = 1;
  TxtEing->setFocus();
}

void Form1::MakeIndex() {
  // Every step's failure is ignored; the opening judges the index afterwards.
  if (!isVisible()) {
    show();
    repaint();
  }
  setEnabled(false);
  repaint();
  try {
    Form2 progress(*this, platform_);
    form2_ = &progress;
    progress.Load();
  } catch (...) {
  }
  form2_ = nullptr;
  setEnabled(true);
  show();
  activateWindow();
  setFocus();
}

// ---- display, stepping, search ------------------------------------------------------------

template <typename F> void Form1::Guarded(F step) {
  try {
    step();
  } catch (const std::exception& e) {
    ShowError(e.what());
    return;
  }
  FlushCounter();
}

void Form1::Back1() {
  Guarded([this] { browser_.Back1(); });
}
void Form1::Back10() {
  Guarded([this] { browser_.Back10(); });
}
void Form1::Next1() {
  Guarded([this] { browser_.Next1(); });
}
void Form1::Next10() {
  Guarded([this] { browser_.Next10(); });
}
void Form1::Home() {
  Guarded([this] { browser_.Home(); });
}
void Form1::Ende() {
  Guarded([this] { browser_.Ende(); });
}

void Form1::ScrollBarChanged(int value) {
  Guarded([&] { browser_.ScrollTo(value); });
}

void Form1::Search() {
  bool representable = true;
  const std::string text = ToCp1252(TxtEing->text(), &representable);
  Guarded([&] { browser_.Search(text, representable); });
}

void Form1::SearchTextChanged() {
  browser_.ResetSearch();
  const int caret = TxtEing->cursorPosition();
  const auto replaced = TransliterateField(TxtEing->text().toStdU16String());
  if (!replaced) {
    return;
  }
  // Setting the text raises this handler once more; that run resets the search again, finds
  // nothing to replace (no replacement holds an umlaut) and ends there.
  TxtEing->setText(QString::fromStdU16String(*replaced));
  TxtEing->setCursorPosition(CaretAfterReplacement(caret));
}

void Form1::Export() {
  Form4 report(*this);
  report.Load();
  report.exec();
}

void Form1::Info() {
  Form3 about(*this, platform_);
  form3_ = &about;
  about.Fill();
  about.exec();
  form3_ = nullptr;
  TxtEing->setFocus();
}

// ---- the window as EntryView ----------------------------------------------------------------

void Form1::SetDataCaption(const std::string& caption) {
  FrData->setTitle(FromCp1252(caption));
}

void Form1::SetCounter(std::int64_t n, std::int64_t maxnr) {
  // A search sets the counter for every entry it examines, without the window repainting in
  // between: the label takes the last value when the handler ends or a box opens.
  counterN_ = n;
  counterMax_ = maxnr;
  counterDirty_ = true;
}

void Form1::FlushCounter() {
  if (counterDirty_) {
    BezBut2->setText(FromCp1252(CounterText(counterN_, counterMax_)));
    counterDirty_ = false;
  }
}

// E-number and name are one-line boxes; origin, use, products and effects multi-line ones.
QLineEdit* Form1::LineField(Field field) const {
  return field == Field::ENr ? TxtENr : field == Field::Name ? TxtName : nullptr;
}

QPlainTextEdit* Form1::TextField(Field field) const {
  const std::array<QPlainTextEdit*, 4> boxes{TxtHerk, TxtVerw, TxtProd, TxtAusw};
  return boxes[static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::Herk)];
}

void Form1::SetField(Field field, const std::string& text) {
  const QString shown = ShownText(text);
  if (QLineEdit* line = LineField(field)) {
    line->setText(shown);
    line->setCursorPosition(0);
  } else {
    TextField(field)->setPlainText(shown);
  }
}

void Form1::Beep() {
  platform_.Beep();
}

void Form1::Notice(const std::string& text) {
  FlushCounter();
  platform_.MessageBox(this, FromCp1252(text), QStringLiteral("HINWEIS:"), BoxIcon::None);
}

void Form1::FocusSearchField() {
  TxtEing->setFocus();
}

QString Form1::Caption() const {
  return windowTitle();
}

QString Form1::FrameCaption(Field field) const {
  const std::array<QGroupBox*, 6> frames{FrENr, FrName, FrHerk, FrVerw, FrProd, FrAusw};
  return frames[static_cast<std::size_t>(field)]->title();
}

QString Form1::FieldText(Field field) const {
  if (const QLineEdit* line = LineField(field)) {
    return line->text();
  }
  return TextField(field)->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// ---- keys ----------------------------------------------------------------------------------

void Form1::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_F1) {
    Info();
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
    Ende();
    break;
  default:
    break;
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !isEnabled()) {
    return QWidget::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  KeyDown(key->key(), key->modifiers());
  if (unloaded_) {
    return true;
  }
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && key->key() == Qt::Key_Escape) {
    CExit->click(); // the cancel button
    return true;
  }
  if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    // Enter clicks the focused button, anywhere else the default button.
    auto* button = qobject_cast<QPushButton*>(watched);
    (button ? button : CSuch)->click();
    return true;
  }
  return QWidget::eventFilter(watched, event); // the key goes on to the focused control
}

// ---- closing ---------------------------------------------------------------------------------

void Form1::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    Unload();
  }
  event->accept();
}

void Form1::Unload() {
  unloaded_ = true;
  hide();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  ClosingWindow window;
  window.stateNormal = (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
  window.positionApplied = positionApplied_;
  window.topTwips = y() * TWY;
  window.leftTwips = x() * TWX;
  SaveClosingSettings(settings_, SettingsNames{RN, PN}, env_.numbers, window, TWX, TWY,
                      static_cast<double>(browser_.AKTNR));
  settings_.Flush();
}

void Form1::ShowError(const std::string& message) {
  platform_.Beep();
  FlushCounter();
  platform_.MessageBox(this, ErrorText("  " + message + "  "), QStringLiteral("FEHLER:"), BoxIcon::Critical);
  if (form3_) {
    form3_->close();
  }
  if (form2_) {
    form2_->CloseByProgram();
  }
  close();
  platform_.EndProgram(1);
}

} // namespace enummern::ui
