#include "settings/settings_store.h"

namespace enummern {

std::string GetSetting(SettingsStore& store, const std::string& app, const std::string& section, const std::string& key,
                       int defaultValue) {
  if (auto value = store.Get(app, section, key)) {
    return *std::move(value);
  }
  return std::to_string(defaultValue);
}

} // namespace enummern
