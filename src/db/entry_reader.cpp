#include "db/entry_reader.h"

#include "db/app_error.h"
#include "db/blanks.h"
#include "db/codec.h"
#include "db/database_opening.h"
#include "db/number_packing.h"

#include <limits>

namespace enummern {
namespace {

// The position from the first four bytes, the five lengths from bytes 5 to 9; byte 10 is not looked at.
IndexRecord ParseSlot(std::string_view slot) {
  IndexRecord rec;
  rec.position = packing::ReadInt32(slot);
  for (std::size_t j = 0; j < rec.lineLengths.size(); ++j) {
    rec.lineLengths[j] = static_cast<std::uint8_t>(slot[4 + j]);
  }
  return rec;
}

// Slot n lies at byte 10*n+1. A number so large that this overflows names no slot a file
// can hold.
std::int64_t SlotPosition(std::int64_t n) {
  if (n < 0 || n > (std::numeric_limits<std::int64_t>::max() - 1) / kSlotSize) {
    throw AppError(ErrorKind::BadRecordNumber);
  }
  return kSlotSize * n + 1;
}

// The data file must be the one the index was judged against.
void ExpectSameFile(const InputFile& file, const std::string& path, const FileIdentity& expected) {
  if (expected.known() && file.Identity() != expected) {
    throw AppError(ErrorKind::Faulty, MsgChangedSinceStart(path));
  }
}

// Reads through a slot. A read past the end of a file can only come from a slot that points
// there (a data file that changed is caught before), so the index is named as the fault.
template <typename F> auto ThroughIndex(const std::string& indexPath, F read) {
  try {
    return read();
  } catch (const AppError& e) {
    if (e.kind() == ErrorKind::InputPastEnd) {
      throw AppError(ErrorKind::Faulty, MsgIndexFaulty(indexPath));
    }
    throw;
  }
}

} // namespace

IndexRecord ReadIndexRecord(const InputFile& index, std::int64_t n) {
  return ParseSlot(index.Read(SlotPosition(n), kSlotSize));
}

std::string ReadText(const InputFile& data, std::int64_t pos, std::size_t len) {
  if (pos < 1) {
    throw AppError(ErrorKind::BadRecordNumber);
  }
  if (len == 0) {
    return {};
  }
  std::string text = data.Read(pos, len);
  scrambling::DecodeInPlace(text.data(), text.size());
  return text;
}

std::string ExpandBreaks(std::string_view text, int spaces) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '|') {
      out += "\r\n";
      out.append(static_cast<std::size_t>(spaces), ' ');
    } else {
      out += c;
    }
  }
  return out;
}

void SplitFirstLine(std::string_view line1, Entry& entry) {
  if (line1.size() < 6) {
    throw AppError(ErrorKind::InvalidCall);
  }
  entry.number = TrimTrailingBlanks(line1.substr(0, 6));
  entry.name = TrimTrailingBlanks(line1.substr(6));
}

std::string PrepareLine(std::string_view line) {
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed == "-") {
    return std::string(kNoEntryText);
  }
  return ExpandBreaks(trimmed, 0);
}

std::optional<Entry> ReadEntry(const std::string& dataPath, const std::string& indexPath, std::int64_t n,
                               const FileIdentity& dataFile) {
  const InputFile data(dataPath);
  ExpectSameFile(data, dataPath, dataFile);
  const InputFile index(indexPath);
  return ThroughIndex(indexPath, [&]() -> std::optional<Entry> {
    const IndexRecord rec = ReadIndexRecord(index, n);
    if (rec.position == 0) {
      return std::nullopt;
    }
    if (rec.position < 0) {
      throw AppError(ErrorKind::Faulty, MsgIndexFaulty(indexPath));
    }
    Entry entry;
    std::int64_t pos = rec.position;
    std::string* const fields[] = {&entry.origin, &entry.use, &entry.products, &entry.effects};
    for (std::size_t j = 0; j < rec.lineLengths.size(); ++j) {
      const std::string line = ReadText(data, pos, rec.lineLengths[j]);
      if (j == 0) {
        SplitFirstLine(line, entry);
      } else {
        *fields[j - 1] = PrepareLine(line);
      }
      pos += rec.lineLengths[j] + 2;
    }
    return entry;
  });
}

EntryScan::EntryScan(const std::string& dataPath, const std::string& indexPath, const FileIdentity& dataFile)
    : indexPath_(indexPath), data_(dataPath), index_(indexPath), slots_(index_, 1 << 16), lines_(data_) {
  ExpectSameFile(data_, dataPath, dataFile);
}

IndexRecord EntryScan::Slot(std::int64_t n) {
  return ThroughIndex(indexPath_, [&] { return ParseSlot(slots_.Read(SlotPosition(n), kSlotSize)); });
}

std::string_view EntryScan::Line(const IndexRecord& slot, std::size_t j) {
  if (slot.position < 0) {
    throw AppError(ErrorKind::Faulty, MsgIndexFaulty(indexPath_));
  }
  // Position 0 marks a slot without an entry: there is no line to read.
  if (slot.position == 0) {
    throw AppError(ErrorKind::BadRecordNumber);
  }
  // The lines follow each other, each with its CR LF.
  std::int64_t pos = slot.position;
  for (std::size_t k = 0; k < j; ++k) {
    pos += slot.lineLengths[k] + 2;
  }
  const std::size_t length = slot.lineLengths[j];
  line_.assign(length > 0 ? ThroughIndex(indexPath_, [&] { return lines_.Read(pos, length); }) : std::string_view());
  scrambling::DecodeInPlace(line_.data(), line_.size());
  return line_;
}

} // namespace enummern
