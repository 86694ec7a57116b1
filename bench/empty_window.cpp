// The baselines of the start-up measures: an empty Qt window of the main window's size, shown,
// painted once, and closed. With --text it shows one line of text in a label as well: what any
// Qt window that shows text pays on top, the font configuration read and a font loaded.

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.resize(667, 383);
  if (text) {
    auto* label = new QLabel(QStringLiteral("E330  Citronensäure"), &window);
    label->move(8, 8);
  }
  window.show();
  // Ends the way the measuring build of the viewer does: once painted, on the spot.
  QTimer::singleShot(0, &app, [] {
    QApplication::processEvents();
    std::_Exit(0);
  });
  return app.exec();
}
