#include "ui/classic_style.h"

#include <QStyleOptionSlider>

#include <algorithm>

namespace enummern::ui {

ClassicStyle::ClassicStyle(QStyle* base) : QProxyStyle(base) {}

void ClassicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  const bool groove = element == CE_ScrollBarAddPage || element == CE_ScrollBarSubPage;
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!groove || slider == nullptr || slider->rect.height() <= kBandRows) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  QStyleOptionSlider band(*slider);
  const QRect whole = slider->rect;
  for (int top = whole.top(); top <= whole.bottom(); top += kBandRows) {
    band.rect = QRect(whole.left(), top, whole.width(), std::min(kBandRows, whole.bottom() + 1 - top));
    QProxyStyle::drawControl(element, &band, painter, widget);
  }
}

} // namespace enummern::ui
