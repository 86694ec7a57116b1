#pragma once
// Qt's "Windows" style, with the scroll-bar groove kept on the GUI thread.

#include <QProxyStyle>

namespace enummern::ui {

// Draws everything as the style it wraps does. Only the scroll-bar groove (the dithered page
// area above and below the thumb) is drawn differently: in bands of rows, not in one fill.
//
// Why: Qt's raster engine hands a patterned fill of 96 rows or more to its worker-thread pool
// and waits for it. The groove of the main window's scroll bar is such a fill. Its first paint
// therefore started two threads and waited until they ran, and ending the program then had to
// stop them again, all for 17 x 330 pixels. A fill of fewer rows is done on the spot. The
// pattern is anchored to the painter, not to the filled rectangle, so the bands join without a
// seam and the groove looks exactly as one fill.
class ClassicStyle : public QProxyStyle {
public:
  // Rows per band: fewer than the 96 rows from which Qt splits a fill across threads.
  static constexpr int kBandRows = 64;

  // Takes ownership of base (the style it draws with).
  explicit ClassicStyle(QStyle* base);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

} // namespace enummern::ui
