#pragma once
// The windows sit to the twip, so each one is built from a table: one row per control with
// everything that places and names it, and one loop that makes the controls from the rows.

#include "ui/look.h"

#include <functional>
#include <span>
#include <vector>

class QWidget;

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

// Makes every row in order (a frame's row comes before the rows inside it): object name,
// place, caption, tooltip and spoken name from the row, then the tab order. Returns the
// widgets in the rows' order.
std::vector<QWidget*> BuildControls(QWidget& window, const Twips& t, std::span<const ControlRow> rows,
                                    const ControlMaker& make);

} // namespace enummern::ui
