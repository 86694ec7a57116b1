#pragma once
// Texts in the database are Windows-1252 bytes. These helpers convert at the program's edges
// and give the code page's own upper case. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number, so every
// byte value survives a round trip.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace enummern::cp1252 {

// The Unicode code point of a byte.
char32_t ToUnicode(unsigned char byte);
// The byte of a code point, or nothing where the code page has none.
std::optional<unsigned char> FromUnicode(char32_t cp);

// Bytes -> UTF-8.
std::string ToUtf8(std::string_view bytes);
// Bytes with CR LF line ends -> UTF-8 with LF alone, as terminals and pipes expect. A CR
// that ends no line stays.
std::string ToUtf8Lf(std::string_view bytes);

struct Unmappable {
  std::size_t offset; // byte offset in the UTF-8 input
  char32_t codePoint; // what could not be mapped (U+FFFD for broken UTF-8)
};

// UTF-8 -> bytes. Returns nothing and fills *where when a character has no byte or the
// input is not valid UTF-8; nothing is dropped silently.
std::optional<std::string> FromUtf8(std::string_view utf8, Unmappable* where = nullptr);
// UTF-8 -> bytes, with every character the code page lacks (and every broken sequence) as
// one replacement byte.
std::string FromUtf8Replacing(std::string_view utf8, char replacement);

// Error messages and the file paths in them are UTF-8, as the file system gives them; a
// message that is no valid UTF-8 is taken as Windows-1252, so it is never shown garbled.
bool IsUtf8(std::string_view text);
std::string MessageToUtf8(std::string_view message);

// Upper case by the Western code page: a-z, à-þ except ÷, and š œ ž ÿ to Š Œ Ž Ÿ.
// ß and µ have no upper-case byte and stay.
unsigned char UpperByte(unsigned char byte);
std::string Upper(std::string_view bytes);

} // namespace enummern::cp1252
