#include "db/codec.h"

namespace enummern::scrambling {
namespace {

template <typename F> std::string MapBytes(std::string_view in, F f) {
  std::string out(in.size(), '\0');
  for (std::size_t i = 0; i < in.size(); ++i) {
    out[i] = static_cast<char>(f(static_cast<unsigned char>(in[i])));
  }
  return out;
}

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
  // Worked out rather than looked up in a table, so the compiler does many bytes at once.
  for (std::size_t i = 0; i < size; ++i) {
    data[i] = static_cast<char>(DecodeByte(static_cast<unsigned char>(data[i])));
  }
}

} // namespace enummern::scrambling
