#pragma once
// Numbers in the index file: four bytes, two's complement, least significant byte first.

#include <cstdint>
#include <string>
#include <string_view>

namespace enummern::packing {

// 1 -> 01 00 00 00, 300 -> 2C 01 00 00, -1 -> FF FF FF FF.
std::string Int32Bytes(std::int32_t value);
// The same four bytes written to to[0..3], for writers that pack a number per entry.
inline void PackInt32(std::int32_t value, char* to) {
  const auto u = static_cast<std::uint32_t>(value);
  to[0] = static_cast<char>(u & 0xFFu);
  to[1] = static_cast<char>((u >> 8) & 0xFFu);
  to[2] = static_cast<char>((u >> 16) & 0xFFu);
  to[3] = static_cast<char>(u >> 24);
}
// The same four bytes appended to out.
inline void AppendInt32(std::string& out, std::int32_t value) {
  char bytes[4];
  PackInt32(value, bytes);
  out.append(bytes, 4);
}
// The number in the first four bytes; further bytes are ignored. Needs at least four bytes.
std::int32_t ReadInt32(std::string_view bytes);

} // namespace enummern::packing
