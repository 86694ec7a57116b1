#pragma once
// Geometry in twips and the fonts and colours the windows share.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPoint>
#include <QRect>

#include <initializer_list>
#include <utility>

class QObject;
class QWidget;

namespace enummern::ui {

// Twips per pixel of a screen: 1440 / its logical dots per inch (15 at 96 dpi).
struct Twips {
  double x = 15;
  double y = 15;
  int X(double twips) const;
  int Y(double twips) const;
  QRect Rect(double left, double top, double width, double height) const;
};
Twips TwipsOf(const QWidget& widget);

// Fonts asked for by their names, with look-alikes that Linux desktops have.
QFont Tahoma(double points, bool bold = false, bool underline = false);
QFont LucidaConsole(double points);
QFont SansSerif(double points, bool bold);

// &H00800000&: blue 128.
inline QColor DarkBlue() {
  return QColor(0, 0, 128);
}
inline QColor LightGrey() {
  return QColor(192, 192, 192);
}
inline QColor LinkBlue() {
  return QColor(0, 0, 255);
}
// What a label must warn of: a dark red that keeps more than 7:1 on the white of a list and
// on the grey of a window.
inline QColor WarningRed() {
  return QColor(160, 0, 0);
}

// The colours of the classic look, complete in every role and group, so that no colour of the
// desktop's scheme mixes in: the dark blue text of the display fields on a dark desktop's
// button colour, or a dark scheme's light text on the buttons' light grey, is unreadable.
// They are the light colours the windows were drawn with so far (light grey windows, white
// text boxes, black text), with the classic navy selection, whose white text stays readable.
// Every window sets it on itself, so a scheme that changes while the program runs cannot
// reach the windows either.
QPalette ClassicPalette();

// The windows are laid out to the twip for the classic Windows look: frames with their caption
// in the border line and raised grey buttons. Qt's "Windows" style draws exactly that, and it
// draws faster than the default style. The program's default font is the classic dialog font
// (message boxes use it, and every control measures its text with it once while it is made:
// with the desktop's font as the default, that font was loaded only to be replaced at once).
// Message boxes, menus and tooltips get the classic colours too. Called once, right after
// the QApplication exists.
void UseClassicLook();

// The program's icon, compiled into it (from packaging/enummern.svg), so that every run finds
// it, installed or not; drawn by Qt's SVG plugin.
QIcon ProgramIcon();

// A window over the main window: fixed size, a caption with only the close button, the classic
// colours and the arrow cursor.
void SetUpToolWindow(QWidget& window, const Twips& t, const QString& title, double width, double height);

// Places a window's frame centred over the owner's frame. The result is not kept on the
// screen. Called before the window is shown: a window manager frames it only then, so its
// frame is taken to be as thick as the owner's.
void CentreOver(QWidget& window, const QWidget& owner);

// The frame corner `corner`, or where the nearest screen shows the window's whole title bar
// when the user could not reach it there.
QPoint WithTitleBarOnScreen(const QWidget& window, QPoint corner);

// Gives each control its classic name ("TxtENr", "CSuch", ...) as object name: the classic
// layout's names stay findable on the widgets (diagnostics, accessibility and test tools)
// while the code calls them by their role.
void NameControls(std::initializer_list<std::pair<QObject*, const char*>> controls);

// A push button with a light grey face, a pointing hand and its own font.
void StyleButton(QWidget& button, const QFont& font);

} // namespace enummern::ui
