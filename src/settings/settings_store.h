#pragma once
// The per-user settings store: texts addressed by application, section and key.

#include <optional>
#include <string>

namespace enummern {

class SettingsStore {
public:
  virtual ~SettingsStore() = default;
  // The stored text, or nothing when the key (or its section or application) is missing.
  virtual std::optional<std::string> Get(const std::string& app, const std::string& section,
                                         const std::string& key) = 0;
  virtual void Set(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) = 0;
  // Makes every value set so far lasting. A store may keep writes in memory until then; the
  // program flushes before it ends.
  virtual void Flush() {}
};

// Read with a default: a missing key gives the default's decimal text ("7", "32").
std::string GetSetting(SettingsStore& store, const std::string& app, const std::string& section, const std::string& key,
                       int defaultValue);

} // namespace enummern
