#include "program/open_url.h"

namespace enummern::links {

std::string EncodeLink(const std::string& link) {
  std::string encoded;
  encoded.reserve(link.size());
  for (char c : link) {
    if (c == ' ') {
      encoded += "%20";
    } else if (c == '|') {
      encoded += "%7C";
    } else {
      encoded += c;
    }
  }
  return encoded;
}

} // namespace enummern::links
