#pragma once
// The windows sit to the twip, so each one is built from a table: one row per control with
// everything that places and names it, and one loop that makes the controls from the rows.

#include "ui/look.h"

#include <QWidget>

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace enummern::ui {

// What a row makes; each window styles its kinds itself (fonts, colours, cursors).
enum class ControlKind {
  Frame,       // a group box, its caption in the border line
  Label,       // a text of the window
  Link,        // a label that opens an address when clicked
  Button,      // a push button; the "&" in its caption marks its access key
  LineField,   // a one-line display field
  TextField,   // a multi-line display field
  SearchField, // the one-line box the user types a search into
  ScrollBar,   // vertical
  ReportBox,   // the editable multi-line text of a report
  BlockBar,    // the progress bar of full blocks
};

inline constexpr int kNoTab = -1;

struct ControlRow {
  const char* name; // the object name: the control's classic name ("TxtENr", "CSuch")
  ControlKind kind;
  const char* container; // the object name of the frame it sits in; nullptr: the window itself
  double left;           // twips, relative to the container
  double top;
  double width;
  double height;
  const char* caption; // UTF-8: a frame's or button's caption, a label's text; nullptr: none
  int tab;             // the place in the tab order, from 0; kNoTab: none of its own
  const char* tooltip; // nullptr: none
  const char* spoken;  // the name a screen reader announces; nullptr: the toolkit's own
};

// Makes the widget of one row inside `parent`, styled for its window. The caption comes after
// the style: a caption measures itself in the font it has.
using ControlMaker = std::function<QWidget*(const ControlRow& row, QWidget& parent)>;

// The widgets built from a table, found by their rows' names and checked for their type. A
// window takes its widgets from here by name, never by their place in the table: a row added
// or moved then cannot hand a button to code that expects a scroll bar.
class BuiltControls {
public:
  BuiltControls(std::span<const ControlRow> rows, std::vector<QWidget*> widgets);

  // The widget of the row `name`, as a W. A name no row has, or a row whose widget is not a W,
  // is a fault of the window's table: it throws std::logic_error naming the row and both types.
  template <typename W> W& Get(std::string_view name) const {
    QWidget& widget = Find(name);
    if (W* typed = qobject_cast<W*>(&widget)) {
      return *typed;
    }
    throw std::logic_error(Mismatch(name, widget, W::staticMetaObject.className()));
  }
  // Every widget, in the rows' order.
  const std::vector<QWidget*>& all() const { return widgets_; }

private:
  QWidget& Find(std::string_view name) const;
  static std::string Mismatch(std::string_view name, const QWidget& widget, const char* wanted);

  std::span<const ControlRow> rows_;
  std::vector<QWidget*> widgets_; // widgets_[k] is made from rows_[k]
};

// Makes every row in order (a frame's row comes before the rows inside it): object name,
// place, caption, tooltip and spoken name from the row, then the tab order.
BuiltControls BuildControls(QWidget& window, const Twips& t, std::span<const ControlRow> rows,
                            const ControlMaker& make);

} // namespace enummern::ui
