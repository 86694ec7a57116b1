#include "db/codec.h"

#include <array>

namespace enummern::mCodeX {
namespace {

template <typename F> std::string MapBytes(std::string_view in, F f) {
  std::string out(in.size(), '\0');
  for (std::size_t i = 0; i < in.size(); ++i) {
    out[i] = static_cast<char>(f(static_cast<unsigned char>(in[i])));
  }
  return out;
}

constexpr std::array<unsigned char, 256> MakeDecodeTable() {
  std::array<unsigned char, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    t[i] = DecodeByte(static_cast<unsigned char>(i));
  }
  return t;
}
constexpr auto kDecodeTable = MakeDecodeTable();

} // namespace

std::string SwapNibbles(std::string_view bytes) {
  return MapBytes(bytes, SwapHalves);
}

std::string MaskBytes(std::string_view bytes) {
  return MapBytes(bytes, [](unsigned char b) { return static_cast<unsigned char>(b ^ kMask); });
}

std::string DecodeText(std::string_view stored) {
  std::string out(stored);
  DecodeInPlace(out.data(), out.size());
  return out;
}

std::string EncodeText(std::string_view plain) {
  return MapBytes(plain, EncodeByte);
}

void DecodeInPlace(char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    data[i] = static_cast<char>(kDecodeTable[static_cast<unsigned char>(data[i])]);
  }
}

} // namespace enummern::mCodeX
