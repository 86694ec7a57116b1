#include "ui/look.h"

#include "settings/window_settings.h"
#include "ui/classic_style.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QWidget>

#include <cmath>
#include <vector>

// The icon's resource lives in this static library: a call from here keeps the linker from
// dropping it. Q_INIT_RESOURCE names a function outside every namespace.
static void InitProgramIcon() {
  Q_INIT_RESOURCE(program_icon);
}

namespace enummern::ui {

int Twips::X(double twips) const {
  return static_cast<int>(std::lround(twips / x));
}
int Twips::Y(double twips) const {
  return static_cast<int>(std::lround(twips / y));
}
QRect Twips::Rect(double left, double top, double width, double height) const {
  return QRect(X(left), Y(top), X(width), Y(height));
}

Twips TwipsOf(const QWidget& widget) {
  const int dx = widget.logicalDpiX();
  const int dy = widget.logicalDpiY();
  return Twips{dx > 0 ? 1440.0 / dx : 15.0, dy > 0 ? 1440.0 / dy : 15.0};
}

namespace {

// The first of the families that this system has. Asking the font system for a family it
// lacks sends it through its whole substitution search on every font made; the list of
// installed families is read once instead (hasFamily would run that search for each name).
QString Available(const QStringList& families) {
  static const QStringList installed = QFontDatabase::families();
  for (const QString& family : families) {
    if (installed.contains(family, Qt::CaseInsensitive)) {
      return family;
    }
  }
  return families.back();
}

// Text is drawn the way the classic look drew it: fully hinted, so stems sit on whole pixels,
// without kerning and without ligatures. Full hinting runs the font's own instructions instead
// of sending every glyph through FreeType's auto-hinter. Our texts are Latin script, which
// needs no shaping: Qt then maps characters to glyphs straight from the font's table instead
// of running HarfBuzz over every text. (Scripts that need shaping still get it.)
QFont Named(const QStringList& families, double points, bool bold) {
  QFont font;
  font.setFamily(Available(families));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

} // namespace

QFont Tahoma(double points, bool bold, bool underline) {
  QFont font = Named({"Tahoma", "DejaVu Sans", "Liberation Sans", "Sans Serif"}, points, bold);
  font.setUnderline(underline);
  return font;
}

QFont LucidaConsole(double points) {
  QFont font = Named({"Lucida Console", "DejaVu Sans Mono", "Liberation Mono", "Monospace"}, points, false);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

QFont SansSerif(double points, bool bold) {
  return Named({"MS Sans Serif", "DejaVu Sans", "Liberation Sans", "Sans Serif"}, points, bold);
}

QPalette ClassicPalette() {
  const QColor grey(239, 239, 239);
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  // windowText, button, light, dark, mid, text, brightText, base, window
  QPalette p(black, grey, white, QColor(159, 159, 159), QColor(184, 184, 184), black, white, white, grey);
  p.setColor(QPalette::ButtonText, black);
  p.setColor(QPalette::Midlight, QColor(202, 202, 202));
  p.setColor(QPalette::Shadow, QColor(118, 118, 118));
  p.setColor(QPalette::Highlight, DarkBlue());
  p.setColor(QPalette::HighlightedText, white);
  p.setColor(QPalette::Link, LinkBlue());
  p.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
  p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
  p.setColor(QPalette::ToolTipText, black);
  p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
  p.setColor(QPalette::NoRole, black);
  const QColor disabledText(190, 190, 190);
  p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Base, grey);
  p.setColor(QPalette::Disabled, QPalette::Dark, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Shadow, QColor(177, 177, 177));
  p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
  return p;
}

void UseClassicLook() {
  if (QStyle* windows = QStyleFactory::create(QStringLiteral("Windows"))) {
    QApplication::setStyle(new ClassicStyle(windows));
  }
  QApplication::setFont(Tahoma(8.25)); // the classic dialog font
  const QPalette classic = ClassicPalette();
  QApplication::setPalette(classic);
  QToolTip::setPalette(classic);
}

void SetUpToolWindow(QWidget& window, const Twips& t, const QString& title, double width, double height) {
  window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window.setWindowTitle(title);
  window.setFixedSize(t.X(width), t.Y(height));
  window.setPalette(ClassicPalette());
  window.setCursor(Qt::ArrowCursor);
}

namespace {

// The frame's size, or, for a window not framed yet, its inner size with the frame of an
// owner that is. (Qt knows a frame only once the window manager has drawn it.)
QSize FrameSize(const QWidget& window, const QWidget& framed) {
  const QSize frame = window.frameGeometry().size();
  if (frame != window.size()) {
    return frame;
  }
  return window.size() + (framed.frameGeometry().size() - framed.size());
}

} // namespace

void CentreOver(QWidget& window, const QWidget& owner) {
  const QRect main = owner.frameGeometry();
  const QSize own = FrameSize(window, owner);
  window.move(main.left() + main.width() / 2 - own.width() / 2, main.top() + main.height() / 2 - own.height() / 2);
}

QPoint WithTitleBarOnScreen(const QWidget& window, QPoint corner) {
  std::vector<ScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->availableGeometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  // Before the window is framed its title bar's height is the style's.
  const int framedTop = window.geometry().top() - window.frameGeometry().top();
  const int titleHeight =
      framedTop > 0 ? framedTop : window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  const FramePoint placed =
      KeepTitleBarOnScreen({corner.x(), corner.y()}, window.frameGeometry().width(), titleHeight, screens);
  return QPoint(placed.left, placed.top);
}

void StyleButton(QWidget& button, const QFont& font) {
  button.setFont(font);
  QPalette palette = button.palette();
  palette.setColor(QPalette::Button, LightGrey());
  button.setPalette(palette);
  button.setAutoFillBackground(true);
  button.setCursor(Qt::PointingHandCursor);
}

void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls) {
  for (const auto& [control, name] : controls) {
    control->setObjectName(QLatin1String(name));
  }
}

QIcon ProgramIcon() {
  InitProgramIcon();
  return QIcon(QStringLiteral(":/enummern/enummern.svg"));
}

} // namespace enummern::ui
