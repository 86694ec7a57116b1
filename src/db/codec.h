#pragma once
// The byte scrambling of the data file. Every stored byte is the plain byte XORed with the
// mask, then with its two 4-bit halves exchanged; reading undoes it in the reverse order.
// The transform works byte by byte with no state, so a file may be decoded in any slices.

#include <string>
#include <string_view>

namespace enummern::scrambling {

// One fixed byte for every data file; its halves differ, so the order of the two steps matters.
inline constexpr unsigned char kMask = 0xA7;

// 0x4A -> 0xA4, 0x0F -> 0xF0, 0x77 -> 0x77.
std::string SwapNibbles(std::string_view bytes);
// Each byte XOR kMask.
std::string MaskBytes(std::string_view bytes);
// Stored bytes -> plain bytes: SwapNibbles, then MaskBytes.
std::string DecodeText(std::string_view stored);
// Plain bytes -> stored bytes: MaskBytes, then SwapNibbles (for the data tool only).
std::string EncodeText(std::string_view plain);

// Single-byte forms for scanners that walk a buffer in place.
constexpr unsigned char SwapHalves(unsigned char b) {
  return static_cast<unsigned char>(((b << 4) | (b >> 4)) & 0xFF);
}
constexpr unsigned char DecodeByte(unsigned char b) {
  return static_cast<unsigned char>(SwapHalves(b) ^ kMask);
}
constexpr unsigned char EncodeByte(unsigned char p) {
  return SwapHalves(static_cast<unsigned char>(p ^ kMask));
}
// Decodes a buffer in place.
void DecodeInPlace(char* data, std::size_t size);

} // namespace enummern::scrambling
