#include "db/number_packing.h"

#include <cassert>

namespace enummern::packing {

std::string Int32Bytes(std::int32_t value) {
  std::string out;
  AppendInt32(out, value);
  return out;
}

std::int32_t ReadInt32(std::string_view bytes) {
  assert(bytes.size() >= 4);
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) {
    u = (u << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  }
  return static_cast<std::int32_t>(u);
}

} // namespace enummern::packing
