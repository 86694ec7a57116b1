#include "browse/json_text.h"

#include "db/cp1252.h"
#include "db/entry_reader.h"

namespace enummern {

std::string JsonEntryText(std::string_view bytes) {
  return bytes == kNoEntryText ? std::string("null") : JsonString(cp1252::ToUtf8Lf(bytes));
}

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t k = 0; k < utf8.size(); ++k) {
    const char c = utf8[k];
    const auto u = static_cast<unsigned char>(c);
    // DEL and the C1 controls (U+0080 to U+009F, two bytes C2 80 to C2 9F) steer some terminals
    // as the C0 ones do: escaped too, so a document printed on a terminal is only text.
    if (u == 0xC2 && k + 1 < utf8.size() && static_cast<unsigned char>(utf8[k + 1]) <= 0x9F &&
        static_cast<unsigned char>(utf8[k + 1]) >= 0x80) {
      const auto low = static_cast<unsigned char>(utf8[++k]);
      out += "\\u00";
      out += kHex[low >> 4];
      out += kHex[low & 0xF];
      continue;
    }
    // The bidirectional format characters (E2 80 8E/8F, E2 80 AA to AE, E2 81 A6 to A9) turn
    // the order a terminal shows the line in: escaped as well.
    if (u == 0xE2 && k + 2 < utf8.size()) {
      const auto b1 = static_cast<unsigned char>(utf8[k + 1]);
      const auto b2 = static_cast<unsigned char>(utf8[k + 2]);
      if ((b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE))) ||
          (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9)) {
        const unsigned cp = 0x2000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
          out += kHex[(cp >> shift) & 0xF];
        }
        k += 2;
        continue;
      }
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
        out += "\\u00";
        out += kHex[u >> 4];
        out += kHex[u & 0xF];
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
