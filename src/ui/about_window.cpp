#include "ui/about_window.h"

#include "ui/look.h"
#include "ui/platform.h"
#include "ui/text_edge.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>

namespace enummern::ui {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

AboutWindow::AboutWindow(QWidget& owner, Platform& platform, QString caption, ProgramIdentity identity)
    : QDialog(&owner), owner_(owner), platform_(platform), caption_(std::move(caption)),
      identity_(std::move(identity)) {
  const Twips t = TwipsOf(owner);
  SetUpToolWindow(*this, t, QString::fromUtf8(" Über ..."), 4545, 2835);

  frame = new QGroupBox(this);
  frame->setGeometry(t.Rect(120, 30, 4305, 2085));
  frame->setFont(Tahoma(8.25, true));
  auto label = [&](QLabel* l, double top) {
    l->setGeometry(t.Rect(60, top, 4200, 240));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Tahoma(9, true));
    return l;
  };
  titleLabel = label(new QLabel(frame), 240);
  versionLabel = label(new QLabel(frame), 510);
  copyrightLabel = label(new QLabel(frame), 930);
  pageLink = static_cast<LinkLabel*>(label(new LinkLabel(frame), 1350));
  mailLink = static_cast<LinkLabel*>(label(new LinkLabel(frame), 1620));
  for (LinkLabel* link : {pageLink, mailLink}) {
    link->setFont(Tahoma(9, true, true));
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, LinkBlue());
    link->setPalette(p);
    link->setCursor(Qt::PointingHandCursor);
  }
  okButton = new QPushButton(QStringLiteral("&OK"), this);
  okButton->setGeometry(t.Rect(120, 2250, 4320, 450));
  StyleButton(*okButton, Tahoma(9, true));
  okButton->setDefault(true);

  frame->setAccessibleName(QStringLiteral("Info"));
  okButton->setToolTip(QStringLiteral("OK (Alt+O, Enter, Esc)"));

  NameControls({{frame, "Frame1"},
                {titleLabel, "BezProg"},
                {versionLabel, "BezVers"},
                {copyrightLabel, "BezCpyR"},
                {pageLink, "BezPage"},
                {mailLink, "BezMail"},
                {okButton, "COk"}});

  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(pageLink, &LinkLabel::clicked, this, [this] { Open(ToCp1252(pageLink->text())); });
  connect(mailLink, &LinkLabel::clicked, this, [this] { Open("mailto:" + mailLink->link); });
}

void AboutWindow::Fill() {
  const QString& caption = caption_;
  titleLabel->setText(caption);
  const ProgramIdentity& id = identity_;
  copyrightLabel->setText(FromCp1252(id.copyright));
  versionLabel->setText(QStringLiteral("Version ") + FromCp1252(id.version) + QStringLiteral(" - ") +
                        FromCp1252(id.date));
  pageLink->setText(FromCp1252(id.page));
  mailLink->setText(QStringLiteral("eMail:  ") + FromCp1252(id.mail));
  mailLink->link = id.mail + "?subject=" + ToCp1252(caption.trimmed()) + "  Version " + id.version;
}

void AboutWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOver(*this, owner_);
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
