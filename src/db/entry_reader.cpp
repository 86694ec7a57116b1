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

[[noreturn]] void ThrowIndexFaulty(const std::string& indexPath) {
  throw AppError(ErrorKind::IndexFaulty, MsgIndexFaulty(indexPath));
}

// Reads through a slot. A read past the end of a file can only come from a slot that points
// there (a data file that changed is caught before), so the index is named as the fault.
template <typename F> auto ThroughIndex(const std::string& indexPath, F read) {
  try {
    return read();
  } catch (const AppError& e) {
    if (e.kind() == ErrorKind::InputPastEnd) {
      ThrowIndexFaulty(indexPath);
    }
    throw;
  }
}

// The data file is stored scrambled; its line ends are compared as stored.
bool IsLineEnd(std::string_view stored, std::size_t at) {
  static const char cr = static_cast<char>(scrambling::EncodeByte(13));
  static const char lf = static_cast<char>(scrambling::EncodeByte(10));
  return at + 2 <= stored.size() && stored[at] == cr && stored[at + 1] == lf;
}

bool IsEntryLineStart(char stored) {
  const unsigned char first = scrambling::DecodeByte(static_cast<unsigned char>(stored));
  return first == 'E' || first == 'e';
}

// How many bytes before a line are read with it to see that it starts a line: the CR LF of the
// line before, unless it is the file's first line. A line cannot start at byte 2.
std::size_t LeadOf(std::int64_t pos, const std::string& indexPath) {
  if (pos == 2) {
    ThrowIndexFaulty(indexPath);
  }
  return pos > 2 ? 2 : 0;
}

// Whether the stored bytes show line j of an entry where the slot says: the line before ends
// right in front of it (when `lead` is 2), line 1 is an entry line, and a CR LF follows after
// the slot's length. A length of 255 may stand for a longer line, which the index cannot say.
bool LineFits(std::string_view stored, std::size_t lead, std::size_t j, std::size_t length) {
  if (lead == 2 && !IsLineEnd(stored, 0)) {
    return false;
  }
  if (j == 0 && (length == 0 || !IsEntryLineStart(stored[lead]))) {
    return false;
  }
  return length == 255 || IsLineEnd(stored, lead + length);
}

// Whether the lines before line j all have their exact length, so that the slot places line j.
bool Placed(const IndexRecord& slot, std::size_t j) {
  for (std::size_t k = 0; k < j; ++k) {
    if (slot.lineLengths[k] == 255) {
      return false;
    }
  }
  return true;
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

namespace {

// The stored bytes of the entry the slot describes: its five lines, each with its line end, and
// the line end before them, in one read. Raises when they show that the slot does not describe
// this data file. `lead` tells how many bytes come before line 1.
std::string ReadSlotLines(const InputFile& data, const IndexRecord& rec, const std::string& indexPath,
                          std::size_t& lead) {
  if (rec.position < 0) {
    ThrowIndexFaulty(indexPath);
  }
  lead = LeadOf(rec.position, indexPath);
  std::size_t total = lead;
  for (const std::uint8_t length : rec.lineLengths) {
    total += length + 2u;
  }
  std::string stored =
      ThroughIndex(indexPath, [&] { return data.Read(rec.position - static_cast<std::int64_t>(lead), total); });
  std::size_t at = lead;
  for (std::size_t j = 0; j < rec.lineLengths.size(); ++j) {
    const std::size_t before = j == 0 ? lead : 0;
    if (Placed(rec, j) && !LineFits(std::string_view(stored).substr(at - before), before, j, rec.lineLengths[j])) {
      ThrowIndexFaulty(indexPath);
    }
    at += rec.lineLengths[j] + 2u;
  }
  return stored;
}

} // namespace

bool SlotFitsData(const InputFile& data, const IndexRecord& rec) {
  if (rec.position == 0) {
    return true;
  }
  try {
    std::size_t lead = 0;
    ReadSlotLines(data, rec, {}, lead);
    return true;
  } catch (const AppError& e) {
    if (e.kind() == ErrorKind::IndexFaulty) {
      return false;
    }
    throw;
  }
}

std::optional<Entry> ReadEntry(const std::string& dataPath, const std::string& indexPath, std::int64_t n,
                               const FileIdentity& dataFile) {
  const InputFile data(dataPath);
  ExpectSameFile(data, dataPath, dataFile);
  const InputFile index(indexPath);
  // Slot 0 is the header; read as a slot it has an empty line 1.
  if (n == 0) {
    throw AppError(ErrorKind::InvalidCall);
  }
  const IndexRecord rec = ThroughIndex(indexPath, [&] { return ReadIndexRecord(index, n); });
  if (rec.position == 0) {
    return std::nullopt;
  }
  std::size_t lead = 0;
  const std::string stored = ReadSlotLines(data, rec, indexPath, lead);
  Entry entry;
  std::string* const fields[] = {&entry.origin, &entry.use, &entry.products, &entry.effects};
  std::size_t at = lead;
  for (std::size_t j = 0; j < rec.lineLengths.size(); ++j) {
    std::string line = stored.substr(at, rec.lineLengths[j]);
    scrambling::DecodeInPlace(line.data(), line.size());
    if (j == 0) {
      SplitFirstLine(line, entry);
    } else {
      *fields[j - 1] = PrepareLine(line);
    }
    at += rec.lineLengths[j] + 2u;
  }
  return entry;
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
    ThrowIndexFaulty(indexPath_);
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
  // Read with its line end, and line 1 with the line end before it too.
  const std::size_t lead = j == 0 ? LeadOf(pos, indexPath_) : 0;
  const std::string_view stored =
      ThroughIndex(indexPath_, [&] { return lines_.Read(pos - static_cast<std::int64_t>(lead), lead + length + 2); });
  if (Placed(slot, j) && !LineFits(stored, lead, j, length)) {
    ThrowIndexFaulty(indexPath_);
  }
  line_.assign(stored.substr(lead, length));
  scrambling::DecodeInPlace(line_.data(), line_.size());
  return line_;
}

} // namespace enummern
