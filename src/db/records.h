#pragma once
// The two shapes the database has in memory.

#include <array>
#include <cstdint>
#include <string>

namespace enummern {

// Index slot n lies at bytes 10*n+1 to 10*n+10 of the index file: the position (packed), the
// lengths of lines 1 to 5, one zero byte. The 10-byte header takes slot 0's place and
// holds the data file's length.
struct IndexRecord {
  std::int32_t position = 0; // 1-based position of line 1 in the data file; 0: no entry
  std::array<std::uint8_t, 5> lineLengths{};
};

// The six fields of an entry, in the order the window shows them.
enum class Field { Number, Name, Origin, Use, Products, Effects };
inline constexpr std::size_t kFieldCount = 6;

// One additive as shown; Windows-1252 texts. origin to effects may hold CR LF line breaks.
struct Entry {
  std::string number;
  std::string name;
  std::string origin;
  std::string use;
  std::string products;
  std::string effects;

  // The field's text: entry[Field::Origin] is entry.origin.
  const std::string& operator[](Field field) const {
    const std::string* const texts[kFieldCount] = {&number, &name, &origin, &use, &products, &effects};
    return *texts[static_cast<std::size_t>(field)];
  }

  std::string& operator[](Field field) { return const_cast<std::string&>(static_cast<const Entry&>(*this)[field]); }

  bool operator==(const Entry&) const = default;
};

inline constexpr int kSlotSize = 10;
// The scroll bar's range: no database may hold more entries.
inline constexpr std::int32_t kMaxEntries = 32767;

} // namespace enummern
