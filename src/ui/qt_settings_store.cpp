#include "ui/qt_settings_store.h"

#include "ui/text_edge.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace enummern::ui {

QtSettingsStore::QtSettingsStore(QString folder) : folder_(std::move(folder)) {
  if (folder_.isEmpty()) {
    folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  }
}

QtSettingsStore::~QtSettingsStore() {
  Flush();
}

QString QtSettingsStore::FileOf(const std::string& app) const {
  return QDir(folder_).filePath(FromCp1252(app) + QStringLiteral(".ini"));
}

std::optional<std::string> QtSettingsStore::Get(const std::string& app, const std::string& section,
                                                const std::string& key) {
  if (const auto it = pending_.find({app, section, key}); it != pending_.end()) {
    return it->second;
  }
  QSettings settings(FileOf(app), QSettings::IniFormat);
  return Stored(settings, section, key);
}

std::optional<std::string> QtSettingsStore::Stored(QSettings& settings, const std::string& section,
                                                   const std::string& key) {
  const QVariant value = settings.value(FromCp1252(section) + QLatin1Char('/') + FromCp1252(key));
  if (value.typeId() == QMetaType::QString) {
    return ToCp1252(value.toString());
  }
  // The INI format reads a value with a comma that is not in quotes, as typed by hand
  // ("Data=3,7"), as a list of the parts between the commas; put together again it is the
  // text as typed.
  if (value.typeId() == QMetaType::QStringList) {
    return ToCp1252(value.toStringList().join(QLatin1Char(',')));
  }
  // Anything else (a binary value, a variant) is no text of ours: it reads as missing.
  return std::nullopt;
}

void QtSettingsStore::Set(const std::string& app, const std::string& section, const std::string& key,
                          const std::string& value) {
  pending_[{app, section, key}] = value;
}

void QtSettingsStore::Flush() {
  if (pending_.empty()) {
    return;
  }
  // A folder that cannot be made or a file that cannot be written loses these values and
  // nothing else: the next start reads its defaults.
  QDir().mkpath(folder_);
  auto it = pending_.begin();
  while (it != pending_.end()) {
    const std::string& app = std::get<0>(it->first);
    QSettings settings(FileOf(app), QSettings::IniFormat);
    for (; it != pending_.end() && std::get<0>(it->first) == app; ++it) {
      const std::string& section = std::get<1>(it->first);
      const std::string& key = std::get<2>(it->first);
      // A value the file holds already is not written again: the start writes back the two
      // effect values it has just read, and a file left as it is needs no disk write.
      if (Stored(settings, section, key) != it->second) {
        settings.setValue(FromCp1252(section) + QLatin1Char('/') + FromCp1252(key), FromCp1252(it->second));
      }
    }
    settings.sync(); // writes the file only when a value changed
  }
  pending_.clear();
}

} // namespace enummern::ui
