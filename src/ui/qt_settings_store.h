#pragma once
// The settings store on Linux: one INI file per application in the user's configuration
// folder (XDG), one group per section.

#include "settings/settings_store.h"

#include <QString>

class QSettings;

#include <map>
#include <tuple>

namespace enummern::ui {

class QtSettingsStore : public SettingsStore {
public:
  // folder: where "<application>.ini" lives; by default the user's configuration folder.
  explicit QtSettingsStore(QString folder = {});
  ~QtSettingsStore() override;
  QtSettingsStore(const QtSettingsStore&) = delete;
  QtSettingsStore& operator=(const QtSettingsStore&) = delete;

  std::optional<std::string> Get(const std::string& app, const std::string& section, const std::string& key) override;
  // Kept in memory until Flush: each write of the file waits for the disk, and the start-up
  // writes two values back before the window is even placed.
  void Set(const std::string& app, const std::string& section, const std::string& key,
           const std::string& value) override;
  // Writes what was set, one file per application, and waits for the disk once each.
  void Flush() override;

private:
  using Key = std::tuple<std::string, std::string, std::string>; // application, section, key
  QString FileOf(const std::string& app) const;
  // The text under section/key of an open file; nothing when it is missing or no text.
  static std::optional<std::string> Stored(QSettings& settings, const std::string& section, const std::string& key);

  QString folder_;
  std::map<Key, std::string> pending_;
};

} // namespace enummern::ui
