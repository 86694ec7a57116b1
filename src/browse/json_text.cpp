#include "browse/json_text.h"

#include "db/cp1252.h"
#include "db/entry_reader.h"

namespace enummern {

std::string JsonEntryText(std::string_view bytes) {
  return bytes == kNoEntryText ? std::string("null") : JsonString(cp1252::ToUtf8Lf(bytes));
}

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(std::string& out, unsigned cp) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += kHex[(cp >> shift) & 0xF];
  }
}

// The length of a character at the start of `rest` that JSON gives as an escape though it may
// stand as it is, 0 for any other: the C1 controls (U+0080 to U+009F, C2 80 to
// C2 9F) steer some terminals as the C0 ones do, and the bidirectional format characters
// (E2 80 8E/8F, E2 80 AA to AE, E2 81 A6 to A9) turn the order a terminal shows the line in;
// escaped, a document printed on a terminal is only text. `cp` gets its code point.
std::size_t SteeringLength(std::string_view rest, unsigned& cp) {
  const auto at = [&](std::size_t k) { return k < rest.size() ? static_cast<unsigned char>(rest[k]) : 0u; };
  if (at(0) == 0xC2 && at(1) >= 0x80 && at(1) <= 0x9F) {
    cp = at(1);
    return 2;
  }
  const unsigned b1 = at(1);
  const unsigned b2 = at(2);
  if (at(0) == 0xE2 && ((b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE))) ||
                        (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9))) {
    cp = 0x2000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    return 3;
  }
  return 0;
}

} // namespace

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const char c = utf8[k];
    const auto u = static_cast<unsigned char>(c);
    unsigned cp = 0;
    if (const std::size_t length = SteeringLength(utf8.substr(k), cp); length > 0) {
      AppendEscape(out, cp);
      k += length - 1;
      continue;
    }
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (u < 0x20 || u == 0x7F) {
        AppendEscape(out, u);
      } else {
        out += c;
      }
    }
  }
  return out + '"';
}

std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& fields) {
  std::string out = "{";
  for (const auto& [key, value] : fields) {
    if (out.size() > 1) {
      out += ", ";
    }
    out += JsonString(key) + ": " + value;
  }
  return out + '}';
}

} // namespace enummern
