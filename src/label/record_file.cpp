#include "label/record_file.h"

#include "db/app_error.h"

namespace enummern {
namespace {

std::string_view Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

void AddValues(RecordField& field, std::string_view list) {
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    const std::string_view value = Trimmed(list.substr(0, semicolon));
    if (!value.empty()) {
      field.values.emplace_back(value);
    }
    if (semicolon == std::string_view::npos) {
      break;
    }
    list.remove_prefix(semicolon + 1);
  }
}

[[noreturn]] void Refuse(int line, const char* what) {
  throw AppError(ErrorKind::Faulty, "Zeile " + std::to_string(line) + ": " + what);
}

} // namespace

std::vector<std::string> Record::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const RecordField& field : fields) {
    if (field.name == name) {
      values.insert(values.end(), field.values.begin(), field.values.end());
    }
  }
  return values;
}

std::string Record::Value(std::string_view name) const {
  const std::vector<std::string> values = Values(name);
  return values.empty() ? std::string() : values.front();
}

std::vector<Record> ReadRecords(std::string_view text) {
  std::vector<Record> records;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t newline = text.find('\n');
    const std::string_view raw = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    const std::string_view content = Trimmed(raw);
    if (content.empty() || content.front() == '#') {
      continue;
    }
    if (content.front() == '[') {
      if (content.back() != ']') {
        Refuse(line, "Kopfzeile ohne \"]\"");
      }
      records.push_back({std::string(Trimmed(content.substr(1, content.size() - 2))), {}, line});
      continue;
    }
    if (records.empty()) {
      Refuse(line, "Feld ohne Kopfzeile");
    }
    Record& record = records.back();
    const bool continuation = raw.front() == ' ' || raw.front() == '\t';
    if (continuation) {
      if (record.fields.empty()) {
        Refuse(line, "Fortsetzung ohne Feld");
      }
      AddValues(record.fields.back(), content);
      continue;
    }
    const std::size_t colon = content.find(':');
    if (colon == std::string_view::npos || Trimmed(content.substr(0, colon)).empty()) {
      Refuse(line, "weder Kopfzeile noch Feld (Name: Werte)");
    }
    record.fields.push_back({std::string(Trimmed(content.substr(0, colon))), {}, line});
    AddValues(record.fields.back(), content.substr(colon + 1));
  }
  return records;
}

} // namespace enummern
