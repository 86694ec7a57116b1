#include "ui/control_table.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <utility>

namespace enummern::ui {
namespace {

QWidget& Container(QWidget& window, const std::vector<QWidget*>& made, std::span<const ControlRow> rows,
                   const char* name) {
  if (!name) {
    return window;
  }
  for (std::size_t k = 0; k < made.size(); ++k) {
    if (std::strcmp(rows[k].name, name) == 0) {
      return *made[k];
    }
  }
  // A frame listed after its controls is a fault of the table, which the layout tests catch.
  Q_ASSERT_X(false, "BuildControls", name);
  return window;
}

void SetCaption(QWidget& widget, const QString& caption) {
  if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
    frame->setTitle(caption);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    button->setText(caption);
  } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
    label->setText(caption);
  }
}

} // namespace

BuiltControls::BuiltControls(std::span<const ControlRow> rows, std::vector<QWidget*> widgets)
    : rows_(rows), widgets_(std::move(widgets)) {}

QWidget& BuiltControls::Find(std::string_view name) const {
  for (std::size_t k = 0; k < rows_.size() && k < widgets_.size(); ++k) {
    if (name == rows_[k].name) {
      return *widgets_[k];
    }
  }
  throw std::logic_error("control table: no row \"" + std::string(name) + "\"");
}

std::string BuiltControls::Mismatch(std::string_view name, const QWidget& widget, const char* wanted) {
  return "control table: row \"" + std::string(name) + "\" is a " + widget.metaObject()->className() + ", not a " +
         wanted;
}

BuiltControls BuildControls(QWidget& window, const Twips& t, std::span<const ControlRow> rows,
                            const ControlMaker& make) {
  std::vector<QWidget*> made;
  made.reserve(rows.size());
  for (const ControlRow& row : rows) {
    QWidget* widget = make(row, Container(window, made, rows, row.container));
    widget->setObjectName(QLatin1String(row.name));
    widget->setGeometry(t.Rect(row.left, row.top, row.width, row.height));
    if (row.caption) {
      SetCaption(*widget, QString::fromUtf8(row.caption));
    }
    if (row.tooltip) {
      widget->setToolTip(QString::fromUtf8(row.tooltip));
    }
    if (row.spoken) {
      widget->setAccessibleName(QString::fromUtf8(row.spoken));
    }
    made.push_back(widget);
  }
  std::vector<std::pair<int, QWidget*>> order;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].tab != kNoTab) {
      order.emplace_back(rows[k].tab, made[k]);
    }
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    QWidget::setTabOrder(order[k].second, order[k + 1].second);
  }
  return BuiltControls(rows, std::move(made));
}

} // namespace enummern::ui
