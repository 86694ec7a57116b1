#pragma once
// Stands in for the desktop in window tests: records boxes, beeps and the end of the
// program instead of showing or doing them.

#include "ui/platform.h"

#include <QString>

#include <functional>
#include <stdexcept>

#include <string>
#include <vector>

namespace enummern::testing {

class RecordingPlatform : public ui::Platform {
public:
  struct Box {
    QString text;
    QString title;
    ui::BoxIcon icon;
  };

  void Beep() override { log.push_back("beep"); }
  void MessageBox(QWidget*, const QString& text, const QString& title, ui::BoxIcon icon) override {
    boxes.push_back({text, title, icon});
    log.push_back("box:" + title.toStdString() + text.toStdString());
    if (onBox) {
      onBox();
    }
  }
  void ProcessEvents() override {
    ++eventPumps;
    if (onPump) {
      onPump();
    }
  }
  void EndProgram(int code) override {
    ended = true;
    exitCode = code;
    log.push_back("end");
    if (onEnd) {
      onEnd();
    }
  }
  void OpenLink(const std::string& link) override {
    links.push_back(link);
    log.push_back("url:" + link);
    if (failLaunch) {
      throw std::runtime_error("launch failed");
    }
  }

  std::vector<Box> boxes;
  std::vector<std::string> log;
  std::vector<std::string> links;
  int eventPumps = 0;
  bool ended = false;
  int exitCode = 0;
  bool failLaunch = false;
  std::function<void()> onBox;  // runs while a box "is open"
  std::function<void()> onPump; // runs in each event pump
  std::function<void()> onEnd;  // runs where the real program would have ended
};

} // namespace enummern::testing
