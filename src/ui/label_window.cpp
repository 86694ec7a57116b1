#include "ui/label_window.h"

#include "db/app_error.h"

#include "db/cp1252.h"
#include "label/label_check.h"
#include "picture/picture_reading.h"
#include "ui/look.h"
#include "ui/system_keys.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace enummern::ui {
namespace {

// Sizes in twips: the window opens large enough for a long list and its answer, and never
// gets so small that the buttons or a row of the answer are cut.
constexpr double kWidth = 8400;
constexpr double kHeight = 7800;
constexpr double kMinWidth = 6000;
constexpr double kMinHeight = 4800;

// The space a row leaves beside its text, in pixels: the style's focus frame and some air, so
// that a row measured here never comes out a line short when drawn.
constexpr int kTextMargin = 6;
constexpr int kRowMargin = 1;

constexpr int kEntryRole = Qt::UserRole; // the entry number of an additive's row; 0 elsewhere

// The terminal writes its messages on standard error after the program's name, as terminal
// programs do; in the window a message speaks for itself.
constexpr std::string_view kProgramName = "enummern: ";

constexpr const char* kAskForList = "Bitte eine Zutatenliste einfügen.";

// The file types the text recognition reads, as the file dialog offers them.
const QStringList kPictureSuffixes = {"png", "jpg", "jpeg", "tif", "tiff", "bmp", "webp", "pnm", "pbm", "pgm", "ppm"};

// The first picture file among dropped or pasted files; empty when there is none.
QString PictureFileOf(const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile() && kPictureSuffixes.contains(QFileInfo(url.toLocalFile()).suffix().toLower())) {
      return url.toLocalFile();
    }
  }
  return {};
}

// Asks the clipboard for its list of formats once, and for the files only where it holds
// some: on X11 every question is a round trip to the program that owns the clipboard, and
// one that comes back after the owner changed leaves the clipboard's data behind.
bool HoldsPicture(const QMimeData& data) {
  const QStringList formats = data.formats();
  const bool image =
      std::any_of(formats.begin(), formats.end(), [](const QString& f) { return f.startsWith("image/"); });
  return image || (formats.contains("text/uri-list") && !PictureFileOf(data).isEmpty());
}

// The text recognition beside the program.
std::optional<std::string> ReadWithModule(const std::string& bytes, const std::stop_token& stop) {
  return picture::ReadPictureText(bytes, stop, picture::ModulePath());
}

} // namespace

// The window is laid out in code, control by control, in one place; split, its order would be
// harder to follow than its length. NOLINTNEXTLINE(readability-function-size)
LabelWindow::LabelWindow(LookupSource database, SettingsStore* settings, SettingsNames names)
    : database_(std::move(database)), settings_(settings), names_(std::move(names)) {
  const Twips t = TwipsOf(*this);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8("Zutatenliste prüfen"));
  setPalette(ClassicPalette());
  setCursor(Qt::ArrowCursor);
  minimum_ = QSize(t.X(kMinWidth), t.Y(kMinHeight));
  setMinimumSize(minimum_);
  resize(t.X(kWidth), t.Y(kHeight));
  setSizeGripEnabled(true);

  const QFont frameFont = Tahoma(8.25);
  const QFont textFont = Tahoma(9);
  auto frame = [&](const char* caption) {
    auto* box = new QGroupBox(this);
    box->setFont(frameFont);
    box->setTitle(QString::fromUtf8(caption));
    return box;
  };
  auto button = [&](const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    StyleButton(*b, frameFont);
    b->setAutoDefault(false); // Enter on a row chooses it and presses no button
    new EnterClicks(*b);      // Enter on the button itself clicks it
    b->setMinimumWidth(t.X(1100));
    return b;
  };

  listFrame_ = frame("Zutatenliste:");
  listEdit_ = new QPlainTextEdit(listFrame_);
  listEdit_->setFont(textFont);
  listEdit_->setTabChangesFocus(true);
  listEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  listEdit_->setPlaceholderText(QString::fromUtf8("Zutatenliste hier einfügen (Strg+V), dann Prüfen (Strg+Enter)"));
  listEdit_->viewport()->setCursor(Qt::IBeamCursor);
  new SystemKeysTypeNothing(*listEdit_); // Alt with a letter works a button and types nothing
  {
    // The hint in the empty box is the first thing read here: a grey that keeps 5:1 on white.
    QPalette p = listEdit_->palette();
    p.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
    listEdit_->setPalette(p);
  }
  checkButton_ = button("&Prüfen", this);
  pictureButton_ = button("&Bild…", this);
  busyLabel_ = new QLabel(QString::fromUtf8("Bild wird gelesen … (Esc bricht ab)"), this);
  busyLabel_->setFont(frameFont);
  busyLabel_->hide();

  resultFrame_ = frame("Zusatzstoffe:");
  resultList_ = new QTreeWidget(resultFrame_);
  resultList_->setFont(textFont);
  resultList_->setColumnCount(1);
  resultList_->setHeaderHidden(true);
  resultList_->setRootIsDecorated(false);
  resultList_->setUniformRowHeights(false);
  resultList_->setWordWrap(true); // a long row breaks instead of hiding its end
  resultList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  resultList_->header()->setStretchLastSection(true);
  resultList_->setTextElideMode(Qt::ElideNone);
  resultList_->viewport()->installEventFilter(this);
  // The text box takes a picture where it takes text: Ctrl+V with a picture on the clipboard
  // (screenshot tools put image/png there) and a picture file dropped on it.
  listEdit_->installEventFilter(this);
  listEdit_->viewport()->installEventFilter(this);
  resultList_->setSelectionMode(QAbstractItemView::SingleSelection);

  // The one line that says what the red rows mean.
  legend_ = new QLabel(QString::fromUtf8("Rot: Pflichthinweis, Warnhinweis, Allergen, nicht vegan oder nicht "
                                         "vegetarisch, in der EU nicht mehr zugelassen"),
                       resultFrame_);
  legend_->setFont(frameFont);
  legend_->setWordWrap(true);
  {
    QPalette p = legend_->palette();
    p.setColor(QPalette::WindowText, WarningRed());
    legend_->setPalette(p);
  }

  copyButton_ = button("&Kopieren", this);
  closeButton_ = button("E&xit", this);

  auto* listLayout = new QVBoxLayout(listFrame_);
  listLayout->addWidget(listEdit_);
  auto* resultLayout = new QVBoxLayout(resultFrame_);
  resultLayout->addWidget(resultList_);
  resultLayout->addWidget(legend_);
  auto* checkRow = new QHBoxLayout;
  checkRow->addWidget(checkButton_);
  checkRow->addWidget(pictureButton_);
  checkRow->addWidget(busyLabel_);
  checkRow->addStretch();
  auto* bottomRow = new QHBoxLayout;
  bottomRow->addStretch();
  bottomRow->addWidget(copyButton_);
  bottomRow->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listFrame_, 2);
  layout->addLayout(checkRow);
  layout->addWidget(resultFrame_, 3);
  layout->addLayout(bottomRow);

  listFrame_->setAccessibleName(QStringLiteral("Zutatenliste"));
  listEdit_->setAccessibleName(QStringLiteral("Zutatenliste"));
  resultFrame_->setAccessibleName(QStringLiteral("Zusatzstoffe"));
  resultList_->setAccessibleName(QStringLiteral("Zusatzstoffe"));
  checkButton_->setToolTip(QString::fromUtf8("Prüfen (Alt+P, Strg+Enter)"));
  pictureButton_->setToolTip(QString::fromUtf8("Die Zutatenliste aus einem Bild lesen: Foto oder Bildschirmfoto "
                                               "(Alt+B; auch ein Bild hierher ziehen oder mit Strg+V einfügen)"));
  copyButton_->setToolTip(QStringLiteral("Kopieren (Alt+K)"));
  closeButton_->setToolTip(QStringLiteral("Exit (Alt+X, Esc)"));
  resultList_->setToolTip(QString::fromUtf8("Enter oder Doppelklick: den Eintrag im Hauptfenster zeigen"));

  NameControls({{listFrame_, "FrListe"},
                {listEdit_, "TxtListe"},
                {checkButton_, "CPruef"},
                {pictureButton_, "CBild"},
                {busyLabel_, "BezLesen"},
                {resultFrame_, "FrErgebnis"},
                {resultList_, "LstErgebnis"},
                {legend_, "BezLegende"},
                {copyButton_, "cCopy"},
                {closeButton_, "CExit"}});
  setTabOrder(listEdit_, checkButton_);
  setTabOrder(checkButton_, pictureButton_);
  setTabOrder(pictureButton_, resultList_);
  setTabOrder(resultList_, copyButton_);
  setTabOrder(copyButton_, closeButton_);

  // Ctrl+Enter checks from the text box, where Enter alone starts a new line.
  for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(key, listEdit_);
    shortcut->setContext(Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, this, &LabelWindow::Check);
  }
  // Ctrl+V with a picture on the clipboard reads it wherever the focus is in the window; in the
  // text box, which pastes text itself, the event filter takes the picture.
  auto* paste = new QShortcut(QKeySequence::Paste, this);
  connect(paste, &QShortcut::activated, this, [this] {
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    if (clipboard && !reading() && HoldsPicture(*clipboard)) {
      TakePicture(*clipboard);
    }
  });
  connect(checkButton_, &QPushButton::clicked, this, &LabelWindow::Check);
  connect(pictureButton_, &QPushButton::clicked, this, &LabelWindow::OpenPicture);
  connect(copyButton_, &QPushButton::clicked, this, &LabelWindow::Copy);
  // Escape rejects the window, which is the cancel button's job; Exit closes it even while a
  // picture is read, where Escape only ends the reading.
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  // Enter on a row and a double click both activate it.
  connect(resultList_, &QTreeWidget::itemActivated, this, &LabelWindow::Choose);

  setAcceptDrops(true);
  readPicture_ = ReadWithModule;
}

LabelWindow::~LabelWindow() {
  // The reading thread posts its answer to this window: it ends before the window does.
  reader_.request_stop();
  if (reader_.joinable()) {
    reader_.join();
  }
}

void LabelWindow::Check() {
  // Nothing to read is no label without additives: the window asks for the list instead.
  if (listEdit_->toPlainText().trimmed().isEmpty()) {
    resultList_->clear();
    AddRow(QString::fromUtf8(kAskForList), 0, false);
    answer_.clear();
    FitRows();
    // The list goes in there. Alt+P typed right after Ctrl+V clicks the button while the text box
    // still waits for the clipboard's text; focusing the box again from in there crashed Qt 6.4
    // on X11 inside the paste, so a box that has the focus is left as it is.
    if (!listEdit_->hasFocus()) {
      listEdit_->setFocus();
    }
    return;
  }
  // A text read from a picture keeps the tolerance for a misread letter while the box holds it
  // as read; once the user has corrected it, it is checked as typed.
  const QString text = listEdit_->toPlainText();
  CheckAs(!pictureText_.isEmpty() && text == pictureText_ ? LabelSource::Picture : LabelSource::Typed);
}

void LabelWindow::CheckAs(LabelSource source) {
  resultList_->clear();
  try {
    // The same check and the same wording as `enummern --ingredients TEXT` (or
    // --ingredients-image), which gets the text as UTF-8 too.
    const LabelCheck check = CheckLabel(database_, listEdit_->toPlainText().toStdString(), source);
    std::string answer = LabelCheckText(check);
    for (const LabelRow& row : check.rows) {
      AddRow(QString::fromStdString(LabelRowText(row)), row.head.n, LabelRowMarked(row));
    }
    for (const std::string& problem : LabelCheckProblems(check)) {
      AddRow(QString::fromStdString(problem), 0, false);
      answer += std::string(kProgramName) + problem + '\n';
    }
    // The verdict closes the list as it closes the terminal's answer.
    const std::vector<std::string> verdict = LabelVerdictLines(check.verdict);
    for (std::size_t k = 0; k < verdict.size(); ++k) {
      AddRow(QString::fromStdString(verdict[k]), 0, false);
      if (k == 0) {
        // The heading sets the verdict apart from the rows above.
        QTreeWidgetItem* heading = resultList_->topLevelItem(resultList_->topLevelItemCount() - 1);
        QFont bold = resultList_->font();
        bold.setBold(true);
        heading->setFont(0, bold);
      }
    }
    answer_ = QString::fromStdString(answer);
  } catch (const AppError& e) {
    // The index is not the data file's: once it is built anew, the check runs again.
    if (e.kind() == ErrorKind::IndexFaulty && rebuildIndex_ && rebuildIndex_()) {
      Check();
      return;
    }
    const std::string message = cp1252::MessageToUtf8(e.what());
    AddRow(QString::fromStdString(message), 0, false);
    answer_ = QString::fromStdString(std::string(kProgramName) + message + '\n');
  } catch (const std::exception& e) {
    // The data could not be read: said in the list, and the text stays for another try.
    ShowMessage(cp1252::MessageToUtf8(e.what()));
    return;
  }
  FitRows();
  resultList_->setCurrentItem(resultList_->topLevelItem(0));
  resultList_->setFocus();
}

void LabelWindow::ShowMessage(const std::string& utf8) {
  resultList_->clear();
  AddRow(QString::fromStdString(utf8), 0, false);
  answer_ = QString::fromStdString(std::string(kProgramName) + utf8 + '\n');
  FitRows();
  resultList_->setCurrentItem(resultList_->topLevelItem(0));
}

void LabelWindow::SetPictureReader(PictureReader reader) {
  readPicture_ = std::move(reader);
}

void LabelWindow::OpenPicture() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  QStringList patterns;
  for (const QString& suffix : kPictureSuffixes) {
    patterns << "*." + suffix;
  }
  const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("Bild mit der Zutatenliste öffnen"), folder,
                                                    "Bilder (" + patterns.join(' ') + ");;Alle Dateien (*)");
  if (!path.isEmpty()) {
    ReadPictureFile(path);
  }
}

void LabelWindow::TakePicture(const QMimeData& given) {
  const QString file = PictureFileOf(given);
  if (given.hasFormat("image/png")) {
    // The bytes as the screenshot tool gave them: the same picture the terminal would read.
    ReadPicture(given.data("image/png"));
  } else if (!file.isEmpty()) {
    ReadPictureFile(file);
  } else if (const QImage image = qvariant_cast<QImage>(given.imageData()); !image.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ReadPicture(png);
  }
}

void LabelWindow::ReadPictureFile(const QString& path) {
  const std::string name = QFile::encodeName(path).toStdString();
  StartReading([name] { return picture::ReadPictureFile(name, nullptr); });
}

void LabelWindow::ReadPicture(const QByteArray& bytes) {
  StartReading([bytes = bytes.toStdString()] { return bytes; });
}

void LabelWindow::StartReading(std::function<std::string()> bytes) {
  CancelReading();
  const unsigned id = ++lastReadingId_;
  readingId_ = id;
  SetBusy(true);
  // The old thread was told to stop and ends at its next word; the new one takes its place.
  reader_ = std::jthread([this, id, bytes = std::move(bytes), read = readPicture_](std::stop_token stop) {
    std::optional<std::string> text;
    std::string error;
    try {
      text = read(bytes(), std::move(stop));
    } catch (const std::exception& e) {
      error = cp1252::MessageToUtf8(e.what());
    }
    QMetaObject::invokeMethod(
        this,
        [this, id, text = std::move(text), error = std::move(error)]() mutable {
          PictureDone(id, std::move(text), error);
        },
        Qt::QueuedConnection);
  });
}

void LabelWindow::CancelReading() {
  reader_.request_stop();
  if (readingId_ != 0) {
    readingId_ = 0;
    SetBusy(false);
  }
}

void LabelWindow::PictureDone(unsigned id, std::optional<std::string> text, const std::string& error) {
  if (id != readingId_) {
    return; // ended with Esc, or given way to a newer picture
  }
  readingId_ = 0;
  SetBusy(false);
  if (!error.empty()) {
    ShowMessage(error); // the text box keeps its list
  } else if (text && text->find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
    ShowMessage("Im Bild wurde kein Text erkannt");
  } else if (text) {
    pictureText_ = QString::fromStdString(*text);
    listEdit_->setPlainText(pictureText_);
    CheckAs(LabelSource::Picture);
  }
  emit pictureRead();
}

void LabelWindow::SetBusy(bool busy) {
  busyLabel_->setVisible(busy);
  listEdit_->setReadOnly(busy);
  checkButton_->setEnabled(!busy);
  pictureButton_->setEnabled(!busy);
  setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor);
}

void LabelWindow::reject() {
  if (reading()) {
    CancelReading();
    return;
  }
  QDialog::reject();
}

void LabelWindow::closeEvent(QCloseEvent* event) {
  CancelReading();
  QDialog::closeEvent(event);
}

void LabelWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && HoldsPicture(*event->mimeData())) {
    event->acceptProposedAction();
  }
}

void LabelWindow::dropEvent(QDropEvent* event) {
  if (event->mimeData() && HoldsPicture(*event->mimeData())) {
    TakePicture(*event->mimeData());
    event->acceptProposedAction();
  }
}

void LabelWindow::AddRow(const QString& text, qint64 entry, bool marked) {
  auto* row = new QTreeWidgetItem(resultList_, QStringList{text});
  row->setData(0, kEntryRole, entry);
  row->setToolTip(0, text);
  if (marked) {
    // A mandatory warning or a withdrawn additive: the text says it, the colour and the bold
    // face make it stand out in a long list.
    row->setForeground(0, WarningRed());
    QFont bold = resultList_->font();
    bold.setBold(true);
    row->setFont(0, bold);
  }
}

void LabelWindow::Choose(QTreeWidgetItem* row) {
  const qint64 n = row ? row->data(0, kEntryRole).toLongLong() : 0;
  if (n >= 1) {
    emit entryChosen(n);
  }
}

QString LabelWindow::AnswerText() const {
  return answer_;
}

void LabelWindow::Copy() {
  // A clipboard that cannot be written loses the copy silently; nothing else depends on it.
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard || answer_.isEmpty()) {
    return;
  }
  clipboard->setText(answer_);
}

void LabelWindow::Open(QWidget& owner) {
  if (!placed_) {
    Place(owner);
    placed_ = true;
    // Opened at the start, the main window may not be framed yet: its frame is guessed, and
    // the place is made again once the window manager has drawn both frames.
    if (!FrameKnown(owner) || !FrameKnown(*this)) {
      framing_ = &owner;
      owner.installEventFilter(this);
    }
  }
  show();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
  listEdit_->setFocus();
  listEdit_->selectAll();
}

bool LabelWindow::FrameKnown(const QWidget& window) {
  return window.frameGeometry() != window.geometry();
}

void LabelWindow::Place(const QWidget& owner) {
  const std::optional<ScreenRect> stored = settings_ ? LoadWindowFrame(*settings_, names_, "Label") : std::nullopt;
  const QRect storedFrame = stored ? QRect(stored->left, stored->top, stored->width, stored->height) : QRect();
  // The screen it opens on: where it was last, else the main window's.
  const QScreen* screen = stored ? QGuiApplication::screenAt(storedFrame.center()) : nullptr;
  if (!screen) {
    screen = owner.screen();
  }
  if (!screen) {
    return;
  }
  const QRect room = screen->availableGeometry();
  const QSize frame = FrameEstimate(owner);
  // At twice the scale a screen of 900 pixels has room for 450: the window gives up size
  // before it leaves the screen, its minimum too.
  const QSize most = (room.size() - frame).expandedTo(QSize(1, 1));
  setMinimumSize(minimum_.boundedTo(most));
  resize((stored ? storedFrame.size() : size()).boundedTo(most).expandedTo(minimumSize()));
  const QPoint at = stored ? storedFrame.topLeft() : Beside(owner, size() + frame);
  const ScreenRect fitted = FitIntoRoom({at.x(), at.y(), width() + frame.width(), height() + frame.height()},
                                        {room.x(), room.y(), room.width(), room.height()});
  move(fitted.left, fitted.top);
  placedAt_ = pos();
}

QSize LabelWindow::FrameEstimate(const QWidget& owner) const {
  if (FrameKnown(*this)) {
    return frameGeometry().size() - size();
  }
  // The frame around the window is not known before it is shown: the owner's stands in. An owner
  // shown just now (--ingredients-window) may not be framed yet either: then the style's title
  // bar and a thin border, rather too much than a frame that pushes the buttons off the screen;
  // the window is placed again once both frames are drawn.
  const QSize frame = owner.frameGeometry().size() - owner.size();
  if (frame.width() > 0 && frame.height() > 0) {
    return frame;
  }
  constexpr int kBorder = 4;
  return QSize(2 * kBorder, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * kBorder);
}

QPoint LabelWindow::Beside(const QWidget& owner, QSize own) const {
  const QRect main = owner.frameGeometry();
  const QRect room = owner.screen() ? owner.screen()->availableGeometry() : main;
  // Beside the main window, so that both can be seen; where the screen is too narrow, over
  // it.
  QPoint at(main.left() + (main.width() - own.width()) / 2, main.top());
  if (main.right() + own.width() <= room.right()) {
    at.setX(main.right() + 1);
  } else if (main.left() - own.width() >= room.left()) {
    at.setX(main.left() - own.width());
  }
  return at;
}

void LabelWindow::PlaceAgainWhenFramed() {
  if (!framing_ || !FrameKnown(*framing_) || !FrameKnown(*this)) {
    return;
  }
  QWidget* owner = framing_;
  owner->removeEventFilter(this);
  framing_ = nullptr;
  // A window the user has moved in the meantime stays where they put it.
  if (pos() == placedAt_) {
    Place(*owner);
  }
}

void LabelWindow::hideEvent(QHideEvent* event) {
  // A maximised or minimised window would store a size or place the user did not choose.
  const bool chosen = (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0;
  // A spontaneous hide is the window system's (minimising), not a close.
  if (settings_ && placed_ && chosen && !event->spontaneous()) {
    SaveWindowFrame(*settings_, names_, "Label", {x(), y(), width(), height()});
  }
  QDialog::hideEvent(event);
}

void LabelWindow::FitRows() {
  // The list breaks a long row into lines, but leaves the height of each row to its owner:
  // the height of the row's text broken at the list's width, rows of one line as the list
  // makes them.
  const int width = resultList_->viewport()->width() - 2 * kTextMargin;
  if (width <= 0) {
    return;
  }
  for (int k = 0; k < resultList_->topLevelItemCount(); ++k) {
    QTreeWidgetItem* row = resultList_->topLevelItem(k);
    // A row without a font of its own is drawn in the list's.
    const QFontMetrics metrics(row->data(0, Qt::FontRole).isValid() ? row->font(0) : resultList_->font());
    const QRect text = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, row->text(0));
    row->setSizeHint(0, QSize(width, std::max(text.height(), metrics.height()) + 2 * kRowMargin));
  }
}

bool LabelWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == resultList_->viewport() && event->type() == QEvent::Resize) {
    FitRows();
  }
  if (watched == listEdit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !listEdit_->isReadOnly()) {
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    if (clipboard && HoldsPicture(*clipboard)) {
      TakePicture(*clipboard);
      return true;
    }
  }
  if (watched == listEdit_->viewport()) {
    const auto type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (drop->mimeData() && HoldsPicture(*drop->mimeData())) {
        if (type == QEvent::Drop) {
          TakePicture(*drop->mimeData());
        }
        drop->acceptProposedAction();
        return true;
      }
    }
  }
  if (watched == framing_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    PlaceAgainWhenFramed();
  }
  return QDialog::eventFilter(watched, event);
}

void LabelWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  PlaceAgainWhenFramed(); // this window's own frame may be the last one drawn
}

} // namespace enummern::ui
