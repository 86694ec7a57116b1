#pragma once
// Records what the browser does to the window.

#include "browse/counter_text.h"
#include "browse/entry_view.h"

#include <map>
#include <string>
#include <vector>

namespace enummern::testing {

class RecordingView : public EntryView {
public:
  void SetDataCaption(const std::string& c) override { caption = c; }
  void SetCounter(std::int64_t n, std::int64_t maxnr) override {
    counter = CounterText(n, maxnr);
    ++counterUpdates;
  }
  void SetField(Field f, const std::string& text) override { fields[f] = text; }
  void Beep() override { events.push_back("beep"); }
  void Notice(const std::string& text) override { events.push_back("notice:" + text + " [" + caption + counter + "]"); }
  void FocusSearchField() override { events.push_back("focus"); }

  std::string Shown() const {
    auto it = fields.find(Field::Number);
    return it == fields.end() ? "" : it->second;
  }

  std::string caption;
  std::string counter;
  int counterUpdates = 0;
  std::map<Field, std::string> fields;
  std::vector<std::string> events;
};

} // namespace enummern::testing
