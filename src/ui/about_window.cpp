#include "ui/about_window.h"

#include "ui/control_table.h"
#include "ui/look.h"
#include "ui/platform.h"
#include "ui/text_edge.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>

namespace enummern::ui {
namespace {

using Kind = ControlKind;

// Twips, relative to the frame; the labels' texts are filled in by Fill.
// clang-format off
constexpr ControlRow kLayout[] = {
    // name     kind         frame     left  top   width height caption tab     tooltip                   spoken
    {"Frame1",  Kind::Frame, nullptr,  120,   30, 4305, 2625, nullptr, kNoTab, nullptr,                  "Info"},
    {"BezProg", Kind::Label, "Frame1",  60,  240, 4200,  240, nullptr, kNoTab, nullptr,                  nullptr},
    {"BezVers", Kind::Label, "Frame1",  60,  510, 4200,  240, nullptr, kNoTab, nullptr,                  nullptr},
    {"BezCpyR", Kind::Label, "Frame1",  60,  930, 4200,  240, nullptr, kNoTab, nullptr,                  nullptr},
    {"BezPage", Kind::Link,  "Frame1",  60, 1350, 4200,  240, nullptr, kNoTab, nullptr,                  nullptr},
    {"BezMail", Kind::Link,  "Frame1",  60, 1620, 4200,  240, nullptr, kNoTab, nullptr,                  nullptr},
    // Below the classic rows: how current the data are and where their sources are named.
    {"BezStand", Kind::Label, "Frame1", 60, 2010, 4200,  240, nullptr, kNoTab, nullptr,                  nullptr},
    {"BezQuell", Kind::Link, "Frame1",  60, 2280, 4200,  240, nullptr, kNoTab, nullptr,                  nullptr},
    {"COk",     Kind::Button, nullptr, 120, 2790, 4320,  450, "&OK",   0,      "OK (Alt+O, Enter, Esc)", nullptr},
};
// clang-format on

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

AboutWindow::AboutWindow(QWidget& owner, Platform& platform, QString caption, ProgramIdentity identity,
                         std::string sourcesNotes)
    : QDialog(&owner), owner_(owner), platform_(platform), caption_(std::move(caption)), identity_(std::move(identity)),
      sourcesNotes_(std::move(sourcesNotes)) {
  const Twips t = TwipsOf(owner);
  SetUpToolWindow(*this, t, QString::fromUtf8(" Über ..."), 4545, 3375);

  const BuiltControls made = BuildControls(*this, t, kLayout, [](const ControlRow& row, QWidget& parent) -> QWidget* {
    if (row.kind == ControlKind::Frame) {
      auto* box = new QGroupBox(&parent);
      box->setFont(Tahoma(8.25, true));
      return box;
    }
    if (row.kind == ControlKind::Button) {
      auto* button = new QPushButton(&parent);
      StyleButton(*button, Tahoma(9, true));
      button->setDefault(true); // and Escape closes the dialog: Enter and Escape press it
      return button;
    }
    QLabel* label = row.kind == ControlKind::Link ? new LinkLabel(&parent) : new QLabel(&parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Tahoma(9, true, row.kind == ControlKind::Link));
    if (row.kind == ControlKind::Link) {
      QPalette p = label->palette();
      p.setColor(QPalette::WindowText, LinkBlue());
      label->setPalette(p);
      label->setCursor(Qt::PointingHandCursor);
    }
    return label;
  });
  titleLabel_ = &made.Get<QLabel>("BezProg");
  versionLabel_ = &made.Get<QLabel>("BezVers");
  copyrightLabel_ = &made.Get<QLabel>("BezCpyR");
  pageLink_ = &made.Get<LinkLabel>("BezPage");
  mailLink_ = &made.Get<LinkLabel>("BezMail");
  standLabel_ = &made.Get<QLabel>("BezStand");
  sourcesLink_ = &made.Get<LinkLabel>("BezQuell");

  connect(&made.Get<QPushButton>("COk"), &QPushButton::clicked, this, &QDialog::accept);
  connect(pageLink_, &LinkLabel::clicked, this, [this] { Open(ToCp1252(pageLink_->text())); });
  connect(mailLink_, &LinkLabel::clicked, this, [this] { Open("mailto:" + mailLink_->link); });
  connect(sourcesLink_, &LinkLabel::clicked, this, [this] { Open(sourcesLink_->link); });
}

void AboutWindow::Fill() {
  const QString& caption = caption_;
  titleLabel_->setText(caption);
  const ProgramIdentity& id = identity_;
  copyrightLabel_->setText(FromCp1252(id.copyright));
  versionLabel_->setText(QStringLiteral("Version ") + FromCp1252(id.version) + QStringLiteral(" - ") +
                         FromCp1252(id.date));
  pageLink_->setText(FromCp1252(id.page));
  mailLink_->setText(QStringLiteral("eMail:  ") + FromCp1252(id.mail));
  mailLink_->link = id.mail + "?subject=" + ToCp1252(caption.trimmed()) + "  Version " + id.version;
  // The release date above is the program's; the data have their own, newer one.
  standLabel_->setText(DataStand().empty()
                           ? QString()
                           : QStringLiteral("Datenstand: ") +
                                 QString::fromUtf8(DataStand().data(), static_cast<qsizetype>(DataStand().size())));
  // The notes open in the desktop's viewer for text; without them the row says nothing.
  const QString notes = QString::fromStdString(sourcesNotes_);
  sourcesLink_->setText(notes.isEmpty() ? QString() : QStringLiteral("Quellen der Daten: QUELLEN.md"));
  sourcesLink_->setToolTip(notes);
  sourcesLink_->link = notes.isEmpty() ? std::string() : "file://" + ToCp1252(notes);
}

void AboutWindow::setVisible(bool visible) {
  // Centred before it is shown, while a move still places the frame (see CentreOver).
  if (visible && !isVisible()) {
    CentreOver(*this, owner_);
  }
  QDialog::setVisible(visible);
}

void AboutWindow::Open(const std::string& link) {
  try {
    platform_.OpenLink(link);
  } catch (...) {
    // A link that cannot be launched is no reason to keep the window: it closes all the same.
  }
  accept();
}

} // namespace enummern::ui
