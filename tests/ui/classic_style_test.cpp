// The classic style draws the scroll-bar groove in bands; it must look exactly as one fill.
// The program's icon is inside the program.

#include "ui/classic_style.h"
#include "ui/look.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

#include <memory>

using enummern::ui::ClassicStyle;

namespace {

// The page area of a vertical scroll bar as the style paints it on a white image. The groove
// starts at an odd row and is taller than several bands, so a band that restarted the dither
// pattern or left a row out would show.
QImage Groove(const QStyle& style, QStyle::ControlElement element, QStyle::State state) {
  QImage image(21, 340, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QStyleOptionSlider option;
  option.orientation = Qt::Vertical;
  option.state = state | QStyle::State_Enabled;
  option.rect = QRect(2, 3, 17, 2 * ClassicStyle::kBandRows + 201);
  QPainter painter(&image);
  style.drawControl(element, &option, &painter);
  return image;
}

} // namespace

TEST(ClassicStyle, GrooveInBandsLooksExactlyLikeOneFill) {
  const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
  ASSERT_NE(windows, nullptr);
  const ClassicStyle classic(QStyleFactory::create(QStringLiteral("Windows")));
  for (const auto element : {QStyle::CE_ScrollBarAddPage, QStyle::CE_ScrollBarSubPage}) {
    for (const auto state : {QStyle::State_None, QStyle::State_Sunken}) {
      const QImage expected = Groove(*windows, element, state);
      EXPECT_EQ(Groove(classic, element, state), expected) << "element " << element << ", state " << state;
      // The comparison means something only if the groove was drawn at all.
      EXPECT_NE(expected.pixel(10, 200), QColor(Qt::white).rgb());
    }
  }
}

TEST(ProgramIcon, IsInsideTheProgramAndDrawn) {
  // Found without any file beside the program: a run from the build tree has none.
  const QImage icon = enummern::ui::ProgramIcon().pixmap(64, 64).toImage();
  ASSERT_FALSE(icon.isNull()) << "Qt's SVG plugin (libqt6svg6) draws it";
  int green = 0;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const QColor c = icon.pixelColor(x, y);
      green += c.alpha() > 200 && c.green() > c.red() + 40 ? 1 : 0;
    }
  }
  EXPECT_GT(green, icon.width() * icon.height() / 4) << "the green ground of the icon";
}
